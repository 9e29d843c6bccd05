#pragma once
#include <QDialog>
#include <array>

#include "classes/regles_classes.h"
#include "ui_importer_liste_eleves.h"

// Noms lus dans la liste de l'établissement, à cocher, et la classe qui les reçoit.
class importer_liste_eleves : public QDialog {
    Q_OBJECT
public:
    // `listes` : les trois listes telles que la saisie les montre, pour dire les places libres.
    importer_liste_eleves(const QString& nom_fichier, const QStringList& noms,
                          const std::array<liste_classe, 3>& listes, QWidget* parent = nullptr);
    Ui::importer_liste_eleves ui;

    int classe_choisie() const { return ui.classe->currentIndex() + 1; }
    QStringList noms_coches() const;

    void ajouter();

private:
    std::array<liste_classe, 3> listes;
};
