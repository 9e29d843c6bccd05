#!/usr/bin/env bash
# Construit puis lance l'Outil de suivi (édition DORE).
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/preparer.sh
exec ./build/bin/suivi-dore
