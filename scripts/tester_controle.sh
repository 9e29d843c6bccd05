#!/usr/bin/env bash
# Construction de contrôle dans build-controle/ : chaque test s'arrête au premier accès mémoire hors
# limites, débordement de conversion ou comportement indéfini, avec la pile de l'erreur.
# Les paquets sont ceux de scripts/preparer.sh, lancé avant.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build-controle -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG=-O1 -DSUIVI_SANITIZERS=ON
cmake --build build-controle
cd build-controle
# Les fuites de Qt à la sortie ne sont pas des fautes du programme : seules les erreurs d'accès comptent.
export ASAN_OPTIONS=detect_leaks=0:abort_on_error=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
# Le paquet Debian est vérifié par la construction ordinaire.
QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j2 -E '^test_paquet$'
