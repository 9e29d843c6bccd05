#pragma once
// Document de traitement de texte (.docx) rempli à partir d'un modèle, sans traitement de texte installé :
// le modèle est lu, les cellules de ses tableaux sont remplies, et le tout est écrit dans un nouveau fichier.
// Tableaux, lignes et colonnes sont numérotés à partir de 1, dans l'ordre du document.
#include <QString>
#include <memory>

class document_word {
public:
    document_word();
    ~document_word();
    document_word(const document_word&) = delete;
    document_word& operator=(const document_word&) = delete;

    // Lit le modèle ; faux, avec le message de erreur(), s'il manque ou n'est pas un .docx lisible.
    bool ouvrir(const QString& modele);
    // Remplace le texte de la cellule. Un retour chariot commence un nouveau paragraphe dans la cellule.
    bool fixer_texte(int tableau, int ligne, int colonne, const QString& texte);
    // Ajoute le texte à la fin de la cellule, à la suite de son dernier paragraphe.
    bool ajouter_texte(int tableau, int ligne, int colonne, const QString& texte);
    // Paragraphes de la cellule séparés par des retours chariot ; texte nul si la cellule n'existe pas.
    QString texte(int tableau, int ligne, int colonne) const;
    // Écrit le document dans un nouveau fichier : un fichier qui existe déjà n'est jamais remplacé.
    bool enregistrer(const QString& chemin);

    QString erreur() const { return erreur_; }

private:
    struct Interne;
    std::unique_ptr<Interne> d;
    QString modele_;
    QString erreur_;
};

// Chemin libre pour un nouveau document dans `dossier` : "nom.extension", ou "nom (2).extension"… quand il
// est pris. Le nom est rendu sûr (nom_de_fichier_sur) : séparateurs de dossier et caractères interdits remplacés,
// nom réservé de Windows suivi de "_".
QString chemin_nouveau_document(const QString& dossier, const QString& nom, const QString& extension);
