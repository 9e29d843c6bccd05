/*
 * Resets a tracking record, whole or by part, by copying bytes from one empty image built once,
 * and holds small shared rules for competencies, knowledge lines and group names. The image is
 * zeroed and then given its sentinel values (pas_de_valeur for marks and competency values, -1 for
 * question competencies, default ratio and thresholds). Each reset function therefore copies the
 * matching slice of the image and keeps only the fields it names.
 */
#include "data/routines.h"

#include <cstring>
#include <limits>
#include <memory>

#include "data/edition.h"
#include "data/globales.h"

namespace {
// Image vide construite une fois : vider revient à une copie de mémoire.
const TFichierSuivi& image_vide() {
    // A static local builds the image on the first call only; memset clears every byte, padding
    // included, before the sentinels are written.
    static const std::unique_ptr<TFichierSuivi> image = [] {
        auto f = std::make_unique<TFichierSuivi>();
        std::memset(f.get(), 0, sizeof(TFichierSuivi));
        for (auto& classe : f->classes)
            for (auto& eleve : classe)
                for (auto& semestre : eleve.resultats)
                    for (auto& r : semestre) {
                        r.note_TP = pas_de_valeur;
                        r.moyenne_competences = pas_de_valeur;
                        for (double& v : r.competences)
                            v = pas_de_valeur;
                    }
        for (auto& semestre : f->TP)
            for (auto& tp : semestre) {
                for (auto& q : tp.questions)
                    q.competence = -1;
                for (double& v : tp.points_competences)
                    v = pas_de_valeur;
            }
        f->parametres_suivi.ratio_defaut = -1;
        for (auto& ligne : f->parametres_suivi.seuils)
            for (int32_t& v : ligne)
                v = -1;
        return f;
    }();
    return *image;
}

constexpr int taille_TP = sizeof(TDefinitionTP);
} // namespace

const TFichierSuivi& enregistrement_vide() {
    return image_vide();
}

void vider_enregistrement(TFichierSuivi& f, bool garder_fusion) {
    // Only TP entries 1..6 by 1..28 keep their groupe across the copy; fusion survives only when
    // garder_fusion is true.
    int32_t groupes[6][28];
    for (int m = 1; m <= 6; ++m)
        for (int k = 1; k <= 28; ++k)
            groupes[m - 1][k - 1] = f.TP[m][k].groupe;
    const bool fusion = f.fusion;
    std::memcpy(static_cast<void*>(&f), &image_vide(), sizeof(TFichierSuivi));
    for (int m = 1; m <= 6; ++m)
        for (int k = 1; k <= 28; ++k)
            f.TP[m][k].groupe = groupes[m - 1][k - 1];
    if (garder_fusion)
        f.fusion = fusion;
}

void vider_fichier() {
    vider_enregistrement(fichier, false);
}
void vider_fichier_import() {
    vider_enregistrement(fichier_import, true);
}

void vider_TP(TFichierSuivi& f, int semestre, int k) {
    TDefinitionTP& tp = f.TP[semestre][k];
    const int32_t groupe = tp.groupe, numero = tp.numero;
    // The same TP slot is copied from the image, then groupe and numero are restored, so the
    // cleared TP keeps its place.
    std::memcpy(static_cast<void*>(&tp), &image_vide().TP[semestre][k], taille_TP);
    tp.groupe = groupe;
    tp.numero = numero;
}

void vider_eleve(TFichierSuivi& f, int c, int s) {
    std::memcpy(static_cast<void*>(&f.classes[c][s]), &image_vide().classes[c][s], sizeof(TEleve));
}

void vider_classe(TFichierSuivi& f, int c) {
    for (int s = 1; s <= 30; ++s)
        vider_eleve(f, c, s);
}

void vider_rotation(TFichierSuivi& f, int semestre, int r) {
    for (int g = 1; g <= 2; ++g)
        std::memset(static_cast<void*>(&f.rotations[semestre][g][r]), 0, sizeof(TRotation));
}

int numero_competence(int code, int repli) {
    const auto& liste = edition().competences;
    // The first matching code wins; a code found at index 2 gives 3.
    for (size_t i = 0; i < liste.size(); ++i)
        if (liste[i].code == code)
            return int(i) + 1;
    return repli;
}

