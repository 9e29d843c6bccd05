#pragma once
// Le monde d'une année simulée : un dossier de travail (les fichiers de suivi, leurs verrous), le dossier des
// copies de récupération et celui des versions précédentes, deux programmes réels (chacun sa session, son
// enregistrement et un vrai processus enfant comme propriétaire, que l'arrêt tue) et le modèle. Chaque action est
// prédite par le modèle, jouée sur les vrais programmes, puis tout est comparé au modèle.
#include <QObject>
#include <QStringList>
#include <array>
#include <map>
#include <memory>

#include "data/session_fichier.h"
#include "simulation/actions.h"
#include "simulation/enseignant.h"
#include "simulation/modele.h"

// Les questions de la session (et de la fenêtre qui la mène), confrontées à celles que le modèle attend.
class QuestionsSimulees : public QuestionsSession {
public:
    void commencer(Transcription* t) {
        attendus = t;
        faute.clear();
    }
    // Ce qui reste attendu à la fin d'une commande est une faute aussi.
    void finir();
    const QString& erreur() const { return faute; }
    // Un appel de la session à la fenêtre (saisie rangée, préparation à l'enregistrement).
    void evenement(Attendu::Sorte sorte);
    // Questions posées et réponses données, pour la description de l'action.
    QStringList journal;

    bool confirmer(const QString& texte, Ton ton) override;
    void informer(const QString& texte, Ton ton) override;
    int choisir(const QString& texte, const QStringList& boutons, Ton ton) override;
    QString fichier_a_enregistrer() override;

private:
    const Attendu* prendre(Attendu::Sorte sorte, const QString& texte);
    Transcription* attendus = nullptr;
    Attendu courant;
    QString faute;
};

class Monde {
public:
    // `racine` : dossier vide où tout se passe (disque en mémoire ou vrai disque).
    explicit Monde(const QString& racine);
    ~Monde();
    Monde(const Monde&) = delete;
    Monde& operator=(const Monde&) = delete;

    // Joue l'action et vérifie le monde ; faux à la première violation, décrite par violation().
    bool jouer(const Action& a);
    const QString& description() const { return description_; }
    const QString& violation() const { return violation_; }

private:
    struct Reel;
    Reel* lancer_programme(int i, Aleas& r);
    void arreter_programme(int i);
    void finir_programme(int i);
    void jouer_action(const Action& a, Aleas& r);
    void jouer_geste(int i, Genre g, Aleas& r);
    void jouer_panne(const Action& a, Aleas& r);
    void tic(int i, Aleas& r);
    void aller_retour(int i);
    bool ranger_saisie(int i);
    bool pret(int i);
    // Octets d'un état connu par son empreinte : enregistrement d'un programme, fichier, copie ; nul si introuvable.
    const TFichierSuivi* octets_de(quint64 empreinte);
    Precalculs precalculs();
    Prediction prediction(int i, Transcription& t, Aleas& r);
    void verifier();
    void verifier_programme(int i);
    void verifier_dossier_travail();
    void verifier_recuperation();
    void verifier_versions();
    void faute(const QString& texte);
    std::optional<quint64> empreinte_cachee(const QString& chemin, bool copie);
    QString chemin_au_hasard(Aleas& r) const;

    QString racine, dossier, dossier_recup, dossier_versions;
    FichiersImport imports;
    Modele m;
    QuestionsSimulees questions;
    std::array<std::unique_ptr<Reel>, 2> reels;
    std::array<MemoireNotes, 2> memoires;
    std::map<int, qint64> pids; // instance → processus
    int instances = 0;
    qint64 dernier_moment = 0;
    QString description_, violation_;
    std::unique_ptr<TFichierSuivi> travail; // copie de travail des précalculs
    std::map<QString, std::pair<QByteArray, quint64>> cache;
    std::map<std::pair<int, quint64>, quint64> memo;
    std::map<quint64, std::unique_ptr<TFichierSuivi>> etats_lus;
    std::array<std::optional<quint64>, 2> empreintes_reelles; // tant que l'enregistrement n'a pas changé
};

// Droits de root sur les fichiers abandonnés par ce processus : un dossier en lecture seule l'est aussi pour lui.
void renoncer_aux_droits_de_root();
