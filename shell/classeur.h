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

// Graphique du tableur en barres horizontales empilées, tiré des lignes du corps de la feuille : une barre par
// ligne, nommée par sa case de `colonne_categories`, un segment par série, son nombre écrit dessus quand il n'est
// pas nul.
struct SerieClasseur {
    int colonne = 0; // colonne des valeurs ; la série prend le nom de sa case dans la dernière ligne d'en-tête
    QColor couleur;  // remplissage ; le cadre gris borde aussi un segment blanc
};
struct GraphiqueClasseur {
    QString titre;
    int colonne_categories = 0;
    QList<SerieClasseur> series;
};

struct FeuilleClasseur {
    QString nom;                        // nom de l'onglet
    QString titre;                      // première ligne : ce que montre la feuille, la classe et le fichier
    QList<QList<CaseClasseur>> entetes; // lignes de titres des colonnes, figées avec le titre
    QList<QList<CaseClasseur>> lignes;
    QList<QString> notes; // lignes de texte sous le tableau (légende)
    // Placé à droite du tableau ; la feuille s'imprime alors en paysage, sur la largeur d'une page.
    std::optional<GraphiqueClasseur> graphique{};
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
struct SeriePreparee {
    int colonne = 0;
    int ligne_nom = -1; // -1 : sans nom
    QColor couleur;
    QList<int> sans_etiquette; // rangs des barres où la série est nulle ou vide : rien n'y est écrit
};
struct GraphiquePrepare {
    QByteArray titre; // UTF-8
    int premiere_ligne = 0, derniere_ligne = 0, colonne_categories = 0;
    QList<SeriePreparee> series;
    int ligne = 0, colonne = 0;   // case de son coin en haut à gauche
    int largeur = 0, hauteur = 0; // en pixels
};
struct FeuillePreparee {
    QByteArray onglet; // UTF-8
    QList<CasePreparee> cases;
    QList<std::pair<int, double>> hauteurs; // ligne, hauteur en points
    QList<double> largeurs;                 // par colonne, en caractères
    int lignes_figees = 0;
    std::optional<GraphiquePrepare> graphique{}; // absent aussi quand la feuille n'a pas de ligne à montrer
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
