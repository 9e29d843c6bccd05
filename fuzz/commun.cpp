/*
 * Supplies the shared setup and byte-patching tools for the fuzz targets. initialiser_fuzz must
 * run first: it sets up a headless Qt application if needed, picks the edition and creates a
 * scratch folder. enregistrement_reference builds a realistic record once, and
 * enregistrement_travail is a byte copy of it that the targets alter. A Recouvrement records every
 * byte range it writes into that copy, so restaurer can copy those bytes back from the reference.
 * places_classe, resultats_non_vides and morceaux_eleve_non_vides read those ranges as offsets
 * into the working record, so the Recouvrement must start at its first byte.
 */
#include "fuzz/commun.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>

#include "classes/regles_classes.h"
#include "data/edition.h"
#include "data/routines.h"
#include "grading/evaluation_competences.h"
#include "grading/regles_parametres.h"
#include "rotations/regles_rotations.h"
#include "shell/dialogues.h"

namespace {
// Empty until initialiser_fuzz sets it, so chemin_travail called before that yields "/name".
QString dossier_travail;

// Un enregistrement comme en tient une vraie promotion : élèves, TP notés, rotations, seuils, savoirs.
void construire_reference(TFichierSuivi& f) {
    // Starts from a cleared record so that any field not set below keeps its empty value, which
    // places_classe and morceaux_touches compare against.
    vider_enregistrement(f, false);
    f.annee_scolaire = QStringLiteral("2025-2026");
    const auto& competences = edition().competences;
    for (int c = 1; c <= 3; ++c)
        for (int s = 1; s <= 6; ++s)
            f.classes[c][s].nom = QStringLiteral("ÉLÈVE%1 Prénom%2").arg(c).arg(s);
    for (int m = 1; m <= 6; ++m)
        for (int k = 1; k <= 3; ++k) {
            TDefinitionTP& tp = f.TP[m][k];
            tp.intitule = QStringLiteral("TP %1-%2 réglage").arg(m).arg(k);
            tp.numero = k;
            tp.groupe = k;
            tp.ratio = QStringLiteral("30");
            tp.CI = QStringLiteral("CI%1").arg(k);
            const char* reperes[] = {"A", "A1", "A2", "B", "B1", "B2"};
            for (int q = 1; q <= 6; ++q) {
                TQuestionTP& question = tp.questions[q];
                question.repere = QString(reperes[q - 1]);
                // Questions 1 and 4 (repères A and B) get no competence or barème and act as
                // headings. The others take a competence chosen by cycling through the edition's
                // list; for example q=2, k=1, m=1 gives index 3 modulo the list size.
                if (q % 3 != 1) {
                    question.competence = competences[size_t(q * k + m) % competences.size()].code;
                    question.bareme = QString::number(q + k);
                }
            }
            tp.textes_reserves[1] = QStringLiteral("S1.%1 savoir").arg(k);
            tp.activites[1] = QStringLiteral("A%1 activité").arg(k);
        }
    // Each class c is marked only in its own semesters 2c-1 and 2c; class 2, for example, gets
    // semesters 3 and 4.
    for (int c = 1; c <= 3; ++c)
        for (int m = 2 * c - 1; m <= 2 * c; ++m)
            for (int s = 1; s <= 6; ++s)
                for (int k = 1; k <= 3; ++k) {
                    const QString eleve = f.classes[c][s].nom;
                    const QString titre = f.TP[m][k].intitule;
                    // Student 6 is absent from TP 3 in every semester. Every other student gets
                    // the mark (q+s)%4 on each non-heading question, e.g. 0 for s=2, q=2. Headings
                    // get an empty mark.
                    if (s == 6 && k == 3) {
                        marquer_absent(f, c, m, eleve, titre);
                    } else {
                        QList<NoteSaisie> lignes;
                        for (int q = 1; q <= 6; ++q)
                            lignes.append({f.TP[m][k].questions[q].repere,
                                           q % 3 == 1 ? QString() : QString::number((q + s) % 4)});
                        enregistrer_notes(f, c, m, eleve, titre, lignes);
                    }
                    // The fourth argument alternates with the student: 2 for odd s, 1 for even s.
                    valider_notation(f, c, m, 1 + s % 2, {eleve}, {titre}, true);
                }
    for (int j = 1; j <= 3; ++j)
        for (int k = 1; k <= 31; ++k)
            f.parametres_suivi.seuils[j][k] = seuil_par_defaut(j).toInt();
    f.parametres_suivi.ratio_defaut = 30;
    f.parametres_suivi.nom_groupe_1 = QStringLiteral("ELE");
    f.parametres_suivi.nom_groupe_2 = QStringLiteral("ENE");
    f.parametres_suivi.competences_EP22 = QStringLiteral("1100110011");
    for (int m = 1; m <= 6; ++m) {
        SaisieRotation r;
        r.nom = QStringLiteral("Rotation %1").arg(m);
        // Each rotation pairs the first four students of the class that owns the semester.
        const int c = classe_du_semestre(m);
        for (int b = 0; b < 4; ++b)
            r.binomes[size_t(b)] = {f.classes[c][b + 1].nom};
        for (int g = 0; g < 2; ++g)
            for (int k = 1; k <= 3; ++k) {
                r.TP[size_t(g)] << f.TP[m][k].intitule;
                r.dates[size_t(g)] << QStringLiteral("0%1/09/2025").arg(k);
            }
        enregistrer_rotation(f, m, 1, r);
    }
}
} // namespace

