#include "referential/competences_EP22_evaluees.h"

#include "data/globales.h"
#include "data/historique.h"
#include "referential/referentiel_SEN.h"
#include "shell/Ecran_principal.h"

namespace {
constexpr int nombre_cases = 22;
}

QString choix_EP22(const std::vector<bool>& cases) {
    QString s;
    for (bool c : cases)
        s += c ? '1' : '0';
    return s;
}

// Les 22 lignes sont dans une zone qui défile : sur un portable à 125 %, elles ne tiennent pas toutes au-dessus des
// boutons, qui restent en vue.
competences_EP22_evaluees::competences_EP22_evaluees(QWidget* parent) : QWidget(parent) {
    ui.setupUi(this);
    const auto& lignes = correspondance_BEP();
    for (int k = 1; k <= nombre_cases; ++k) {
        const LigneCorrespondance& l = lignes[k - 1];
        auto* libelle = findChild<QLabel*>(QString("Label%1").arg(k));
        libelle->setText(l.code_BEP + "   " + l.competence_BEP);
        libelle->setBuddy(case_competence(k));
        // Une case sans texte ne prend pas le nom de son libellé d'elle-même.
        case_competence(k)->setAccessibleName(libelle->text());
    }
    connect(ui.Button1, &QPushButton::clicked, this, &competences_EP22_evaluees::valider);
    connect(ui.Button2, &QPushButton::clicked, this, &competences_EP22_evaluees::annuler);
}

QCheckBox* competences_EP22_evaluees::case_competence(int k) const {
    return findChild<QCheckBox*>(QString("C%1").arg(k));
}

void competences_EP22_evaluees::afficher() {
    const QString choix = fichier.parametres_suivi.competences_EP22.texte();
    choix_affiche = choix;
    for (int k = 1; k <= nombre_cases; ++k)
        case_competence(k)->setChecked(choix.mid(k - 1, 1) == "1");
}

void competences_EP22_evaluees::showEvent(QShowEvent* e) {
    ++visite;
    afficher();
    QWidget::showEvent(e);
}

QString competences_EP22_evaluees::choix_des_cases() const {
    std::vector<bool> cases;
    for (int k = 1; k <= nombre_cases; ++k)
        cases.push_back(case_competence(k)->isChecked());
    return choix_EP22(cases);
}

void competences_EP22_evaluees::ranger(const QString& choix) {
    if (fichier.parametres_suivi.competences_EP22.egale(choix))
        return;
    fichier.parametres_suivi.competences_EP22 = choix;
    modification_faite("Choisir les compétences évaluées", visite);
}

bool competences_EP22_evaluees::ranger_le_choix() {
    if (isVisible())
        ranger(choix_des_cases());
    return true;
}

void competences_EP22_evaluees::valider() {
    ranger(choix_des_cases());
    if (ouvrir_suivi_EP22)
        ouvrir_suivi_EP22();
    else
        afficher_fenetre(ecran_principal->accueil());
}

void competences_EP22_evaluees::annuler() {
    // Rangé entre-temps (enregistrement, menu ouvert), le choix revient à celui d'avant la page.
    ranger(choix_affiche);
    afficher_fenetre(ecran_principal->accueil());
}
