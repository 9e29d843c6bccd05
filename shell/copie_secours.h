#pragma once
// Copie de récupération écrite pendant que l'enseignant travaille, sans qu'il l'attende jamais :
// l'enregistrement est copié en mémoire, puis compressé et écrit par un fil à part.
#include <QObject>
#include <QTimer>
#include <functional>
#include <memory>

#include "data/recuperation.h"

class QThread;

class CopieSecours : public QObject {
    Q_OBJECT
public:
    explicit CopieSecours(QObject* parent = nullptr);
    ~CopieSecours() override;

    // Fichier d'où vient l'enregistrement ouvert et version lue, écrits dans l'en-tête de chaque copie.
    std::function<std::pair<QString, EmpreinteFichier>()> origine;

    // Aucun point central ne signale les modifications (chaque commande pose `fichier_modifie`) : on regarde
    // à chaque période si l'enregistrement diffère de la dernière copie.
    void demarrer(int periode_ms = 30000);
    bool demarree() const { return minuterie.isActive(); }
    // Après "Valider la notation" : copie tout de suite ce qui a changé.
    void copier_maintenant();
    // Enregistrement fait, fichier fermé, sortie : la copie n'a plus lieu d'être.
    void supprimer();
    // Copie abandonnée reprise par ce programme : elle s'efface dès que la nôtre est écrite, ou avec elle.
    void reprendre(const QString& copie_abandonnee) { copie_reprise = copie_abandonnee; }

    // Fichier de la copie de ce programme (un seul à la fois : un seul enregistrement est ouvert).
    QString chemin() const;
    // Attend la fin d'une écriture en cours.
    void attendre();

signals:
    void copie_ecrite(bool reussie);

private:
    void verifier();
    void lancer();
    void fin_ecriture();
    void signaler_echec();

    struct Resultat {
        bool reussie = false;
        QString erreur;
    };
    QTimer minuterie;
    Proprietaire moi;
    QString chemin_ecrit;
    std::shared_ptr<const QByteArray> derniere_copie; // ce que contient la copie écrite ou en cours d'écriture
    QThread* ecriture = nullptr;
    std::shared_ptr<Resultat> resultat;
    bool a_refaire = false;
    bool echec_signale = false;
    QString message_echec;
    QString copie_reprise;
};