void initialiser_fuzz() {
    // Later calls return at once, so every target can call this without rebuilding the application
    // or the folder.
    static bool fait = false;
    if (fait)
        return;
    fait = true;
    // Dans la suite des tests, l'application et le service de dialogue sont déjà ceux du test.
    const bool dans_un_test = QCoreApplication::instance() != nullptr;
    if (!dans_un_test) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        // These are static because QGuiApplication keeps argc and argv for its whole lifetime.
        static int argc = 1;
        static char nom[] = "fuzz";
        static char* argv[] = {nom, nullptr};
        // The application is never deleted; it lasts until the process ends.
        new QGuiApplication(argc, argv);
        dialogues::mode_test = true;
        // Any dialog that was not scripted aborts the process, so the fuzzer records that input as
        // a crash.
        dialogues::signaler_hors_scenario = [](const QString& texte) {
            std::fprintf(stderr, "boîte de dialogue inattendue : %s\n", qPrintable(texte));
            std::abort();
        };
    }
    // Any value of SUIVI_EDITION other than "sen", including no value, selects the dore edition.
    choisir_edition(qEnvironmentVariable("SUIVI_EDITION") == "sen" ? edition_sen() : edition_dore());
    const QString base = QDir("/dev/shm").exists() ? QStringLiteral("/dev/shm") : QDir::tempPath();
    // The process id keeps folders apart when several fuzz processes run at once.
    dossier_travail = base + QStringLiteral("/fuzz-suivi-%1").arg(QCoreApplication::applicationPid());
    QDir().mkpath(dossier_travail);
    // Les fichiers provisoires de libxlsxwriter aussi en mémoire, hors de la suite des tests.
    if (!dans_un_test)
        qputenv("TMPDIR", QFile::encodeName(dossier_travail));
    // Removes the folder at normal exit; an abort skips this.
    std::atexit([] { QDir(dossier_travail).removeRecursively(); });
}

QString chemin_travail(const QString& nom) {
    return dossier_travail + '/' + nom;
}

void ecrire_octets(const QString& chemin, const void* octets, size_t taille) {
    QFile f(chemin);
    // On an open failure or a short write, the process aborts instead of carrying on with a
    // partial file.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered) ||
        f.write(static_cast<const char*>(octets), qint64(taille)) != qint64(taille)) {
        std::fprintf(stderr, "écriture impossible : %s\n", qPrintable(chemin));
        std::abort();
    }
}

