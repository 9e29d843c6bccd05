#!/usr/bin/env bash
# Installe ce qui manque (paquets Debian 12) puis construit les programmes et le paquet Debian
# (build/outil-de-suivi_*.deb) dans build/. Avec --tests, aussi ce dont les tests ont besoin.
set -euo pipefail
cd "$(dirname "$0")/.."

paquets=(cmake ninja-build g++ qt6-base-dev libgl-dev qt6-translations-l10n fonts-liberation2 poppler-utils
         pkg-config libzip-dev zipcmp zipmerge ziptool libpugixml-dev xvfb xauth
         libxlsxwriter-dev)
# Les tests relisent les classeurs exportés avec LibreOffice, sans écran : `preparer.sh --tests`.
if [ "${1:-}" = --tests ]; then
    paquets+=(libreoffice-calc-nogui)
    # Vérification des entrées de menu du paquet (test_paquet).
    paquets+=(desktop-file-utils)
    # Fuzzing guidé par la couverture (scripts/fuzz.sh) : libFuzzer et les vérifications de clang.
    paquets+=(clang libclang-rt-14-dev)
fi
manquants=()
for p in "${paquets[@]}"; do
    dpkg -s "$p" >/dev/null 2>&1 || manquants+=("$p")
done
if [ ${#manquants[@]} -gt 0 ]; then
    sudo_si_besoin=""
    [ "$(id -u)" -eq 0 ] || sudo_si_besoin="sudo"
    $sudo_si_besoin apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo_si_besoin apt-get install -y -qq "${manquants[@]}"
fi

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release
# Les deux programmes avec leurs fichiers, puis le paquet ; les tests se construisent à part
# (scripts/tester.sh), ou ici avec `cmake --build build`.
cmake --build build --target suivi-dore suivi-sen
(cd build && cpack -G DEB >/dev/null)
