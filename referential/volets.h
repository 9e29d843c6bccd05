#pragma once
// Outils communs des visualiseurs du référentiel : arbres, volets de texte lus à côté du programme.
#include <QColor>
#include <QString>
#include <vector>

class QTextEdit;
class QTreeWidget;
class QTreeWidgetItem;
struct NoeudReferentiel;
struct NoeudSavoir;

// Rôle de l'élément d'arbre qui porte le numéro de fichier du nœud (l'indice dans l'arbre des savoirs).
constexpr int role_numero = Qt::UserRole;

void remplir_arbre(QTreeWidget* arbre, const std::vector<NoeudReferentiel>& noeuds);
void remplir_arbre(QTreeWidget* arbre, const std::vector<NoeudSavoir>& noeuds);
// Un clic droit sur un nœud le choisit et copie son texte dans le presse-papiers.
void copier_au_clic_droit(QTreeWidget* arbre);

// Volet en lecture seule, avec barre verticale, sur sa couleur du référentiel.
void preparer_volet(QTextEdit* volet, const QColor& fond);
// Charge dans le volet le fichier RTF `chemin_relatif` ("RAP/description_11.rtf") du dossier du programme ;
// un fichier absent est signalé et laisse le volet vide.
void charger_volet(QTextEdit* volet, const QString& chemin_relatif);
