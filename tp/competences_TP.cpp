#include "tp/competences_TP.h"

#include <QFile>
#include <cmath>

#include "data/cp1252.h"
#include "data/edition.h"
#include "data/globales.h"
#include "data/routines.h"
#include "data/textes_rtf.h"
#include "tp/arbres.h"

const QString question_changement_ratio =
    QStringLiteral("Attention, ce TP a déjà été évalué. La modification en cours n'aura d'effet que sur les "
                   "prochains TP(s).\nSouhaitez vous modifier ce paramètre ?");

namespace {
QString nombre_2(double v) {
    return QString::asprintf("%2.0f", v);
}
} // namespace

CompetencesCles calculer_competences_cles(const TDefinitionTP& tp, int ratio) {
    double points_par_code[101] = {};
    for (const TQuestionTP& q : tp.questions) {
        if (q.repere.vide() || q.competence < 1 || q.competence > 100)
            continue;
        // Barème au point décimal ; un barème illisible ne compte pas.
        bool ok = false;
        const double p = q.bareme.texte().trimmed().toDouble(&ok);
        if (ok && std::isfinite(p))
            points_par_code[q.competence] += p;
    }
    // Des barèmes immenses (« 9e307 ») peuvent s'additionner en l'infini : une telle somme n'est pas un nombre.
    double points_max = 0;
    for (int c = 1; c <= 100; ++c) {
        if (!std::isfinite(points_par_code[c]))
            points_par_code[c] = 0;
        points_max = std::max(points_max, points_par_code[c]);
    }

    CompetencesCles r;
    double points_total = 0;
    QList<int> cles;
    for (int c = 1; c <= 100; ++c) {
        const double p = points_par_code[c];
        if (p == 0)
            continue;
        const QString ligne = "CP" + QString::number(c) + "/" + nombre_2(p) + " points";
        if (ratio / 100.0 > p / points_max) {
            r.non_evaluees << ligne;
        } else {
            r.evaluees << ligne;
            points_total += p;
            cles << c;
        }
    }
    // Si le total déborde, les parts se calculent sur des points ramenés à la mieux dotée (chacun ≤ 1).
    const bool total_fini = std::isfinite(points_total);
    double total_ramene = 0;
    for (int c : cles)
        total_ramene += points_par_code[c] / points_max;
    for (int c : cles) {
        const double part =
            total_fini ? points_par_code[c] / points_total : points_par_code[c] / points_max / total_ramene;
        // Arrondi au plus proche, la demie vers le pair (mode d'arrondi par défaut de rint).
        const int w = int(std::rint(part * 20));
        r.poids.append({c, w});
        r.bareme_20 << "CP" + QString::number(c) + "/" + nombre_2(w);
    }
    return r;
}

void ranger_poids(TDefinitionTP& tp, const CompetencesCles& cles) {
    for (double& v : tp.points_competences)
        v = pas_de_valeur;
    for (const auto& [code, w] : cles.poids) {
        const int n = numero_competence(code, 0);
        if (n >= 1 && n <= 31)
            tp.points_competences[n] = w;
    }
}

void ranger_activites(TDefinitionTP& tp, const QStringList& activites) {
    for (auto& a : tp.activites)
        a.vider();
    for (int k = 1; k <= std::min<int>(activites.size(), 20); ++k)
        tp.activites[k] = activites.at(k - 1);
}

QStringList activites_TP(const TDefinitionTP& tp) {
    QStringList l;
    for (const auto& a : tp.activites)
        if (!a.vide())
            l << a.texte();
    return l;
}

const QStringList& valeurs_ratio() {
    static const QStringList v = {"0", "10", "20", "30", "40", "50", "60", "70", "80", "90"};
    return v;
}

int ratio_en_vigueur(const TFichierSuivi& f, const TDefinitionTP& tp, bool nouveau_TP, int ratio_affiche) {
    int ratio = ratio_defaut_en_vigueur(f);
    // Un nouveau TP prend le ratio par défaut là où les paramètres le proposent, 20 sinon.
    if (nouveau_TP)
        return edition().ratio_defaut_propose && ratio != -1 ? ratio : 20;
    // Un ratio illisible dans le fichier est ignoré plutôt que de faire échouer l'ouverture.
    bool ok = false;
    const int r = tp.ratio.texte().trimmed().toInt(&ok);
    if (!tp.ratio.vide() && ok)
        ratio = r;
    return valeurs_ratio().contains(QString::number(ratio)) ? ratio : ratio_affiche;
}

bool changement_ratio_a_confirmer(const TFichierSuivi& f, const QString& titre) {
    return TP_evalue(f, titre);
}

QString description_competence(int code) {
    QFile f(dossier_programme + "Competences/C" + QString::number(code) + ".rtf");
    if (f.open(QIODevice::ReadOnly)) {
        const QByteArray contenu = f.readAll();
        const QString texte = contenu.trimmed().startsWith("{\\rtf")
                                  ? texte_rtf(contenu)
                                  : depuis_cp1252(contenu.constData(), int(contenu.size()));
        const QString premiere = texte.section('\n', 0, 0).trimmed();
        if (!premiere.isEmpty())
            return premiere;
    }
    // Fichier absent ou vide : l'intitulé de l'arbre tient lieu de description.
    for (const RubriqueArbre& r : arbre_competences())
        for (const FeuilleArbre& feuille : r.feuilles)
            if (feuille.code == code)
                return feuille.texte;
    return {};
}
