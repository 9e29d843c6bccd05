#include "shell/Ecran_principal.h"

#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLinearGradient>
#include <QMenuBar>
#include <QPointer>
#include <QScreen>
#include <QTextStream>
#include <QTimer>
#include <algorithm>

#include "data/edition.h"
#include "data/globales.h"
#include "data/routines.h"
#include "shell/apropos.h"
#include "shell/dialogues.h"
#include "shell/mise_a_l_ecran.h"
#include "shell/raccourcis_clavier.h"

Ecran_principal* ecran_principal = nullptr;

void afficher_fenetre(QWidget* page) {
    if (ecran_principal)
        ecran_principal->afficher_fenetre(page);
}

void relancer_rafraichissement() {
    if (ecran_principal)
        ecran_principal->relancer_rafraichissement();
}

void copier_modifications() {
    if (ecran_principal)
        ecran_principal->copier_modifications();
}

namespace {
// Remplit un menu (ou la barre) depuis la table de l'édition ; les commandes prennent le texte de la table.
void remplir_menu(QWidget* menu, const std::vector<ElementMenu>& elements, Ecran_principal* ecran) {
    for (const ElementMenu& e : elements) {
        if (e.nom.isEmpty()) {
            if (auto* m = qobject_cast<QMenu*>(menu))
                m->addSeparator();
            continue;
        }
        if (e.elements.empty()) {
            QAction* a = ecran->action(e.nom);
            if (!a) {
                a = new QAction(ecran);
                a->setObjectName(e.nom);
            }
            a->setText(e.texte);
            menu->addAction(a);
            continue;
        }
        auto* sous_menu = new QMenu(e.texte, menu);
        sous_menu->setObjectName(e.nom);
        QObject::connect(sous_menu, &QMenu::aboutToShow, ecran, [ecran, sous_menu] { ecran->avant_menu(sous_menu); });
        remplir_menu(sous_menu, e.elements, ecran);
        menu->addAction(sous_menu->menuAction());
    }
}
} // namespace

Ecran_principal::Ecran_principal(QWidget* parent) : QMainWindow(parent) {
    ui.setupUi(this);
    ecran_principal = this;

    // Dégradé du noir en haut au bleu pur en bas.
    QLinearGradient degrade(0, 0, 0, 1);
    degrade.setCoordinateMode(QGradient::ObjectMode);
    degrade.setColorAt(0, QColor(0, 0, 0));
    degrade.setColorAt(1, QColor(0, 0, 255));
    QPalette fond = ui.accueil->palette();
    fond.setBrush(QPalette::Window, degrade);
    ui.accueil->setPalette(fond);
    ui.accueil->setAutoFillBackground(true);

    ui.Image1->setAlignment(Qt::AlignCenter);
    placer_libelles(QSize(1024, 746));
    ui.Label1->installEventFilter(this);

    dossier_programme = QCoreApplication::applicationDirPath();
    if (!dossier_programme.endsWith('/'))
        dossier_programme += '/';
    vider_fichier();
    semestre_courant = 1;
    titre_fichier.clear();
    nom_fichier_suivi.clear();
    version.clear();
    QFile f(dossier_programme + "version.txt");
    if (f.open(QIODevice::ReadOnly | QIODevice::Text))
        version = QTextStream(&f).readLine();

    preparer_session();
    connect(&session_->historique(), &Historique::etat_restaure, this, &Ecran_principal::apres_retour_historique);

    creer_annulations();
    construire_menu();
    connect(ui.actionOuvrir, &QAction::triggered, this, &Ecran_principal::ouvrir_fichier_suivi);
    connect(ui.actionEnregistrer, &QAction::triggered, this, &Ecran_principal::enregistrer_fichier_suivi);
    connect(ui.actionEnregistrer_sous, &QAction::triggered, this, [this] { enregistrer_sous(); });
    connect(ui.actionTout_fermer, &QAction::triggered, this, &Ecran_principal::tout_fermer);
    connect(ui.actionImporter_competences, &QAction::triggered, this, &Ecran_principal::importer_competences);
    connect(ui.actionAide, &QAction::triggered, this, [this] {
        ouvrir_aide(edition().fichier_aide, "Le fichier d'aide n'existe pas ou n'est pas dans le bon dossier !", true);
    });
    connect(ui.actionMAJ, &QAction::triggered, this, &Ecran_principal::mise_a_jour);
    connect(ui.actionA_propos, &QAction::triggered, this, [this] {
        TAboutBox boite(this);
        boite.exec();
    });
    connect(ui.actionQuitter, &QAction::triggered, this, &QWidget::close);

    afficher_fenetre(ui.accueil);
}

