#include "data/historique.h"

#include <QCoreApplication>
#include <QThread>
#include <climits>
#include <condition_variable>
#include <cstdint>
#include <cstring>
#include <mutex>
#include <utility>
#include <vector>

#include "data/globales.h"

namespace {
constexpr qsizetype taille_suivi = qsizetype(sizeof(TFichierSuivi));
constexpr qsizetype nombre_blocs = (taille_suivi + Historique::taille_bloc - 1) / Historique::taille_bloc;

qsizetype longueur_bloc(qsizetype n) {
    return std::min(Historique::taille_bloc, taille_suivi - n * Historique::taille_bloc);
}

Historique* historique_courant = nullptr;
} // namespace

// Différence (ou exclusif) entre l'état d'avant et celui d'après de chaque bloc changé : appliquée une fois, elle
// défait l'action ; appliquée de nouveau, elle la refait. Tenue compressée ; en clair aussi tant qu'elle vient
// d'être faite, qu'elle attend sa compression ou qu'Annuler ou Rétablir la prendra ensuite.
struct Historique::Blocs {
    std::vector<qint32> numeros; // ne change plus une fois l'action poussée
    std::mutex verrou;           // garde ce qui suit : le fil d'à côté y touche
    std::condition_variable pret;
    QByteArray clair;
    QList<QByteArray> compresse; // par morceaux ; vide tant que la compression n'est pas finie
    bool en_travail = false;
    // `clair` tient encore les blocs d'après tels quels : leur différence (et le reflet) se fait à côté.
    bool brut = false;
};

