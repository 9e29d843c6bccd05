/*
 * Reorders the TP of one semester from a list of titles. The dialog starts with every title in the
 * left list; the user drags the titles to keep into the right list in the wanted order, and
 * valider passes the right list to organiser_semestre. deposer moves the current item through
 * deplacer_titre, then rebuilds both widgets from the edited string lists. organiser_semestre
 * fills a fresh 28-slot table and writes every slot back, so the slots past the kept titles end up
 * empty.
 */
#include "tp/organiser_TP.h"

#include <cstring>
#include <memory>

#include "data/globales.h"
#include "data/historique.h"
#include "shell/dialogues.h"
#include "shell/listes.h"
#include "shell/mise_a_l_ecran.h"

void vider_definition_TP(TDefinitionTP& tp) {
    // The whole struct is zeroed first, then the fields whose empty value is not zero are set:
    // groupe and each question's competence to -1, and each competence weight to pas_de_valeur.
    std::memset(static_cast<void*>(&tp), 0, sizeof tp);
    tp.groupe = -1;
    for (TQuestionTP& q : tp.questions)
        q.competence = -1;
    for (double& v : tp.points_competences)
        v = pas_de_valeur;
}

QStringList titres_semestre(const TFichierSuivi& f, int semestre) {
    QStringList titres;
    for (const TDefinitionTP& tp : f.TP[semestre])
        if (!tp.intitule.vide())
            titres << tp.intitule.texte();
    return titres;
}

void organiser_semestre(TFichierSuivi& f, int semestre, const QStringList& nouveau) {
    // Built apart from f.TP, so matching reads the old slots unchanged while the new order is
    // assembled.
    auto reorganises = std::make_unique<tableau<TDefinitionTP, 28>>();
    for (TDefinitionTP& tp : *reorganises)
        vider_definition_TP(tp);
    int n = 0;
    // Each slot whose title matches is copied, so a title that is in f twice, or listed twice in
    // nouveau, yields several copies, up to 28; titles that match no slot are skipped.
    for (const QString& titre : nouveau)
        for (int t = 1; t <= 28; ++t)
            // Des titres en double ne doivent pas faire déborder les 28 places.
            if (n < 28 && f.TP[semestre][t].intitule == titre)
                (*reorganises)[++n] = f.TP[semestre][t];
    for (int t = 1; t <= 28; ++t)
        f.TP[semestre][t] = (*reorganises)[t];
}

bool deplacer_titre(QStringList& source, QStringList& cible, int index_source, int position) {
    // Moving within one list, or an index outside the source, changes nothing.
    if (&source == &cible || index_source < 0 || index_source >= source.size())
        return false;
    const QString titre = source.takeAt(index_source);
    // A negative position or one past the end appends; for example, position 7 in a 3-item list
    // puts the title at index 3.
    cible.insert(position < 0 || position > cible.size() ? cible.size() : position, titre);
    return true;
}

namespace {
void remplacer(QListWidget* l, const QStringList& t) {
    l->clear();
    l->addItems(t);
}
} // namespace

organiser_TP::organiser_TP(TFichierSuivi& f, int semestre, QWidget* parent)
    : QDialog(parent), f(f), semestre(semestre) {
    ui.setupUi(this);
    ajuster_a_l_ecran(this, QSize(630, 488));
    ui.ListBox1->sources = {ui.ListBox2};
    ui.ListBox2->sources = {ui.ListBox1};
    ui.ListBox1->sur_depot = [this](QListWidget* s, int p) { deposer(ui.ListBox1, s, p); };
    ui.ListBox2->sur_depot = [this](QListWidget* s, int p) { deposer(ui.ListBox2, s, p); };
    connect(ui.Button1, &QPushButton::clicked, this, &organiser_TP::valider);
    connect(ui.Button2, &QPushButton::clicked, this, &QDialog::reject);
}

void organiser_TP::showEvent(QShowEvent* e) {
    remplacer(ui.ListBox1, titres_semestre(f, semestre));
    ui.ListBox2->clear();
    QDialog::showEvent(e);
}

void organiser_TP::deposer(QListWidget* cible, QListWidget* source, int position) {
    // Only a current item that is also selected is moved.
    if (cible == source || !source || !source->currentItem() || !source->currentItem()->isSelected())
        return;
    QStringList s = textes_liste(source), c = textes_liste(cible);
    if (!deplacer_titre(s, c, source->currentRow(), position))
        return;
    remplacer(source, s);
    remplacer(cible, c);
}

void organiser_TP::valider() {
    using dialogues::Icone;
    // This warning appears only when titles remain on the left, since those TPs are dropped.
    if (ui.ListBox1->count() > 0 &&
        !dialogues::confirmer("Le(s) TP(s) de la liste de gauche seront supprimés ? ,\n souhaitez vous continuer "
                              "quand même ?",
                              Icone::Avertissement))
        return;
    if (!dialogues::confirmer("Les TP(s) du semestre " + QString::number(semestre) +
                                  " seront organisés selon la liste de droite ? ,\n souhaitez vous continuer quand "
                                  "même ?",
                              Icone::Avertissement))
        return;
    organiser_semestre(f, semestre, textes_liste(ui.ListBox2));
    modification_faite("Organiser les TP");
    accept();
}
