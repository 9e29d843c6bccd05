#pragma once
// Verrou d'un fichier de suivi ouvert : un petit fichier caché à côté de lui, « .~lock.<nom># », qui dit qui
// l'a ouvert, depuis quand, sur quel poste. Écrit sous un nom provisoire puis lié d'un coup sous son nom (link()
// échoue s'il existe déjà), il n'est jamais lu à moitié écrit ni créé par-dessus un autre, ce qui vaut aussi sur
// un dossier partagé SMB ou NFS où flock ne protège rien.
#include <QDateTime>
#include <QString>
#include <optional>

// Un programme qui tient un fichier (verrou) ou une copie de récupération.
struct Proprietaire {
    QString utilisateur;
    QString poste;
    qint64 pid = 0;
    QDateTime depuis;  // UTC, à la milliseconde
    QString machine;   // identifiant de la machine (/etc/machine-id) ; vide : inconnu
    QString demarrage; // identifiant du démarrage du système où il tourne ; vide : inconnu
    qint64 tics = -1;  // début du processus, en tics d'horloge depuis ce démarrage ; -1 : inconnu
};

// Ce programme-ci, à cet instant.
Proprietaire ce_programme();
QString nom_utilisateur();
QString nom_poste();
QString identifiant_machine();
// Change à chaque démarrage du système (/proc/sys/kernel/random/boot_id) ; vide s'il ne se lit pas.
QString identifiant_demarrage();
// Début du processus `pid` de ce poste en tics d'horloge depuis le démarrage du système, que les réglages de
// l'horloge ne déplacent pas ; -1 s'il ne se lit pas.
qint64 debut_en_tics(qint64 pid);
// Vrai si `p` tourne sur cet ordinateur : même nom, et même identifiant quand les deux sont connus (des postes
// clonés d'une salle portent souvent le même nom).
bool sur_ce_poste(const Proprietaire& p);

enum class Vie {
    vivant,
    arrete,
    // Même nom et même identifiant de machine, mais un autre démarrage du système : ce poste avant un
    // redémarrage, ou un poste cloné qui tourne en ce moment. La table des processus d'ici n'en dit rien.
    autre_demarrage,
    ailleurs // autre ordinateur
};
// Ce que ce poste peut dire du programme `p`. Un numéro repris par un processus lancé après lui n'est pas lui.
Vie vie_proprietaire(const Proprietaire& p);
// Pour le verrou : seul un programme arrêté de ce démarrage-ci le perd sans question ; d'un autre ordinateur ou
// d'un autre démarrage, rien ne permet d'en juger d'ici, l'utilisateur choisit.
bool proprietaire_vivant(const Proprietaire& p);

QString chemin_verrou(const QString& chemin_fichier);
// Les quatre premières lignes sont celles que lisent les versions précédentes ; l'identifiant de la machine, celui
// du démarrage et le début en tics suivent (un verrou qui ne les a pas est jugé comme avant).
QByteArray texte_verrou(const Proprietaire& p);
std::optional<Proprietaire> analyser_verrou(const QByteArray& texte);
// Vide si le verrou n'existe pas ou ne se lit pas.
std::optional<Proprietaire> lire_verrou(const QString& chemin_du_verrou);

enum class EtatVerrou {
    pris,      // le verrou est à ce programme (créé, ou repris à un programme de cet ordinateur qui ne tourne plus)
    tenu,      // un autre programme vivant l'a (ou un verrou illisible de moins d'une minute) ; `autre` dit lequel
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
