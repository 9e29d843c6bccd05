#pragma once
// Importation de TP d'un autre fichier de suivi : chaque titre déposé sur un semestre du fichier
// ouvert y copie le TP d'origine à la validation.
#include <QDialog>
#include <QList>
#include <QStringList>

#include "data/fichier_suivi.h"
#include "ui_importer_TP.h"

class QListWidget;

// Listes du fichier ouvert pendant l'importation (indices 1 … 6 = semestres).
struct EtatImportTP {
    QStringList titres[7];
    int initial[7] = {};   // nombre de TP du fichier ouvert : seuls les suivants sont des ajouts
    int dernier[7] = {};   // dernier emplacement occupé : les ajouts vont aux emplacements suivants
    QList<int> origine[7]; // semestre d'origine de chaque titre ajouté, dans l'ordre des ajouts
};

EtatImportTP etat_import_TP(const TFichierSuivi& f);
enum class DepotTP { ajoute, plein, meme_nom };
// Dépose sur le semestre `s` le titre venu du semestre `origine` de l'autre fichier.
DepotTP deposer_TP(EtatImportTP& e, int s, const QString& titre, int origine);
// Retire le titre de rang `position` (à partir de 0) du semestre `s`, s'il a été ajouté ici.
bool retirer_TP(EtatImportTP& e, int s, int position);
// Copie chaque TP ajouté, entier, de son semestre d'origine de `import` à sa place dans `f`.
void valider_import_TP(TFichierSuivi& f, const TFichierSuivi& import, const EtatImportTP& e);

extern const QString refus_depot_plein;
extern const QString refus_depot_meme_nom;

class importer_TP : public QDialog {
    Q_OBJECT
public:
    importer_TP(TFichierSuivi& f, const TFichierSuivi& import, QWidget* parent = nullptr);
    Ui::importer_TP ui;

    QListWidget* liste_import(int semestre) const;  // ListBox1 … ListBox6
    QListWidget* liste_fichier(int semestre) const; // ListBox7 … ListBox12
    // Ce que fait le dépôt du titre choisi de `source` sur la liste du semestre `s`.
    void deposer(int s, QListWidget* source);
    void supprimer(int s); // "Supprimer" sous la liste du semestre s
    void valider();        // "Valider"

protected:
    void showEvent(QShowEvent* e) override;

private:
    void afficher_liste(int s);
    TFichierSuivi& f;
    const TFichierSuivi& import;
    EtatImportTP etat;
};

// Commande du menu principal "Importer des TP(s) d 'un autre fichier de suivi".
void importer_TP_autre_fichier();
