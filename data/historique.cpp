#include "data/historique.h"

#include <climits>
#include <cstdint>
#include <cstring>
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
// défait l'action ; appliquée de nouveau, elle la refait.
struct Historique::Blocs {
    std::vector<qint32> numeros;
    QByteArray ecarts; // compressés, bout à bout dans l'ordre des numéros
    qsizetype memoire() const {
        return qsizetype(sizeof(Blocs) + numeros.capacity() * sizeof(qint32)) + ecarts.capacity();
    }
};

namespace {
std::shared_ptr<const Historique::Blocs> compresser(std::vector<qint32> numeros, const QByteArray& ecarts) {
    auto b = std::make_shared<Historique::Blocs>();
    b->numeros = std::move(numeros);
    b->numeros.shrink_to_fit();
    b->ecarts = qCompress(ecarts, 1);
    b->ecarts.squeeze();
    return b;
}

// Deux actions qui se suivent n'en font qu'une : leurs différences s'ajoutent bloc par bloc (ou exclusif).
std::shared_ptr<const Historique::Blocs> combiner(const Historique::Blocs& a, const Historique::Blocs& b) {
    const QByteArray ea = qUncompress(a.ecarts), eb = qUncompress(b.ecarts);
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
            for (qsizetype i = 0; i < longueur; ++i)
                bloc[i] = char(bloc[i] ^ ea[pa + i]);
            pa += longueur;
            ++ia;
        }
        if (nb == n) {
            for (qsizetype i = 0; i < longueur; ++i)
                bloc[i] = char(bloc[i] ^ eb[pb + i]);
            pb += longueur;
            ++ib;
        }
        // Un bloc revenu à son état d'avant ne fait plus partie de l'action.
        if (bloc.count('\0') != longueur) {
            numeros.push_back(n);
            ecarts += bloc;
        }
    }
    return compresser(std::move(numeros), ecarts);
}

// Les actions de la pile ne sont que des poignées : reconstruire la pile (oublier les plus anciennes) garde les
// mêmes données.
class Action : public QUndoCommand {
public:
    Action(Historique* h, const QString& nom, std::shared_ptr<const Historique::Blocs> b, int fusion = -1)
        : QUndoCommand(nom), historique(h), blocs(std::move(b)), fusion(fusion) {}
    // Poussée sur la pile, l'action est déjà faite dans l'enregistrement.
    void redo() override {
        if (deja_faite)
            deja_faite = false;
        else
            historique->appliquer(*blocs);
    }
    void undo() override { historique->appliquer(*blocs); }
    // Les frappes successives d'une même note ne font qu'une action ; revenue au texte d'avant, elle disparaît.
    int id() const override { return fusion; }
    bool mergeWith(const QUndoCommand* autre) override {
        if (autre->text() != text())
            return false;
        blocs = combiner(*blocs, *static_cast<const Action*>(autre)->blocs);
        setObsolete(blocs->numeros.empty());
        return true;
    }
    Historique* historique;
    std::shared_ptr<const Historique::Blocs> blocs;
    int fusion;
    bool deja_faite = true;
};

const Action* action_de(const QUndoStack& pile, int i) {
    return static_cast<const Action*>(pile.command(i));
}
} // namespace

Historique::Historique(TFichierSuivi& suivi, bool* marque, QObject* parent)
    : QObject(parent), suivi_(suivi), marque_(marque), reflet_(std::make_unique_for_overwrite<char[]>(taille_suivi)) {
    pile_.setUndoLimit(actions_maximales);
    std::memcpy(reflet_.get(), octets(), std::size_t(taille_suivi));
    connect(&pile_, &QUndoStack::indexChanged, this, [this] {
        disque_hors_pile_ = false;
        suivre();
        if (restauration_) {
            restauration_ = false;
            emit etat_restaure();
        }
    });
    connect(&pile_, &QUndoStack::cleanChanged, this, [this] { suivre(); });
}

