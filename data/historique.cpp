#include "data/historique.h"

#include <QCoreApplication>
#include <climits>
#include <condition_variable>
#include <cstdint>
#include <cstring>
#include <mutex>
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
    QByteArray compresse;
    bool en_travail = false;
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

QByteArray compresser(const char* octets, qsizetype taille) {
    QByteArray c = qCompress(reinterpret_cast<const uchar*>(octets), taille, 1);
    c.squeeze();
    return c;
}

// La différence en clair : prête d'avance, ou décompressée ici si Annuler ou Rétablir arrive avant.
QByteArray ecarts_de(Historique::Blocs& b) {
    std::unique_lock garde(b.verrou);
    b.pret.wait(garde, [&b] { return !b.en_travail || !b.clair.isEmpty(); });
    if (b.clair.isEmpty())
        b.clair = qUncompress(b.compresse);
    return b.clair;
}

// Les `taille` premiers octets de `tampon` : une petite différence se compresse aussitôt (moins d'une
// milliseconde) et le tampon reste à l'appelant ; une grosse le garde (sans copie) et se compressera à côté.
std::shared_ptr<Historique::Blocs> nouveaux_blocs(std::vector<qint32> numeros, QByteArray& tampon, qsizetype taille) {
    auto b = std::make_shared<Historique::Blocs>();
    b->numeros = std::move(numeros);
    b->numeros.shrink_to_fit();
    if (taille <= Historique::compression_a_cote) {
        b->compresse = compresser(tampon.constData(), taille);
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

// Ce que l'action garde : sa différence compressée, ou en clair tant qu'elle attend sa compression. Celle en clair
// préparée pour Annuler et Rétablir n'en fait pas partie (memoire_en_clair).
qsizetype memoire_de(const Action& a) {
    Historique::Blocs& b = *a.blocs;
    std::lock_guard garde(b.verrou);
    return qsizetype(sizeof(Action) + sizeof(Historique::Blocs) + b.numeros.capacity() * sizeof(qint32)) +
           (b.compresse.isEmpty() ? b.clair.capacity() : b.compresse.capacity());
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
    std::memcpy(reflet_.get(), octets(), std::size_t(taille_suivi));
    titre_reflet_ = titre_ ? *titre_ : QString();
    pile_.clear();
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
    if (std::memcmp(reflet_.get(), octets(), std::size_t(taille_suivi)) == 0) {
        pile_.setClean();
        disque_hors_pile_ = false;
    } else {
        // Les changements en attente d'une page sont sur le disque : aucun état de la pile ne l'est.
        pile_.resetClean();
        disque_hors_pile_ = true;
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
    if (marque_)
        *marque_ = true;
}

void Historique::modification_abandonnee() {
    // Un enregistrement fait pendant la saisie a écrit ses changements : le disque n'est plus l'état rendu.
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
    const char* actuel = octets();
    char* reflet = reflet_.get();
    const QString titre = titre_ ? *titre_ : QString();
    QByteArray tampon = prendre_brouillon();
    char* e = tampon.data();
    std::vector<qint32> changes;
    // Un seul passage : un bloc changé est encore en cache quand sa différence s'écrit.
    for (qsizetype n = 0; n < nombre_blocs; ++n) {
        const qsizetype debut = n * taille_bloc, longueur = longueur_bloc(n);
        if (std::memcmp(actuel + debut, reflet + debut, std::size_t(longueur)) == 0)
            continue;
        changes.push_back(qint32(n));
        ou_exclusif(e, actuel + debut, reflet + debut, longueur);
        std::memcpy(reflet + debut, actuel + debut, std::size_t(longueur));
        e += longueur;
    }
    const qsizetype taille = e - tampon.data();
    if (changes.empty() && titre == titre_reflet_) {
        brouillon_ = std::move(tampon);
        // Rien de changé depuis la dernière action : s'il y a eu un enregistrement en cours de saisie, ce qu'il a
        // écrit n'est plus l'état de l'enregistrement.
        disque_hors_pile_ = false;
        suivre();
        return false;
    }
    auto blocs = nouveaux_blocs(std::move(changes), tampon, taille);
    if (!tampon.isEmpty())
        brouillon_ = std::move(tampon);
    auto* action = new Action(this, nom, std::move(blocs), titre_reflet_, titre, fusion);
    titre_reflet_ = titre;
    pile_.push(action);
    limiter();
    preparer();
    return true;
}

void Historique::appliquer(Blocs& b, const QString& titre) {
    const QByteArray ecarts = ecarts_de(b);
    const char* e = ecarts.constData();
    char* actuel = octets();
    char* reflet = reflet_.get();
    for (qint32 n : b.numeros) {
        const qsizetype debut = n * taille_bloc, longueur = longueur_bloc(n);
        ou_exclusif(reflet + debut, reflet + debut, e, longueur);
        std::memcpy(actuel + debut, reflet + debut, std::size_t(longueur));
        e += longueur;
    }
    ancien_titre_ = titre_ ? *titre_ : QString();
    if (titre_)
        *titre_ = titre;
    titre_reflet_ = titre;
    restauration_ = true;
}

void Historique::lancer(std::function<void()> travail) {
    ++travaux_;
    a_cote_.start([this, travail = std::move(travail)] {
        travail();
        QMetaObject::invokeMethod(this, &Historique::travail_fini, Qt::QueuedConnection);
    });
}

void Historique::fournir_brouillon() {
    lancer([this] {
        // Pages touchées ici une fois pour toutes : la prochaine grosse action n'attend pas le système.
        QByteArray neuf(taille_suivi, '\0');
        std::lock_guard garde(brouillon_verrou_);
        if (brouillon_pret_.isEmpty())
            brouillon_pret_ = std::move(neuf);
    });
}

// `b` est déjà marqué en travail : le fil principal n'y touche plus qu'en l'attendant.
void Historique::lancer(std::shared_ptr<Blocs> b, bool compresser_) {
    lancer([b = std::move(b), compresser_] {
        {
            // Le fil principal peut lire la différence en clair pendant la compression : elle reste en place.
            std::unique_lock garde(b->verrou);
            QByteArray source = compresser_ ? b->clair : b->compresse;
            garde.unlock();
            QByteArray resultat = compresser_ ? compresser(source.constData(), source.size()) : qUncompress(source);
            source = QByteArray();
            garde.lock();
            if (compresser_) {
                b->compresse = std::move(resultat);
                // Rendu à sa taille (le tampon de travail était fait pour tout l'enregistrement) : sans copie quand
                // personne d'autre ne le tient.
                b->clair.squeeze();
            } else {
                b->clair = std::move(resultat);
            }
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
    for (int i = 0; i < pile_.count(); ++i) {
        const std::shared_ptr<Blocs>& b = action_de(pile_, i)->blocs;
        std::unique_lock garde(b->verrou);
        if (b->en_travail)
            continue;
        if (b->compresse.isEmpty() && !b->clair.isEmpty()) {
            b->en_travail = true;
            garde.unlock();
            lancer(b, true);
        } else if (i == index - 1 || i == index) {
            // La prochaine à annuler et la prochaine à rétablir.
            if (b->clair.isEmpty() && !b->numeros.empty()) {
                b->en_travail = true;
                garde.unlock();
                lancer(b, false);
            }
        } else {
            b->clair = QByteArray();
        }
    }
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
