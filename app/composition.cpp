/*
 * Builds the main window of each edition by connecting its menu actions to the pages and commands
 * of the modules, and draws each edition's logo with QPainter. composer_commun connects the six
 * shared modules and passes the tracking pages on to composer_sen. composer_sen uses them to link
 * the EP2.2 page to the test view. lancer_edition fixes the call order: Qt setup, edition choice,
 * screen setup, window, composition, then start with the file given on the command line.
 */
#include "app/composition.h"

#include <QApplication>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>

#include "classes/menu_classes.h"
#include "data/edition.h"
#include "grading/menu_notation.h"
#include "grading/menu_parametres.h"
#include "referential/competences_EP22_evaluees.h"
#include "referential/correspondance_competences.h"
#include "referential/menu_referentiel.h"
#include "referential/referentiel.h"
#include "referential/referentiel_certification.h"
#include "referential/savoirs_seid.h"
#include "referential/tableaux_croises.h"
#include "rotations/menu_rotations.h"
#include "sheets/fiche.h"
#include "shell/Ecran_principal.h"
#include "shell/demarrage.h"
#include "tp/menu_TP.h"
#include "tracking/menu_suivi.h"
#include "tracking/suivi_savoirs.h"

namespace {
// Connects the modules in a fixed order. Only the result of brancher_suivi is kept; it is returned
// so that composer_sen can reach the test views.
PagesSuivi composer_commun(Ecran_principal* ecran) {
    brancher_parametres(ecran);
    brancher_classes(ecran);
    brancher_TP(ecran);
    brancher_rotations(ecran);
    brancher_notation(ecran);
    return brancher_suivi(ecran);
}

// Commande du menu qui montre simplement une page.
void montrer_par(Ecran_principal* ecran, const QString& action, QWidget* page) {
    // The page is the connection's context object, so Qt drops the connection if the page is
    // destroyed before the action.
    QObject::connect(ecran->action(action), &QAction::triggered, page,
                     [ecran, page] { ecran->afficher_fenetre(page); });
}
} // namespace

void composer_dore(Ecran_principal* ecran) {
    ecran->ui.Image1->setPixmap(logo_dore(QSize(150, 150)));
    // The returned tracking pages are discarded, since this edition has no EP2.2 link.
    composer_commun(ecran);
}

void composer_sen(Ecran_principal* ecran) {
    ecran->ui.Image1->setPixmap(logo_sen(QSize(150, 150)));
    // Kept for the EP2.2 callback below, which captures its test views.
    const PagesSuivi suivi = composer_commun(ecran);
    const PagesReferentiel r = brancher_referentiel(ecran);
    montrer_par(ecran, "actionReferentiel_activites", r.activites);
    montrer_par(ecran, "actionReferentiel_certification", r.certification);
    montrer_par(ecran, "actionSavoirs", r.savoirs);
    montrer_par(ecran, "actionTableau_savoirs", r.compet_savoirs);
    montrer_par(ecran, "actionTableau_activites", r.compet_activites);
    montrer_par(ecran, "actionCorrespondance", r.correspondance);
    // "EP2.2" : choix des compétences évaluées, puis la classe et la vue de l'épreuve en validant.
    for (const EpreuveCCF& e : edition().epreuves)
        if (e.choix_EP22) {
            // Every test flagged choix_EP22 shows the same EP22 page. Each pass overwrites
            // ouvrir_suivi_EP22, so the last flagged test's number is the one used.
            montrer_par(ecran, e.action, r.EP22);
            // The init-captures copy suivi.epreuves and the test number into the callback, so the
            // callback does not depend on the local suivi after this function returns.
            r.EP22->ouvrir_suivi_EP22 = [ecran, epreuves = suivi.epreuves, n = e.numero] {
                suivre_epreuve(ecran, epreuves, n);
            };
        }
    suivi_savoirs* savoirs = brancher_suivi_savoirs(ecran);
    QObject::connect(ecran->action("actionSuivi_savoirs"), &QAction::triggered, savoirs,
                     [ecran, savoirs] { suivre_les_savoirs(ecran, savoirs); });

    // Each command with no arguments goes in the table and is connected directly with f as
    // receiver.
    fiche* f = brancher_fiche(ecran);
    const std::pair<const char*, void (fiche::*)()> commandes_fiche[] = {
        {"actionOuvrir_fiche", &fiche::ouvrir_fiche},
        {"actionNouvelle_fiche", &fiche::nouvelle_fiche},
        {"actionExporter_Word", &fiche::exporter_dans_word},
        {"actionApercu_fiche", &fiche::apercu_avant_impression},
        {"actionImprimer_fiche", &fiche::imprimer_fiche}};
    for (const auto& [action, commande] : commandes_fiche)
        QObject::connect(ecran->action(action), &QAction::triggered, f, commande);
    // Connected through a lambda that calls enregistrer_fiche with no arguments, outside the
    // table.
    QObject::connect(ecran->action("actionEnregistrer_fiche"), &QAction::triggered, f, [f] { f->enregistrer_fiche(); });
    // Ouvrir le menu "Fiche" ramène l'éditeur, avec la fiche telle qu'on l'a laissée.
    if (auto* menu = ecran->findChild<QMenu*>("menuFiche"))
        QObject::connect(menu, &QMenu::aboutToShow, f, &fiche::afficher);
}