bool une_sur(uint32_t n, const uint8_t* donnees, size_t taille) {
    // FNV-1a over the input, so the answer is fixed for a given input and true for about one input
    // in n. n must not be zero.
    uint32_t h = 2166136261u;
    for (size_t i = 0; i < taille; ++i)
        h = (h ^ donnees[i]) * 16777619u;
    return h % n == 0;
}

void verifier_limites(const char* ou) {
    // A nonzero counter means some index fell outside an array of the record since it was last
    // reset; the label ou tells which step found it.
    if (acces_hors_limites != 0) {
        std::fprintf(stderr, "indice hors d'un tableau du fichier de suivi (%s)\n", ou);
        std::abort();
    }
}

const TFichierSuivi& enregistrement_reference() {
    // Built on the first call, then shared by every later call.
    static const std::unique_ptr<TFichierSuivi> f = [] {
        auto r = std::make_unique<TFichierSuivi>();
        construire_reference(*r);
        return r;
    }();
    return *f;
}

TFichierSuivi& enregistrement_travail() {
    static const std::unique_ptr<TFichierSuivi> f = [] {
        auto r = std::make_unique<TFichierSuivi>();
        // The bytes are copied only once. Later rounds put the reference back through
        // Recouvrement::restaurer instead of copying again.
        std::memcpy(static_cast<void*>(r.get()), &enregistrement_reference(), sizeof(TFichierSuivi));
        return r;
    }();
    return *f;
}

void recouvrir_octets(Recouvrement& r, Lecteur& l, size_t taille) {
    while (!l.fini()) {
        // Positions use entier() when the zone is larger than 0xFFFF and mot() otherwise, then are
        // reduced modulo taille, so taille must not be zero.
        const size_t position = (taille > 0xFFFF ? l.entier() : l.mot()) % taille;
        // Each patch requests between 1 and 64 bytes.
        const QByteArray b = l.octets(1 + l.octet() % 64);
        r.ecrire(position, b.constData(), size_t(b.size()));
    }
}

double Lecteur::nombre() {
    static const double remarquables[] = {std::numeric_limits<double>::quiet_NaN(),
                                          std::numeric_limits<double>::infinity(),
                                          -std::numeric_limits<double>::infinity(),
                                          -0.0,
                                          0.0,
                                          -1.0,
                                          100.0,
                                          20.0,
                                          1e308,
                                          -1e308,
                                          std::numeric_limits<double>::denorm_min(),
                                          2147483648.0,
                                          -2147483649.0,
                                          9.2233720368547758e18,
                                          0.05,
                                          19.999999999};
    const uint8_t choix = octet();
    // 192 of the 256 byte values pick a listed edge value; for example 0x15 = 21, and 21 % 16 = 5
    // gives -1.0.
    if (choix < 0xC0)
        return remarquables[choix % std::size(remarquables)];
    // Otherwise the double is built from raw bits, so any NaN payload, subnormal or infinity can
    // come out.
    uint64_t bits = uint64_t(entier()) | uint64_t(entier()) << 32;
    double v;
    std::memcpy(&v, &bits, sizeof v);
    return v;
}

Recouvrement::Recouvrement(void* zone, const void* reference, size_t taille)
    : base_(static_cast<uint8_t*>(zone)), reference_(static_cast<const uint8_t*>(reference)), taille_(taille) {
    zones_.reserve(64);
}

void Recouvrement::ecrire(size_t position, const void* octets, size_t n) {
    // A patch that starts past the end is dropped; one that runs past the end is cut, e.g. taille
    // 100, position 90, n 20 writes 10 bytes.
    if (position >= taille_)
        return;
    n = std::min(n, taille_ - position);
    // The range is recorded before it is overwritten, so restaurer knows which bytes to copy back.
    garder(base_ + position, n);
    std::memcpy(base_ + position, octets, n);
}

