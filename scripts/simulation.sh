#!/usr/bin/env bash
# Simulation d'une année d'enseignant sous pannes (dossier simulation/) : construit le programme de campagne dans
# build-simulation/ (optimisé, avec les vérifications de la construction de contrôle si --controle), puis joue
# [pas] actions (20 000 par défaut), graine après graine, chacune vérifiée contre le modèle.
#   ./scripts/simulation.sh 100000            fichiers de travail sur le disque en mémoire (/dev/shm)
#   ./scripts/simulation.sh 5000 --disque     sur un vrai disque (build-simulation/travail)
#   ./scripts/simulation.sh --graine 42 …     à partir de cette graine
#   ./scripts/simulation.sh --rejouer simulation/regressions/<suite>.txt
#   ./scripts/simulation.sh --points          chaque opération qui écrit, arrêtée net à chacun de ses appels
# Une suite fautive est réduite, montrée pas à pas et écrite dans build-simulation/fautes/ : une fois la faute
# corrigée, elle se range dans simulation/regressions/, que la suite des tests rejoue. Fin : `<N> steps, <k> violations`.
set -euo pipefail
cd "$(dirname "$0")/.."
arguments=()
disque=non
construction=build-simulation
options=(-DCMAKE_BUILD_TYPE=Release)
while [ $# -gt 0 ]; do
    case "$1" in
    --disque) disque=oui ;;
    --controle)
        construction=build-simulation-controle
        options=(-DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG=-O1 -DSUIVI_SANITIZERS=ON)
        ;;
    *) arguments+=("$1") ;;
    esac
    shift
done
dossier=/dev/shm/simulation-suivi-$$
if [ "$disque" = oui ] || [ ! -d /dev/shm ]; then
    dossier="$PWD/$construction/travail"
fi
lanceur=()
command -v ccache >/dev/null && lanceur=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
cmake -S . -B "$construction" -G Ninja "${options[@]}" "${lanceur[@]}" >/dev/null
cmake --build "$construction" --target simulation >/dev/null
export ASAN_OPTIONS=detect_leaks=0:abort_on_error=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
trap 'rm -rf "$dossier"' EXIT
"$construction/bin/simulation" --dossier "$dossier" --fautes "$construction/fautes" "${arguments[@]}"
