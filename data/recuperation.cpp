#include "data/recuperation.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStandardPaths>
#include <QtEndian>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <zlib.h>

#include "data/fichiers.h"
#include "data/routines.h"

QString dossier_recuperation;

namespace {
const QByteArray reconnaissance = QByteArrayLiteral("Outil de suivi - copie de récupération 1\n");
constexpr qint64 taille_entete_max = 64 * 1024;
// Des octets quelconques se compressent un peu moins bien qu'ils ne sont : au-delà, ce n'est pas une copie.
constexpr qint64 taille_copie_max = qint64(sizeof(TFichierSuivi)) + (1 << 20);

// L'enregistrement est découpé en blocs ; seuls ceux qui diffèrent de l'enregistrement vide sont gardés,
// après une carte d'un bit par bloc. Une cohorte, même complète, laisse vide la plus grande partie de ses cases :
// il y a bien moins à compresser.
constexpr qsizetype taille_bloc = 4096;
constexpr qsizetype taille_enregistrement = qsizetype(sizeof(TFichierSuivi));
constexpr qsizetype nombre_blocs = (taille_enregistrement + taille_bloc - 1) / taille_bloc;
constexpr qsizetype taille_carte = (nombre_blocs + 7) / 8;

qsizetype longueur_bloc(qsizetype i) {
    return std::min(taille_bloc, taille_enregistrement - i * taille_bloc);
}

QByteArray blocs_non_vides(const QByteArray& enregistrement) {
    const char* vide = reinterpret_cast<const char*>(&enregistrement_vide());
    QByteArray sortie(taille_carte, '\0');
    for (qsizetype i = 0; i < nombre_blocs; ++i) {
        const qsizetype debut = i * taille_bloc, n = longueur_bloc(i);
        if (std::memcmp(enregistrement.constData() + debut, vide + debut, std::size_t(n)) != 0) {
            sortie[i / 8] = char(sortie[i / 8] | (1 << (i % 8)));
            sortie.append(enregistrement.constData() + debut, n);
        }
    }
    return sortie;
}

bool bloc_present(const QByteArray& blocs, qsizetype i) {
    return blocs[i / 8] & (1 << (i % 8));
}

// La carte et les blocs qui la suivent concordent-ils exactement ?
bool blocs_concordants(const QByteArray& blocs) {
    if (blocs.size() < taille_carte)
        return false;
    qsizetype annonces = 0;
    for (qsizetype i = 0; i < nombre_blocs; ++i)
        if (bloc_present(blocs, i))
            annonces += longueur_bloc(i);
    return annonces == blocs.size() - taille_carte;
}

// Parcourt l'enregistrement que décrivent des blocs concordants, morceau par morceau (bloc gardé, ou bloc de
// l'enregistrement vide), sans le bâtir : une copie fausse ne coûte pas un enregistrement entier en mémoire.
template <class Faire> void parcourir(const QByteArray& blocs, Faire&& faire) {
    const char* vide = reinterpret_cast<const char*>(&enregistrement_vide());
    qsizetype lu = taille_carte;
    for (qsizetype i = 0; i < nombre_blocs; ++i) {
        const qsizetype n = longueur_bloc(i);
        if (bloc_present(blocs, i)) {
            faire(i * taille_bloc, blocs.constData() + lu, n);
            lu += n;
        } else {
            faire(i * taille_bloc, vide + i * taille_bloc, n);
        }
    }
}

// qUncompress agrandit sa sortie tant que les données se décompressent : une copie fabriquée pourrait occuper
// toute la mémoire. Ici la sortie ne dépasse jamais la taille annoncée, bornée, et le flux doit la remplir. Elle
// grandit avec ce qui se décompresse : une taille annoncée par une copie abîmée ne se réserve pas d'avance.
QByteArray decompresser(const QByteArray& compresse, qsizetype maximum) {
    if (compresse.size() < 4)
        return {};
    const quint32 annonce = qFromBigEndian<quint32>(compresse.constData());
    if (annonce > quint64(maximum))
        return {};
    QByteArray sortie(std::min<qsizetype>(annonce, 1 << 16), Qt::Uninitialized);
    z_stream z{};
    if (inflateInit(&z) != Z_OK)
        return {};
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(compresse.constData() + 4));
    z.avail_in = uInt(compresse.size() - 4);
    z.next_out = reinterpret_cast<Bytef*>(sortie.data());
    z.avail_out = uInt(sortie.size());
    int etat = Z_OK;
    for (;;) {
        etat = inflate(&z, Z_NO_FLUSH);
        if (etat != Z_OK && etat != Z_BUF_ERROR)
            break;
        if (z.avail_out > 0 || sortie.size() == qsizetype(annonce)) {
            // Sans place à remplir, ou sans rien de plus à lire : le flux n'avance plus.
            if (etat == Z_BUF_ERROR)
                break;
            continue;
        }
        sortie.resize(std::min<qsizetype>(annonce, 2 * sortie.size()));
        z.next_out = reinterpret_cast<Bytef*>(sortie.data()) + z.total_out;
        z.avail_out = uInt(sortie.size() - qsizetype(z.total_out));
    }
    const bool entier = etat == Z_STREAM_END && z.total_out == annonce && z.avail_in == 0;
    inflateEnd(&z);
    return entier ? sortie : QByteArray();
}

