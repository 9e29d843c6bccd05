/*
 * Exports one TP of a semester to a .TPC file, and imports one into the slot after the semester's
 * last TP. The two list commands add file dialogs and messages, and they work on the open file and
 * the current semester. importer_TPC reads into a buffer and checks it before writing, so any
 * refusal leaves the file unchanged.
 */
#include "tp/echange_TP.h"

#include <QFileInfo>

#include "data/fichiers.h"
#include "data/globales.h"
#include "data/historique.h"
#include "shell/dialogues.h"
#include "tp/regles_TP.h"

const QString refus_TPC_sans_intitule = QStringLiteral("Importation impossible, le TP n'a pas d'intitulé !");
const QString refus_TPC_meme_nom =
    QStringLiteral("Importation impossible, un TP dans ce semestre porte déjà le même nom !");
const QString refus_TPC_semestre_plein = QStringLiteral("Importation impossible, le semestre compte déjà 28 TP(s) !");

namespace {
const QString filtre_TPC = QStringLiteral("*.TPC (*.TPC *.tpc)");
}

bool exporter_TP(const TFichierSuivi& f, int semestre, int k, const QString& chemin, QString* erreur) {
    // The caller checks k; commande_exporter_TP only passes 1..28.
    return ecrire_fichier_TP(chemin, f.TP[semestre][k], erreur);
}

ImportTPC importer_TPC(TFichierSuivi& f, int semestre, const QString& chemin, int* emplacement, QString* erreur) {
    TDefinitionTP tampon;
    if (!lire_fichier_TP(chemin, tampon, erreur))
        return ImportTPC::illisible;
    // Un TP sans titre occuperait un emplacement que la liste montre vide.
    if (tampon.intitule.texte().trimmed().isEmpty())
        return ImportTPC::sans_intitule;
    // Empty titles are skipped, so blank slots never count as a match.
    for (const TDefinitionTP& tp : f.TP[semestre])
        if (!tp.intitule.vide() && tp.intitule == tampon.intitule)
            return ImportTPC::meme_nom;
    // Un emplacement vide avant le dernier TP n'est pas repris : il peut garder des lignes.
    const int k = dernier_TP(f, semestre) + 1;
    // When the last TP already sits at max_TP_semestre, k goes past it and nothing is written.
    if (k > max_TP_semestre)
        return ImportTPC::semestre_plein;
    f.TP[semestre][k] = tampon;
    if (emplacement)
        *emplacement = k;
    return ImportTPC::importe;
}

void commande_exporter_TP(int r) {
    // A row outside 1..28, or one without a title, has nothing to export.
    if (r < 1 || r > 28 || fichier.TP[semestre_courant][r].intitule.vide())
        return;
    const QString chemin = dialogues::fichier_a_enregistrer(dossier_programme, filtre_TPC, "TPC", "sans nom");
    if (chemin.isEmpty())
        return;
    // An existing file is replaced only after the user confirms.
    if (QFileInfo::exists(chemin) && !dialogues::confirmer("Ecraser " + QFileInfo(chemin).fileName() + " ?"))
        return;
    QString erreur;
    if (!exporter_TP(fichier, semestre_courant, r, chemin, &erreur))
        dialogues::informer(erreur, dialogues::Icone::Erreur);
}

bool commande_importer_TP() {
    const QString chemin = dialogues::fichier_a_ouvrir(dossier_programme, filtre_TPC, "TPC");
    if (chemin.isEmpty())
        return false;
    QString erreur;
    switch (importer_TPC(fichier, semestre_courant, chemin, nullptr, &erreur)) {
    // Only a successful import is recorded as a modification and tells the caller to redraw.
    case ImportTPC::importe: modification_faite("Importer un TP"); return true;
    case ImportTPC::illisible: dialogues::informer(erreur, dialogues::Icone::Erreur); break;
    case ImportTPC::sans_intitule: dialogues::informer(refus_TPC_sans_intitule); break;
    case ImportTPC::meme_nom: dialogues::informer(refus_TPC_meme_nom); break;
    case ImportTPC::semestre_plein: dialogues::informer(refus_TPC_semestre_plein); break;
    }
    return false;
}
