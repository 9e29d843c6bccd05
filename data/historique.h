#pragma once
// Historique des modifications de l'enregistrement ouvert : "Annuler" et "Rétablir".
// Une action garde seulement les blocs de 4 Ko qu'elle a changés (leur différence avec l'état d'avant,
// compressée) : une note saisie coûte quelques centaines d'octets, pas les 28,9 Mo de l'enregistrement.
// Qt tient la pile (QUndoStack) ; son état propre est celui du fichier sur le disque.
// Le fil principal ne fait que comparer, garder les blocs changés tels quels et appliquer : pour une grosse action
// (passage à l'année suivante), la différence, la mise à jour du reflet (l'état de la dernière action) et la
// compression se font à côté, par morceaux ; les différences de l'action à annuler et de celle à rétablir y sont
// décompressées d'avance. Le fil principal qui a besoin du reflet avant le fil d'à côté finit lui-même ce qui en
// reste.
#include <QObject>
#include <QThreadPool>
#include <QUndoStack>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "data/fichier_suivi.h"

class Historique : public QObject {
    Q_OBJECT
public:
    static constexpr qsizetype taille_bloc = 4096;
    // Les plus anciennes actions sont oubliées au-delà : toujours au moins la dernière.
    static constexpr qsizetype memoire_maximale = qsizetype(64) << 20;
    static constexpr int actions_maximales = 1000;

    // Au-delà, la différence d'une action se fait et se compresse à côté du fil principal, et le reflet y suit
    // Annuler et Rétablir.
    static constexpr qsizetype compression_a_cote = qsizetype(256) << 10;
    // Essais : chaque mise à jour du reflet confiée au fil d'à côté y commence après ce retard (ms), pour que le fil
    // principal la devance à coup sûr.
    static inline std::atomic<int> retard_pour_essais{0};

    // `marque` (le plus souvent `fichier_modifie`) suit l'état : vrai quand l'enregistrement diffère du disque.
    // `titre` (le plus souvent `titre_fichier`) fait partie de l'état : une importation de compétences annulée
    // rend le titre d'avant.
    explicit Historique(TFichierSuivi& suivi, bool* marque = nullptr, QString* titre = nullptr,
                        QObject* parent = nullptr);
    ~Historique() override;

    QUndoStack* pile() { return &pile_; }

    // Ouverture, "Tout fermer", "MAJ" : un nouvel historique part de l'enregistrement tel qu'il est.
    // `comme_sur_le_disque` faux (copie récupérée) : aucun état de l'historique n'est celui du disque.
    void commencer(bool comme_sur_le_disque = true);
    // L'enregistrement vient d'être écrit sur le disque.
    void enregistre();
    // Le fichier a changé de nom ("Enregistrer sous") : tous les états portent désormais ce titre.
    void renomme();
    // Une commande a changé l'enregistrement : ce qui diffère de l'état précédent devient une action de ce nom.
    // Faux quand rien n'a changé (aucune action, la marque reprend l'état de l'historique).
    // Deux actions de suite du même nom et de la même clé de `fusion` (pas -1) n'en font qu'une : les frappes
    // d'une même note.
    bool modification_faite(const QString& nom, int fusion = -1);
    // Une page garde des changements pas encore validés (ou en a déjà fait dans l'enregistrement) : le fichier
    // est modifié ; l'action sera prise à la validation.
    void modification_en_attente();
    // La page a remis l'enregistrement comme avant ses changements (son "Annuler") : aucune action, la marque
    // reprend l'état de l'historique.
    void modification_abandonnee();
    // Une page garde des changements dans l'enregistrement jusqu'à son "Valider" ou son "Annuler" : une action
    // prise maintenant les emporterait.
    bool en_attente() const { return en_attente_; }
    bool modifie() const;