QString date_iso(const QDateTime& d) {
    return d.toUTC().toString(Qt::ISODateWithMs);
}

QJsonObject en_json(const EnteteRecuperation& e) {
    return {{"fichier", e.fichier},
            {"moment", date_iso(e.moment)},
            {"utilisateur", e.proprietaire.utilisateur},
            {"poste", e.proprietaire.poste},
            {"pid", QString::number(e.proprietaire.pid)},
            {"depuis", date_iso(e.proprietaire.depuis)},
            {"machine", e.proprietaire.machine},
            {"base_existe", e.base.existe},
            {"base_taille", QString::number(e.base.taille)},
            {"base_condensat", QString::number(e.base.condensat, 16)},
            {"condensat", QString::number(e.condensat, 16)}};
}

std::optional<EnteteRecuperation> depuis_json(const QJsonObject& o) {
    EnteteRecuperation e;
    bool ok_pid = false, ok_taille = false, ok_condensat = false, ok_total = false;
    e.fichier = o["fichier"].toString();
    e.moment = QDateTime::fromString(o["moment"].toString(), Qt::ISODateWithMs);
    e.proprietaire.utilisateur = o["utilisateur"].toString();
    e.proprietaire.poste = o["poste"].toString();
    e.proprietaire.pid = o["pid"].toString().toLongLong(&ok_pid);
    e.proprietaire.depuis = QDateTime::fromString(o["depuis"].toString(), Qt::ISODateWithMs);
    e.proprietaire.machine = o["machine"].toString();
    e.base.existe = o["base_existe"].toBool();
    e.base.taille = o["base_taille"].toString().toLongLong(&ok_taille);
    e.base.condensat = o["base_condensat"].toString().toULongLong(&ok_condensat, 16);
    e.condensat = o["condensat"].toString().toULongLong(&ok_total, 16);
    if (!ok_pid || !ok_taille || !ok_condensat || !ok_total || !e.moment.isValid() || !e.proprietaire.depuis.isValid())
        return std::nullopt;
    return e;
}

// En-tête et position de l'enregistrement compressé dans le fichier.
std::optional<std::pair<EnteteRecuperation, qint64>> lire_debut(QFile& f) {
    const QByteArray debut = f.read(taille_entete_max);
    if (!debut.startsWith(reconnaissance))
        return std::nullopt;
    const qsizetype fin = debut.indexOf('\n', reconnaissance.size());
    if (fin < 0)
        return std::nullopt;
    const QJsonDocument doc = QJsonDocument::fromJson(debut.mid(reconnaissance.size(), fin - reconnaissance.size()));
    if (!doc.isObject())
        return std::nullopt;
    const std::optional<EnteteRecuperation> e = depuis_json(doc.object());
    if (!e)
        return std::nullopt;
    return std::pair{*e, qint64(fin + 1)};
}
} // namespace

bool dossier_prive(const QString& dossier) {
    const QByteArray nom = QFile::encodeName(QDir::cleanPath(QFileInfo(dossier).absoluteFilePath()));
    if (!QDir().mkpath(QFileInfo(dossier).absolutePath()))
        return false;
    // Créé d'emblée en 0700, jamais visible un instant avec d'autres droits ; celui d'une version précédente est
    // refermé.
    if (::mkdir(nom.constData(), 0700) != 0 && errno != EEXIST)
        return false;
    struct stat st {};
    return ::stat(nom.constData(), &st) == 0 && S_ISDIR(st.st_mode) &&
           ((st.st_mode & 07777) == 0700 || ::chmod(nom.constData(), 0700) == 0);
}

QString dossier_recuperation_par_defaut() {
    return QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation) + "/récupération";
}

QString dossier_recuperation_effectif() {
    return dossier_recuperation.isEmpty() ? dossier_recuperation_par_defaut() : dossier_recuperation;
}

QByteArray composer_copie_recuperation(EnteteRecuperation e, const QByteArray& enregistrement) {
    if (enregistrement.size() != taille_enregistrement)
        return {};
    e.condensat = condensat_rapide(enregistrement.constData(), std::size_t(enregistrement.size()));
    // Niveau 1 : compresser plus fort coûte plusieurs fois plus de temps pour peu d'octets gagnés.
    return reconnaissance + QJsonDocument(en_json(e)).toJson(QJsonDocument::Compact) + '\n' +
           qCompress(blocs_non_vides(enregistrement), 1);
}