Historique::~Historique() {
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
    pile_.clear();
    if (!comme_sur_le_disque)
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

void Historique::modification_en_attente() {
    if (marque_)
        *marque_ = true;
}

void Historique::modification_abandonnee() {
    // Un enregistrement fait pendant la saisie a écrit ses changements : le disque n'est plus l'état rendu.
    disque_hors_pile_ = false;
    suivre();
}

bool Historique::modification_faite(const QString& nom, int fusion) {
    const char* actuel = octets();
    char* reflet = reflet_.get();
    std::vector<qint32> changes;
    for (qsizetype n = 0; n < nombre_blocs; ++n) {
        const qsizetype debut = n * taille_bloc;
        if (std::memcmp(actuel + debut, reflet + debut, std::size_t(longueur_bloc(n))) != 0)
            changes.push_back(qint32(n));
    }
    if (changes.empty()) {
        // Rien de changé depuis la dernière action : s'il y a eu un enregistrement en cours de saisie, ce qu'il a
        // écrit n'est plus l'état de l'enregistrement.
        disque_hors_pile_ = false;
        suivre();
        return false;
    }
    QByteArray ecarts(qsizetype(changes.size()) * taille_bloc, Qt::Uninitialized);
    char* e = ecarts.data();
    for (qint32 n : changes) {
        const qsizetype debut = n * taille_bloc, longueur = longueur_bloc(n);
        for (qsizetype i = 0; i < longueur; ++i)
            e[i] = char(actuel[debut + i] ^ reflet[debut + i]);
        std::memcpy(reflet + debut, actuel + debut, std::size_t(longueur));
        e += longueur;
    }
    ecarts.resize(e - ecarts.data());
    pile_.push(new Action(this, nom, compresser(std::move(changes), ecarts), fusion));
    limiter();
    return true;
}

void Historique::appliquer(const Blocs& b) {
    const QByteArray ecarts = qUncompress(b.ecarts);
    const char* e = ecarts.constData();
    char* actuel = octets();
    char* reflet = reflet_.get();
    for (qint32 n : b.numeros) {
        const qsizetype debut = n * taille_bloc, longueur = longueur_bloc(n);
        for (qsizetype i = 0; i < longueur; ++i)
            reflet[debut + i] = char(reflet[debut + i] ^ e[i]);
        std::memcpy(actuel + debut, reflet + debut, std::size_t(longueur));
        e += longueur;
    }
    restauration_ = true;
}

qsizetype Historique::memoire() const {
    qsizetype total = 0;
    for (int i = 0; i < pile_.count(); ++i)
        total += qsizetype(sizeof(Action)) + action_de(pile_, i)->blocs->memoire();
    return total;
}

void Historique::limiter() {
    const qsizetype total = memoire();
    if (total <= memoire_maximale || pile_.count() <= 1)
        return;
    // La pile de Qt n'oublie ses plus anciennes actions que par leur nombre : elle est refaite sans elles,
    // juste après un ajout (toutes ses actions sont faites), avec les mêmes données et le même état propre.
    int oubliees = 0;
    qsizetype reste = total;
    while (reste > memoire_maximale && oubliees < pile_.count() - 1) {
        reste -= qsizetype(sizeof(Action)) + action_de(pile_, oubliees)->blocs->memoire();
        ++oubliees;
    }
    struct Garde {
        QString nom;
        std::shared_ptr<const Blocs> blocs;
        int fusion;
    };
    std::vector<Garde> gardees;
    for (int i = oubliees; i < pile_.count(); ++i)
        gardees.push_back({pile_.text(i), action_de(pile_, i)->blocs, action_de(pile_, i)->fusion});
    const int propre = pile_.cleanIndex() - oubliees;
    // L'état visible (textes, Annuler possible, propre ou non) est le même avant et après.
    const QSignalBlocker silence(pile_);
    pile_.clear();
    bool propre_pose = propre == 0;
    for (int i = 0; i < int(gardees.size()); ++i) {
        const Garde& g = gardees[std::size_t(i)];
        // Sans clé de fusion pendant la reconstruction : deux actions gardées ne se fondent pas l'une dans l'autre.
        auto* a = new Action(this, g.nom, g.blocs);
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