    // Mémoire tenue par les actions gardées (données et tenue de la pile) : c'est elle que borne
    // memoire_maximale.
    qsizetype memoire() const;
    // En plus : les différences en clair préparées pour le prochain Annuler et le prochain Rétablir.
    qsizetype memoire_en_clair() const;
    // Attend la fin des compressions et décompressions faites à côté (tests, mesures).
    void attendre();

    // Historique auquel s'adressent les fonctions libres ci-dessous (celui du fichier ouvert).
    static Historique* courant();
    void rendre_courant();

    // Appliqué par les actions (Annuler, Rétablir).
    struct Blocs;
    void appliquer(Blocs& b, const QString& titre);

signals:
    // Annuler ou Rétablir vient de changer l'enregistrement : les pages se remplissent de nouveau.
    // `ancien_titre` : le titre d'avant, que les pages remplacent à la fin du leur.
    void etat_restaure(const QString& ancien_titre);

private:
    void suivre();
    void limiter();
    // Lance à côté la compression d'une grosse action, ou la décompression de celles qu'Annuler et Rétablir
    // prendront ensuite ; libère les différences en clair dont personne n'aura besoin tout de suite.
    void preparer();
    // Le plus prioritaire passe devant ce qui attend encore (pas devant ce qui a commencé).
    static constexpr int priorite_reflet = 2, priorite_brouillon = 1;
    void lancer(std::function<void()> travail, int priorite = 0);
    void compresser_a_cote(std::shared_ptr<Blocs> b);
    void decompresser_a_cote(std::shared_ptr<Blocs> b);
    void differencier(std::shared_ptr<Blocs> b);
    struct TravailReflet;
    void confier_reflet(qsizetype blocs, std::function<void(qsizetype, qsizetype)> faire,
                        std::function<void()> fin = {});
    void aider(TravailReflet& t);
    // Avant de toucher au reflet, le fil principal finit avec le fil d'à côté les mises à jour qui y restent.
    void attendre_reflet();
    void fournir_brouillon();
    QByteArray prendre_brouillon();
    void travail_fini();
    const char* octets() const { return reinterpret_cast<const char*>(&suivi_); }
    char* octets() { return reinterpret_cast<char*>(&suivi_); }

    TFichierSuivi& suivi_;
    bool* marque_;
    QString* titre_;
    QString titre_reflet_; // titre de l'état de la dernière action
    QString ancien_titre_;
    QUndoStack pile_;
    // L'enregistrement tel que la dernière action l'a laissé, une fois faits les travaux en attente.
    std::unique_ptr<char[]> reflet_;
    std::mutex reflet_verrou_;
    std::condition_variable reflet_pret_;
    std::deque<std::shared_ptr<TravailReflet>> reflet_en_attente_;
    // Enregistré pendant qu'une page gardait des changements : le disque tient un état hors de la pile.
    bool disque_hors_pile_ = false;
    // Alors, les blocs de l'enregistrement écrits sur le disque qui diffèrent du reflet, et leurs octets.
    std::vector<qint32> blocs_disque_;
    QByteArray octets_disque_;
    bool restauration_ = false;
    bool en_attente_ = false;
    // Tampon de travail de la taille de l'enregistrement, aux pages déjà touchées : y écrire les différences
    // d'une grosse action ne coûte pas des milliers de fautes de page sur le fil principal.
    QByteArray brouillon_;
    bool brouillon_demande_ = false;
    std::mutex brouillon_verrou_;
    QByteArray brouillon_pret_; // fourni par le fil d'à côté
    // Un seul fil à côté : les travaux se font dans l'ordre ; détruit en premier, il les attend.
    int travaux_ = 0;
    QThreadPool a_cote_;
};

// Toute commande qui a changé `fichier` l'annonce sous son nom ("Valider la notation"…) : une action à annuler,
// et `fichier_modifie` suit. Sans historique (tests de règles), seule la marque est posée.
void modification_faite(const QString& nom, int fusion = -1);
void modification_en_attente();
void modification_abandonnee();
bool modification_en_cours();
