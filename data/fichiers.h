#pragma once
// Lecture et écriture des fichiers à enregistrement unique : .SCO, .TPC, .ELC.
#include <QString>
#include <functional>
#include <optional>

#include "data/fichier_suivi.h"

// Lit un fichier qui doit contenir exactement `taille` octets. En cas d'échec, `cible` est intacte
// et `erreur` reçoit le message à montrer à l'utilisateur. Aucun autre fil ne lit `cible` pendant ce temps : les
// pages d'un gros enregistrement y sont remplacées, non recopiées. Un gros enregistrement se lit dans une réserve
// de sa taille, gardée pour toute la durée du programme.
bool lire_enregistrement(const QString& chemin, void* cible, qint64 taille, const QString& genre, QString* erreur);
// Essais : appelé une fois la taille vérifiée, juste avant la lecture (le fichier peut y être tronqué).
extern std::function<void(const QString&)> avant_lecture_pour_essais;
// Remplace le fichier de façon atomique : une panne pendant l'écriture laisse l'ancien fichier intact. Le fichier
// garde ses droits ; neuf, il a ceux que le masque de l'utilisateur laisse, ou 0600 s'il est `prive`.
bool ecrire_enregistrement(const QString& chemin, const void* source, qint64 taille, QString* erreur,
                           bool prive = false);
// Chaque appel qui change le disque (créer, écrire, renommer, lier, effacer un fichier ou un dossier) passe d'abord
// par point_ecriture : la simulation y arrête le programme net au k-ième appel, pour vérifier qu'un arrêt à tout
// moment ne perd rien. Nul dans le programme.
extern void (*avant_ecriture_disque)(const char* operation);
inline void point_ecriture(const char* operation) {
    if (avant_ecriture_disque) [[unlikely]]
        avant_ecriture_disque(operation);
}
// QFile::remove précédé de son point d'écriture.
bool effacer_fichier(const QString& chemin);

// Dossier lisible par son seul utilisateur (0700), créé au besoin avec ses parents ; celui qui existe déjà est
// refermé. Les notes des élèves qu'il garde (copies de récupération, versions précédentes) ne sont qu'à lui.
bool dossier_prive(const QString& dossier);

// Ce qui a échoué, et pourquoi, pour dire l'erreur en français plutôt qu'avec le texte anglais du système.
enum class OperationFichier { ouverture, lecture, enregistrement };
enum class CauseErreur { absent, acces_refuse, disque_plein, dossier, trop_volumineux, pas_un_fichier, autre };
CauseErreur cause_erreur(int numero_erreur); // d'après errno
// Seuls les fichiers ordinaires sont lus ou remplacés : un dossier, un tube nommé ou un périphérique donne sa
// cause de refus, à vérifier avant d'ouvrir ; rien pour un fichier ordinaire ou absent.
std::optional<CauseErreur> genre_refuse(const QString& chemin);
QString message_erreur_fichier(OperationFichier operation, const QString& chemin, CauseErreur cause,
                               int numero_erreur = 0);

inline bool lire_fichier_suivi(const QString& chemin, TFichierSuivi& f, QString* erreur) {
    return lire_enregistrement(chemin, &f, sizeof f, QStringLiteral("fichier de suivi"), erreur);
}
inline bool ecrire_fichier_suivi(const QString& chemin, const TFichierSuivi& f, QString* erreur) {
    return ecrire_enregistrement(chemin, &f, sizeof f, erreur);
}
inline bool lire_fichier_TP(const QString& chemin, TDefinitionTP& tp, QString* erreur) {
    return lire_enregistrement(chemin, &tp, sizeof tp, QStringLiteral("fichier TP"), erreur);
}
inline bool ecrire_fichier_TP(const QString& chemin, const TDefinitionTP& tp, QString* erreur) {
    return ecrire_enregistrement(chemin, &tp, sizeof tp, erreur);
}
inline bool lire_fichier_eleve(const QString& chemin, TEleve& e, QString* erreur) {
    return lire_enregistrement(chemin, &e, sizeof e, QStringLiteral("fichier élève"), erreur);
}
inline bool ecrire_fichier_eleve(const QString& chemin, const TEleve& e, QString* erreur) {
    return ecrire_enregistrement(chemin, &e, sizeof e, erreur);
}
