#pragma once
// Service de dialogue : toutes les boîtes de message, de fichier et d'impression passent par ici,
// pour que les tests puissent y répondre et relire les textes montrés.
#include <QString>
#include <QStringList>
#include <QVariant>
#include <deque>
#include <memory>

class QPrinter;
class QProgressDialog;

namespace dialogues {

enum class Icone { Aucune, Information, Question, Avertissement, Erreur };

// Question Oui / Non ; vrai pour Oui.
bool confirmer(const QString& texte, Icone icone = Icone::Question);
// Question OK / Annuler ; vrai pour OK.
bool confirmer_ok_annuler(const QString& texte, Icone icone = Icone::Avertissement);
// Message avec un bouton OK.
void informer(const QString& texte, Icone icone = Icone::Information);
// Message avec un bouton OK, montré une fois la main rendue à la boucle d'événements : depuis le signal d'un
// éditeur de cellule, la boîte prend le focus, la grille ferme et détruit l'éditeur ; il ne doit plus rien
// y avoir de lui sur la pile quand elle s'ouvre. Rien n'est montré si `contexte` a disparu entre-temps.
void informer_apres_saisie(QObject* contexte, const QString& texte, Icone icone = Icone::Information);
// Question aux boutons libellés `boutons` ; rend le rang du bouton choisi. Le dernier bouton est celui
// d'Echap et de la fermeture de la boîte (« Annuler »).
int choisir(const QString& texte, const QStringList& boutons, Icone icone = Icone::Question);

// Nom du fichier choisi, ou vide si l'utilisateur annule. `extension` (sans point) est ajoutée
// à un nom qui n'en a pas.
QString fichier_a_ouvrir(const QString& dossier, const QString& filtre, const QString& extension);
QString fichier_a_enregistrer(const QString& dossier, const QString& filtre, const QString& extension,
                              const QString& nom_propose);
// Dossier choisi dans une boîte de choix de dossier au titre `titre`, ou vide si l'utilisateur annule.
QString dossier_a_choisir(const QString& dossier, const QString& titre);
// Dossier où s'ouvre une boîte de fichier : le dernier dossier de travail s'il existe encore, sinon le dossier
// demandé s'il peut être écrit (le dossier d'un programme installé ne le peut pas), sinon les documents.
QString dossier_de_depart(const QString& demande, const QString& dernier);

// Boîte d'impression ; vrai si l'utilisateur lance l'impression.
bool choisir_imprimante(QPrinter& imprimante);

// Ouvre un document avec l'application du bureau, lance un programme : effets sur le poste,
// remplacés en test par un simple relevé.
void ouvrir_document(const QString& chemin);
void lancer_programme(const QString& chemin);
// Dossier des documents de l'utilisateur, créé s'il manque ; en test, celui que donne le scénario.
QString dossier_documents();

// Barre de progression d'un long travail, avec « Annuler » : ouverte par le constructeur, fermée par le
// destructeur. En test, le scénario relève chaque texte et peut annuler à un pas donné.
class Progression {
public:
    Progression(const QString& titre, int total);
    ~Progression();
    Progression(const Progression&) = delete;
    Progression& operator=(const Progression&) = delete;
    // Montre `faits` pas faits sur le total, avec `texte` ; faux dès que l'utilisateur a demandé l'arrêt.
    bool avancer(int faits, const QString& texte);

private:
    std::unique_ptr<QProgressDialog> boite;
    QString titre;
    int total;
    int arret = -1; // en test : pas où le scénario clique « Annuler »
    bool arretee = false;
};

// Vrai dans les tests : un dialogue qui s'afficherait sans scénario n'est pas montré (il prend la réponse
// négative : Non, Annuler, aucun fichier) et fait échouer le test avec son texte, au lieu d'attendre un clic
// qui ne viendra jamais.
extern bool mode_test;
// Posé par les tests : signale l'échec au test en cours. Sans lui, le programme de test s'arrête.
extern void (*signaler_hors_scenario)(const QString& texte);

// Scénario de test : tant qu'il existe, les dialogues ne s'affichent pas ; chacun prend la réponse
// suivante de la file et laisse son texte dans `textes`.
class Scenario {
public:
    Scenario();
    ~Scenario();
    Scenario(const Scenario&) = delete;
    Scenario& operator=(const Scenario&) = delete;

    Scenario& oui() { return repondre(true); }
    Scenario& non() { return repondre(false); }
    Scenario& ok() { return repondre(true); }
    Scenario& annuler() { return repondre(false); }
    // Nom de fichier pour la prochaine boîte de fichier ; vide = Annuler.
    Scenario& fichier(const QString& chemin) { return repondre(chemin); }
    // Bouton choisi, par son libellé, dans la prochaine boîte à plusieurs boutons (choisir).
    Scenario& bouton(const QString& libelle) { return repondre(QVariant::fromValue(Bouton{libelle})); }
    Scenario& imprimer(const QString& chemin_pdf) { return repondre(chemin_pdf); }
    // Dossier pour la prochaine boîte de choix de dossier ; vide = Annuler.
    Scenario& dossier(const QString& chemin) { return repondre(chemin); }
    // « Annuler » de la prochaine barre de progression, cliqué quand `faits` pas sont faits.
    Scenario& annuler_progression_apres(int faits) {
        arret_progression = faits;
        return *this;
    }
    // Dossier des documents de l'utilisateur pendant le scénario.
    Scenario& documents_dans(const QString& dossier) {
        dossier_documents = dossier;
        return *this;
    }
    // Les boîtes de message s'ouvrent vraiment, prennent le focus comme sur un bureau, puis se ferment
    // d'elles-mêmes avec la réponse prévue : ce que l'ouverture d'une boîte fait aux fenêtres se voit.
    Scenario& boites_reelles() {
        montrer_les_boites = true;
        return *this;
    }

    QStringList textes;       // textes des boîtes de message, dans l'ordre
    QStringList documents;    // documents ouverts avec le bureau
    QStringList programmes;   // programmes lancés
    QStringList erreurs;      // dialogues sans réponse prévue ou de mauvaise sorte
    QStringList progressions; // titre de chaque barre de progression puis texte de chacun de ses pas
    QString dossier_documents;
    bool montrer_les_boites = false;
    int arret_progression = -1; // -1 : la barre va jusqu'au bout
    int reponses_restantes() const { return int(reponses.size()); }

    // Interne au service.
    static Scenario* actif();
    bool prendre_bool(const QString& texte);
    QString prendre_chemin(const QString& quoi);
    int prendre_bouton(const QString& texte, const QStringList& boutons);
    struct Bouton {
        QString libelle;
    };

private:
    Scenario& repondre(QVariant v) {
        reponses.push_back(std::move(v));
        return *this;
    }
    std::deque<QVariant> reponses;
    Scenario* precedent;
};

} // namespace dialogues
