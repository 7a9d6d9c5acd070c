#!/usr/bin/env bash
# check_arm64.sh HOST_EXE ARM64_EXE SYSROOT FIRST-LAST [JOBS]
# The same games on both machines: the host build (x86-64) and the ARM64 build under qemu-user.
#  - level 5 autoplayed and recorded on the host plays back under qemu with the line the
#    recording printed and "replay":"ok";
#  - every replay kept in tests/data/replays plays back under qemu;
#  - for each level FIRST..LAST, the autoplay line (seed 1) is byte for byte the same on both,
#    and the host's recording of it plays back under qemu with every state hash alike.
# Every game starts on a fresh profile in a folder of its own, never the user's save folder.
# Exits non-zero, naming the levels, when anything differs.
set -euo pipefail
cd "$(dirname "$0")/../.."
host=$(realpath "$1") arm=$(realpath "$2") sysroot=$(realpath "$3") range=$4 jobs=${5:-2}
first=${range%-*} last=${range#*-}
work=$(mktemp -d "${TMPDIR:-/tmp}/corvanta-arm64.XXXXXX")
trap 'rm -rf "$work"' EXIT
export host arm sysroot work
failed=0

# The fields both lines have: everything before the replay's own verdict.
run_fields() { sed -E 's/,"replay":.*$/}/; s/,"stars":.*$/}/' "$1"; }

(cd "$work" && "$host" --headless --level 5 --autoplay --record r5.bin --save-dir save5 \
    >rec5.txt 2>/dev/null)
status=0
(cd "$work" && qemu-aarch64 -L "$sysroot" "$arm" --headless --replay r5.bin --save-dir arm5 \
    >arm5.txt 2>/dev/null) || status=$?
if [ $status -eq 0 ] && grep -q '"replay":"ok"' "$work/arm5.txt" &&
    [ "$(run_fields "$work/rec5.txt")" = "$(run_fields "$work/arm5.txt")" ]; then
    echo "corvanta: level 5 recorded on $(uname -m) plays back on ARM64: $(cat "$work/arm5.txt")"
else
    echo "corvanta: level 5 recorded on $(uname -m) does not play back alike on ARM64" \
        "(status $status):" >&2
    cat "$work/rec5.txt" "$work/arm5.txt" >&2
    failed=1
fi

for f in tests/data/replays/*.cvr; do
    status=0
    out=$(qemu-aarch64 -L "$sysroot" "$arm" --headless --replay "$f" \
        --save-dir "$work/fixtures" 2>/dev/null) || status=$?
    if [ $status -ne 0 ] || ! grep -q '"replay":"ok"' <<<"$out"; then
        echo "corvanta: $f does not play back on ARM64 (status $status): $out" >&2
        failed=1
    fi
done
[ $failed -eq 0 ] && echo "corvanta: the replays in tests/data/replays play back on ARM64"

# One level on both machines; writes $work/N.result: "line" or "replay" for what differed.
one_level() {
    local n=$1 d=$work/level$1
    mkdir -p "$d"
    cd "$d"
    local game=(--headless --level "$n" --autoplay --seed 1)
    "$host" "${game[@]}" --save-dir x86 >x86.txt 2>/dev/null || true
    qemu-aarch64 -L "$sysroot" "$arm" "${game[@]}" --save-dir arm >arm.txt 2>/dev/null || true
    "$host" "${game[@]}" --save-dir rec --record r.bin >/dev/null 2>&1 || true
    local verdict=""
    cmp -s x86.txt arm.txt && [ -s x86.txt ] || verdict="line"
    qemu-aarch64 -L "$sysroot" "$arm" --headless --replay r.bin --save-dir play >play.txt \
        2>/dev/null &&
        grep -q '"replay":"ok"' play.txt || verdict="$verdict replay"
    echo "$verdict" >"$work/$n.result"
}
export -f one_level
seq "$first" "$last" | xargs -P "$jobs" -I{} bash -c 'one_level {}'

total=$((last - first + 1)) lines=0 replays=0 bad=()
for n in $(seq "$first" "$last"); do
    r=$(cat "$work/$n.result")
    [[ $r == *line* ]] || lines=$((lines + 1))
    [[ $r == *replay* ]] || replays=$((replays + 1))
    [ -n "$r" ] && bad+=("$n")
done
echo "corvanta: levels $first-$last: $lines/$total autoplay lines alike on $(uname -m) and" \
    "ARM64, $replays/$total recordings from $(uname -m) play back on ARM64 with every state" \
    "hash alike"
if [ ${#bad[@]} -ne 0 ]; then
    echo "corvanta: levels that differ: ${bad[*]}" >&2
    failed=1
fi
exit $failed
