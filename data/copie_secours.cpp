/*
 * A timer calls verifier, which first flushes pending page input, then does nothing if the session
 * is unmodified or its record equals the last snapshot byte for byte. Otherwise lancer copies the
 * whole TFichierSuivi into memory and hands the copy to a low-priority thread, which composes and
 * writes the recovery file. Only one write runs at a time. A check that arrives during a write
 * sets a_refaire. fin_ecriture runs on this object's thread, either from the thread's finished
 * signal or from attendre. It reports the outcome and runs the check again if one was deferred.
 * supprimer and rendre wait for any write before touching files.
 */
#include "data/copie_secours.h"

#include <QFile>
#include <QThread>
#include <cstring>

#include "data/fichiers.h"
#include "data/session_fichier.h"

// The timer is connected but not started: until demarrer, copier_maintenant does nothing.
CopieSecours::CopieSecours(SessionFichier& s, QObject* parent) : QObject(parent), session(s) {
    connect(&minuterie, &QTimer::timeout, this, &CopieSecours::verifier);
}

// Threads that have finished but are not yet removed by deleteLater are still children, so they
// are waited for before QObject deletes them.
CopieSecours::~CopieSecours() {
    attendre();
    for (QThread* t : findChildren<QThread*>())
        t->wait();
}

void CopieSecours::demarrer(int periode_ms) {
    minuterie.start(periode_ms);
}

// The owner's pid and start time in milliseconds give each running program its own file name.
QString CopieSecours::chemin() const {
    const Proprietaire& moi = session.proprietaire();
    return dossier_recuperation_effectif() + QString("/%1-%2.recup").arg(moi.pid).arg(moi.depuis.toMSecsSinceEpoch());
}

void CopieSecours::copier_maintenant() {
    if (demarree())
        verifier();
}

void CopieSecours::verifier() {
    // Ce qu'une page garde encore est rangé d'abord, sans message : une valeur refusée en cours de frappe attend.
    session.ranger_saisies(false);
    if (!session.modifie())
        return;
    // A change seen while a thread writes is retried when that write ends, never in parallel.
    if (ecriture) {
        a_refaire = true;
        return;
    }
    // modifie() stays true after a copy, so without this comparison every period would rewrite an
    // unchanged record.
    if (derniere_copie &&
        std::memcmp(derniere_copie->constData(), &session.enregistrement(), sizeof(TFichierSuivi)) == 0)
        return;
    lancer();
}

void CopieSecours::lancer() {
    // Une copie en mémoire (quelques millisecondes) : le fil la compresse pendant que l'enseignant continue.
    auto copie = std::make_shared<const QByteArray>(reinterpret_cast<const char*>(&session.enregistrement()),
                                                    qsizetype(sizeof(TFichierSuivi)));
    derniere_copie = copie;
    const EnteteRecuperation e = session.entete_copie();
    chemin_ecrit = chemin();
    // A new Resultat for each write, held by the thread's lambda, so one write never reports
    // another's outcome.
    resultat = std::make_shared<Resultat>();
    QThread* t = QThread::create([copie, e, cible = chemin_ecrit, r = resultat] {
        r->reussie = ecrire_copie_recuperation(cible, composer_copie_recuperation(e, *copie), &r->erreur);
    });
    t->setParent(this);
    ecriture = t;
    // When attendre has already collected this thread, ecriture is null and the handler only waits
    // and deletes.
    connect(t, &QThread::finished, this, [this, t] {
        t->wait();
        if (t == ecriture)
            fin_ecriture();
        t->deleteLater();
    });
    t->start(QThread::LowPriority);
}

void CopieSecours::attendre() {
    if (!ecriture)
        return;
    ecriture->wait();
    fin_ecriture();
}

void CopieSecours::fin_ecriture() {
    ecriture = nullptr;
    const Resultat r = *resultat;
    // The resumed abandoned copy goes only after our own copy is on disk, so the changes always
    // have a copy.
    if (r.reussie && !copie_reprise.isEmpty()) {
        effacer_fichier(copie_reprise);
        copie_reprise.clear();
    }
    if (!r.reussie) {
        derniere_copie.reset(); // nouvel essai à la période suivante
        if (!echec_signale) {
            echec_signale = true;
            emit echec("La copie de récupération des modifications n'a pas pu être écrite.\n" + r.erreur +
                       "\nEn cas d'arrêt imprévu du programme, les modifications non enregistrées seraient "
                       "perdues : pensez à enregistrer le fichier de suivi.\n"
                       "Ce message ne sera plus affiché pendant cette séance.");
        }
    }
    emit copie_ecrite(r.reussie);
    if (a_refaire) {
        a_refaire = false;
        // Deferred to the event loop rather than called from inside attendre or the finished
        // handler.
        QTimer::singleShot(0, this, &CopieSecours::verifier);
    }
}

void CopieSecours::supprimer() {
    // Cleared before attendre so that fin_ecriture schedules no new copy of a record being
    // discarded.
    a_refaire = false;
    attendre();
    if (!chemin_ecrit.isEmpty())
        effacer_fichier(chemin_ecrit);
    if (!copie_reprise.isEmpty())
        effacer_fichier(copie_reprise);
    copie_reprise.clear();
    derniere_copie.reset();
}

bool CopieSecours::rendre(const CopieRecuperation& c, QString* erreur) {
    a_refaire = false;
    attendre();
    const QByteArray octets(reinterpret_cast<const char*>(&session.enregistrement()), qsizetype(sizeof(TFichierSuivi)));
    // Written on the caller's thread, with c's own header; on failure nothing is deleted.
    if (!ecrire_copie_recuperation(c.chemin, composer_copie_recuperation(c.entete, octets), erreur))
        return false;
    if (!chemin_ecrit.isEmpty() && chemin_ecrit != c.chemin)
        effacer_fichier(chemin_ecrit);
    // c becomes an abandoned copy again, so it is no longer ours to delete.
    if (copie_reprise == c.chemin)
        copie_reprise.clear();
    derniere_copie.reset();
    return true;
}
