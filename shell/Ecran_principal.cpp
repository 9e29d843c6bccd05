#include "shell/Ecran_principal.h"

#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QTextStream>
#include <algorithm>

#include "classes/menu_classes.h"
#include "data/globales.h"
#include "data/routines.h"
#include "grading/parametres.h"
#include "shell/apropos.h"
#include "shell/dialogues.h"
#include "tp/ajouter_TP.h"
#include "tp/importer_TP.h"
#include "tp/liste_TP.h"

Ecran_principal* ecran_principal = nullptr;

void afficher_fenetre(QWidget* page) {
    if (ecran_principal)
        ecran_principal->afficher_fenetre(page);
}

void relancer_rafraichissement() {
    if (ecran_principal)
        ecran_principal->relancer_rafraichissement();
}

namespace {
const char* const titre_programme = "Bac Pro Techniques d'Interventions sur Installations Nucléaires - Outil de suivi ";

// Logo : le trèfle du nucléaire, dessiné plutôt que livré en image.
QPixmap logo(QSize taille) {
    QPixmap p(taille);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    const QPointF centre(taille.width() / 2.0, taille.height() / 2.0);
    const double r = taille.width() * 0.45;
    g.setPen(QPen(Qt::black, 3));
    g.setBrush(QColor(255, 214, 0));
    g.drawEllipse(centre, r, r);
    g.setPen(Qt::NoPen);
    g.setBrush(Qt::black);
    for (int i = 0; i < 3; ++i) {
        QPainterPath secteur;
        secteur.moveTo(centre);
        secteur.arcTo(QRectF(centre.x() - r * 0.8, centre.y() - r * 0.8, r * 1.6, r * 1.6), 60 + i * 120, 60);
        secteur.closeSubpath();
        g.drawPath(secteur);
    }
    g.setBrush(QColor(255, 214, 0));
    g.drawEllipse(centre, r * 0.24, r * 0.24);
    g.setBrush(Qt::black);
    g.drawEllipse(centre, r * 0.16, r * 0.16);
    return p;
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

    ui.Image1->setPixmap(logo(QSize(150, 150)));
    ui.Image1->setAlignment(Qt::AlignCenter);
    QFont police("Times New Roman", 30, QFont::Bold, true);
    for (QLabel* l : {ui.Label1, ui.Label2}) {
        l->setFont(police);
        QPalette p = l->palette();
        p.setColor(QPalette::WindowText, palette().color(QPalette::Window));
        l->setPalette(p);
    }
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

    parametres_ = new parametres(this);
    ajouter_page(parametres_, QSize(1024, 768), true);
    // Pages et commandes des sous-systèmes.
    brancher_classes(this);
    auto* page_liste_TP = new liste_TP(this);
    ajouter_page(page_liste_TP, QSize(710, 699), true);
    ajouter_page(new ajouter_TP(this), QSize(870, 576), false);
    connect(ui.actionListe_TP, &QAction::triggered, this, [this, page_liste_TP] { afficher_fenetre(page_liste_TP); });
    connect(ui.actionImporter_TP, &QAction::triggered, this, [] { importer_TP_autre_fichier(); });

    connect(ui.actionOuvrir, &QAction::triggered, this, &Ecran_principal::ouvrir_fichier_suivi);
    connect(ui.actionEnregistrer, &QAction::triggered, this, &Ecran_principal::enregistrer_fichier_suivi);
    connect(ui.actionEnregistrer_sous, &QAction::triggered, this, [this] { enregistrer_sous(); });
    connect(ui.actionTout_fermer, &QAction::triggered, this, &Ecran_principal::tout_fermer);
    connect(ui.actionImporter_competences, &QAction::triggered, this, &Ecran_principal::importer_competences);
    connect(ui.actionParametres, &QAction::triggered, this, [this] { afficher_fenetre(parametres_); });
    const std::pair<QAction*, int> epreuves[] = {
        {ui.actionE21, 2}, {ui.actionE22, 322}, {ui.actionE31, 22}, {ui.actionE32, 321}};
    for (const auto& [action, numero] : epreuves)
        connect(action, &QAction::triggered, this, [n = numero] { epreuve_choisie = n; });
    connect(ui.actionAide, &QAction::triggered, this, [this] {
        ouvrir_aide(fichier_aide, "Le fichier d'aide n'existe pas ou n'est pas dans le bon dossier !", true);
    });
    connect(ui.actionMAJ, &QAction::triggered, this, &Ecran_principal::mise_a_jour);
    connect(ui.actionA_propos, &QAction::triggered, this, [this] {
        TAboutBox boite(this);
        boite.exec();
    });
    connect(ui.actionQuitter, &QAction::triggered, this, &QWidget::close);

    setFixedSize(1024, 768);
    afficher_fenetre(ui.accueil);
}

Ecran_principal::~Ecran_principal() {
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
    connect(page, &QWidget::windowTitleChanged, this, [this, page](const QString& titre) {
        if (ui.pages->currentWidget() == page)
            setWindowTitle(titre);
    });
}

void Ecran_principal::afficher_fenetre(QWidget* page) {
    if (page == ui.accueil)
        ui.accueil->setWindowTitle(titre_accueil());
    ui.pages->setCurrentWidget(page);
    const QSize taille = page->property("taille_page").toSize();
    setFixedSize(taille.isValid() ? taille : QSize(1024, 768));
    const QVariant menu = page->property("menu_visible");
    menuBar()->setVisible(!menu.isValid() || menu.toBool());
    setWindowTitle(page->windowTitle());
    show();
}

QString Ecran_principal::titre_accueil() const {
    return titre_programme + version + titre_fichier;
}

void Ecran_principal::afficher_titre(const QString& ancien_titre_fichier) {
    ui.accueil->setWindowTitle(titre_accueil());
    // Les autres pages finissent leur titre par celui du fichier : il suit le nouveau nom.
    QWidget* page = ui.pages->currentWidget();
    if (page != ui.accueil && page->windowTitle().endsWith(ancien_titre_fichier))
        page->setWindowTitle(page->windowTitle().chopped(ancien_titre_fichier.size()) + titre_fichier);
    setWindowTitle(page->windowTitle());
}

void Ecran_principal::activer_menus_TP() {
    for (QAction* a : {ui.actionListe_TP, ui.actionRotations, ui.actionNoter, ui.actionMoyennes_TP})
        a->setEnabled(true);
}

void Ecran_principal::desactiver_menus_TP() {
    for (QAction* a : {ui.actionListe_TP, ui.actionRotations, ui.actionNoter, ui.actionMoyennes_TP})
        a->setEnabled(false);
}

// Sous Windows, l'aide compilée d'origine ; ailleurs, le guide HTML livré à côté du programme, ouvert par le
// navigateur du bureau (F1 comme le menu).
#ifdef Q_OS_WIN
const QString Ecran_principal::fichier_aide = "DizadevDORE.chm";
const QString Ecran_principal::fichier_aide_F1 = "DizadevSen.chm";
#else
const QString Ecran_principal::fichier_aide = "aide/index.html";
const QString Ecran_principal::fichier_aide_F1 = fichier_aide;
#endif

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
#ifdef Q_OS_WIN
    dialogues::lancer_programme(dossier_programme + "DemarrageDizadevDORE.exe");
#else
    dialogues::lancer_programme(dossier_programme + "DemarrageDizadevDORE");
#endif
    sortie_sans_question = true;
    close();
}

void Ecran_principal::closeEvent(QCloseEvent* e) {
    if (sortie_sans_question) {
        e->accept();
        return;
    }
    if (questions_fermeture_posees() && demander_enregistrement() && dialogues::confirmer("Fermer l'application ?")) {
        e->accept();
        return;
    }
    e->ignore();
}

void Ecran_principal::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_F1) {
        ouvrir_aide(fichier_aide_F1, "le fichier d'aide n'existe pas ou n'est pas dans le bon dossier !", false);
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