void Recouvrement::garder(const void* champ, size_t n) {
    // A pointer outside the zone is ignored; this also lets callers record a field they change
    // directly, without ecrire.
    const size_t position = size_t(static_cast<const uint8_t*>(champ) - base_);
    if (position >= taille_)
        return;
    zones_.emplace_back(position, std::min(n, taille_ - position));
}

bool Recouvrement::touche(const void* champ, size_t n) const {
    const size_t debut = size_t(static_cast<const uint8_t*>(champ) - base_);
    for (const auto& [position, longueur] : zones_)
        if (position < debut + n && debut < position + longueur)
            return true;
    return false;
}

PlacesClasse places_classe(const Recouvrement& r, int c) {
    // Dans la référence : une fois, par comparaison avec un enregistrement vidé.
    static const std::array<int, 4> dans_reference = [] {
        std::array<int, 4> d{};
        const TFichierSuivi& ref = enregistrement_reference();
        for (int cl = 1; cl <= 3; ++cl)
            for (int s = 1; s <= eleves_par_classe; ++s)
                if (std::memcmp(&ref.classes[cl][s], &enregistrement_vide().classes[cl][s], sizeof(TEleve)) != 0)
                    d[size_t(cl)] = s;
        return d;
    }();
    const TFichierSuivi& f = enregistrement_travail();
    PlacesClasse p{dans_reference[size_t(c)], dans_reference[size_t(c)]};
    // Only slots after those already used in the reference are checked. pleine tracks the last one
    // whose non-name bytes were patched; nommee tracks the last one whose name was patched.
    for (int s = p.pleine + 1; s <= eleves_par_classe; ++s) {
        const TEleve& e = f.classes[c][s];
        const auto* debut = reinterpret_cast<const uint8_t*>(&e);
        const auto* apres_nom = reinterpret_cast<const uint8_t*>(&e.nom) + sizeof e.nom;
        if (r.touche(apres_nom, size_t(debut + sizeof e - apres_nom)) ||
            r.touche(debut, size_t(reinterpret_cast<const uint8_t*>(&e.nom) - debut)))
            p.pleine = s;
        if (r.touche(&e.nom, sizeof e.nom))
            p.nommee = s;
    }
    // A slot with patched data counts as named too, so nommee is never below pleine.
    p.nommee = std::max(p.nommee, p.pleine);
    return p;
}

