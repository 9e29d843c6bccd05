#include "shell/demarrage.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QScreen>
#include <QTranslator>
#include <csignal>

#include "shell/dialogues.h"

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

int hauteur_ecran_principal() {
    const QScreen* ecran = QGuiApplication::primaryScreen();
    return ecran ? ecran->size().height() : 0;
}

bool initialiser_ecran(int hauteur_ecran) {
    bool ecran_suffisant = true;
    // 760 et non 768 : quelques pixels de marge sont tolérés.
    if (hauteur_ecran < 760) {
        dialogues::informer("La résolution du moniteur ( au moins 1024x768 ) ne permet pas de lancer l'application",
                            dialogues::Icone::Aucune);
        ecran_suffisant = false;
    }
    const QColor couleurs[10] = {{255, 255, 225}, {192, 220, 192}, {255, 255, 225}, {216, 228, 248}, {157, 185, 235},
                                 {216, 228, 248}, {192, 220, 192}, {157, 185, 235}, {192, 220, 192}, {216, 228, 248}};
    for (int i = 1; i <= 10; ++i)
        couleurs_referentiel[i] = couleurs[i - 1];
    return ecran_suffisant;
}
