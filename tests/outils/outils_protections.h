#pragma once
// Aides des tests des protections du fichier de suivi : un « autre programme » (un processus vivant de ce
// poste), un processus terminé, un verrou ou une copie de récupération laissés par l'un d'eux.
#include <QProcess>
#include <memory>

#include "data/recuperation.h"
#include "data/verrou_fichier.h"

// Un processus qui tourne tant que l'objet existe.
class ProgrammeVoisin {
public:
    ProgrammeVoisin();
    ~ProgrammeVoisin();
    qint64 pid() const { return processus.processId(); }
    // Arrête le processus (et attend sa fin) : son verrou devient celui d'un programme arrêté.
    void arreter();

private:
    QProcess processus;
};

// Numéro d'un processus de ce poste qui vient de se terminer.
qint64 pid_termine();

// Un processus terminé que son parent (ce test) n'a pas encore recueilli, tant que l'objet existe.
class ProcessusZombie {
public:
    ProcessusZombie();
    ~ProcessusZombie();
    ProcessusZombie(const ProcessusZombie&) = delete;
    ProcessusZombie& operator=(const ProcessusZombie&) = delete;
    qint64 pid() const { return pid_; }

private:
    qint64 pid_ = 0;
};

// Un autre programme, tel que son verrou ou sa copie le décrit : de ce démarrage du système, avec le début en tics
// du processus `pid`.
Proprietaire autre_programme(qint64 pid, const QString& poste = nom_poste(),
                             const QDateTime& depuis = QDateTime::currentDateTimeUtc(),
                             const QString& machine = identifiant_machine());
void poser_verrou(const QString& chemin_fichier, const Proprietaire& p);
// Copie de récupération de `f` laissée dans `dossier` par le programme `p`, datée de `moment`.
QString laisser_copie(const QString& dossier, const QString& chemin_fichier, const TFichierSuivi& f,
                      const Proprietaire& p, const QDateTime& moment, const EmpreinteFichier& base = {});
