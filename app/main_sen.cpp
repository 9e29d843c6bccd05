/*
 * Starts the SEN edition through the shared launch sequence.
 */
#include "app/composition.h"
#include "data/edition.h"

int main(int argc, char** argv) {
    return lancer_edition(argc, argv, edition_sen(), composer_sen);
}
