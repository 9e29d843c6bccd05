#pragma once
// Modèle de ce que l'enseignant a fait, tenu à côté des vrais programmes : pour chaque programme, la pile de ses
// états (empreintes), l'état enregistré, le fichier et le verrou qu'il croit tenir ; pour le disque, le contenu de
// chaque fichier, les verrous, les copies de récupération et les versions précédentes gardées. Il prédit, avant
// chaque commande, les questions que le programme doit poser (les réponses sont tirées de la graine de l'action)
// et l'état qui doit en sortir ; la vérification compare ensuite les vrais programmes et le disque à ce modèle.
#include <QDateTime>
#include <QStringList>
#include <array>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <vector>

#include "simulation/aleas.h"

// Une question, une information ou un appel attendu du programme, dans l'ordre.
struct Attendu {
    enum class Sorte { question, choix, information, boite, saisie_rangee, pret };
    Sorte sorte;
    QStringList textes; // l'un d'eux (information : morceaux qui doivent y figurer)
    int reponse = 0;    // question : 1 pour Oui ; choix : rang du bouton
    QString chemin;     // boîte "Enregistrer sous" : chemin choisi, vide pour Annuler
};
using Transcription = std::deque<Attendu>;

struct EtatM {
    quint64 empreinte = 0;
    QString titre;
    QString nom; // de l'action qui y mène
    int fusion = -1;
};

// Seuil tapé dans une page, pas encore rangé.
struct SaisieM {
    int j = 1, k = 1;
    QString texte;
    bool refusee = false;
    int visite = 0;
};

struct CopieM {
    QString chemin;
    int instance = 0; // programme qui l'a écrite
    QString fichier;  // d'où vient l'enregistrement ; vide : sans nom
    quint64 contenu = 0;
    std::optional<quint64> base;
    qint64 t0 = 0, t1 = 0; // moment de la copie, en ms : entre les deux
};

struct VerrouM {
    int instance = 0;
    qint64 t0 = 0, t1 = 0;
};

struct ProgrammeM {
    bool tourne = false;
    int instance = 0;
    QString chemin_copie; // où s'écrit sa copie de récupération
    QString chemin, origine;
    bool lecture_seule = false;
    QString verrou; // fichier dont il croit tenir le verrou
    std::optional<quint64> base;
    std::vector<EtatM> pile{EtatM{}};
    int index = 0, propre = 0; // propre : -1 si aucun état n'est celui du disque
    std::optional<SaisieM> saisie;
    QString reprise; // copie abandonnée reprise, encore sur le disque
    int visites = 0;

    bool modifie() const { return index != propre; }
    const EtatM& courant() const { return pile[std::size_t(index)]; }
};

// Effets des règles qu'appelle la session (une saisie de page rangée, la préparation à l'enregistrement, "Tout
// fermer") sur un état connu par son empreinte : le monde les calcule sur une copie de travail de ses octets.
struct Precalculs {
    std::function<quint64(quint64 etat, const SaisieM& s)> apres_saisie;
    std::function<quint64(quint64 etat)> apres_pret;
    std::function<quint64(quint64 etat)> vide;
};

struct Modele {
    QString dossier, dossier_recuperation, dossier_copies;
    bool dossier_existe = true, dossier_lecture_seule = false;
    std::map<QString, quint64> fichiers;              // nom → contenu
    std::map<QString, VerrouM> verrous;               // nom du fichier → qui a posé son verrou
    std::map<QString, std::vector<quint64>> versions; // nom → versions précédentes gardées, la plus ancienne d'abord
    std::vector<CopieM> copies;
    std::array<ProgrammeM, 2> p;
    std::set<int> vivants;
    quint64 empreinte_vide = 0;
    // Textes montrés dans les questions sur un autre programme.
    QString utilisateur, poste;

    QString chemin(const QString& nom) const { return dossier + "/" + nom; }
    bool existe(const QString& chemin_fichier) const;
    std::optional<quint64> contenu(const QString& chemin_fichier) const;
    CopieM* copie(const QString& chemin_copie);
    void retirer_copie(const QString& chemin_copie);
};

// Prédiction d'une commande du programme `i` : les attendus s'ajoutent à `t`, le modèle passe à l'état qui doit
// suivre. Les réponses sont tirées de `r`.
class Prediction {
public:
    Prediction(Modele& m, int i, Transcription& t, Aleas& r, Precalculs pc, qint64 maintenant)
        : m(m), i(i), P(m.p[std::size_t(i)]), t(t), r(r), pc(std::move(pc)), maintenant(maintenant) {}

    // Les commandes, comme la session les offre.
    bool demander_enregistrement();
    void enregistrer();
    enum class Issue { fait, annule, echoue };
    Issue enregistrer_sous();
    void ouvrir(const QString& chemin);
    void tout_fermer();
    // Vrai si le programme s'arrête.
    bool quitter();
    void lancer(int instance, const QString& chemin_copie, const QString& fichier_donne);
    void annuler(int fois);
    void retablir(int fois);
    // Tic de la copie de récupération.
    void copier();
    // Ouverture d'un menu : la saisie en attente est rangée ; faux si elle est refusée (la commande n'a pas lieu).
    bool avant_menu();
    // Une commande a changé l'enregistrement.
    void action(quint64 empreinte, const QString& titre, const QString& nom, int fusion = -1);
    void arret();

private:
    bool ranger(bool commande);
    void pousser(quint64 empreinte, const QString& titre, const QString& nom, int fusion);
    void pret();
    bool ecrasement_accepte(const QString& chemin);
    bool ecrire(const QString& chemin);
    void changer_verrou(const QString& chemin);
    enum class Prise { prise, tenue, impossible };
    Prise prendre_verrou(const QString& chemin);
    void rendre_le_verrou();
    enum class Acces { ecriture, lecture_seule, annule };
    Acces verrouiller(const QString& chemin, bool* pris);
    std::vector<CopieM> copies_a_offrir(const QString& fichier, const QStringList& deja);
    bool a_proposer(const CopieM& c) const;
    enum class Proposition { reprise, gardee, supprimee };
    Proposition proposer(const CopieM& c);
    bool ouvrir_avec(const QString& chemin, const CopieM* reprise, const QStringList& deja);
    bool reprendre_sans_fichier(const CopieM& c);
    void mettre_en_place(const QString& chemin, const QString& origine, const std::vector<EtatM>& pile, int propre);
    void supprimer_copie();
    void question(const QStringList& textes, bool reponse);
    void information(const QStringList& morceaux);

    Modele& m;
    int i;
    ProgrammeM& P;
    Transcription& t;
    Aleas& r;
    Precalculs pc;
    qint64 maintenant;
};

// Les textes possibles d'un moment situé entre t0 et t1 (ms UTC), à la minute : `forme` reçoit la date et l'heure
// locales ("dd/MM/yyyy", "HH:mm").
QStringList textes_du_moment(qint64 t0, qint64 t1, const std::function<QString(QString, QString)>& forme);
QString nom_de(const QString& chemin);
