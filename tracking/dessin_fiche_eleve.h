#pragma once
// Pages imprimées de la fiche d'un élève et de son graphique, dessinées avec QPainter : les mêmes pour
// l'impression d'un élève et pour celle de toute la classe.
#include <QByteArray>
#include <QList>
#include <QRect>
#include <QString>
#include <vector>

#include "tracking/entete_suivi.h"
#include "tracking/regles_suivi.h"

class QFontMetrics;
class QPainter;
class QPrinter;

// Hauteurs des bandes d'en-tête de la fiche : quatre lignes de bilan, puis les codes des compétences.
inline const QList<int> bandes_fiche{22, 22, 22, 22, 50};
// Cases de l'en-tête de la fiche, [colonne][bande] : ce que la fenêtre montre et ce qui s'imprime.
QList<QList<CaseEntete>> cases_entete_fiche(const FicheEleve& f);

// Nom, bilan et en-têtes des compétences, en pixels de la fenêtre ; rend la taille dessinée.
QSize dessiner_fiche_eleve(QPainter& p, const QString& nom, const FicheEleve& f);
// La fiche agrandie à la largeur de `page`, en haut.
void dessiner_page_fiche(QPainter& p, const QRect& page, const QString& nom, const FicheEleve& f);
// Fiche avec ses lignes de résultats (une par résultat, comme dans la fenêtre), sur des pages de la taille de
// `page`, à sa largeur : la première porte le titre, le nom et tout l'en-tête, les suivantes le titre, le nom
// et les codes des compétences. Rend le nombre de lignes de chaque page (une page, sans ligne, pour un élève
// sans résultat).
QList<int> decouper_resultats(const QRect& page, const FicheEleve& f);
// Une de ces pages : `nombre` lignes à partir de `premiere_ligne` (0 : la première page).
void dessiner_page_resultats(QPainter& p, const QRect& page, const QString& nom, const FicheEleve& f,
                             int premiere_ligne, int nombre);
// Le graphique et la liste des compétences, agrandis autant que `page` le permet.
void dessiner_page_graphique(QPainter& p, const QRect& page, const QString& nom, const Graphique& g,
                             const QString& liste_competences);

// Descriptions des compétences de l'édition, une par ligne : son fichier (un message s'il ne s'ouvre pas), ou
// les intitulés de sa table.
QString liste_des_competences();

// Places des élèves nommés de la classe c, dans l'ordre.
QList<int> places_nommees(const TFichierSuivi& f, int c);
// Fiche avec ses lignes de résultats, puis graphique, de chaque élève nommé de la classe c, dans l'ordre des
// places, avec "- n -" et le nom de l'élève en bas de chaque page. Rend le nombre de pages, 0 si l'imprimante refuse.
int dessiner_fiches_classe(QPrinter& imprimante, const TFichierSuivi& f, int c, const QString& liste_competences);
// Les pages de l'élève de la place s dans un PDF à lui, numérotées à partir de 1 : celles que l'impression de la
// classe dans un fichier PDF lui donne. Vide si le dessin échoue.
QByteArray pdf_fiches_eleve(const TFichierSuivi& f, int c, int s, const QString& liste_competences);

// Boîte d'impression puis impression, un échec annoncé ; faux si l'utilisateur renonce.
bool imprimer_fiche_eleve(const QString& nom_document, const QString& nom, const FicheEleve& f);
bool imprimer_graphique_eleve(const QString& nom_document, const QString& nom, const Graphique& g,
                              const QString& liste_competences);
bool imprimer_fiches_classe(const QString& nom_document, const TFichierSuivi& f, int c,
                            const QString& liste_competences);
// Dessin de la fiche de diagnostic, à l'écran comme à l'impression (coordonnées de la fenêtre).
void dessiner_graphique(QPainter& p, const QString& nom, const Graphique& g);
// Place du code de chaque compétence sous ses barres (coordonnées de la fenêtre) : sur un rang quand les codes
// tiennent dans le pas des barres, sur deux sinon.
std::vector<QRect> places_des_codes(const Graphique& g, const QFontMetrics& mesure);