namespace {
// Huit octets à la fois : sur une action de 26 Mo, c'est ce qui tient le fil principal sous l'image.
void ou_exclusif(char* destination, const char* a, const char* b, qsizetype longueur) {
    qsizetype i = 0;
    for (; i + 8 <= longueur; i += 8) {
        quint64 x, y;
        std::memcpy(&x, a + i, 8);
        std::memcpy(&y, b + i, 8);
        x ^= y;
        std::memcpy(destination + i, &x, 8);
    }
    for (; i < longueur; ++i)
        destination[i] = char(a[i] ^ b[i]);
}

bool que_des_zeros(const char* p, qsizetype longueur) {
    for (qsizetype i = 0; i < longueur; ++i)
        if (p[i])
            return false;
    return true;
}

// Une grosse différence se compresse et se décompresse à côté morceau par morceau, un travail chacun : une mise à
// jour du reflet, que le fil principal peut attendre, passe entre deux morceaux au lieu d'attendre la fin.
constexpr qsizetype taille_morceau = qsizetype(512) << 10;

qsizetype nombre_morceaux(qsizetype taille) {
    return (taille + taille_morceau - 1) / taille_morceau;
}

QByteArray compresser_morceau(const QByteArray& clair, qsizetype i) {
    const qsizetype debut = i * taille_morceau;
    QByteArray c = qCompress(reinterpret_cast<const uchar*>(clair.constData() + debut),
                             std::min(taille_morceau, clair.size() - debut), 1);
    c.squeeze();
    return c;
}

void decompresser_morceau(const QByteArray& morceau, QByteArray& clair, qsizetype i) {
    const QByteArray m = qUncompress(morceau);
    std::memcpy(clair.data() + i * taille_morceau, m.constData(), std::size_t(m.size()));
}

qsizetype taille_des_ecarts(const std::vector<qint32>& numeros) {
    qsizetype taille = 0;
    for (qint32 n : numeros)
        taille += longueur_bloc(n);
    return taille;
}

QList<QByteArray> compresser(const QByteArray& clair) {
    QList<QByteArray> c;
    for (qsizetype i = 0; i < nombre_morceaux(clair.size()); ++i)
        c << compresser_morceau(clair, i);
    return c;
}

QByteArray decompresser(const QList<QByteArray>& compresse, qsizetype taille) {
    QByteArray clair(taille, Qt::Uninitialized);
    for (qsizetype i = 0; i < compresse.size(); ++i)
        decompresser_morceau(compresse[i], clair, i);
    return clair;
}

// La différence en clair : prête d'avance, ou décompressée ici si Annuler ou Rétablir arrive avant ; attendue si
// le fil d'à côté ne l'a pas encore faite.
QByteArray ecarts_de(Historique::Blocs& b) {
    std::unique_lock garde(b.verrou);
    b.pret.wait(garde, [&b] { return !b.brut && (!b.en_travail || !b.clair.isEmpty()); });
    if (b.clair.isEmpty())
        b.clair = decompresser(b.compresse, taille_des_ecarts(b.numeros));
    return b.clair;
}

// Les blocs changés, tels qu'après l'action, deviennent leur différence avec le reflet, qui prend leur place.
// Bloc par bloc : chacun reste en cache pendant ses trois passes.
void faire_la_difference(const qint32* premier, const qint32* dernier, char* e, char* reflet) {
    char avant[Historique::taille_bloc];
    for (; premier != dernier; ++premier) {
        const qsizetype n = *premier, debut = n * Historique::taille_bloc, longueur = longueur_bloc(n);
        std::memcpy(avant, reflet + debut, std::size_t(longueur));
        std::memcpy(reflet + debut, e, std::size_t(longueur));
        ou_exclusif(e, e, avant, longueur);
        e += longueur;
    }
}

// Les `taille` premiers octets de `tampon` (une différence) : une petite se compresse aussitôt (moins d'une
// milliseconde) et le tampon reste à l'appelant ; une grosse le garde (sans copie) et se compressera à côté.
std::shared_ptr<Historique::Blocs> nouveaux_blocs(std::vector<qint32> numeros, QByteArray& tampon, qsizetype taille) {
    auto b = std::make_shared<Historique::Blocs>();
    b->numeros = std::move(numeros);
    b->numeros.shrink_to_fit();
    if (taille <= Historique::compression_a_cote) {
        b->compresse = compresser(QByteArray::fromRawData(tampon.constData(), taille));
    } else {
        b->clair = std::move(tampon);
        b->clair.resize(taille);
    }
    return b;
}

// Deux actions qui se suivent n'en font qu'une : leurs différences s'ajoutent bloc par bloc (ou exclusif).
std::shared_ptr<Historique::Blocs> combiner(Historique::Blocs& a, Historique::Blocs& b) {
    const QByteArray ea = ecarts_de(a), eb = ecarts_de(b);
    std::vector<qint32> numeros;
    QByteArray ecarts;
    qsizetype ia = 0, ib = 0, pa = 0, pb = 0;
    while (ia < qsizetype(a.numeros.size()) || ib < qsizetype(b.numeros.size())) {
        const qint32 na = ia < qsizetype(a.numeros.size()) ? a.numeros[std::size_t(ia)] : INT32_MAX;
        const qint32 nb = ib < qsizetype(b.numeros.size()) ? b.numeros[std::size_t(ib)] : INT32_MAX;
        const qint32 n = std::min(na, nb);
        const qsizetype longueur = longueur_bloc(n);
        QByteArray bloc(longueur, '\0');
        if (na == n) {
            ou_exclusif(bloc.data(), bloc.constData(), ea.constData() + pa, longueur);
            pa += longueur;
            ++ia;
        }
        if (nb == n) {
            ou_exclusif(bloc.data(), bloc.constData(), eb.constData() + pb, longueur);
            pb += longueur;
            ++ib;
        }
        // Un bloc revenu à son état d'avant ne fait plus partie de l'action.
        if (!que_des_zeros(bloc.constData(), longueur)) {
            numeros.push_back(n);
            ecarts += bloc;
        }
    }
    return nouveaux_blocs(std::move(numeros), ecarts, ecarts.size());
}

// Les actions de la pile ne sont que des poignées : reconstruire la pile (oublier les plus anciennes) garde les
// mêmes données.
class Action : public QUndoCommand {
public:
    Action(Historique* h, const QString& nom, std::shared_ptr<Historique::Blocs> b, QString avant, QString apres,
           int fusion = -1)
        : QUndoCommand(nom), historique(h), blocs(std::move(b)), titre_avant(std::move(avant)),
          titre_apres(std::move(apres)), fusion(fusion) {}
    // Poussée sur la pile, l'action est déjà faite dans l'enregistrement.
    void redo() override {
        if (deja_faite)
            deja_faite = false;
        else
            historique->appliquer(*blocs, titre_apres);
    }
    void undo() override { historique->appliquer(*blocs, titre_avant); }
    // Les frappes successives d'une même note ne font qu'une action ; revenue au texte d'avant, elle disparaît.
    int id() const override { return fusion; }
    bool mergeWith(const QUndoCommand* autre) override {
        if (autre->text() != text())
            return false;
        const auto* suivante = static_cast<const Action*>(autre);
        blocs = combiner(*blocs, *suivante->blocs);
        titre_apres = suivante->titre_apres;
        setObsolete(blocs->numeros.empty() && titre_apres == titre_avant);
        return true;
    }
    Historique* historique;
    std::shared_ptr<Historique::Blocs> blocs;
    QString titre_avant, titre_apres;
    int fusion;
    bool deja_faite = true;
};

Action* action_de(const QUndoStack& pile, int i) {
    return const_cast<Action*>(static_cast<const Action*>(pile.command(i)));
}

qsizetype capacite(const QList<QByteArray>& morceaux) {
    qsizetype total = morceaux.capacity() * qsizetype(sizeof(QByteArray));
    for (const QByteArray& m : morceaux)
        total += m.capacity();
    return total;
}

// Ce que l'action garde : sa différence compressée, ou en clair tant qu'elle attend sa compression. Celle en clair
// préparée pour Annuler et Rétablir n'en fait pas partie (memoire_en_clair).
qsizetype memoire_de(const Action& a) {
    Historique::Blocs& b = *a.blocs;
    std::lock_guard garde(b.verrou);
    return qsizetype(sizeof(Action) + sizeof(Historique::Blocs) + b.numeros.capacity() * sizeof(qint32)) +
           (b.compresse.isEmpty() ? b.clair.capacity() : capacite(b.compresse));
}
} // namespace

