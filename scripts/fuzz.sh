#!/usr/bin/env bash
# Fuzzing guidé par la couverture (libFuzzer de clang, sous AddressSanitizer et UndefinedBehaviorSanitizer) de
# chaque lecteur de données venues de l'extérieur et des règles qui les lisent : construit les cibles de fuzz/
# dans build-fuzz/, puis lance chacune, l'une après l'autre, pendant [secondes] (60 par défaut).
#   ./scripts/fuzz.sh 60 rtf=1200 liste_csv : seulement les cibles nommées, chacune son temps ou [secondes].
# Une faute laisse son entrée dans build-fuzz/fautes/<cible>/ : la corriger, puis la ranger dans
# fuzz/regressions/<cible>/, que la suite des tests rejoue.
set -euo pipefail
cd "$(dirname "$0")/.."
secondes=${1:-60}
shift || true
declare -A temps=()
for argument in "$@"; do
    temps[${argument%%=*}]=$([[ $argument == *=* ]] && echo "${argument#*=}" || echo "$secondes")
done

lanceur=()
command -v ccache >/dev/null && lanceur=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
cmake -S fuzz -B build-fuzz -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=None "${lanceur[@]}" >/dev/null
cmake --build build-fuzz >/dev/null

# Les fuites de Qt à la sortie ne comptent pas ; une entrée qui fait grossir la mémoire dépasse -rss_limit_mb.
# Petite quarantaine et piles d'allocation courtes : deux fois plus d'entrées par seconde (les pages restent
# chaudes) ; une faute se rejoue ensuite avec tous les détails.
export ASAN_OPTIONS=detect_leaks=0:abort_on_error=1:quarantine_size_mb=8:malloc_context_size=5
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
# Les cibles qui recouvrent un enregistrement valide (.SCO) : une entrée de 1 Ko en recouvre déjà une centaine de
# champs, chacun reste atteignable ; plus longue, elle ne fait qu'en recouvrir davantage à la fois, et chaque
# entrée coûte plus cher.
declare -A longueur_max=([sco]=1024 [sco_fichier]=1024 [export_suivi]=1024)
total=0
fautes=0
for cible in $(sed -n 's/^set(CIBLES \(.*\))$/\1/p' fuzz/CMakeLists.txt); do
    duree=$secondes
    if [ ${#temps[@]} -gt 0 ]; then
        [ -n "${temps[$cible]:-}" ] || continue
        duree=${temps[$cible]}
    fi
    corpus=build-fuzz/corpus/$cible
    artefacts=build-fuzz/fautes/$cible
    mkdir -p "$corpus" "$artefacts"
    options=(-max_total_time="$duree" -timeout=2 -rss_limit_mb=2048 -print_final_stats=1
             -artifact_prefix="$artefacts/")
    [ -f "fuzz/dictionnaires/$cible.dict" ] && options+=(-dict="fuzz/dictionnaires/$cible.dict")
    [ -n "${longueur_max[$cible]:-}" ] && options+=(-max_len="${longueur_max[$cible]}")
    # Le corpus de travail d'abord (libFuzzer y range ce qu'il trouve), puis les graines du dépôt.
    graines=()
    [ -d "fuzz/corpus/$cible" ] && graines+=("fuzz/corpus/$cible")
    journal=build-fuzz/$cible.log
    if ./build-fuzz/fuzz_"$cible" "${options[@]}" "$corpus" "${graines[@]}" >"$journal" 2>&1; then
        etat=""
    else
        etat=" FAUTE (voir $journal)"
        fautes=$((fautes + 1))
        grep -E '^(==[0-9]+==ERROR|SUMMARY|.*runtime error)' "$journal" | head -3 || true
    fi
    executions=$(sed -n 's/^stat::number_of_executed_units: *//p' "$journal" | tail -1)
    par_seconde=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$journal" | tail -1)
    executions=${executions:-0}
    total=$((total + executions))
    echo "$cible : $executions entrées, ${par_seconde:-0} par seconde$etat"
done
echo "$total inputs, $fautes faults"
[ "$fautes" -eq 0 ]
