#include "classes/liste_csv.h"

#include <QFile>
#include <QStringDecoder>
#include <QStringView>
#include <cerrno>

#include "data/cp1252.h"
#include "data/fichiers.h"

namespace {
// Caractères de contrôle qu'un texte ne porte pas : un fichier qui en a plus d'un sur cent est binaire.
bool controle(QChar c) {
    const char16_t u = c.unicode();
    if (u == '\t' || u == '\n' || u == '\r' || u == '\f' || u == 0x1A) // 0x1A : fin de fichier DOS
        return false;
    return u < 0x20 || (u >= 0x7F && u <= 0x9F);
}

bool decoder(QStringDecoder::Encoding encodage, QByteArrayView octets, QString& texte) {
    QStringDecoder d(encodage, QStringDecoder::Flag::Stateless);
    texte = d.decode(octets);
    return !d.hasError();
}

// Titre de colonne réduit à ses lettres, sans accents ni majuscules : "Prénom(s)" → "prenoms".
QString cle_titre(const QString& titre) {
    QString cle;
    for (QChar c : titre.normalized(QString::NormalizationForm_D))
        if (c.isLetter())
            cle += c.toLower();
    return cle;
}

enum class colonne { nom, prenom, nom_complet, autre, inconnue };

colonne sorte_colonne(const QString& titre) {
    static const QStringList noms{"nom",        "noms",     "nomdefamille", "nomeleve",       "nomdeleve",
                                  "nomdelevee", "nomusage", "nomdusage",    "nomdenaissance", "patronyme"};
    static const QStringList prenoms{"prenom",        "prenoms",     "prenomeleve", "prenomdeleve",
                                     "premierprenom", "prenomusuel", "prenomdusage"};
    static const QStringList complets{"eleve",       "eleves",         "nomprenom",       "nomsprenoms",
                                      "nometprenom", "nomprenomeleve", "nomprenomdeleve", "identite",
                                      "nomcomplet",  "apprenant",      "apprenants",      "etudiant"};
    static const QStringList autres{
        "classe", "classes",     "division", "groupe", "groupes",    "sexe",          "genre",
        "ne",     "nee",         "neele",    "neeele", "nele",       "datenaissance", "datedenaissance",
        "ine",    "ide",         "regime",   "option", "options",    "mef",           "numero",
        "num",    "no",          "email",    "mail",   "courriel",   "telephone",     "adresse",
        "login",  "identifiant", "entree",   "sortie", "dateentree", "datesortie"};
    const QString cle = cle_titre(titre);
    if (cle.isEmpty())
        return colonne::inconnue;
    if (noms.contains(cle))
        return colonne::nom;
    if (prenoms.contains(cle))
        return colonne::prenom;
    if (complets.contains(cle))
        return colonne::nom_complet;
    if (autres.contains(cle))
        return colonne::autre;
    return colonne::inconnue;
}

// Nom comme la saisie l'écrit dans "Nom, prénom :" ; les majuscules restent celles du fichier.
QString joindre(const QString& nom, const QString& prenom) {
    const QString n = nom.simplified(), p = prenom.simplified();
    return p.isEmpty() ? n : n + ", " + p;
}

// Mot dont toutes les lettres sont des capitales ("DE", "O'NEIL", "LE-GALL") ; un mot sans lettre n'en est pas.
bool en_capitales(const QString& mot) {
    bool lettre = false;
    for (QChar c : mot) {
        if (!c.isLetter())
            continue;
        if (c.isLower())
            return false;
        lettre = true;
    }
    return lettre;
}

// Colonne "NOM Prénom" : le nom est fait des premiers mots en capitales ("DE LA TOUR Marie" → "DE LA TOUR,
// Marie"). Sans cette frontière (aucun mot, ou tous, en capitales), le premier mot est le nom, comme l'ordre
// de la colonne le dit. Un nom qui porte déjà sa virgule reste tel quel.
QString separer_nom_complet(const QString& complet) {
    const QString n = complet.simplified();
    if (n.contains(','))
        return n;
    const QStringList mots = n.split(' ', Qt::SkipEmptyParts);
    qsizetype capitales = 0;
    while (capitales < mots.size() && en_capitales(mots[capitales]))
        ++capitales;
    const qsizetype coupure = capitales == 0 || capitales == mots.size() ? 1 : capitales;
    return joindre(mots.mid(0, coupure).join(' '), mots.mid(coupure).join(' '));
}

// Sans titres, une liste dont aucune ligne n'a de seconde colonne remplie est une colonne "NOM Prénom".
bool une_seule_colonne(const QList<QStringList>& lignes) {
    for (const QStringList& champs : lignes)
        for (qsizetype j = 1; j < champs.size(); ++j)
            if (!champs[j].trimmed().isEmpty())
                return false;
    return true;
}
} // namespace

