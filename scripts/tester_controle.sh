#!/usr/bin/env bash
# Construction de contrôle dans build-controle/ et toute la suite des tests : chaque test s'arrête au premier
# accès mémoire hors limites, débordement de conversion ou comportement indéfini, avec la pile de l'erreur.
# Les paquets Debian nécessaires (dont xvfb pour les tests sur un serveur X) sont installés par scripts/preparer.sh.
set -euo pipefail
cd "$(dirname "$0")/.."
# Sans optimisation : la compilation est la plus longue étape, et les tests passent surtout dans Qt.
cmake -S . -B build-controle -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG=-O0 -DSUIVI_SANITIZERS=ON
cmake --build build-controle
cd build-controle
# Les fuites de Qt à la sortie ne sont pas des fautes du programme : seules les erreurs d'accès comptent.
export ASAN_OPTIONS=detect_leaks=0:abort_on_error=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
# Un serveur X virtuel pour toute la suite : les tests du label "ecran" s'y ouvrent l'un après l'autre, les
# autres restent hors écran, plus rapides.
QT_QPA_PLATFORM=offscreen xvfb-run -a -s "-screen 0 1366x768x24 -nolisten tcp" ctest --output-on-failure -j2
cd ..
# Chaque cible de fuzzing quelques secondes : une cible qui ne se construit plus ou qui tombe d'emblée fait échouer
# la suite ; la longue campagne se lance à part (./scripts/fuzz.sh <secondes>).
./scripts/fuzz.sh 5