Ecran_principal::~Ecran_principal() {
    // Le verrou ne survit jamais au programme ; la copie de récupération, elle, reste si le programme n'a pas
    // été quitté normalement. La session part avant la fenêtre, qui reçoit encore ses signaux.
    session_->rendre_le_verrou();
    delete session_;
    if (ecran_principal == this)
        ecran_principal = nullptr;
}

// Règle commune à toutes les pages, éditeurs compris (classes, TP et ceux à venir) : un enregistrement ne
// change jamais la page montrée, et fermer le programme n'y touche pas non plus tant que l'utilisateur n'a pas
// répondu Oui à "Fermer l'application ?". Une saisie en cours reste donc entière, encore à valider ou à
// annuler ; aucune page n'intercepte la fermeture pour elle-même. Seule la fiche d'activité, qui n'a ni
// Valider ni Annuler, demande d'abord à être enregistrée (ajouter_question_fermeture).
void Ecran_principal::ajouter_page(QWidget* page, QSize taille, bool menu_visible) {
    page->setProperty("taille_page", taille);
    page->setProperty("menu_visible", menu_visible);
    ui.pages->addWidget(page);
    connect(page, &QWidget::windowTitleChanged, this, [this, page](const QString&) {
        if (ui.pages->currentWidget() == page)
            setWindowTitle(legende(page));
    });
}

void Ecran_principal::afficher_fenetre(QWidget* page) {
    if (page == ui.accueil)
        ui.accueil->setWindowTitle(titre_accueil());
    ui.pages->setCurrentWidget(page);
    annulations.setActiveStack(page->property("page_de_saisie").toBool() ? nullptr : session_->historique().pile());
    const QVariant menu = page->property("menu_visible");
    const bool avec_menu = !menu.isValid() || menu.toBool();
    menuBar()->setVisible(avec_menu);
    setWindowTitle(legende(page));
    placer_page(page, avec_menu);
    show();
}

// La page prend la taille de son contenu, au plus celle de son dessin donnée à ajouter_page, et au plus la place
// que l'écran laisse sous la barre de menu (sur autant de lignes qu'il lui en faut à cette largeur), jamais plus que
// celle d'un portable d'école : au-delà, ses grilles se resserrent et défilent, ses boutons restent en vue.
// L'accueil prend la fenêtre de 1024 × 768, barre comprise, ou ce que cette place en laisse.
void Ecran_principal::placer_page(QWidget* page, bool avec_menu) {
    const QSize place = place_disponible(this).boundedTo(plus_grande_fenetre);
    const auto hauteur_menu = [&](int largeur) { return avec_menu ? menuBar()->heightForWidth(largeur) : 0; };
    QSize taille;
    if (page == ui.accueil) {
        taille = QSize(1024, 768).boundedTo(place);
        taille.rheight() -= hauteur_menu(taille.width());
        placer_libelles(taille);
    } else {
        const QVariant dessin = page->property("taille_page");
        const QSize contenu = taille_contenu(page);
        const QSize voulue = dessin.isValid() ? contenu.boundedTo(dessin.toSize()) : contenu;
        const int largeur = std::min(voulue.width(), place.width());
        const QSize cible(largeur, std::min(voulue.height(), place.height() - hauteur_menu(largeur)));
        taille = resserrer(page, cible).expandedTo(cible).boundedTo(voulue);
    }
    setFixedSize(taille.width(), taille.height() + hauteur_menu(taille.width()));
    // La fenêtre entière, cadre compris, reste sur la zone disponible de son écran.
    if (const QScreen* ecran = screen()) {
        const QRect zone = ecran->availableGeometry();
        QRect cadre(pos(), frameGeometry().size() - size() + QSize(width(), height()));
        if (!zone.contains(cadre)) {
            cadre.moveCenter(zone.center());
            move(std::max(cadre.left(), zone.left()), std::max(cadre.top(), zone.top()));
        }
    }
}