void epreuve_competence(int ligne, QString& texte) {
    const auto& liste = edition().competences;
    if (ligne >= 1 && ligne <= int(liste.size()))
        texte = liste[ligne - 1].epreuve;
}

// Later tests override earlier ones. With a=4, b=3, N2=3, N1=2, x=6 the result goes "EC", then the
// acquired letter since 3 >= 3, then "ED" since 2 > 6/4 = 1.5, then "NA" since 4 >= 3. With a=0
// and b below N2 it stays empty, and a=0 also keeps x/a from being computed.
QString statut_competence(int a, int b, int N2, int N1, double x) {
    QString statut;
    if (a != 0)
        statut = "EC";
    if (b >= N2)
        statut = edition().lettre_acquis;
    if (a != 0 && N1 > x / a)
        statut = "ED";
    if (a != 0 && a >= N2 && N1 > x / a)
        statut = "NA";
    return statut;
}

bool TP_evalue(const TFichierSuivi& f, const QString& titre) {
    chaine<50> cle;
    cle.affecter(titre);
    for (const auto& classe : f.classes)
        for (const auto& eleve : classe)
            for (const auto& semestre : eleve.resultats)
                for (const auto& r : semestre)
                    if (r.nom_TP == cle)
                        return true;
    return false;
}

bool ajouter_savoir(TFichierSuivi& f, int c, int g, const QString& texte) {
    if (texte.isEmpty())
        return false;
    auto& entrees = f.savoirs_suivis[c][g];
    chaine<255> cle{}; // copiée entière dans le fichier : pas d'octets de la pile après le texte
    cle.affecter(texte);
    int dernier = 0;
    // dernier is the highest entry in 1..350 with text. Matches are sought only up to it, and a
    // new text goes right after it (in 5 when 4 is the last filled), so gaps below are never
    // refilled.
    for (int e = 350; e >= 1; --e)
        if (!entrees[e].texte.vide()) {
            dernier = e;
            break;
        }
    // Un compte lu dans un fichier peut déjà valoir le plus grand entier : il y reste au lieu de déborder.
    const auto compter = [](int32_t& n) {
        if (n == std::numeric_limits<int32_t>::max())
            return false;
        ++n;
        return true;
    };
    for (int e = dernier; e >= 1; --e)
        if (entrees[e].texte == cle)
            return compter(entrees[e].nombre);
    // Table pleine : le texte nouveau est ignoré, il n'y a plus de place.
    if (dernier == 350)
        return false;
    entrees[dernier + 1].texte = cle;
    // Its result is not checked: true follows once the text is stored.
    compter(entrees[dernier + 1].nombre);
    return true;
}

QStringList dedoublonner(const QStringList& elements) {
    QStringList resultat = elements;
    // Walks from the end. While an earlier element equals the current one ignoring case, the
    // earliest is removed and i drops by one to follow the shifted current element. For [A, b, a],
    // 'A' is removed to give [b, a], so the last spelling is kept.
    for (int i = resultat.size() - 1; i >= 0; --i) {
        if (i >= resultat.size())
            continue;
        for (;;) {
            int premier = -1;
            for (int j = 0; j < resultat.size(); ++j)
                if (resultat[j].compare(resultat[i], Qt::CaseInsensitive) == 0) {
                    premier = j;
                    break;
                }
            if (premier < 0 || premier >= i)
                break;
            resultat.removeAt(premier);
            --i;
        }
    }
    return resultat;
}

QString decoder_texte(const QString& texte) {
    QString clair = texte;
    for (QChar& ch : clair)
        ch = QChar(char16_t(ch.unicode() - 7));
    return clair;
}

QString nom_groupe(const TFichierSuivi& f, int g) {
    const chaine<3>& nom = g == 2 ? f.parametres_suivi.nom_groupe_2 : f.parametres_suivi.nom_groupe_1;
    return nom.vide() ? QString::number(g == 2 ? 2 : 1) : nom.texte();
}

int ratio_defaut_en_vigueur(const TFichierSuivi& f) {
    const Edition& e = edition();
    const int32_t r = f.parametres_suivi.ratio_defaut;
    // Une valeur hors des choix (fichier abîmé) vaut absence de choix.
    if (r != -1 && (!e.ratio_defaut_propose || e.ratios_proposes.contains(QString::number(r))))
        return r;
    return e.ratio_defaut_propose ? e.ratio_fichier_neuf.toInt() : -1;
}
