/*
 * Exports one PDF per named student of a class into a folder the user chooses.
 * exporter_fiches_classe builds the file names first. If some files already exist it asks one
 * question for all of them, and "Non" switches every clashing name to a free one. It then writes
 * the files in order under a progress dialog that can be cancelled. A summary built by bilan
 * reports what was written and where, and the count written is returned.
 */
#include "tracking/export_fiches.h"

#include <QDir>
#include <QFileInfo>

#include "data/fichiers.h"
#include "shell/dialogues.h"
#include "tracking/dessin_fiche_eleve.h"
#include "tracking/noms_fiches.h"
#include "tracking/regles_suivi.h"

namespace {
// Au plus ce nombre de noms dans la question : au-delà, la boîte ne tiendrait plus à l'écran.
constexpr int noms_montres = 5;

// A single existing file is named in the question. For several files at most noms_montres names
// are listed: with 8 files, 5 names are followed by "… et 3 autres".
QString question_remplacer(const QStringList& existants) {
    if (existants.size() == 1)
        return QString("Le fichier « %1 » existe déjà dans ce dossier. Le remplacer ?\n\n"
                       "Non : il est gardé, et la nouvelle fiche s'écrit sous un autre nom.")
            .arg(existants.first());
    QStringList liste = existants.mid(0, noms_montres);
    if (existants.size() > noms_montres)
        liste << QString("… et %1 autres").arg(existants.size() - noms_montres);
    return QString("%1 fichiers existent déjà dans ce dossier :\n%2\n\nLes remplacer ?\n\n"
                   "Non : ils sont gardés, et les nouvelles fiches s'écrivent sous un autre nom.")
        .arg(existants.size())
        .arg(liste.join('\n'));
}

// Ce qui est écrit, et où ; ce qui ne l'est pas.
QString bilan(int ecrites, int total, const QString& dossier) {
    // Three cases: nothing written, everything written, or a part of it. For example, 3 of 5 gives
    // "3 fiches sur 5 ont été enregistrées" followed by "Les 2 autres ne l'ont pas été."
    if (ecrites == 0)
        return "Aucune fiche n'a été enregistrée.";
    const QString ou = QDir::toNativeSeparators(dossier);
    if (ecrites == total)
        return (total == 1 ? QString("1 fiche a été enregistrée")
                           : QString("%1 fiches ont été enregistrées").arg(total)) +
               " dans le dossier :\n" + ou;
    const int autres = total - ecrites;
    return QString("%1 sur %2 %3 dans le dossier :\n%4\n%5")
        .arg(ecrites == 1 ? QString("1 fiche") : QString("%1 fiches").arg(ecrites))
        .arg(total)
        .arg(ecrites == 1 ? "a été enregistrée" : "ont été enregistrées")
        .arg(ou)
        .arg(autres == 1 ? QString("L'autre ne l'a pas été.") : QString("Les %1 autres ne l'ont pas été.").arg(autres));
}
} // namespace

int exporter_fiches_classe(const TFichierSuivi& f, int c, const QString& liste_competences) {
    // With no named student there is a message and nothing else happens: no folder is asked for.
    const QList<int> places = places_nommees(f, c);
    if (places.isEmpty()) {
        dialogues::informer(aucun_eleve_classe);
        return 0;
    }
    const QString dossier = dialogues::dossier_a_choisir(QString(), "Dossier des fiches des élèves (PDF)");
    if (dossier.isEmpty())
        return 0;
    const QDir d(dossier);
    QList<std::pair<int, QString>> eleves;
    for (int s : places)
        eleves.append({s, f.classes[c][s].nom.texte()});
    // noms, eleves and places share the same index, so index i refers to the same student in all
    // three.
    QStringList noms = noms_fichiers_fiches(eleves);
    QStringList existants;
    for (const QString& nom : noms)
        if (QFileInfo::exists(d.filePath(nom)))
            existants << nom;
    QStringList renommes;
    if (!existants.isEmpty()) {
        // Answer 0 ("Oui") keeps the names and overwrites the files, 1 ("Non") renames the
        // clashing files, and 2 ("Annuler") stops before anything is written.
        const int choix = dialogues::choisir(question_remplacer(existants), {"Oui", "Non", "Annuler"});
        if (choix == 2)
            return 0;
        if (choix == 1) {
            // The names are built again, this time avoiding existing files. Comparing them index
            // by index with the first names collects the renamed ones for the final message.
            const QStringList libres =
                noms_fichiers_fiches(eleves, [&](const QString& nom) { return QFileInfo::exists(d.filePath(nom)); });
            for (int i = 0; i < noms.size(); ++i)
                if (libres[i] != noms[i])
                    renommes << libres[i];
            noms = libres;
        }
    }

    const int total = int(places.size());
    int ecrites = 0;
    QString erreur;
    bool annule = false;
    {
        // The progress dialog lives in this inner block, so it is destroyed before the final
        // message appears.
        dialogues::Progression progression("Exportation des fiches des élèves (PDF)…", total);
        // ecrites is also the loop index: after a break it still counts the files written before
        // the failure or the cancellation.
        for (; ecrites < total; ++ecrites) {
            // avancer is checked before each file, so a cancel lets the file being written finish
            // and stops before the next one.
            if (!progression.avancer(ecrites,
                                     QString("Fiche %1 sur %2 : %3").arg(ecrites + 1).arg(total).arg(noms[ecrites]))) {
                annule = true;
                break;
            }
            const QString chemin = d.filePath(noms[ecrites]);
            const QByteArray pdf = pdf_fiches_eleve(f, c, places[ecrites], liste_competences);
            if (pdf.isEmpty()) {
                erreur = QString("La fiche de %1 n'a pas pu être dessinée.").arg(eleves[ecrites].second);
                break;
            }
            // On failure ecrire_enregistrement fills erreur, which the check after the loop picks
            // up.
            if (!ecrire_enregistrement(chemin, pdf.constData(), pdf.size(), &erreur))
                break;
        }
    }
    // An error takes precedence over a cancellation in the final message.
    if (!erreur.isEmpty()) {
        dialogues::informer(erreur + "\n\n" + bilan(ecrites, total, dossier), dialogues::Icone::Erreur);
    } else if (annule) {
        dialogues::informer("Exportation annulée.\n" + bilan(ecrites, total, dossier), dialogues::Icone::Avertissement);
    } else {
        QString texte = bilan(ecrites, total, dossier);
        // The renaming note appears only when the export ran to the end, and it gives the first
        // new name as an example.
        if (!renommes.isEmpty())
            texte += QString("\n\nLes fichiers qui existaient déjà ont été gardés ; %1 sous un autre nom, "
                             "comme « %2 ».")
                         .arg(renommes.size() == 1 ? QString("une fiche est écrite")
                                                   : QString("%1 fiches sont écrites").arg(renommes.size()))
                         .arg(renommes.first());
        dialogues::informer(texte);
    }
    return ecrites;
}