// Le trèfle du nucléaire, dessiné plutôt que livré en image.
QPixmap logo_dore(QSize taille) {
    QPixmap p(taille);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    const QPointF centre(taille.width() / 2.0, taille.height() / 2.0);
    // The radius comes from the width only. With 150 × 150 it is 67.5, so the yellow disc nearly
    // fills the pixmap.
    const double r = taille.width() * 0.45;
    g.setPen(QPen(Qt::black, 3));
    g.setBrush(QColor(255, 214, 0));
    g.drawEllipse(centre, r, r);
    g.setPen(Qt::NoPen);
    g.setBrush(Qt::black);
    for (int i = 0; i < 3; ++i) {
        QPainterPath secteur;
        secteur.moveTo(centre);
        // Qt angles run counterclockwise from three o'clock. Sectors start at 60, 180 and 300
        // degrees and span 60 each, leaving 60-degree yellow gaps, with a radius of 0.8r (54 for a
        // 150 size).
        secteur.arcTo(QRectF(centre.x() - r * 0.8, centre.y() - r * 0.8, r * 1.6, r * 1.6), 60 + i * 120, 60);
        secteur.closeSubpath();
        g.drawPath(secteur);
    }
    // A yellow ring of 0.24r is drawn first, then a black hub of 0.16r over it, separating the hub
    // from the sectors.
    g.setBrush(QColor(255, 214, 0));
    g.drawEllipse(centre, r * 0.24, r * 0.24);
    g.setBrush(Qt::black);
    g.drawEllipse(centre, r * 0.16, r * 0.16);
    return p;
}

// Une puce électronique : boîtier sombre, pattes sur les quatre côtés.
QPixmap logo_sen(QSize taille) {
    QPixmap p(taille);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    const double w = taille.width(), h = taille.height();
    // The body spans 22 % to 78 % of each side, for example 33 to 117 with a 150 size.
    const QRectF boitier(w * 0.22, h * 0.22, w * 0.56, h * 0.56);
    g.setPen(Qt::NoPen);
    g.setBrush(QColor(192, 192, 192));
    // Pins are drawn before the body, so the body covers their inner ends. The step is body width
    // / 5 (16.8 at 150), and the first pin starts 0.3 step in, at 38.04. Vertical positions also
    // use the width-based step.
    for (int i = 0; i < 5; ++i) {
        const double pas = boitier.width() / 5, x = boitier.left() + pas * (i + 0.3),
                     y = boitier.top() + pas * (i + 0.3);
        const double patte = pas * 0.4;
        g.drawRect(QRectF(x, h * 0.08, patte, h * 0.14));
        g.drawRect(QRectF(x, boitier.bottom(), patte, h * 0.14));
        g.drawRect(QRectF(w * 0.08, y, w * 0.14, patte));
        g.drawRect(QRectF(boitier.right(), y, w * 0.14, patte));
    }
    g.setBrush(QColor(30, 30, 30));
    g.setPen(QPen(QColor(192, 192, 192), 2));
    g.drawRoundedRect(boitier, 6, 6);
    g.setPen(QColor(255, 214, 0));
    // The font size scales with height: int(150 × 0.11) gives 16.
    QFont police("Arial", int(h * 0.11), QFont::Bold);
    g.setFont(police);
    g.drawText(boitier, Qt::AlignCenter, "SEN");
    return p;
}

int lancer_edition(int argc, char** argv, const Edition& e, void (*composer)(Ecran_principal*)) {
    QApplication app(argc, argv);
    preparer_application(app);
    choisir_edition(e);
    initialiser_ecran();
    Ecran_principal fenetre;
    composer(&fenetre);
    // Un fichier de suivi ouvert depuis le bureau arrive en argument.
    fenetre.demarrer(app.arguments().value(1));
    return app.exec();
}