Historique::Historique(TFichierSuivi& suivi, bool* marque, QString* titre, QObject* parent)
    : QObject(parent), suivi_(suivi), marque_(marque), titre_(titre),
      reflet_(std::make_unique_for_overwrite<char[]>(taille_suivi)) {
    a_cote_.setMaxThreadCount(1);
    pile_.setUndoLimit(actions_maximales);
    preparer();
    std::memcpy(reflet_.get(), octets(), std::size_t(taille_suivi));
    if (titre_)
        titre_reflet_ = *titre_;
    connect(&pile_, &QUndoStack::indexChanged, this, [this] {
        disque_hors_pile_ = false;
        suivre();
        preparer();
        if (restauration_) {
            restauration_ = false;
            emit etat_restaure(ancien_titre_);
        }
    });
    connect(&pile_, &QUndoStack::cleanChanged, this, [this] { suivre(); });
}

Historique::~Historique() {
    // Les travaux d'à côté tiennent leurs données ; ils finissent avant que l'historique disparaisse.
    a_cote_.waitForDone();
    if (historique_courant == this)
        historique_courant = nullptr;
}

Historique* Historique::courant() {
    return historique_courant;
}

void Historique::rendre_courant() {
    historique_courant = this;
}

void Historique::suivre() {
    if (marque_)
        *marque_ = modifie();
}

bool Historique::modifie() const {
    return !pile_.isClean() && !disque_hors_pile_;
}

void Historique::commencer(bool comme_sur_le_disque) {
    attendre_reflet();
    std::memcpy(reflet_.get(), octets(), std::size_t(taille_suivi));
    titre_reflet_ = titre_ ? *titre_ : QString();
    pile_.clear();
    en_attente_ = false;
    // clear() ne touche pas une pile vide : l'état propre se pose ici, qu'une copie reprise sans fichier (pile vide,
    // aucun état propre) ne laisse pas le fichier ouvert ensuite marqué modifié.
    if (comme_sur_le_disque)
        pile_.setClean();
    else
        pile_.resetClean();
    disque_hors_pile_ = false;
    suivre();
}

void Historique::enregistre() {
    attendre_reflet();
    if (std::memcmp(reflet_.get(), octets(), std::size_t(taille_suivi)) == 0) {
        pile_.setClean();
        disque_hors_pile_ = false;
    } else {
        // Les changements en attente d'une page sont sur le disque : aucun état de la pile ne l'est. Leurs blocs
        // sont gardés : validés tels quels, l'action qui les prend mène à l'état du disque.
        pile_.resetClean();
        disque_hors_pile_ = true;
        blocs_disque_.clear();
        octets_disque_.clear();
        for (qsizetype n = 0; n < nombre_blocs; ++n) {
            const qsizetype debut = n * taille_bloc, longueur = longueur_bloc(n);
            if (std::memcmp(octets() + debut, reflet_.get() + debut, std::size_t(longueur)) != 0) {
                blocs_disque_.push_back(qint32(n));
                octets_disque_.append(octets() + debut, longueur);
            }
        }
    }
    suivre();
}

