#pragma once
// Aides communes des tests : application hors écran, enregistrements de test, dossier temporaire.
#include <QApplication>
#include <QStandardPaths>
#include <QTest>
#include <memory>

#include "data/fichier_suivi.h"
#include "shell/dialogues.h"

// Enregistrement vide alloué sur le tas (28,9 Mo : jamais sur la pile).
std::unique_ptr<TFichierSuivi> nouvel_enregistrement();

// Vérifie qu'un scénario n'a rencontré aucun dialogue imprévu et a consommé toutes ses réponses.
#define VERIFIER_SCENARIO(s)                                                                                           \
    do {                                                                                                               \
        QVERIFY2((s).erreurs.isEmpty(), qPrintable((s).erreurs.join("\n")));                                           \
        QCOMPARE((s).reponses_restantes(), 0);                                                                         \
    } while (0)

// Un dialogue sans scénario fait échouer la fonction de test en cours, et elle seule.
void signaler_dialogue_hors_scenario(const QString& texte);

// Hors écran, l'écran est celui d'un portable d'école, 1366 × 768, ou celui que nomme ECRAN_DE_TEST
// ("1920x1080", avec QT_SCALE_FACTOR pour une mise à l'échelle) ; sur un serveur X, c'est le sien.
void preparer_ecran_de_test();

// main des tests : plateforme hors écran si aucune n'est imposée.
#define QTEST_SUIVI_MAIN(Classe)                                                                                       \
    int main(int argc, char** argv) {                                                                                  \
        preparer_ecran_de_test();                                                                                      \
        QStandardPaths::setTestModeEnabled(true);                                                                      \
        QApplication app(argc, argv);                                                                                  \
        app.setAttribute(Qt::AA_Use96Dpi, true);                                                                       \
        dialogues::mode_test = true;                                                                                   \
        dialogues::signaler_hors_scenario = signaler_dialogue_hors_scenario;                                           \
        Classe test;                                                                                                   \
        QTEST_SET_MAIN_SOURCE_PATH                                                                                     \
        return QTest::qExec(&test, argc, argv);                                                                        \
    }