bool decoder_liste(const QByteArray& octets, QString& texte) {
    QByteArrayView v(octets);
    bool lu = true;
    if (v.startsWith("\xEF\xBB\xBF"))
        lu = decoder(QStringDecoder::Utf8, v.sliced(3), texte);
    else if (v.startsWith("\xFF\xFE"))
        lu = decoder(QStringDecoder::Utf16LE, v.sliced(2), texte);
    else if (v.startsWith("\xFE\xFF"))
        lu = decoder(QStringDecoder::Utf16BE, v.sliced(2), texte);
    else if (v.contains('\0'))
        return false;
    else if (!decoder(QStringDecoder::Utf8, v, texte))
        // Ce qui n'est pas de l'UTF-8 vient d'un poste Windows.
        texte = depuis_cp1252(octets.constData(), int(octets.size()));
    if (!lu)
        return false;
    qsizetype controles = 0;
    for (QChar c : texte)
        controles += controle(c) ? 1 : 0;
    return controles * 100 <= texte.size() && !texte.contains(QChar(0));
}

QChar separateur_liste(const QString& texte) {
    const QChar candidats[] = {';', '\t', ','};
    int lignes[3] = {}, total[3] = {};
    int present[3] = {};
    bool guillemets = false;
    int lues = 0;
    // Les cinquante premières lignes non vides suffisent à reconnaître le séparateur.
    for (qsizetype i = 0; i <= texte.size() && lues < 50; ++i) {
        const QChar c = i < texte.size() ? texte[i] : QChar('\n');
        if (c == '"') {
            guillemets = !guillemets;
        } else if (!guillemets && (c == '\n' || c == '\r')) {
            bool vide = true;
            for (int k = 0; k < 3; ++k) {
                lignes[k] += present[k] > 0 ? 1 : 0;
                vide = vide && present[k] == 0;
                present[k] = 0;
            }
            lues += vide ? 0 : 1;
        } else if (!guillemets) {
            for (int k = 0; k < 3; ++k)
                if (c == candidats[k]) {
                    ++present[k];
                    ++total[k];
                }
        }
    }
    int meilleur = 0;
    for (int k = 1; k < 3; ++k)
        if (lignes[k] > lignes[meilleur] || (lignes[k] == lignes[meilleur] && total[k] > total[meilleur]))
            meilleur = k;
    return candidats[meilleur];
}

QList<QStringList> champs_csv(const QString& texte, QChar separateur) {
    QList<QStringList> lignes;
    QStringList ligne;
    QString champ;
    bool guillemets = false, entre_guillemets = false;
    const qsizetype n = texte.size();
    auto finir_champ = [&] {
        ligne << (entre_guillemets ? champ : champ.trimmed());
        champ.clear();
        entre_guillemets = false;
    };
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = texte[i];
        if (guillemets) {
            if (c == '"' && i + 1 < n && texte[i + 1] == '"') {
                champ += '"';
                ++i;
            } else if (c == '"') {
                guillemets = false;
            } else {
                champ += c;
            }
        } else if (c == '"' && champ.trimmed().isEmpty()) {
            champ.clear();
            guillemets = entre_guillemets = true;
        } else if (c == separateur) {
            finir_champ();
        } else if (c == '\n' || c == '\r') {
            finir_champ();
            lignes << ligne;
            ligne.clear();
            if (c == '\r' && i + 1 < n && texte[i + 1] == '\n')
                ++i;
        } else {
            champ += c;
        }
    }
    if (!champ.isEmpty() || !ligne.isEmpty() || entre_guillemets) {
        finir_champ();
        lignes << ligne;
    }
    return lignes;
}