void Historique::renomme() {
    const QString titre = titre_ ? *titre_ : QString();
    titre_reflet_ = titre;
    for (int i = 0; i < pile_.count(); ++i) {
        Action* a = action_de(pile_, i);
        a->titre_avant = a->titre_apres = titre;
    }
}

void Historique::modification_en_attente() {
    en_attente_ = true;
    if (marque_)
        *marque_ = true;
}

void Historique::modification_abandonnee() {
    // Un enregistrement fait pendant la saisie a écrit ses changements : le disque n'est plus l'état rendu.
    en_attente_ = false;
    disque_hors_pile_ = false;
    suivre();
}

QByteArray Historique::prendre_brouillon() {
    if (!brouillon_.isEmpty())
        return std::move(brouillon_);
    {
        std::lock_guard garde(brouillon_verrou_);
        if (!brouillon_pret_.isEmpty()) {
            brouillon_demande_ = false;
            return std::move(brouillon_pret_);
        }
    }
    // Deux grosses actions coup sur coup : celui d'à côté n'est pas encore prêt.
    return QByteArray(taille_suivi, Qt::Uninitialized);
}

bool Historique::modification_faite(const QString& nom, int fusion) {
    en_attente_ = false;
    attendre_reflet();
    const char* actuel = octets();
    char* reflet = reflet_.get();
    const QString titre = titre_ ? *titre_ : QString();
    QByteArray tampon = prendre_brouillon();
    char* e = tampon.data();
    std::vector<qint32> changes;
    // Le fil principal ne fait que comparer et garder les blocs changés tels quels : leur différence avec le
    // reflet, qui ne change qu'après, se fait ici pour une petite action, à côté pour une grosse.
    for (qsizetype n = 0; n < nombre_blocs; ++n) {
        const qsizetype debut = n * taille_bloc, longueur = longueur_bloc(n);
        if (std::memcmp(actuel + debut, reflet + debut, std::size_t(longueur)) == 0)
            continue;
        changes.push_back(qint32(n));
        std::memcpy(e, actuel + debut, std::size_t(longueur));
        e += longueur;
    }
    const qsizetype taille = e - tampon.data();
    // Les changements enregistrés pendant la saisie, validés sans rien de plus : l'état d'après est celui du disque.
    const bool vers_le_disque = disque_hors_pile_ && changes == blocs_disque_ && taille == octets_disque_.size() &&
                                std::memcmp(tampon.constData(), octets_disque_.constData(), std::size_t(taille)) == 0;
    if (vers_le_disque || !disque_hors_pile_) {
        blocs_disque_.clear();
        octets_disque_.clear();
    }
    if (changes.empty() && titre == titre_reflet_) {
        brouillon_ = std::move(tampon);
        // Rien de changé depuis la dernière action : s'il y a eu un enregistrement en cours de saisie, ce qu'il a
        // écrit n'est plus l'état de l'enregistrement.
        disque_hors_pile_ = false;
        suivre();
        return false;
    }
    std::shared_ptr<Blocs> blocs;
    if (taille <= compression_a_cote) {
        faire_la_difference(changes.data(), changes.data() + changes.size(), tampon.data(), reflet);
        blocs = nouveaux_blocs(std::move(changes), tampon, taille);
        brouillon_ = std::move(tampon);
    } else {
        blocs = std::make_shared<Blocs>();
        blocs->numeros = std::move(changes);
        blocs->numeros.shrink_to_fit();
        tampon.resize(taille);
        blocs->clair = std::move(tampon);
        blocs->brut = blocs->en_travail = true;
        differencier(blocs);
        compresser_a_cote(blocs);
    }
    auto* action = new Action(this, nom, std::move(blocs), titre_reflet_, titre, fusion);
    titre_reflet_ = titre;
    pile_.push(action);
    if (vers_le_disque) {
        pile_.setClean();
        suivre();
    }
    limiter();
    preparer();
    return true;
}

