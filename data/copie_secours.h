#pragma once
// Copie de récupération écrite pendant que l'enseignant travaille, sans qu'il l'attende jamais :
// l'enregistrement est copié en mémoire, puis compressé et écrit par un fil à part. Ce qu'elle copie, et
// l'en-tête qui dit d'où il vient, lui sont donnés par la session du fichier.
#include <QObject>
#include <QTimer>
#include <memory>

#include "data/recuperation.h"

class QThread;
class SessionFichier;

class CopieSecours : public QObject {
    Q_OBJECT
public:
    explicit CopieSecours(SessionFichier& session, QObject* parent = nullptr);
    ~CopieSecours() override;

    // Aucun point central ne signale les modifications (chaque commande pose la marque) : on regarde à chaque
    // période si l'enregistrement diffère de la dernière copie.
    void demarrer(int periode_ms = 30000);
    bool demarree() const { return minuterie.isActive(); }
    // Après "Valider la notation" : copie tout de suite ce qui a changé.
    void copier_maintenant();
    // Enregistrement fait, fichier fermé, sortie : la copie n'a plus lieu d'être.
    void supprimer();
    // La copie reprise `c` reçoit l'enregistrement tel qu'il est (ses modifications pas encore enregistrées) et
    // redevient une copie abandonnée, proposée de nouveau ; la nôtre s'efface. Faux, avec le message, si elle n'a
    // pas pu être écrite : la nôtre reste.
    bool rendre(const CopieRecuperation& c, QString* erreur);
    // Copie abandonnée reprise par ce programme : elle s'efface dès que la nôtre est écrite, ou avec elle.
    void reprendre(const QString& copie_abandonnee) { copie_reprise = copie_abandonnee; }
    const QString& reprise() const { return copie_reprise; }

    // Fichier de la copie de ce programme (un seul à la fois : un seul enregistrement est ouvert).
    QString chemin() const;
    // Attend la fin d'une écriture en cours.
    void attendre();

signals:
    void copie_ecrite(bool reussie);
    // Premier échec de la séance : le message à montrer à l'utilisateur, une seule fois.
    void echec(const QString& message);

private:
    void verifier();
    void lancer();
    void fin_ecriture();

    struct Resultat {
        bool reussie = false;
        QString erreur;
    };
    SessionFichier& session;
    QTimer minuterie;
    QString chemin_ecrit;
    std::shared_ptr<const QByteArray> derniere_copie; // ce que contient la copie écrite ou en cours d'écriture
    QThread* ecriture = nullptr;
    std::shared_ptr<Resultat> resultat;
    bool a_refaire = false;
    bool echec_signale = false;
    QString copie_reprise;
};
