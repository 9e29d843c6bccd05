/*
 * Shared test helpers behind the test main: a fresh heap record emptied by vider_enregistrement, a
 * hook that turns an unexpected dialogue into a failure of the current test, and the choice of the
 * offscreen screen size. preparer_ecran_de_test works by rewriting QT_QPA_PLATFORM, so it only has
 * an effect when called before the QApplication is built, as the test main does.
 */
#include "outils/outils.h"

#include <QDir>
#include <QTemporaryFile>

#include "data/routines.h"

std::unique_ptr<TFichierSuivi> nouvel_enregistrement() {
    auto f = std::make_unique<TFichierSuivi>();
    vider_enregistrement(*f, false);
    return f;
}

void signaler_dialogue_hors_scenario(const QString& texte) {
    // Hors d'une fonction de test, personne ne recevrait l'échec : on arrête.
    if (!QTest::currentTestFunction())
        qFatal("%s", qPrintable(texte));
    // The failure is recorded against the running test function with this file and line as its
    // location, so the other test functions still run.
    QTest::qFail(qPrintable(texte), __FILE__, __LINE__);
}

void preparer_ecran_de_test() {
    const QByteArray plateforme = qgetenv("QT_QPA_PLATFORM");
    // Only an unset platform or plain offscreen gets the configured screen; any other platform
    // keeps its own screens untouched.
    if (!plateforme.isEmpty() && plateforme != "offscreen")
        return;
    const QByteArray nom = qEnvironmentVariableIsEmpty("ECRAN_DE_TEST") ? "1366x768" : qgetenv("ECRAN_DE_TEST");
    const QList<QByteArray> cotes = nom.split('x');
    // Example: "1920x1080" splits into "1920" and "1080". "1920" alone gives a height of 0,
    // because value(1) defaults to an empty array, and that stops the run.
    const int largeur = cotes.value(0).toInt(), hauteur = cotes.value(1).toInt();
    if (largeur <= 0 || hauteur <= 0)
        qFatal("ECRAN_DE_TEST attend une taille comme 1366x768 : %s", nom.constData());
    // La plateforme hors écran lit ses écrans dans un fichier, qui vit autant que le test.
    static QTemporaryFile configuration(QDir::temp().filePath("suivi-ecran-XXXXXX.json"));
    // The object is static, so the temporary file, which is removed when the object is destroyed,
    // stays on disk until the program ends.
    if (!configuration.open())
        qFatal("configuration de l'écran de test impossible");
    configuration.write(QString(R"({"screens": [{"name": "ecran", "x": 0, "y": 0, "width": %1, "height": %2,)"
                                R"( "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})")
                            .arg(largeur)
                            .arg(hauteur)
                            .toUtf8());
    // Flushed so the plugin reads the whole JSON when the application starts.
    configuration.flush();
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + configuration.fileName().toLocal8Bit());
}