QAction* Ecran_principal::action(const QString& nom) const {
    return findChild<QAction*>(nom, Qt::FindDirectChildrenOnly);
}

void Ecran_principal::creer_annulations() {
    QUndoStack* pile = session_->historique().pile();
    annulations.addStack(pile);
    annulations.setActiveStack(pile);
    QAction* annuler = annulations.createUndoAction(this, "Annuler");
    annuler->setObjectName("actionAnnuler");
    annuler->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    QAction* retablir = annulations.createRedoAction(this, "Rétablir");
    retablir->setObjectName("actionRetablir");
    // Ce qu'une page garde encore devient d'abord une action : Annuler ne défait jamais plus que ce qu'il dit.
    disconnect(annuler, &QAction::triggered, &annulations, &QUndoGroup::undo);
    disconnect(retablir, &QAction::triggered, &annulations, &QUndoGroup::redo);
    connect(annuler, &QAction::triggered, this, [this] {
        if (session_->ranger_saisies())
            annulations.undo();
    });
    connect(retablir, &QAction::triggered, this, [this] {
        if (session_->ranger_saisies())
            annulations.redo();
    });
    retablir->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
    // Les raccourcis d'une barre de menu cachée ne partent pas : ceux-ci appartiennent à la fenêtre, sur toutes
    // les pages.
    addAction(annuler);
    addAction(retablir);
}

void Ecran_principal::apres_retour_historique(const QString& ancien_titre) {
    // Une importation de compétences annulée ou rétablie change aussi la marque de fusion et le titre.
    if (titre_fichier != ancien_titre)
        afficher_titre(ancien_titre);
    activer_menus_TP();
    if (fichier.fusion)
        desactiver_menus_TP();
    emit rafraichissement();
    emit fichier_restaure();
}

// Toute commande du menu passe par l'ouverture de son menu : ce qu'une page garde encore (un seuil tapé sans autre
// clic) est rangé avant qu'elle ne lise le fichier. Refusé, le menu se referme et la page dit pourquoi.
void Ecran_principal::avant_menu(QMenu* menu) {
    if (session_->ranger_saisies(false))
        return;
    QTimer::singleShot(0, this, [this, menu = QPointer<QMenu>(menu)] {
        if (menu)
            menu->close();
        menuBar()->setActiveAction(nullptr);
        session_->ranger_saisies(true);
    });
}

void Ecran_principal::construire_menu() {
    menuBar()->clear();
    remplir_menu(menuBar(), edition().menu, this);
    garder_raccourcis_menus(menuBar());
}

