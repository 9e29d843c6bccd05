/*
 * Starts a window with only rotations, grading and tracking connected, without choosing an edition
 * or drawing a logo. It leaves with 0 when the screen check fails, and opens any file given as
 * argument.
 */
#include <QApplication>

#include "grading/menu_notation.h"
#include "rotations/menu_rotations.h"
#include "shell/Ecran_principal.h"
#include "shell/demarrage.h"
#include "tracking/menu_suivi.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    preparer_application(app);
    const bool ecran_suffisant = initialiser_ecran(hauteur_ecran_principal());
    Ecran_principal fenetre;
    brancher_rotations(&fenetre);
    brancher_notation(&fenetre);
    brancher_suivi(&fenetre);
    // The window is already built and connected, but the event loop never starts.
    if (!ecran_suffisant)
        return 0;
    // Un fichier de suivi ouvert depuis le bureau arrive en argument.
    if (app.arguments().size() > 1)
        fenetre.ouvrir_chemin(app.arguments().at(1));
    return app.exec();
}
