#!/bin/sh
# Régénère les textes du référentiel (RAP/, Operationnalisation/, Savoirs/Exigences/) des deux éditions
# à partir des tables du programme. À relancer après toute modification de ces tables.
set -e
cd "$(dirname "$0")/.."
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build --target generer_referentiel
for edition in dore sen; do build/bin/generer_referentiel editions/$edition; done
