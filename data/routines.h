#pragma once
// Vidage du fichier de suivi et petites règles partagées par toutes les fenêtres.
#include <QString>
#include <QStringList>

#include "data/fichier_suivi.h"

// Met l'enregistrement à vide ; `groupe` des TP est conservé, `fusion` aussi si garder_fusion.
void vider_enregistrement(TFichierSuivi& f, bool garder_fusion);
// L'enregistrement vide lui-même (`groupe` à 0, `fusion` faux), construit une fois.
const TFichierSuivi& enregistrement_vide();
void vider_fichier();        // sur `fichier`
void vider_fichier_import(); // sur `fichier_import`, `fusion` conservé
void vider_TP(TFichierSuivi& f, int semestre, int k);
void vider_eleve(TFichierSuivi& f, int c, int s);
void vider_classe(TFichierSuivi& f, int c);
void vider_rotation(TFichierSuivi& f, int semestre, int r);

// Numéro 1.. de la compétence de code `code`, ou `repli` si le code n'existe pas.
int numero_competence(int code, int repli);
// Épreuve de la ligne `ligne` du tableau des paramètres ; `texte` inchangé hors des lignes connues.
void epreuve_competence(int ligne, QString& texte);
QString statut_competence(int evaluations, int validations, int N2, int N1, double somme);
bool TP_evalue(const TFichierSuivi& f, const QString& titre);
// Nom du groupe g (1, 2) montré par les fenêtres : celui des paramètres, "1" ou "2" s'il est vide.
QString nom_groupe(const TFichierSuivi& f, int g);
// Ratio des compétences clés d'un TP sans le sien : celui des paramètres ; à défaut, dans une édition qui
// le propose, son choix d'un fichier neuf ; sinon -1.
int ratio_defaut_en_vigueur(const TFichierSuivi& f);
// Compte une ligne de savoir de plus pour la classe c et le groupe g ; faux si rien n'a changé (texte vide, compte
// déjà au plus grand entier, table pleine).
bool ajouter_savoir(TFichierSuivi& f, int c, int g, const QString& texte);

// Garde la dernière occurrence de chaque groupe d'éléments égaux sans tenir compte de la casse.
QStringList dedoublonner(const QStringList& elements);
QString decoder_texte(const QString& texte);
