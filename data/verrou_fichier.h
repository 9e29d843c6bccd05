#pragma once
// Verrou d'un fichier de suivi ouvert : un petit fichier caché à côté de lui, « .~lock.<nom># », qui dit qui
// l'a ouvert, depuis quand, sur quel poste. Il est créé de façon exclusive (jamais par-dessus un autre), ce qui
// vaut aussi sur un dossier partagé SMB ou NFS où flock ne protège rien.
#include <QDateTime>
#include <QString>
#include <optional>

// Un programme qui tient un fichier (verrou) ou une copie de récupération.
struct Proprietaire {
    QString utilisateur;
    QString poste;
    qint64 pid = 0;
    QDateTime depuis; // UTC, à la milliseconde
};

// Ce programme-ci, à cet instant.
Proprietaire ce_programme();
QString nom_utilisateur();
QString nom_poste();

// Vrai si le processus `pid` de ce poste tourne encore et a pu écrire à l'instant `depuis` : un numéro
// repris par un processus lancé après coup n'est pas le propriétaire.
bool processus_vivant(qint64 pid, const QDateTime& depuis);
// Un programme d'un autre poste est tenu pour vivant : rien ne permet d'en juger d'ici.
bool proprietaire_vivant(const Proprietaire& p);

QString chemin_verrou(const QString& chemin_fichier);
QByteArray texte_verrou(const Proprietaire& p);
// Vide si le verrou n'existe pas ou ne se lit pas.
std::optional<Proprietaire> lire_verrou(const QString& chemin_du_verrou);

enum class EtatVerrou {
    pris,      // le verrou est à ce programme (créé, ou repris à un programme de ce poste qui ne tourne plus)
    tenu,      // un autre programme vivant l'a ; `autre` dit lequel
    impossible // le dossier ne permet pas de créer le verrou (lecture seule, disparu…)
};
struct Verrouillage {
    EtatVerrou etat;
    Proprietaire autre;
};
Verrouillage prendre_verrou(const QString& chemin_fichier, const Proprietaire& moi);
// "Ouvrir quand même" : le verrou de l'autre programme est remplacé par le nôtre.
bool forcer_verrou(const QString& chemin_fichier, const Proprietaire& moi);
// Retire le verrou s'il est toujours le nôtre (un autre programme a pu le remplacer depuis).
void rendre_verrou(const QString& chemin_fichier, const Proprietaire& moi);

QString message_fichier_deja_ouvert(const QString& chemin_fichier, const Proprietaire& autre);
