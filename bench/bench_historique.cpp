// Historique des modifications sur une promotion pleine : ce que coûtent sur le fil principal l'enregistrement
// d'une action, Annuler et Rétablir (une image : 16 ms), et la mémoire de 100 notes saisies et de 10 passages à
// l'année suivante. Pour chaque sorte d'action, le pire temps de tous ses essais : c'est lui que l'enseignant voit.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLocale>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

#include "bench/promotion.h"
#include "classes/regles_classes.h"
#include "data/historique.h"

namespace {
// Les notes de la promotion ne dépendent pas de la classe : un passage ne changerait que les noms. Ici chaque
// élève a les siennes, comme dans une vraie cohorte.
void varier_les_notes(TFichierSuivi& f, int c, quint32 graine, int semestres = 6) {
    quint32 x = graine;
    auto hasard = [&x](int n) {
        x = x * 1103515245u + 12345u;
        return int((x >> 16) % quint32(n));
    };
    for (int s = 1; s <= 30; ++s)
        for (int m = 1; m <= semestres; ++m)
            for (int d = 1; d <= 56; ++d) {
                TResultatTP& r = f.classes[c][s].resultats[m][d];
                r.note_TP = hasard(201) / 10.0;
                for (int q = 1; q <= 20; ++q)
                    r.questions[q].note = QString::number(hasard(41) / 10.0);
                for (int i = 1; i <= 15; ++i)
                    r.competences[i] = hasard(201) / 10.0;
            }
}

// Terminale supprimée, première puis seconde montées d'une classe, une nouvelle seconde nommée : comme dans la
// saisie des classes, validée en une action.
void passer_a_l_annee_suivante(TFichierSuivi& f, int annee) {
    liste_classe terminale = lire_classe(f, 3, true);
    supprimer_eleves_coches(f, terminale);
    for (int c = 2; c >= 1; --c) {
        liste_classe source = lire_classe(f, c, true), cible = lire_classe(f, c + 1, true);
        transferer_eleves(f, c, source, cible);
    }
    liste_classe seconde = lire_classe(f, 1, false);
    for (int s = 1; s <= 30; ++s)
        ajouter_nom(seconde, QString("Élève %1 entré en %2").arg(s).arg(2026 + annee));
    valider_classes(f, QString("%1-%2").arg(2026 + annee).arg(2027 + annee),
                    {seconde, lire_classe(f, 2, false), lire_classe(f, 3, false)});
}

double temps_ms(const std::function<void()>& travail) {
    QElapsedTimer t;
    t.start();
    travail();
    return t.nsecsElapsed() / 1e6;
}

double mo(qsizetype octets) {
    return octets / (1024.0 * 1024.0);
}

// Temps du fil principal de chaque sorte d'action, dans l'ordre où elles apparaissent.
struct Temps {
    double meilleur = 1e300, pire = 0;
    int essais = 0;
};
std::vector<std::pair<QString, Temps>> temps_par_sorte;

double mesurer(const QString& sorte, const std::function<void()>& travail) {
    const double ms = temps_ms(travail);
    auto it = std::find_if(temps_par_sorte.begin(), temps_par_sorte.end(), [&](auto& p) { return p.first == sorte; });
    if (it == temps_par_sorte.end())
        it = temps_par_sorte.insert(temps_par_sorte.end(), {sorte, Temps{}});
    it->second.meilleur = std::min(it->second.meilleur, ms);
    it->second.pire = std::max(it->second.pire, ms);
    ++it->second.essais;
    return ms;
}

QString ms_fr(double ms) {
    return QLocale(QLocale::French).toString(ms, 'f', ms < 10 ? 2 : 1);
}
} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    auto f = std::make_unique<TFichierSuivi>();
    vider_enregistrement(*f, false);
    remplir_promotion(*f);
    for (int c = 1; c <= 3; ++c)
        varier_les_notes(*f, c, quint32(c));
    Historique h(*f);
    h.commencer();

    // Une note saisie : 100 fois, le meilleur temps de chaque étape.
    double enregistrer = 1e300, annuler = 1e300, retablir = 1e300;
    for (int i = 1; i <= 100; ++i) {
        f->classes[1 + i % 3][1 + i % 30].resultats[1 + i % 6][1 + i % 56].questions[1 + i % 20].note =
            QString::number(i % 20);
        enregistrer = std::min(enregistrer, mesurer("note saisie", [&] { h.modification_faite("Saisir une note"); }));
    }
    const qsizetype notes = h.memoire();
    for (int i = 0; i < 7; ++i) {
        annuler = std::min(annuler, mesurer("note annulée", [&] { h.pile()->undo(); }));
        retablir = std::min(retablir, mesurer("note rétablie", [&] { h.pile()->redo(); }));
    }
    std::printf("Historique d'une promotion pleine (3 × 30 élèves, 56 résultats par semestre), meilleur temps\n");
    std::printf("Une note saisie :\n");
    std::printf("  enregistrer l'action : %8.2f ms\n", enregistrer);
    std::printf("  Annuler              : %8.2f ms\n", annuler);
    std::printf("  Rétablir             : %8.2f ms\n", retablir);
    std::printf("  100 notes saisies    : %8.1f Ko d'historique (%.0f octets par note)\n", notes / 1024.0,
                double(notes) / 100);

    // Dix passages à l'année suivante, chacun après une année de notes de la nouvelle seconde (semestres 1 et 2) ;
    // la mémoire de chaque passage est mesurée seule, puis celle d'un historique qui les garde tous. Entre deux
    // commandes, le fil d'à côté a fini (attendre) : un enseignant ne valide pas deux passages dans la même image.
    auto dix_ans = [&](bool un_historique_par_passage) {
        remplir_promotion(*f);
        for (int c = 1; c <= 3; ++c)
            varier_les_notes(*f, c, quint32(c));
        h.commencer();
        qsizetype passages = 0;
        double pire_passage = 0, pire_annuler = 0, pire_retablir = 0;
        for (int annee = 1; annee <= 10; ++annee) {
            if (un_historique_par_passage)
                h.commencer();
            passer_a_l_annee_suivante(*f, annee);
            pire_passage = std::max(pire_passage, mesurer("passage à l'année suivante",
                                                          [&] { h.modification_faite("Passer à l'année suivante"); }));
            // Annuler et Rétablir aussitôt, sans laisser au fil d'à côté le temps de finir.
            pire_annuler = std::max(pire_annuler, mesurer("passage annulé aussitôt", [&] { h.pile()->undo(); }));
            pire_retablir = std::max(pire_retablir, mesurer("passage rétabli aussitôt", [&] { h.pile()->redo(); }));
            h.attendre();
            if (un_historique_par_passage)
                passages += h.memoire();
            varier_les_notes(*f, 1, quint32(100 + annee), 2);
            mesurer("notes d'une année de seconde (2,9 Mo)", [&] { h.modification_faite("Valider la notation"); });
            h.attendre();
        }
        if (!un_historique_par_passage) {
            std::printf(
                "  dix années de suite   : %8.1f Mo d'historique, %d actions gardées sur 20 (borne %.0f Mo),\n"
                "                          plus %.1f Mo de différences prêtes pour Annuler et Rétablir,\n"
                "                          la copie de l'enregistrement et un tampon de travail (%.1f Mo chacun)\n",
                mo(h.memoire()), h.pile()->count(), mo(Historique::memoire_maximale), mo(h.memoire_en_clair()),
                mo(sizeof(TFichierSuivi)));
            // Tout annuler, une commande par image, puis sans laisser au fil d'à côté le temps de préparer.
            double pire_attendu = 0, pire_presse = 0;
            while (h.pile()->canUndo()) {
                h.attendre();
                pire_attendu =
                    std::max(pire_attendu, mesurer("Annuler, la suivante préparée", [&] { h.pile()->undo(); }));
            }
            while (h.pile()->canRedo())
                pire_presse = std::max(pire_presse, mesurer("Rétablir dix ans d'un coup", [&] { h.pile()->redo(); }));
            std::printf(
                "  tout annuler         : %8.2f ms au plus par action (le fil d'à côté a préparé la suivante)\n",
                pire_attendu);
            std::printf("  tout rétablir d'un coup : %5.2f ms au plus (sans lui laisser le temps de préparer)\n",
                        pire_presse);
            h.attendre();
            return;
        }
        std::printf("Passage à l'année suivante (terminale supprimée, deux transferts, nouvelle seconde) :\n");
        std::printf("  enregistrer l'action : %8.2f ms (le plus long des 10 ; compression à côté)\n", pire_passage);
        std::printf("  Annuler              : %8.2f ms\n", pire_annuler);
        std::printf("  Rétablir             : %8.2f ms\n", pire_retablir);
        std::printf("  10 passages          : %8.1f Mo d'historique compressé (%.1f Mo par passage)\n", mo(passages),
                    mo(passages) / 10);
    };
    dix_ans(true);
    dix_ans(false);
    std::printf("Temps du fil principal par sorte d'action (pire, meilleur, essais) :\n");
    for (const auto& [sorte, t] : temps_par_sorte)
        std::printf("  %s : pire %s ms (meilleur %s ms, %d essais)\n", qPrintable(sorte), qPrintable(ms_fr(t.pire)),
                    qPrintable(ms_fr(t.meilleur)), t.essais);
    return 0;
}
