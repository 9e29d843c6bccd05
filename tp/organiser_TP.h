#pragma once
// Organisation des TP d'un semestre : ordre choisi par glisser-déposer, TP laissés de côté supprimés.
#include <QDialog>
#include <QStringList>

#include "data/fichier_suivi.h"
#include "tp/choix_liste.h"
#include "ui_organiser_TP.h"

// Le TP vide : groupe -1, aucune ligne, aucune compétence évaluée.
void vider_definition_TP(TDefinitionTP& tp);
// Les TP du semestre prennent l'ordre de `nouveau` (titres exacts) ; les autres sont supprimés.
// Les rotations et les résultats des élèves ne sont pas touchés.
void organiser_semestre(TFichierSuivi& f, int semestre, const QStringList& nouveau);
// Titres non vides des emplacements 1 … 28 du semestre, dans l'ordre.
QStringList titres_semestre(const TFichierSuivi& f, int semestre);
// Dépôt entre deux listes : l'élément `index_source` quitte `source` et s'insère dans `cible`
// avant `position` (à la fin si `position` est hors de la liste). Faux si rien ne bouge.
bool deplacer_titre(QStringList& source, QStringList& cible, int index_source, int position);

class organiser_TP : public QDialog {
    Q_OBJECT
public:
    organiser_TP(TFichierSuivi& f, int semestre, QWidget* parent = nullptr);
    Ui::organiser_TP ui;

    // Ce que fait le dépôt d'un titre de `source` sur `cible` à la ligne `position`.
    void deposer(QListWidget* cible, QListWidget* source, int position);
    void valider(); // "OK"

protected:
    void showEvent(QShowEvent* e) override;

private:
    TFichierSuivi& f;
    int semestre;
};
