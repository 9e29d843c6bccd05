#!/usr/bin/env bash
# Refait les captures d'écran du guide (editions/dore/aide/images) à partir des vraies fenêtres,
# hors écran, sur un fichier de suivi d'exemple.
set -euo pipefail
cd "$(dirname "$0")/.."
[ -f build/build.ninja ] || ./scripts/preparer.sh
cmake --build build --target captures
QT_QPA_PLATFORM=offscreen ./build/bin/captures editions/dore/aide/images
echo "captures enregistrées dans editions/dore/aide/images"
