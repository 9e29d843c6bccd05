/*
 * Writes a sheet into a copy of the word-processing template. The cells of the first table are
 * filled in a fixed order through document_word, and then the document is saved. The first error
 * stops the work, and the document's message is returned; an empty string means success.
 */
#include "sheets/export_fiche.h"

#include "shell/document_word.h"

namespace {
// Titre puis les n premières cases du bloc, chacune suivie d'un retour chariot, vides comprises : un bloc
// occupe toujours ses 7 ou 11 lignes.
QString bloc(const char* titre, const tableau<chaine<255>, 15>& cases, int n) {
    // A null title adds no title line; the evaluation block uses this.
    QString t = titre ? QString(titre) + '\r' : QString();
    for (int k = 1; k <= n; ++k)
        t += cases[k].texte() + '\r';
    return t;
}
} // namespace

QString ecrire_fiche_word(const TFicheActivite& f, const QString& modele, const QString& chemin) {
    document_word doc;
    if (!doc.ouvrir(modele))
        return doc.erreur();
    // Each single field is followed by a carriage return, the line separator used in every cell.
    const auto cr = [](const chaine<255>& c) { return c.texte() + '\r'; };
    // Les cellules déjà remplies le restent si une cellule manque plus loin.
    const bool ecrit =
        doc.fixer_texte(1, 1, 2, "Repère : " + f.repere.texte() + '\r' + "Niveau : " + f.niveau.texte()) &&
        doc.ajouter_texte(1, 2, 1, cr(f.option)) && doc.ajouter_texte(1, 3, 1, cr(f.type_sequence)) &&
        doc.ajouter_texte(1, 4, 1, cr(f.centre_interet)) && doc.ajouter_texte(1, 5, 1, cr(f.systeme)) &&
        doc.ajouter_texte(1, 5, 2, cr(f.lieu)) &&
        doc.ajouter_texte(1, 7, 1,
                          bloc("1 - PREREQUIS :", f.prerequis, 7) +
                              bloc("2 - EN AYANT A VOTRE DISPOSITION :", f.en_ayant, 7) +
                              bloc("3 - ON VOUS DEMANDE :", f.on_demande, 7) +
                              bloc("4 - CRITERES D'EVALUATION :", f.criteres_evaluation, 11)) &&
        doc.ajouter_texte(1, 7, 2, bloc("FONCTIONS ET TACHES :", f.taches, 11)) &&
        doc.ajouter_texte(1, 8, 2, bloc("SAVOIRS ASSOCIES :", f.savoirs, 11)) &&
        doc.ajouter_texte(1, 9, 2, bloc("COMPETENCES :", f.competences, 11)) &&
        doc.ajouter_texte(1, 10, 1, "\r" + bloc(nullptr, f.evaluation, 7)) &&
        doc.fixer_texte(1, 10, 2, "Temps prévu : " + f.temps_prevu.texte() + "\r\rTemps passé : ");
    // doc.erreur() gives the text for the step that failed: opening, filling or saving.
    if (!ecrit)
        return doc.erreur();
    if (!doc.enregistrer(chemin))
        return doc.erreur();
    // An empty string tells the caller that the document was written.
    return {};
}