void Historique::appliquer(Blocs& b, const QString& titre) {
    attendre_reflet();
    const QByteArray ecarts = ecarts_de(b);
    const char* e = ecarts.constData();
    char* actuel = octets();
    char* reflet = reflet_.get();
    // Une passe sur le fil principal : l'enregistrement reçoit l'autre état ; le reflet d'une grosse action suit
    // à côté.
    for (qint32 n : b.numeros) {
        const qsizetype debut = n * taille_bloc, longueur = longueur_bloc(n);
        ou_exclusif(actuel + debut, reflet + debut, e, longueur);
        e += longueur;
    }
    if (ecarts.size() <= compression_a_cote) {
        for (qint32 n : b.numeros)
            std::memcpy(reflet + n * taille_bloc, actuel + n * taille_bloc, std::size_t(longueur_bloc(n)));
    } else {
        confier_reflet(b.numeros.size(), [this, ecarts, numeros = b.numeros](qsizetype premier, qsizetype dernier) {
            const char* e = ecarts.constData() + premier * taille_bloc;
            char* reflet = reflet_.get();
            for (qsizetype i = premier; i < dernier; ++i) {
                const qsizetype n = numeros[std::size_t(i)], longueur = longueur_bloc(n);
                ou_exclusif(reflet + n * taille_bloc, reflet + n * taille_bloc, e, longueur);
                e += longueur;
            }
        });
    }
    ancien_titre_ = titre_ ? *titre_ : QString();
    if (titre_)
        *titre_ = titre;
    titre_reflet_ = titre;
    restauration_ = true;
}

// Mise à jour du reflet laissée à côté, par pièces de blocs : le fil d'à côté les fait dans l'ordre des travaux ;
// le fil principal qui a besoin du reflet fait lui-même celles qui restent plutôt que d'attendre son tour.
struct Historique::TravailReflet {
    qsizetype blocs = 0;
    std::function<void(qsizetype, qsizetype)> faire; // les blocs de rang [premier, dernier[
    std::function<void()> fin;                       // une fois toutes les pièces faites
    std::atomic<qsizetype> prochaine{0};
    qsizetype faites = 0; // sous reflet_verrou_
    bool fini = false;
};

namespace {
// 512 Ko : ce qu'un fil fait encore, au plus, quand l'autre n'a plus que ça à attendre.
constexpr qsizetype blocs_par_piece = 128;
} // namespace

void Historique::confier_reflet(qsizetype blocs, std::function<void(qsizetype, qsizetype)> faire,
                                std::function<void()> fin) {
    Q_ASSERT(blocs > 0);
    auto t = std::make_shared<TravailReflet>();
    t->blocs = blocs;
    t->faire = std::move(faire);
    t->fin = std::move(fin);
    {
        std::lock_guard garde(reflet_verrou_);
        reflet_en_attente_.push_back(t);
    }
    lancer(
        [this, t] {
            if (const int retard = retard_pour_essais.load())
                QThread::msleep(retard);
            aider(*t);
        },
        priorite_reflet);
}

// Fait les pièces qui restent du travail, puis attend celles qu'un autre fil a commencées. Les pièces d'un même
// travail touchent des blocs différents ; deux travaux touchent le reflet l'un après l'autre, chaque fil ne passant
// au suivant qu'une fois le précédent fini.
void Historique::aider(TravailReflet& t) {
    const qsizetype pieces = (t.blocs + blocs_par_piece - 1) / blocs_par_piece;
    for (qsizetype i; (i = t.prochaine.fetch_add(1)) < pieces;) {
        t.faire(i * blocs_par_piece, std::min(t.blocs, (i + 1) * blocs_par_piece));
        bool derniere;
        {
            std::lock_guard garde(reflet_verrou_);
            derniere = ++t.faites == pieces;
        }
        if (!derniere)
            continue;
        if (t.fin)
            t.fin();
        {
            std::lock_guard garde(reflet_verrou_);
            Q_ASSERT(reflet_en_attente_.front().get() == &t);
            reflet_en_attente_.pop_front();
            t.fini = true;
        }
        reflet_pret_.notify_all();
    }
    std::unique_lock garde(reflet_verrou_);
    reflet_pret_.wait(garde, [&t] { return t.fini; });
}

void Historique::attendre_reflet() {
    for (;;) {
        std::shared_ptr<TravailReflet> t;
        {
            std::lock_guard garde(reflet_verrou_);
            if (reflet_en_attente_.empty())
                return;
            t = reflet_en_attente_.front();
        }
        aider(*t);
    }
}

