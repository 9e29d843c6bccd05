#include "data/recuperation.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStandardPaths>
#include <QtEndian>
#include <algorithm>
#include <cstring>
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

// Parcourt l'enregistrement que décrit le contenu d'une copie (la carte, puis les blocs gardés), au fil de sa
// décompression : `faire(position, octets, n)` reçoit chaque morceau, bloc gardé ou bloc de l'enregistrement vide,
// dans l'ordre. Faux, au plus tôt, si le contenu ne décrit pas exactement un enregistrement.
template <class Faire> class ParcoursBlocs {
public:
    explicit ParcoursBlocs(Faire& f) : faire(f) {}

    bool recevoir(const char* octets, qsizetype n) {
        while (n > 0) {
            if (carte.size() < taille_carte) {
                const qsizetype k = std::min(n, taille_carte - carte.size());
                carte.append(octets, k);
                octets += k;
                n -= k;
                if (carte.size() == taille_carte)
                    lire_carte();
                continue;
            }
            sauter_blocs_vides();
            if (bloc == nombre_blocs)
                return false; // plus d'octets que la carte n'en annonce
            const qsizetype k = std::min(n, longueur_bloc(bloc) - dans_bloc);
            faire(bloc * taille_bloc + dans_bloc, octets, k);
            octets += k;
            n -= k;
            dans_bloc += k;
            if (dans_bloc == longueur_bloc(bloc)) {
                ++bloc;
                dans_bloc = 0;
            }
        }
        return true;
    }
    // Octets que la carte annonce en tout, elle comprise ; -1 tant qu'elle n'est pas lue.
    qsizetype attendus() const { return annonces; }
    // Après le dernier octet : les blocs vides de la fin.
    bool finir() {
        if (annonces < 0)
            return false;
        sauter_blocs_vides();
        return bloc == nombre_blocs;
    }

private:
    bool present(qsizetype i) const { return carte[i / 8] & (1 << (i % 8)); }
    void lire_carte() {
        annonces = taille_carte;
        for (qsizetype i = 0; i < nombre_blocs; ++i)
            if (present(i))
                annonces += longueur_bloc(i);
    }
    void sauter_blocs_vides() {
        const char* vide = reinterpret_cast<const char*>(&enregistrement_vide());
        for (; bloc < nombre_blocs && dans_bloc == 0 && !present(bloc); ++bloc)
            faire(bloc * taille_bloc, vide + bloc * taille_bloc, longueur_bloc(bloc));
    }

    Faire& faire;
    QByteArray carte;
    qsizetype annonces = -1;
    qsizetype bloc = 0, dans_bloc = 0;
};

// qUncompress agrandit sa sortie tant que les données se décompressent : une copie fabriquée pourrait occuper
// toute la mémoire. Ici le contenu passe par un petit tampon, morceau par morceau, sans jamais être gardé entier :
// la taille annoncée doit être celle que la carte décrit, et le flux doit la donner exactement, sans rien après.
template <class Faire> bool parcourir_copie(const QByteArray& compresse, Faire&& faire) {
    if (compresse.size() < 4)
        return false;
    const quint32 annonce = qFromBigEndian<quint32>(compresse.constData());
    if (annonce < quint32(taille_carte) || annonce > quint32(taille_carte + taille_enregistrement))
        return false;
    ParcoursBlocs<Faire> parcours(faire);
    z_stream z{};
    if (inflateInit(&z) != Z_OK)
        return false;
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(compresse.constData() + 4));
    z.avail_in = uInt(compresse.size() - 4);
    char tampon[16384];
    int etat = Z_OK;
    bool concordant = true;
    while (etat == Z_OK && concordant) {
        z.next_out = reinterpret_cast<Bytef*>(tampon);
        z.avail_out = sizeof tampon;
        // Avec de la place pour écrire, Z_BUF_ERROR dit que le flux s'arrête avant sa fin.
        etat = inflate(&z, Z_NO_FLUSH);
        if (etat != Z_OK && etat != Z_STREAM_END)
            break;
        concordant = z.total_out <= annonce && parcours.recevoir(tampon, qsizetype(sizeof tampon - z.avail_out)) &&
                     (parcours.attendus() < 0 || parcours.attendus() == qsizetype(annonce));
    }
    const bool entier = concordant && etat == Z_STREAM_END && z.total_out == annonce && z.avail_in == 0;
    inflateEnd(&z);
    return entier && parcours.finir();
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
            {"demarrage", e.proprietaire.demarrage},
            {"tics", QString::number(e.proprietaire.tics)},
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
    // Absents des copies des versions précédentes : la copie est alors jugée comme avant.
    bool ok_tics = false;
    const qint64 tics = o["tics"].toString().toLongLong(&ok_tics);
    if (ok_tics && tics >= 0 && !o["demarrage"].toString().isEmpty()) {
        e.proprietaire.demarrage = o["demarrage"].toString();
        e.proprietaire.tics = tics;
    }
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
    // Par morceaux jusqu'à la fin de l'en-tête, qui tient d'ordinaire en quelques centaines d'octets : lire d'emblée
    // tout ce qu'il pourrait occuper coûterait plus que lui.
    QByteArray debut;
    qsizetype fin = -1;
    while (fin < 0 && debut.size() < taille_entete_max) {
        const QByteArray morceau = f.read(std::min<qint64>(4096, taille_entete_max - debut.size()));
        if (morceau.isEmpty())
            break;
        debut += morceau;
        fin = debut.indexOf('\n', reconnaissance.size());
    }
    if (!debut.startsWith(reconnaissance) || fin < 0)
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
    // Le condensat de l'enregistrement entier, pris à l'écriture, dit que chaque octet est revenu. Deux passes :
    // la cible n'est touchée qu'une fois la copie reconnue juste, et rien de sa taille n'est gardé entre-temps.
    const QByteArray compresse = f.readAll();
    Condenseur condenseur;
    const auto condenser = [&](qsizetype, const char* octets, qsizetype n) {
        condenseur.ajouter(octets, std::size_t(n));
    };
    if (!parcourir_copie(compresse, condenser) || condenseur.resultat() != debut->first.condensat)
        return false;
    char* enregistrement = reinterpret_cast<char*>(&cible);
    (void)parcourir_copie(compresse, [&](qsizetype position, const char* octets, qsizetype n) {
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
        if (!e)
            continue;
        // La copie d'un autre ordinateur (dossier personnel partagé) peut être celle d'un programme qui tourne encore.
        // Celle d'un autre démarrage de ce poste est proposée : après un arrêt et un redémarrage, elle seule a les
        // modifications ; la proposer à tort (poste cloné sous le même nom et le même identifiant) ne perd rien : ce
        // programme-là garde ses modifications.
        const Vie vie = vie_proprietaire(e->proprietaire);
        if (vie == Vie::arrete || vie == Vie::autre_demarrage)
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
