#pragma once
// Noms de fichiers tirés de textes saisis (noms d'élèves, titres) : admis sous Windows, macOS et Linux, et sur une
// clé USB, quel que soit le texte.
#include <QString>

// Longueur d'un nom avant son " (n)" et son extension : dans un dossier de documents ordinaire, le chemin reste
// sous les 260 caractères de Windows, et le nom sous les 255 octets de Linux même en UTF-8.
constexpr int longueur_nom_fichier = 64;

// `nom` rendu sûr : \ / : * ? " < > | remplacés par "-", caractères de contrôle changés en blancs, blancs
// resserrés, points et blancs retirés au début (fichier caché) et à la fin (que Windows retire sans le dire), coupé
// à `longueur_max` caractères, un nom réservé de Windows suivi de "_" (« CON » devient « CON_ »). Vide s'il ne
// reste rien de lisible.
QString nom_de_fichier_sur(const QString& nom, int longueur_max = longueur_nom_fichier);

// Vrai si Windows prend ce nom de fichier pour un périphérique : CON, PRN, AUX, NUL, COM0 à COM9, LPT0 à LPT9
// (aussi COM¹… LPT³), CONIN$, CONOUT$, en majuscules ou non, seuls ou suivis d'une extension (« nul .pdf »).
bool nom_reserve_windows(const QString& nom);