namespace {
// Un élève en morceaux : le nom (avec son remplissage), puis chacun des 6 × 56 résultats de TP.
constexpr size_t debut_resultats = offsetof(TEleve, resultats);
constexpr size_t nombre_resultats = sizeof(TEleve::resultats) / sizeof(TResultatTP);
constexpr size_t semestres = decltype(TEleve::resultats)::taille;
constexpr size_t places_resultats = nombre_resultats / semestres;
static_assert(debut_resultats + sizeof(TEleve::resultats) == sizeof(TEleve), "rien après les résultats");
// Maps a byte offset inside a student to a chunk. Chunk 0 holds everything before resultats; chunk
// k holds result k-1. For example, an offset 3 bytes into the third result gives 3.
size_t morceau(size_t position_dans_eleve) {
    return position_dans_eleve < debut_resultats ? 0
                                                 : 1 + (position_dans_eleve - debut_resultats) / sizeof(TResultatTP);
}

using Morceaux = std::array<bool, 1 + nombre_resultats>;

Morceaux morceaux_touches(const Recouvrement& r) {
    // The name chunk always counts. A result slot counts if any student of the reference has a
    // non-empty value there.
    static const Morceaux dans_reference = [] {
        Morceaux m{};
        m[0] = true;
        const auto* eleve_vide = reinterpret_cast<const uint8_t*>(&enregistrement_vide().classes[1][1]);
        for (const TClasse& classe : enregistrement_reference().classes)
            for (const TEleve& e : classe)
                for (size_t i = 0; i < nombre_resultats; ++i) {
                    const size_t position = debut_resultats + i * sizeof(TResultatTP);
                    if (std::memcmp(reinterpret_cast<const uint8_t*>(&e) + position, eleve_vide + position,
                                    sizeof(TResultatTP)) != 0)
                        m[1 + i] = true;
                }
        return m;
    }();
    Morceaux m = dans_reference;
    const TFichierSuivi& f = enregistrement_travail();
    const auto* base = reinterpret_cast<const uint8_t*>(&f);
    for (const auto& [position, n] : r.zones())
        for (int c = 1; c <= 3; ++c) {
            // Each zone is clipped to each class in turn. Offsets within a class, modulo
            // sizeof(TEleve), give the same chunk layout for every student.
            const size_t debut = size_t(reinterpret_cast<const uint8_t*>(&f.classes[c][1]) - base);
            const size_t fin = debut + sizeof(TClasse);
            const size_t a = std::max(position, debut), b = std::min(position + n, fin);
            if (a >= b)
                continue;
            const size_t premier = morceau((a - debut) % sizeof(TEleve)),
                         dernier = morceau((b - 1 - debut) % sizeof(TEleve));
            // D'un élève sur le suivant : la fin du premier et le début du second (tout, s'ils se recouvrent).
            if ((a - debut) / sizeof(TEleve) != (b - 1 - debut) / sizeof(TEleve)) {
                // For example, a zone that covers the last result of one student and the name of
                // the next marks the last chunk and chunk 0.
                std::fill(m.begin() + ptrdiff_t(premier), m.end(), true);
                std::fill(m.begin(), m.begin() + ptrdiff_t(dernier) + 1, true);
            } else {
                std::fill(m.begin() + ptrdiff_t(premier), m.begin() + ptrdiff_t(dernier) + 1, true);
            }
        }
    return m;
}
} // namespace

std::array<int, 7> resultats_non_vides(const Recouvrement& r) {
    const Morceaux morceaux = morceaux_touches(r);
    std::array<int, 7> n{};
    // Chunks 1 + (m-1)·places_resultats up to m·places_resultats belong to semester m. Index 0 of
    // the returned array stays 0.
    for (size_t m = 1; m <= semestres; ++m) {
        const auto premier = morceaux.begin() + ptrdiff_t(1 + (m - 1) * places_resultats);
        n[m] = int(std::count(premier, premier + ptrdiff_t(places_resultats), true));
    }
    return n;
}

std::vector<std::pair<size_t, size_t>> morceaux_eleve_non_vides(const Recouvrement& r) {
    const Morceaux m = morceaux_touches(r);
    std::vector<std::pair<size_t, size_t>> morceaux;
    for (size_t i = 0; i < m.size(); ++i) {
        if (!m[i])
            continue;
        // Converts chunk numbers back into byte offsets within a student. With chunks 0 and 1 set,
        // the two merge into (0, debut_resultats + sizeof(TResultatTP)).
        const size_t position = i == 0 ? 0 : debut_resultats + (i - 1) * sizeof(TResultatTP);
        const size_t longueur = i == 0 ? debut_resultats : sizeof(TResultatTP);
        // Deux morceaux voisins n'en font qu'un.
        if (!morceaux.empty() && morceaux.back().first + morceaux.back().second == position)
            morceaux.back().second += longueur;
        else
            morceaux.emplace_back(position, longueur);
    }
    return morceaux;
}

// Every byte range copies back from the reference, so overlapping ranges and their order do not
// matter. Clearing the list readies the object for the next input.
void Recouvrement::restaurer() {
    // Recopier est moins cher que comparer d'abord (sous AddressSanitizer, memcmp vérifie aussi chaque octet).
    for (const auto& [position, n] : zones_)
        std::memcpy(base_ + position, reference_ + position, n);
    zones_.clear();
}