// `b` tient les blocs d'après tels quels et est marqué en travail : sa différence passe avant tout autre travail
// en attente, et le fil principal ne touche plus au reflet avant qu'elle soit faite.
void Historique::differencier(std::shared_ptr<Blocs> b) {
    char* clair = b->clair.data();
    const qsizetype blocs = qsizetype(b->numeros.size());
    confier_reflet(
        blocs,
        [this, b, clair](qsizetype premier, qsizetype dernier) {
            faire_la_difference(b->numeros.data() + premier, b->numeros.data() + dernier, clair + premier * taille_bloc,
                                reflet_.get());
        },
        [b] {
            {
                std::lock_guard garde(b->verrou);
                b->brut = false;
            }
            b->pret.notify_all();
        });
}

void Historique::lancer(std::function<void()> travail, int priorite) {
    ++travaux_;
    a_cote_.start(
        [this, travail = std::move(travail)] {
            travail();
            QMetaObject::invokeMethod(this, &Historique::travail_fini, Qt::QueuedConnection);
        },
        priorite);
}

void Historique::fournir_brouillon() {
    // Avant les compressions : une grosse action qui suit de près trouve son tampon prêt.
    lancer(
        [this] {
            // Pages touchées ici une fois pour toutes : la prochaine grosse action n'attend pas le système.
            QByteArray neuf(taille_suivi, '\0');
            std::lock_guard garde(brouillon_verrou_);
            if (brouillon_pret_.isEmpty())
                brouillon_pret_ = std::move(neuf);
        },
        priorite_brouillon);
}

// `b` est déjà marqué en travail : le fil principal n'y touche plus qu'en l'attendant. Les morceaux se font dans
// l'ordre, après la différence de `b` si elle est encore à faire (plus prioritaire, lancée avant).
void Historique::compresser_a_cote(std::shared_ptr<Blocs> b) {
    qsizetype taille;
    {
        std::lock_guard garde(b->verrou);
        taille = b->clair.size();
    }
    const qsizetype n = nombre_morceaux(taille);
    auto morceaux = std::make_shared<QList<QByteArray>>(n);
    for (qsizetype i = 0; i < n; ++i)
        lancer([b, morceaux, i, n] {
            // Le fil principal peut lire la différence en clair pendant la compression : elle reste en place.
            QByteArray source;
            {
                std::lock_guard garde(b->verrou);
                source = b->clair;
            }
            (*morceaux)[i] = compresser_morceau(source, i);
            if (i + 1 < n)
                return;
            source = QByteArray();
            {
                std::lock_guard garde(b->verrou);
                b->compresse = std::move(*morceaux);
                // Rendu à sa taille (le tampon de travail était fait pour tout l'enregistrement) : sans copie quand
                // personne d'autre ne le tient.
                b->clair.squeeze();
                b->en_travail = false;
            }
            b->pret.notify_all();
        });
}

// `b` est déjà marqué en travail ; sa différence en clair n'y est mise qu'entière.
void Historique::decompresser_a_cote(std::shared_ptr<Blocs> b) {
    QList<QByteArray> source;
    {
        std::lock_guard garde(b->verrou);
        source = b->compresse;
    }
    const qsizetype taille = taille_des_ecarts(b->numeros);
    auto clair = std::make_shared<QByteArray>();
    for (qsizetype i = 0; i < source.size(); ++i)
        lancer([b, source, clair, i, taille] {
            if (i == 0)
                *clair = QByteArray(taille, Qt::Uninitialized);
            decompresser_morceau(source[i], *clair, i);
            if (i + 1 < source.size())
                return;
            {
                std::lock_guard garde(b->verrou);
                b->clair = std::move(*clair);
                b->en_travail = false;
            }
            b->pret.notify_all();
        });
}

void Historique::travail_fini() {
    --travaux_;
    // La mémoire n'est comptée juste qu'une fois les compressions faites ; la pile ne se refait qu'à son sommet.
    if (travaux_ == 0 && pile_.index() == pile_.count())
        limiter();
    preparer();
}

