/*
 * The warning is shown only when changement_ratio_a_confirmer asks for it.
 */
#include "tp/choix_ratio.h"

#include "shell/dialogues.h"
#include "tp/competences_TP.h"

bool accepter_changement_ratio(const TFichierSuivi& f, const QString& titre) {
    return !changement_ratio_a_confirmer(f, titre) ||
           dialogues::confirmer(question_changement_ratio, dialogues::Icone::Avertissement);
}