bool ecrire_copie_recuperation(const QString& chemin, const QByteArray& contenu, QString* erreur) {
    const QString dossier = QFileInfo(chemin).absolutePath();
    if (!dossier_prive(dossier)) {
        *erreur = "Le dossier « " + QDir::toNativeSeparators(dossier) + " » n'a pas pu être créé.";
        return false;
    }
    // Les notes des élèves : la copie n'est lisible que par son utilisateur.
    return ecrire_enregistrement(chemin, contenu.constData(), contenu.size(), erreur, true);
}

std::optional<EnteteRecuperation> lire_entete_recuperation(const QString& chemin) {
    QFile f(chemin);
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    const auto debut = lire_debut(f);
    if (!debut)
        return std::nullopt;
    return debut->first;
}

bool lire_copie_recuperation(const QString& chemin, TFichierSuivi& cible, QString* erreur) {
    *erreur = "La copie de récupération « " + QDir::toNativeSeparators(chemin) +
              " » est abîmée : les modifications qu'elle contenait ne peuvent pas être retrouvées.";
    QFile f(chemin);
    if (!f.open(QIODevice::ReadOnly) || f.size() > taille_copie_max)
        return false;
    const auto debut = lire_debut(f);
    if (!debut || !f.seek(debut->second))
        return false;
    // Jamais plus que la carte et un fichier de suivi entier, quoi qu'annonce la copie.
    const QByteArray blocs = decompresser(f.readAll(), taille_carte + taille_enregistrement);
    if (!blocs_concordants(blocs))
        return false;
    // Le condensat de l'enregistrement entier, pris à l'écriture, dit que chaque octet est revenu.
    Condenseur condenseur;
    parcourir(blocs, [&](qsizetype, const char* octets, qsizetype n) { condenseur.ajouter(octets, std::size_t(n)); });
    if (condenseur.resultat() != debut->first.condensat)
        return false;
    char* enregistrement = reinterpret_cast<char*>(&cible);
    parcourir(blocs, [&](qsizetype position, const char* octets, qsizetype n) {
        std::memcpy(enregistrement + position, octets, std::size_t(n));
    });
    erreur->clear();
    return true;
}

QList<CopieRecuperation> copies_abandonnees(const QString& dossier) {
    QList<CopieRecuperation> copies;
    const QDir d(dossier);
    for (const QString& nom : d.entryList({"*.recup"}, QDir::Files)) {
        const QString chemin = d.filePath(nom);
        const std::optional<EnteteRecuperation> e = lire_entete_recuperation(chemin);
        // La copie d'un autre ordinateur (dossier personnel partagé) peut être celle d'un programme qui tourne encore.
        if (e && sur_ce_poste(e->proprietaire) && !processus_vivant(e->proprietaire.pid, e->proprietaire.depuis))
            copies.append({chemin, *e});
    }
    std::stable_sort(copies.begin(), copies.end(), [](const CopieRecuperation& a, const CopieRecuperation& b) {
        return a.entete.moment > b.entete.moment;
    });
    return copies;
}

bool copie_a_proposer(const CopieRecuperation& c) {
    const auto copie_de = [&c](const EmpreinteFichier& v) {
        return v.existe && v.taille == taille_enregistrement && v.condensat == c.entete.condensat;
    };
    if (c.entete.fichier.isEmpty())
        return !copie_de(c.entete.base);
    // Les dates ne disent rien (horloge d'un serveur, enregistrement fait ailleurs après l'arrêt) : seuls les
    // octets décident. Fichier absent (clé USB pas encore branchée, fichier déplacé) : la copie seule les a.
    // Le chemin vient de la copie : seul un fichier ordinaire de la taille d'un fichier de suivi peut en avoir les
    // octets, et lui seul est lu (un périphérique ou un tube se lirait sans fin).
    const QFileInfo info(c.entete.fichier);
    if (!info.exists())
        return true;
    const EmpreinteFichier disque = info.isFile() && info.size() == taille_enregistrement
                                        ? empreinte_du_disque(c.entete.fichier)
                                        : EmpreinteFichier{true, info.size(), 0};
    return !disque.existe || (!copie_de(c.entete.base) && !copie_de(disque));
}

bool meme_fichier(const QString& a, const QString& b) {
    if (a.isEmpty() || b.isEmpty())
        return false;
    const QFileInfo fa(a), fb(b);
    if (fa.exists() && fb.exists())
        return fa.canonicalFilePath() == fb.canonicalFilePath();
    return QDir::cleanPath(fa.absoluteFilePath()) == QDir::cleanPath(fb.absoluteFilePath());
}

QString message_recuperation(const CopieRecuperation& c) {
    const QString nom =
        c.entete.fichier.isEmpty() ? QStringLiteral("sans nom") : QFileInfo(c.entete.fichier).fileName();
    const QDateTime local = c.entete.moment.toLocalTime();
    return QString("Des modifications de « %1 » non enregistrées le %2 à %3 ont été retrouvées après un arrêt "
                   "imprévu. Les récupérer ?")
        .arg(nom, local.toString("dd/MM/yyyy"), local.toString("HH:mm"));
}
