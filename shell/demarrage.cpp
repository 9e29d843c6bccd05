#include "shell/demarrage.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QTranslator>
#include <csignal>

QColor couleurs_referentiel[11];

void preparer_application(QApplication& app) {
#ifdef SIGXFSZ
    // Un enregistrement qui dépasse la taille de fichier permise doit échouer avec un message, pas arrêter le
    // programme en perdant les notes non enregistrées.
    std::signal(SIGXFSZ, SIG_IGN);
#endif
    app.setApplicationName("Outil de suivi");
    app.setApplicationDisplayName("Outil de suivi");
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    auto* traduction = new QTranslator(&app);
    if (traduction->load(QLocale(QLocale::French), "qtbase", "_", QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        app.installTranslator(traduction);
}

void initialiser_ecran() {
    const QColor couleurs[10] = {{255, 255, 225}, {192, 220, 192}, {255, 255, 225}, {216, 228, 248}, {157, 185, 235},
                                 {216, 228, 248}, {192, 220, 192}, {157, 185, 235}, {192, 220, 192}, {216, 228, 248}};
    for (int i = 1; i <= 10; ++i)
        couleurs_referentiel[i] = couleurs[i - 1];
}
