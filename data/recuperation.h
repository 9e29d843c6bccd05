#pragma once
// Copie de récupération : tant que des modifications du fichier de suivi ne sont pas enregistrées, une copie
// compressée de l'enregistrement attend dans le dossier des données de l'utilisateur (jamais à côté du fichier),
// pour les retrouver après un arrêt imprévu : plantage, coupure de courant, batterie vide.
#include <QByteArray>
#include <QList>
#include <optional>

#include "data/empreinte_fichier.h"
#include "data/fichier_suivi.h"
#include "data/verrou_fichier.h"

struct EnteteRecuperation {
    QString fichier;           // chemin du fichier de suivi d'où vient l'enregistrement ; vide : « sans nom »
    QDateTime moment;          // UTC : quand les modifications ont été copiées
    Proprietaire proprietaire; // programme qui l'écrit ; tant qu'il tourne, la copie est la sienne
    EmpreinteFichier base;     // version du fichier sur laquelle portent les modifications
    quint64 condensat = 0;     // de l'enregistrement copié, posé par composer_copie_recuperation
};
struct CopieRecuperation {
    QString chemin;
    EnteteRecuperation entete;
};

QString dossier_recuperation_par_defaut();
extern QString dossier_recuperation; // vide : dossier_recuperation_par_defaut()
QString dossier_recuperation_effectif();

// Contenu du fichier de copie : une ligne de reconnaissance, l'en-tête, puis l'enregistrement compressé.
QByteArray composer_copie_recuperation(EnteteRecuperation e, const QByteArray& enregistrement);
// Crée le dossier au besoin et remplace la copie (0600) de façon atomique ; faux avec le message à montrer.
bool ecrire_copie_recuperation(const QString& chemin, const QByteArray& contenu, QString* erreur);
std::optional<EnteteRecuperation> lire_entete_recuperation(const QString& chemin);
// Une copie vient de l'extérieur du programme : `cible` n'est touchée que si elle se décompresse entière,
// exactement à la taille d'un fichier de suivi.
bool lire_copie_recuperation(const QString& chemin, TFichierSuivi& cible, QString* erreur);

// Copies laissées par un programme de ce poste qui ne tourne plus, ou d'un démarrage précédent du système, la plus
// récente d'abord.
QList<CopieRecuperation> copies_abandonnees(const QString& dossier);
// Une copie se propose si elle porte des modifications : ni revenue à la version sur laquelle elle portait, ni
// déjà dans le fichier sur le disque ; ou si son fichier n'est plus là.
bool copie_a_proposer(const CopieRecuperation& c);
bool meme_fichier(const QString& a, const QString& b);

QString message_recuperation(const CopieRecuperation& c);
