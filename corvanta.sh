#!/usr/bin/env bash
# One entry point for players and developers on Debian:
#   ./corvanta.sh play [game flags]   install what is missing, build, start the game
#   ./corvanta.sh test                install what is missing, build, run every test
#   ./corvanta.sh test-asan           the same under AddressSanitizer + UBSan
#   ./corvanta.sh bench [flags]       build in Release, run the benchmarks and print the table
#                                     of speed goals (with benchmark flags: just the benchmarks)
#   ./corvanta.sh balance [--levels A-B] [--jobs N] [--out DIR] [--check]
#                                     the balance report of the reference and campaign players
#                                     (default: all 100 levels on every core, into build/balance)
#   ./corvanta.sh package             build in Release and write out/corvanta_<version>_<arch>.deb
#   ./corvanta.sh check-android       check the Android project as far as no SDK is needed
#   ./corvanta.sh fuzz [seconds]      build the libFuzzer targets with clang and run each for
#                                     the given time (default 60 s); fails on any finding
#   ./corvanta.sh record-replays      build and record the replays the suite checks again
#                                     (tests/data/replays), after a deliberate gameplay change
#   ./corvanta.sh cross-arm64 [FIRST-LAST]
#                                     build the game and the suite for 64-bit ARM Linux, run the
#                                     suite (less its screenshot tests) and the replays under
#                                     qemu-user, and compare levels FIRST-LAST (default 1-100)
#                                     with this machine's build, game state and result lines
#   ./corvanta.sh art                 draw the sprite atlases again into assets/sprites
#   ./corvanta.sh sounds              synthesise the sounds and render the music again into
#                                     assets/audio (sox, FluidSynth and a General MIDI soundfont)
#   ./corvanta.sh format-check        fail, naming the lines, where a C++ file is not laid out
#                                     as .clang-format says; ./corvanta.sh format rewrites them
# CORVANTA_JOBS=N limits the build to N parallel jobs (default: every core).
set -euo pipefail
cd "$(dirname "$0")"

PACKAGES=(cmake ninja-build g++ pkg-config
          libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev
          nlohmann-json3-dev libgtest-dev libgmock-dev libbenchmark-dev libbox2d-dev
          libcurl4-openssl-dev libfontconfig-dev fonts-dejavu-core)
# Only for `package`: dpkg-shlibdeps reads the runtime dependencies off the executable.
PACKAGE_TOOLS=(dpkg-dev file)
# Only for `check-android`: XML, Gradle (Groovy) and Java checks of android/.
ANDROID_TOOLS=(libxml2-utils groovy default-jdk-headless)
# Only for `fuzz`: the targets are built with clang and its sanitizer and libFuzzer runtimes.
FUZZ_PACKAGES=(clang libclang-rt-14-dev)
FUZZ_TARGETS=(profile level flags)

# The replays the suite plays back (tests/data/replays/NAME.cvr): NAME and the game's flags.
REPLAY_FIXTURES=(
    "won_singlelife_level_002:--level 2 --autoplay --game-type SingleLife --difficulty Veteran"
    "failed_level_004:--level 4"
    "running_level_001:--level 1 --autoplay --frames 3000 --difficulty Normal"
    "won_level_008:--level 8 --autoplay"
)

# Only for `cross-arm64`: Debian's cross compiler and qemu-user on the host; the arm64
# libraries go into a sysroot of their own (tools/cross/make_sysroot.sh), never onto the host,
# whose architecture list stays as it is.
CROSS_PACKAGES=(g++-aarch64-linux-gnu qemu-user debian-archive-keyring)
CROSS_SYSROOT_PACKAGES=(libc6-dev libstdc++-12-dev libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev
                        libsdl2-mixer-dev nlohmann-json3-dev libgtest-dev libgmock-dev
                        libcurl4-openssl-dev libfontconfig-dev fonts-dejavu-core)
