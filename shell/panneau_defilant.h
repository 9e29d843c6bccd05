/*
 * Declares the looping scroll panel, which counts as scrolling exactly while its timer runs.
 */
#pragma once
#include <QStringList>
#include <QTimer>
#include <QWidget>

// Panneau dont les lignes défilent verticalement en boucle.
class PanneauDefilant : public QWidget {
    Q_OBJECT
public:
    explicit PanneauDefilant(QWidget* parent = nullptr);
    void definir_lignes(const QStringList& lignes);
    QStringList lignes() const { return lignes_; }
    void demarrer();
    void arreter();
    bool defile() const { return minuterie.isActive(); }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QStringList lignes_;
    QTimer minuterie;
    // Pixels scrolled since the lines were set; at zero the first line sits just below the visible
    // area.
    int decalage = 0;
};
