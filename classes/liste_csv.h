#pragma once
// Lecture d'une liste d'élèves exportée par le logiciel de l'établissement (CSV ou texte) : séparateur,
// encodage et ligne de titres reconnus d'eux-mêmes. Rien ici ne touche au fichier de suivi.
#include <QByteArray>
#include <QChar>
#include <QList>
#include <QString>
#include <QStringList>

// Texte du fichier : UTF-8 avec ou sans BOM, UTF-16 avec BOM, sinon Windows-1252. Faux si les octets ne
// sont pas du texte (octet nul, caractères de contrôle).
bool decoder_liste(const QByteArray& octets, QString& texte);

// Séparateur le plus présent hors des guillemets parmi ";", tabulation et "," ; ";" quand aucun n'y est.
QChar separateur_liste(const QString& texte);

// Lignes découpées en champs : guillemets doublés, séparateur et retour à la ligne entre guillemets.
QList<QStringList> champs_csv(const QString& texte, QChar separateur);

struct lecture_liste {
    QStringList noms; // "Nom, prénom" comme la saisie les écrit, dans l'ordre du fichier
    QString erreur;   // message pour l'utilisateur ; vide si la lecture a réussi
};
// Noms de la liste : colonnes nommées par la première ligne ("Nom", "Prénom", "Elève"…), sinon nom puis prénom
// dans les deux premières colonnes, ou une seule colonne "NOM Prénom" dont le nom est fait des premiers mots
// en capitales.
// Plus de `taille_maximale_liste` octets : pas une liste d'élèves (quelques kilo-octets d'ordinaire).
constexpr qint64 taille_maximale_liste = 4 << 20;
lecture_liste lire_liste_eleves(const QByteArray& contenu);
// Octets du fichier choisi, au plus un de plus que la taille permise. Faux, avec le message des fichiers de
// suivi, pour ce qui n'est pas un fichier ordinaire (tube nommé, périphérique, dossier) ou ne se lit pas.
bool lire_fichier_liste(const QString& chemin, QByteArray& contenu, QString& erreur);

inline const QString liste_vide = QStringLiteral("Le fichier est vide : aucun élève n'a été importé.");
inline const QString liste_pas_texte =
    QStringLiteral("Ce fichier n'est pas un fichier texte : aucun élève n'a été importé.\nEnregistrez la liste au "
                   "format CSV (texte séparé par des points-virgules) depuis le tableur ou le logiciel de "
                   "l'établissement.");
inline const QString liste_sans_noms =
    QStringLiteral("Aucune colonne de noms n'a été trouvée dans ce fichier : aucun élève n'a été importé.\nLa "
                   "première ligne doit nommer les colonnes (« Nom », « Prénom »…) ou la première colonne doit "
                   "porter les noms.");
