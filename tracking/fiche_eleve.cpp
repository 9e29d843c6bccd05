#include "tracking/fiche_eleve.h"

#include <QPainter>

#include "data/globales.h"
#include "shell/apparence.h"
#include "shell/dialogues.h"
#include "tracking/dessin_fiche_eleve.h"
#include "tracking/entete_suivi.h"
#include "tracking/export_suivi.h"

namespace {
constexpr int premiere_competence = 2;
} // namespace

fiche_eleve::fiche_eleve(QWidget* parent) : QWidget(parent) {
    ui.setupUi(this);
    colorer_fond(this, QColor(0xDF, 0xDF, 0xFF));
    QPalette bleu = ui.Label1->palette();
    bleu.setColor(QPalette::WindowText, Qt::blue);
    ui.Label1->setPalette(bleu);
    QPalette vert = ui.Label2->palette();
    vert.setColor(QPalette::WindowText, QColor(0x00, 0x77, 0x00));
    ui.Label2->setPalette(vert);

    entete = preparer_grille(ui.StringGrid1);
    entete->definir_bandes({22, 22, 22, 22, 50});
    const int competences = std::min<int>(31, int(table_competences().size()));
    ui.StringGrid1->setColumnCount(premiere_competence + competences);
    ui.StringGrid1->setColumnWidth(0, 30);
    ui.StringGrid1->setColumnWidth(1, 220);
    for (int k = 1; k <= competences; ++k)
        ui.StringGrid1->setColumnWidth(k + 1, 22);
    ui.StringGrid1->verticalHeader()->setDefaultSectionSize(18);
    // Toutes les compétences de l'édition se voient d'un coup, sans défiler de côté.
    elargir_pour_colonnes(ui.StringGrid1, this);

    connect(ui.Button1, &QPushButton::clicked, this, &fiche_eleve::imprimer);
    connect(ui.Button2, &QPushButton::clicked, this, &fiche_eleve::graphique_demande);
    connect(ui.Fermer, &QPushButton::clicked, this, &fiche_eleve::fermeture_demandee);
    connect(ui.Exporter, &QPushButton::clicked, this, &fiche_eleve::exporter);
}

void fiche_eleve::remplir() {
    const FicheEleve f = remplir_fiche_eleve(fichier, std::clamp(classe_courante, 1, 3), eleve_selectionne);
    if (f.place == 0)
        return;
    fiche_ = f;
    ui.Label2->setText(eleve_selectionne);

    // Le bilan occupe les quatre premières bandes de l'en-tête, les codes la cinquième : les cases imprimées.
    entete->vider_cases();
    const QList<QList<CaseEntete>> cases = cases_entete_fiche(fiche_);
    for (int c = 0; c < cases.size(); ++c)
        for (int b = 0; b < cases[c].size(); ++b)
            entete->definir_case(c, b, cases[c][b]);

    QTableWidget* g = ui.StringGrid1;
    g->clearContents();
    g->setRowCount(std::max<int>(1, int(fiche_.lignes.size())));
    for (int r = 0; r < int(fiche_.lignes.size()); ++r) {
        const LigneResultat& l = fiche_.lignes[r];
        g->setItem(r, 0, new QTableWidgetItem(QString::number(r + 1)));
        g->setItem(r, 1, new QTableWidgetItem(l.nom_TP));
        for (int k = 0; k < l.valeurs.size(); ++k)
            g->setItem(r, premiere_competence + k, new QTableWidgetItem(l.valeurs[k]));
    }
    g->selectRow(0);
}

// La fiche est redessinée sur la page plutôt que copiée de l'écran : la même que dans les fiches de la classe.
void fiche_eleve::imprimer() {
    imprimer_fiche_eleve(windowTitle() + " - " + eleve_selectionne, eleve_selectionne, fiche_);
}

QString fiche_eleve::exporter() {
    const int c = std::clamp(classe_courante, 1, 3);
    const QString titre =
        QString("Fiche élève %1 - classe de %2%3").arg(eleve_selectionne, nom_niveau(c), titre_fichier);
    return exporter_classeur(nom_classeur_fiche(eleve_selectionne, QDate::currentDate()),
                             {feuille_fiche_eleve(fichier, c, eleve_selectionne, titre)});
}

graphique_eleve::graphique_eleve(QWidget* parent) : QWidget(parent) {
    ui.setupUi(this);
    colorer_fond(this, Qt::white);
    connect(ui.Button1, &QPushButton::clicked, this, &graphique_eleve::imprimer);
    connect(ui.Fermer, &QPushButton::clicked, this, &graphique_eleve::fermeture_demandee);
    // Le graphique est peint sur la page, au-dessus de la liste : la page garde sa place.
    setProperty("zone_peinte", QRect(0, 0, 668, 464));
}

void graphique_eleve::afficher(const QString& n, const Graphique& g) {
    nom = n;
    graphique_ = g;
    update();
    // La liste des compétences de l'édition, la même que sous le graphique imprimé.
    ui.Memo1->setPlainText(liste_des_competences());
}

void graphique_eleve::paintEvent(QPaintEvent*) {
    QPainter p(this);
    dessiner_graphique(p, nom, graphique_);
}

// Le graphique est redessiné sur la page plutôt que copié : textes nets et lisibles dans un PDF.
void graphique_eleve::imprimer() {
    imprimer_graphique_eleve(windowTitle() + " - " + nom, nom, graphique_, ui.Memo1->toPlainText());
}