# Under emulation SDL's software renderer takes minutes for one large screenshot: the tests
# that draw screens (screenshots, layouts at each screen size, playback in a window), which
# check pictures rather than the game's course, stay with the host's suite.
CROSS_SKIPPED_TESTS='Shot|Screenshot|ScreenSizes|/[0-9]+x[0-9]+|WindowReplay'

# The balance report draws its plots with pycairo.
BALANCE_PACKAGES=(python3 python3-cairo)
# Only for `art` and `sounds`: the asset tools. Their output is committed, so neither playing
# nor testing needs them.
ART_PACKAGES=(python3 python3-cairo)
FORMAT_PACKAGES=(clang-format git)
SOUND_PACKAGES=(python3 sox libsox-fmt-all fluidsynth fluid-soundfont-gm)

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

# fuzz_one NAME SECONDS: runs fuzz/fuzz_NAME.cpp's target on its seeds (the tree's corpus, the
# shipped levels, the damaged regression files) with a corpus of its own under build-fuzz/.
fuzz_one() {
    local name=$1 secs=$2
    local dir=build-fuzz/fuzz-run/$name
    local seeds=("fuzz/corpus/$name") dict=fuzz/json.dict
    case $name in
        profile) seeds+=(tests/data/damaged/profile) ;;
        level) seeds+=(data/levels tests/data/damaged/level) ;;
        flags) dict=fuzz/flags.dict ;;
    esac
    mkdir -p "$dir/corpus" "$dir/findings"
    # A crash, a sanitizer report, a leak, one input running 10 s (a hang) or 2 GB of memory
    # ends the run with a non-zero status and the input saved under findings/.
    ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
        "./build-fuzz/fuzz_$name" -max_total_time="$secs" -timeout=10 -rss_limit_mb=2048 \
        -max_len=65536 -dict="$dict" -artifact_prefix="$dir/findings/" -print_final_stats=1 \
        "$dir/corpus" "${seeds[@]}" >"$dir/log" 2>&1
}