void Historique::preparer() {
    // Le tampon de travail donné à une grosse action est remplacé à côté.
    if (brouillon_.isEmpty() && !brouillon_demande_) {
        brouillon_demande_ = true;
        fournir_brouillon();
    }
    const int index = pile_.index();
    std::vector<QByteArray> a_liberer;
    for (int i = 0; i < pile_.count(); ++i) {
        const std::shared_ptr<Blocs>& b = action_de(pile_, i)->blocs;
        std::unique_lock garde(b->verrou);
        if (b->en_travail)
            continue;
        if (b->compresse.isEmpty() && !b->clair.isEmpty()) {
            b->en_travail = true;
            garde.unlock();
            compresser_a_cote(b);
        } else if (i == index - 1 || i == index) {
            // La prochaine à annuler et la prochaine à rétablir.
            if (b->clair.isEmpty() && !b->numeros.empty()) {
                b->en_travail = true;
                garde.unlock();
                decompresser_a_cote(b);
            }
        } else if (b->clair.size() > compression_a_cote) {
            // Rendre des dizaines de Mo au système prend quelques millisecondes : à côté.
            a_liberer.push_back(std::exchange(b->clair, QByteArray()));
        } else {
            b->clair = QByteArray();
        }
    }
    if (!a_liberer.empty())
        lancer([a_liberer = std::move(a_liberer)]() mutable { a_liberer.clear(); });
}

void Historique::attendre() {
    // Une fin de travail peut en lancer d'autres (les différences à préparer d'avance).
    while (travaux_ > 0) {
        a_cote_.waitForDone();
        QCoreApplication::sendPostedEvents(this, QEvent::MetaCall);
    }
}

qsizetype Historique::memoire() const {
    qsizetype total = 0;
    for (int i = 0; i < pile_.count(); ++i)
        total += memoire_de(*action_de(pile_, i));
    return total;
}

qsizetype Historique::memoire_en_clair() const {
    qsizetype total = 0;
    for (int i = 0; i < pile_.count(); ++i) {
        Blocs& b = *action_de(pile_, i)->blocs;
        std::lock_guard garde(b.verrou);
        if (!b.compresse.isEmpty())
            total += b.clair.capacity();
    }
    return total;
}

void Historique::limiter() {
    if (travaux_ > 0)
        return;
    const qsizetype total = memoire();
    if (total <= memoire_maximale || pile_.count() <= 1)
        return;
    // La pile de Qt n'oublie ses plus anciennes actions que par leur nombre : elle est refaite sans elles,
    // juste après un ajout (toutes ses actions sont faites), avec les mêmes données et le même état propre.
    int oubliees = 0;
    qsizetype reste = total;
    while (reste > memoire_maximale && oubliees < pile_.count() - 1) {
        reste -= memoire_de(*action_de(pile_, oubliees));
        ++oubliees;
    }
    struct Garde {
        QString nom;
        std::shared_ptr<Blocs> blocs;
        QString titre_avant, titre_apres;
        int fusion;
    };
    std::vector<Garde> gardees;
    for (int i = oubliees; i < pile_.count(); ++i) {
        const Action* a = action_de(pile_, i);
        gardees.push_back({pile_.text(i), a->blocs, a->titre_avant, a->titre_apres, a->fusion});
    }
    const int propre = pile_.cleanIndex() - oubliees;
    // L'état visible (textes, Annuler possible, propre ou non) est le même avant et après.
    const QSignalBlocker silence(pile_);
    pile_.clear();
    bool propre_pose = propre == 0;
    for (int i = 0; i < int(gardees.size()); ++i) {
        const Garde& g = gardees[std::size_t(i)];
        // Sans clé de fusion pendant la reconstruction : deux actions gardées ne se fondent pas l'une dans l'autre.
        auto* a = new Action(this, g.nom, g.blocs, g.titre_avant, g.titre_apres);
        pile_.push(a);
        a->fusion = g.fusion;
        if (propre == i + 1) {
            pile_.setClean();
            propre_pose = true;
        }
    }
    if (!propre_pose)
        pile_.resetClean();
}

void modification_faite(const QString& nom, int fusion) {
    if (Historique* h = Historique::courant())
        h->modification_faite(nom, fusion);
    else
        fichier_modifie = true;
}

void modification_abandonnee() {
    if (Historique* h = Historique::courant())
        h->modification_abandonnee();
}

void modification_en_attente() {
    if (Historique* h = Historique::courant())
        h->modification_en_attente();
    else
        fichier_modifie = true;
}

bool modification_en_cours() {
    const Historique* h = Historique::courant();
    return h && h->en_attente();
}
