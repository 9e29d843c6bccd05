#!/usr/bin/env bash
# Construit les programmes et le paquet (build/), puis lance tous les tests des deux éditions, hors écran ou
# sur un serveur X virtuel (Xvfb), sur la construction de contrôle (build-controle/) : un accès mémoire hors
# limites, un débordement de conversion ou un comportement indéfini y fait échouer le test qui le provoque.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/preparer.sh --tests
./scripts/tester_controle.sh
