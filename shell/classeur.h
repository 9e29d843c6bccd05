#pragma once
// Classeur de tableur (.xlsx) écrit par libxlsxwriter, que Calc et Excel ouvrent : une feuille par tableau
// montré dans une fenêtre, avec ses textes, ses nombres et ses couleurs.
#include <QByteArray>
#include <QColor>
#include <QList>
#include <QString>
#include <optional>
#include <utility>

struct CaseClasseur {
    QString texte;
    // Case numérique : la valeur, que le tableur montre avec autant de décimales que `texte`.
    std::optional<double> nombre{};
    QColor fond{};  // invalide : pas de fond
    QColor encre{}; // invalide : noir
    bool gras = false;
    bool vertical = false; // texte tourné d'un quart de tour, lu de bas en haut
    bool a_gauche = false; // aligné à gauche, décalé de `retrait` crans, plutôt que centré
    int retrait = 0;
};

// Case d'un nombre écrit tel que la fenêtre le montre ("12.3", "4") : numérique quand le texte en est un
// (point décimal), texte sinon ("ABS", vide).
CaseClasseur case_nombre(const QString& texte);

struct FeuilleClasseur {
    QString nom;                        // nom de l'onglet
    QString titre;                      // première ligne : ce que montre la feuille, la classe et le fichier
    QList<QList<CaseClasseur>> entetes; // lignes de titres des colonnes, figées avec le titre
    QList<QList<CaseClasseur>> lignes;
    QList<QString> notes; // lignes de texte sous le tableau (légende)
};

// Le classeur tel que libxlsxwriter va l'écrire, préparé sans lui : onglets aux noms admis par les tableurs,
// styles partagés par les cases qui se ressemblent, cases placées, hauteurs et largeurs.
struct StyleClasseur {
    QColor fond, encre;
    bool gras = false, vertical = false, titre = false, a_gauche = false;
    int retrait = 0;    // 0 à 15 crans
    int decimales = -1; // -1 : texte
    bool operator==(const StyleClasseur&) const = default;
};
struct CasePreparee {
    int ligne = 0, colonne = 0;
    int style = 0;    // rang dans ClasseurPrepare::styles
    QByteArray texte; // UTF-8 ; vide et sans nombre : case vide qui garde son fond
    std::optional<double> nombre{};
};
struct FeuillePreparee {
    QByteArray onglet; // UTF-8
    QList<CasePreparee> cases;
    QList<std::pair<int, double>> hauteurs; // ligne, hauteur en points
    QList<double> largeurs;                 // par colonne, en caractères
    int lignes_figees = 0;
};
struct ClasseurPrepare {
    QList<StyleClasseur> styles;
    QList<FeuillePreparee> feuilles;
};
ClasseurPrepare preparer_classeur(const QList<FeuilleClasseur>& feuilles);

// Écrit le classeur dans `chemin`, qui ne doit pas exister : il est écrit sous un nom provisoire du même
// dossier puis renommé, jamais par-dessus un fichier. Message d'erreur en français, vide si tout s'est écrit.
QString ecrire_classeur(const QString& chemin, const QList<FeuilleClasseur>& feuilles);

// Nouveau classeur "`nom`.xlsx" dans le dossier des documents, ouvert avec le tableur du bureau ; un échec est
// dit par le service de dialogue. Chemin du fichier écrit, vide en cas d'échec.
QString exporter_classeur(const QString& nom, const QList<FeuilleClasseur>& feuilles);