// Un ou deux grands textes au milieu ; plus nombreux, le premier reste grand en haut et les autres
// s'alignent dessous en plus petit. Les hauteurs du dessin (pour un accueil de 1024 × 746) suivent celle de
// l'accueil.
void Ecran_principal::placer_libelles(QSize accueil) {
    QLabel* libelles[] = {ui.Label1, ui.Label2, ui.Label3, ui.Label4, ui.Label5};
    const QStringList& textes = edition().libelles_accueil;
    const QFont grande("Times New Roman", 30, QFont::Bold, true);
    QFont petite = grande;
    petite.setPointSize(22);
    const double echelle = std::min(1.0, accueil.height() / 746.0);
    const int largeur = std::min(840, accueil.width() - 180);
    const auto placer = [&](QLabel* l, int y, int hauteur) {
        l->setGeometry(170, int(y * echelle), largeur, std::max(l->heightForWidth(largeur), int(hauteur * echelle)));
    };
    for (int i = 0; i < 5; ++i) {
        QLabel* l = libelles[i];
        l->setVisible(i < textes.size());
        l->setText(i < textes.size() ? textes[i] : QString());
        l->setFont(textes.size() > 2 && i > 0 ? petite : grande);
        QPalette p = l->palette();
        p.setColor(QPalette::WindowText, palette().color(QPalette::Window));
        l->setPalette(p);
    }
    // Plus de deux textes : le titre monte et les autres se suivent de haut en bas, sans se chevaucher.
    if (textes.size() > 2) {
        placer(ui.Label1, 100, 110);
        for (int i = 1; i < 5; ++i)
            placer(libelles[i], 290 + 100 * (i - 1), 80);
    } else {
        placer(ui.Label1, 250, 110);
        placer(ui.Label2, 400, 110);
    }
}

QString Ecran_principal::titre_accueil() const {
    return edition().titre_programme + (edition().version_au_titre ? version : QString()) + titre_fichier;
}

void Ecran_principal::afficher_titre(const QString& ancien_titre_fichier) {
    ui.accueil->setWindowTitle(titre_accueil());
    // Les autres pages finissent leur titre par celui du fichier : il suit le nouveau nom.
    QWidget* page = ui.pages->currentWidget();
    if (page != ui.accueil && page->windowTitle().endsWith(ancien_titre_fichier))
        page->setWindowTitle(page->windowTitle().chopped(ancien_titre_fichier.size()) + titre_fichier);
    setWindowTitle(legende(page));
}

QString Ecran_principal::legende(QWidget* page) const {
    return page->windowTitle() + (session_->lecture_seule() ? QStringLiteral(" (lecture seule)") : QString());
}

void Ecran_principal::activer_menus_TP() {
    for (QAction* a : {ui.actionListe_TP, ui.actionRotations, ui.actionNoter, ui.actionMoyennes_TP})
        a->setEnabled(true);
}

void Ecran_principal::desactiver_menus_TP() {
    for (QAction* a : {ui.actionListe_TP, ui.actionRotations, ui.actionNoter, ui.actionMoyennes_TP})
        a->setEnabled(false);
}

void Ecran_principal::ouvrir_aide(const QString& nom, const QString& message, bool avec_icone) {
    const QString chemin = dossier_programme + nom;
    if (QFileInfo::exists(chemin))
        dialogues::ouvrir_document(chemin);
    else
        dialogues::informer(message, avec_icone ? dialogues::Icone::Information : dialogues::Icone::Aucune);
}

bool Ecran_principal::questions_fermeture_posees() {
    return std::all_of(questions_fermeture.begin(), questions_fermeture.end(), [](const auto& q) { return q(); });
}

void Ecran_principal::mise_a_jour() {
    if (!questions_fermeture_posees() || !demander_enregistrement())
        return;
    dialogues::lancer_programme(dossier_programme + edition().programme_mise_a_jour);
    sortie_sans_question = true;
    close();
}

void Ecran_principal::closeEvent(QCloseEvent* e) {
    if (sortie_sans_question ||
        (questions_fermeture_posees() && demander_enregistrement() && dialogues::confirmer("Fermer l'application ?"))) {
        session_->quitter();
        e->accept();
        return;
    }
    e->ignore();
}

void Ecran_principal::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_F1) {
        ouvrir_aide(edition().fichier_aide_F1, "le fichier d'aide n'existe pas ou n'est pas dans le bon dossier !",
                    false);
        return;
    }
    QMainWindow::keyPressEvent(e);
}

bool Ecran_principal::eventFilter(QObject* objet, QEvent* e) {
    if (objet == ui.Label1 && e->type() == QEvent::MouseButtonRelease) {
        enregistrer_sous();
        return true;
    }
    return QMainWindow::eventFilter(objet, e);
}