# One line per target from its log: runs, executions per second, coverage, corpus.
fuzz_summary() {
    local name=$1 status=$2 log=build-fuzz/fuzz-run/$1/log
    local runs execs cov ft corp verdict="no finding"
    # A run that stopped early may lack any of these lines.
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1 || true)
    execs=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log" | tail -1 || true)
    cov=$( (grep -o 'cov: [0-9]*' "$log" || true) | tail -1 | cut -d' ' -f2)
    ft=$( (grep -o 'ft: [0-9]*' "$log" || true) | tail -1 | cut -d' ' -f2)
    corp=$( (grep -o 'corp: [0-9]*/[0-9]*[a-zA-Z]*' "$log" || true) | tail -1 | cut -d' ' -f2)
    [ "$status" -ne 0 ] &&
        verdict="FINDING (status $status): see $log and build-fuzz/fuzz-run/$name/findings/"
    echo "fuzz_$name: ${runs:-0} runs, ${execs:-0} exec/s, coverage ${cov:-?} edges," \
        "${ft:-?} features, corpus ${corp:-?}: $verdict"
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
        install_missing python3
        build build-rel -DCMAKE_BUILD_TYPE=Release -DCORVANTA_TESTS=OFF
        if [ $# -gt 0 ]; then
            # Benchmark flags given (a filter, say): every program with them, and no table.
            for b in build-rel/bench_*; do [ -x "$b" ] && "$b" "$@"; done
        else
            ./build-rel/bench_frame
            # The combat and trigger benchmarks and the whole-program timings, pinned to one
            # quiet core, ending in one table of every speed goal.
            /usr/bin/python3 tools/bench/goal_table.py --build build-rel
        fi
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
    record-replays)
        install_missing
        build build -DCMAKE_BUILD_TYPE=RelWithDebInfo
        mkdir -p tests/data/replays
        rm -f tests/data/replays/*.cvr
        for f in "${REPLAY_FIXTURES[@]}"; do
            name=${f%%:*}
            # shellcheck disable=SC2086  # the flags are words
            ./build/corvanta --headless --seed 1 ${f#*:} \
                --record "tests/data/replays/$name.cvr" 2>/dev/null
        done
        ;;
    cross-arm64)
        levels=${1:-1-100}
        case $levels in [0-9]*-[0-9]*) ;; *)
            echo "usage: ./corvanta.sh cross-arm64 [FIRST-LAST]" >&2
            exit 2
            ;;
        esac
        install_missing "${CROSS_PACKAGES[@]}"
        sysroot=${CORVANTA_SYSROOT:-$HOME/.cache/corvanta/sysroot-arm64}
        tools/cross/make_sysroot.sh "$sysroot" "${CROSS_SYSROOT_PACKAGES[@]}"
        # This machine's game, to record on and compare with.
        cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
        cmake --build build -j"$(jobs)" --target corvanta
        # The toolchain file counts only when build-arm64 is first made: no warning after.
        cmake -S . -B build-arm64 -G Ninja --no-warn-unused-cli \
            -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_TOOLCHAIN_FILE=cmake/aarch64-linux-gnu.cmake \
            -DCORVANTA_SYSROOT="$sysroot" -DCORVANTA_BENCH=OFF >/dev/null
        cmake --build build-arm64 -j"$(jobs)" --target corvanta corvanta_tests
        ctest --test-dir build-arm64 --output-on-failure -j"$(jobs)" --timeout 600 \
            -E "$CROSS_SKIPPED_TESTS"
        tools/cross/check_arm64.sh build/corvanta build-arm64/corvanta "$sysroot" "$levels" \
            "$(jobs)"
        ;;
    art)
        install_missing "${ART_PACKAGES[@]}"
        exec /usr/bin/python3 tools/art/make_atlases.py --out assets/sprites --jobs "$(jobs)"
        ;;
    sounds)
        install_missing "${SOUND_PACKAGES[@]}"
        exec bash tools/sound/make_sounds.sh assets/audio
        ;;
    format-check | format)
        install_missing "${FORMAT_PACKAGES[@]}"
        # Every C++ file git knows of; nothing generated is tracked.
        mapfile -t files < <(git ls-files '*.cpp' '*.h')
        if [ "$cmd" = format ]; then
            clang-format -i "${files[@]}"
        else
            clang-format --dry-run -Werror "${files[@]}"
            echo "corvanta: ${#files[@]} files laid out as .clang-format says"
        fi
        ;;
    check-android)
        install_missing "${ANDROID_TOOLS[@]}"
        CORVANTA_JOBS="$(jobs)" android/check.sh
        ;;
    fuzz)
        secs=${1:-60}
        case $secs in '' | *[!0-9]*)
            echo "usage: ./corvanta.sh fuzz [seconds]" >&2
            exit 2
            ;;
        esac
        install_missing "${FUZZ_PACKAGES[@]}"
        CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
            -DCORVANTA_FUZZ=ON -DCORVANTA_TESTS=OFF -DCORVANTA_BENCH=OFF >/dev/null
        cmake --build build-fuzz -j"$(jobs)" --target "${FUZZ_TARGETS[@]/#/fuzz_}"
        echo "corvanta: fuzzing ${FUZZ_TARGETS[*]} for $secs s each, side by side"
        pids=()
        for t in "${FUZZ_TARGETS[@]}"; do
            fuzz_one "$t" "$secs" &
            pids+=($!)
        done
        failed=0
        for i in "${!FUZZ_TARGETS[@]}"; do
            status=0
            wait "${pids[$i]}" || status=$?
            fuzz_summary "${FUZZ_TARGETS[$i]}" "$status"
            [ "$status" -ne 0 ] && failed=1
        done
        exit $failed
        ;;
    *)
        echo "usage: ./corvanta.sh play|test|test-asan|bench|package|balance|fuzz|check-android|cross-arm64|art|sounds|format|format-check [args]" >&2
        exit 2
        ;;
esac