lecture_liste lire_liste_eleves(const QByteArray& contenu) {
    lecture_liste l;
    QString texte;
    if (contenu.size() > taille_maximale_liste || !decoder_liste(contenu, texte)) {
        l.erreur = liste_pas_texte;
        return l;
    }
    QList<QStringList> lignes = champs_csv(texte, separateur_liste(texte));
    // Lignes blanches et lignes de séparateurs seuls ne comptent pas.
    lignes.removeIf([](const QStringList& champs) {
        for (const QString& c : champs)
            if (!c.trimmed().isEmpty())
                return false;
        return true;
    });
    if (lignes.isEmpty()) {
        l.erreur = liste_vide;
        return l;
    }

    int nom = 0, prenom = 1, complet = -1;
    qsizetype debut = 0;
    const QStringList& premiere = lignes.first();
    bool titres = false;
    int titre_nom = -1, titre_prenom = -1, titre_complet = -1;
    for (int j = 0; j < premiere.size(); ++j) {
        const colonne k = sorte_colonne(premiere[j]);
        titres = titres || k != colonne::inconnue;
        if (k == colonne::nom && titre_nom < 0)
            titre_nom = j;
        else if (k == colonne::prenom && titre_prenom < 0)
            titre_prenom = j;
        else if (k == colonne::nom_complet && titre_complet < 0)
            titre_complet = j;
    }
    if (titres) {
        debut = 1;
        if (titre_nom >= 0) {
            nom = titre_nom;
            prenom = titre_prenom;
        } else if (titre_complet >= 0) {
            nom = -1;
            prenom = -1;
            complet = titre_complet;
        } else {
            l.erreur = liste_sans_noms;
            return l;
        }
    } else if (une_seule_colonne(lignes)) {
        nom = prenom = -1;
        complet = 0;
    }
    for (qsizetype i = debut; i < lignes.size(); ++i) {
        const QStringList& champs = lignes[i];
        const QString n = complet >= 0 ? separer_nom_complet(champs.value(complet))
                                       : joindre(champs.value(nom), prenom >= 0 ? champs.value(prenom) : QString());
        // Une ligne sans nom (prénom seul, case vide) n'est pas un élève.
        if (!n.isEmpty() && (complet >= 0 || !champs.value(nom).trimmed().isEmpty()))
            l.noms << n;
    }
    if (l.noms.isEmpty())
        l.erreur = liste_sans_noms;
    return l;
}

bool lire_fichier_liste(const QString& chemin, QByteArray& contenu, QString& erreur) {
    if (const auto refus = genre_refuse(chemin)) {
        erreur = message_erreur_fichier(OperationFichier::ouverture, chemin, *refus);
        return false;
    }
    QFile f(chemin);
    errno = 0;
    if (!f.open(QIODevice::ReadOnly)) {
        const int e = errno;
        erreur = message_erreur_fichier(OperationFichier::ouverture, chemin, cause_erreur(e), e);
        return false;
    }
    // Un octet de plus que la taille permise suffit à refuser un fichier énorme sans le lire en entier.
    contenu = f.read(taille_maximale_liste + 1);
    if (f.error() != QFileDevice::NoError) {
        const int e = errno;
        erreur = message_erreur_fichier(OperationFichier::lecture, chemin, cause_erreur(e), e);
        return false;
    }
    return true;
}
