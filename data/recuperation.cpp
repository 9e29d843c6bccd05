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

#include "data/fichiers.h"

QString dossier_recuperation;

namespace {
const QByteArray reconnaissance = QByteArrayLiteral("Outil de suivi - copie de récupération 1\n");
constexpr qint64 taille_entete_max = 64 * 1024;
// Des octets quelconques se compressent un peu moins bien qu'ils ne sont : au-delà, ce n'est pas une copie.
constexpr qint64 taille_copie_max = qint64(sizeof(TFichierSuivi)) + (1 << 20);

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
            {"base_existe", e.base.existe},
            {"base_taille", QString::number(e.base.taille)},
            {"base_condensat", QString::number(e.base.condensat, 16)}};
}

std::optional<EnteteRecuperation> depuis_json(const QJsonObject& o) {
    EnteteRecuperation e;
    bool ok_pid = false, ok_taille = false, ok_condensat = false;
    e.fichier = o["fichier"].toString();
    e.moment = QDateTime::fromString(o["moment"].toString(), Qt::ISODateWithMs);
    e.proprietaire.utilisateur = o["utilisateur"].toString();
    e.proprietaire.poste = o["poste"].toString();
    e.proprietaire.pid = o["pid"].toString().toLongLong(&ok_pid);
    e.proprietaire.depuis = QDateTime::fromString(o["depuis"].toString(), Qt::ISODateWithMs);
    e.base.existe = o["base_existe"].toBool();
    e.base.taille = o["base_taille"].toString().toLongLong(&ok_taille);
    e.base.condensat = o["base_condensat"].toString().toULongLong(&ok_condensat, 16);
    if (!ok_pid || !ok_taille || !ok_condensat || !e.moment.isValid() || !e.proprietaire.depuis.isValid())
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

QString dossier_recuperation_par_defaut() {
    return QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation) + "/récupération";
}

QString dossier_recuperation_effectif() {
    return dossier_recuperation.isEmpty() ? dossier_recuperation_par_defaut() : dossier_recuperation;
}

QByteArray composer_copie_recuperation(const EnteteRecuperation& e, const QByteArray& enregistrement) {
    // Niveau 1 : l'enregistrement est fait surtout de cases vides qui se répètent ; compresser plus fort
    // coûte bien plus de temps pour à peine quelques octets.
    return reconnaissance + QJsonDocument(en_json(e)).toJson(QJsonDocument::Compact) + '\n' +
           qCompress(enregistrement, 1);
}

bool ecrire_copie_recuperation(const QString& chemin, const QByteArray& contenu, QString* erreur) {
    const QString dossier = QFileInfo(chemin).absolutePath();
    if (!QDir().mkpath(dossier)) {
        *erreur = "Le dossier « " + QDir::toNativeSeparators(dossier) + " » n'a pas pu être créé.";
        return false;
    }
    return ecrire_enregistrement(chemin, contenu.constData(), contenu.size(), erreur);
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
    const QByteArray compresse = f.readAll();
    // Les quatre premiers octets annoncent la taille décompressée : on ne réserve jamais plus qu'un
    // fichier de suivi, quoi qu'annonce la copie.
    if (compresse.size() < 4 || qFromBigEndian<quint32>(compresse.constData()) != sizeof(TFichierSuivi))
        return false;
    const QByteArray octets = qUncompress(compresse);
    if (octets.size() != qsizetype(sizeof(TFichierSuivi)))
        return false;
    std::memcpy(static_cast<void*>(&cible), octets.constData(), sizeof(TFichierSuivi));
    erreur->clear();
    return true;
}

QList<CopieRecuperation> copies_abandonnees(const QString& dossier) {
    QList<CopieRecuperation> copies;
    const QDir d(dossier);
    for (const QString& nom : d.entryList({"*.recup"}, QDir::Files)) {
        const QString chemin = d.filePath(nom);
        const std::optional<EnteteRecuperation> e = lire_entete_recuperation(chemin);
        // La copie d'un autre poste (dossier personnel partagé) peut être celle d'un programme qui tourne encore.
        if (e && e->proprietaire.poste == nom_poste() && !processus_vivant(e->proprietaire.pid, e->proprietaire.depuis))
            copies.append({chemin, *e});
    }
    std::stable_sort(copies.begin(), copies.end(), [](const CopieRecuperation& a, const CopieRecuperation& b) {
        return a.entete.moment > b.entete.moment;
    });
    return copies;
}

bool copie_a_proposer(const CopieRecuperation& c) {
    if (c.entete.fichier.isEmpty())
        return true;
    const QFileInfo f(c.entete.fichier);
    return !f.exists() || f.lastModified().toUTC() < c.entete.moment;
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
