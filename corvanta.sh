#!/usr/bin/env bash
# One entry point for players and developers on Debian:
#   ./corvanta.sh play [game flags]   install what is missing, build, start the game
#   ./corvanta.sh test                install what is missing, build, run every test
#   ./corvanta.sh test-asan           the same under AddressSanitizer + UBSan
#   ./corvanta.sh bench               build in Release and run the benchmarks
#   ./corvanta.sh balance [--levels A-B] [--jobs N] [--out DIR] [--check]
#                                     the balance report of the reference and campaign players
#                                     (default: all 100 levels on every core, into build/balance)
#   ./corvanta.sh package             build in Release and write out/corvanta_<version>_<arch>.deb
# CORVANTA_JOBS=N limits the build to N parallel jobs (default: every core).
set -euo pipefail
cd "$(dirname "$0")"

PACKAGES=(cmake ninja-build g++ pkg-config
          libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev
          nlohmann-json3-dev libgtest-dev libgmock-dev libbenchmark-dev libbox2d-dev
          libcurl4-openssl-dev libfontconfig-dev fonts-dejavu-core)
# Only for `package`: dpkg-shlibdeps reads the runtime dependencies off the executable.
PACKAGE_TOOLS=(dpkg-dev file)

# The balance report draws its plots with pycairo.
BALANCE_PACKAGES=(python3 python3-cairo)

install_missing() {  # [extra packages...]
    local missing=()
    for p in "${PACKAGES[@]}" "$@"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" ||
            missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "corvanta: installing ${missing[*]}"
    local sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    $sudo apt-get update -qq
    $sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends \
        "${missing[@]}"
}

jobs() { echo "${CORVANTA_JOBS:-$(nproc 2>/dev/null || echo 2)}"; }

build() {  # build DIR [cmake args...]
    local dir=$1
    shift
    cmake -S . -B "$dir" -G Ninja "$@" >/dev/null
    cmake --build "$dir" -j"$(jobs)"
}

cmd=${1:-play}
[ $# -gt 0 ] && shift
case "$cmd" in
    play)
        install_missing
        build build -DCMAKE_BUILD_TYPE=RelWithDebInfo
        exec ./build/corvanta "$@"
        ;;
    test)
        install_missing
        build build -DCMAKE_BUILD_TYPE=RelWithDebInfo
        ctest --test-dir build --output-on-failure -j"$(jobs)" --timeout 300
        ;;
    test-asan)
        install_missing
        build build-asan -DCMAKE_BUILD_TYPE=Debug -DCORVANTA_SANITIZE=ON -DCORVANTA_BENCH=OFF
        ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 \
            ctest --test-dir build-asan --output-on-failure -j"$(jobs)" --timeout 600
        ;;
    bench)
        install_missing
        build build-rel -DCMAKE_BUILD_TYPE=Release -DCORVANTA_TESTS=OFF
        for b in build-rel/bench_*; do [ -x "$b" ] && "$b" "$@"; done
        ;;
    balance)
        install_missing "${BALANCE_PACKAGES[@]}"
        build build -DCMAKE_BUILD_TYPE=RelWithDebInfo
        # The system python: Debian's python3-cairo is installed for it.
        exec /usr/bin/python3 tools/balance/balance.py --exe build/corvanta --out build/balance \
            --jobs "$(jobs)" "$@"
        ;;
    package)
        install_missing "${PACKAGE_TOOLS[@]}"
        build build-pkg -DCMAKE_BUILD_TYPE=Release -DCORVANTA_TESTS=OFF -DCORVANTA_BENCH=OFF
        (cd build-pkg && cpack -G DEB >/dev/null)
        mkdir -p out
        for deb in build-pkg/corvanta_*.deb; do
            mv -f "$deb" out/
            echo "out/$(basename "$deb")"
        done
        ;;
    *)
        echo "usage: ./corvanta.sh play|test|test-asan|bench|package|balance [args]" >&2
        exit 2
        ;;
esac
