#!/usr/bin/env bash
# Construit puis lance tous les tests (sans écran : les fenêtres sont pilotées hors écran), puis les
# relance sur la construction de contrôle (scripts/tester_controle.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/preparer.sh
(cd build && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j2)
./scripts/tester_controle.sh
