#!/usr/bin/env bash
# Refait les captures d'écran des guides (editions/dore/aide/images, editions/sen/aide/images) à partir des
# vraies fenêtres, hors écran, sur un fichier de suivi d'exemple.
set -euo pipefail
cd "$(dirname "$0")/.."
[ -f build/build.ninja ] || ./scripts/preparer.sh
cmake --build build --target captures
QT_QPA_PLATFORM=offscreen ./build/bin/captures editions/dore/aide/images
QT_QPA_PLATFORM=offscreen ./build/bin/captures editions/sen/aide/images sen
echo "captures enregistrées dans editions/dore/aide/images et editions/sen/aide/images"
