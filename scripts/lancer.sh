#!/usr/bin/env bash
# Construit puis lance l'Outil de suivi : édition DORE, ou SEN avec l'argument « sen ».
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/preparer.sh
if [ "${1:-dore}" = sen ]; then
    exec ./build/bin-sen/suivi-sen
fi
exec ./build/bin/suivi-dore
