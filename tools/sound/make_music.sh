#!/usr/bin/env bash
# Renders the game's music: tools/sound/compose.py writes each track as MIDI, FluidSynth plays
# it with the General MIDI soundfont of Debian's fluid-soundfont-gm, and sox folds the release
# and reverb tail past the loop's end back onto its start (so the end joins the start without a
# click), mixes to mono, normalises and encodes OGG Vorbis.
#
# Usage: tools/sound/make_music.sh [OUT_DIR] [SPECTROGRAM_DIR]   (default assets/audio)
# Installs fluidsynth, fluid-soundfont-gm and sox when missing (apt-get, sudo when not root):
# only this tool needs them, not the game nor its tests.
#
# Runs are byte for byte repeatable: FluidSynth renders a file deterministically, sox -R fixes
# the Ogg stream serial numbers and -D leaves out dither noise.
set -euo pipefail

OUT=${1:-assets/audio}
SPECTRA=${2:-}
HERE=$(cd "$(dirname "$0")" && pwd)
SF2=/usr/share/sounds/sf2/FluidR3_GM.sf2
RATE=44100
QUALITY=1  # Vorbis quality: about 48 kbit/s for a mono track

need=()
command -v fluidsynth >/dev/null || need+=(fluidsynth)
[[ -f $SF2 ]] || need+=(fluid-soundfont-gm)
command -v sox >/dev/null || need+=(sox libsox-fmt-all)
if ((${#need[@]})); then
    echo "make_music: installing ${need[*]}"
    sudo=""
    [[ $(id -u) -ne 0 ]] && sudo=sudo
    $sudo apt-get update -qq
    $sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends \
        "${need[@]}"
fi

PY=python3
[[ -x /usr/bin/python3 ]] && PY=/usr/bin/python3
SOX=(sox -R -D -V1)
mkdir -p "$OUT"
TMP=$(mktemp -d)
trap 'rm -rf "$TMP"' EXIT

# compose.py prints "NAME SECONDS" per track: the loop length the tail is folded back into.
"$PY" "$HERE/compose.py" "$TMP" >"$TMP/tracks.txt"
while read -r name seconds; do
    samples=$("$PY" -c "print(round($seconds * $RATE))")
    fluidsynth -ni -q -F "$TMP/$name.wav" -r $RATE -g 0.6 "$SF2" "$TMP/$name.mid" >/dev/null
    "${SOX[@]}" "$TMP/$name.wav" -b 16 "$TMP/${name}_loop.wav" trim 0 "${samples}s"
    "${SOX[@]}" "$TMP/$name.wav" -b 16 "$TMP/${name}_tail.wav" trim "${samples}s"
    # -m pads the shorter input with silence: the tail lands on the first seconds.
    "${SOX[@]}" -m "$TMP/${name}_loop.wav" "$TMP/${name}_tail.wav" -b 16 "$TMP/${name}_mix.wav"
    "${SOX[@]}" "$TMP/${name}_mix.wav" -b 16 "$TMP/${name}_mono.wav" trim 0 "${samples}s" \
        remix - gain -n -3
    "${SOX[@]}" "$TMP/${name}_mono.wav" -C $QUALITY "$OUT/$name.ogg"
    if [[ -n $SPECTRA ]]; then
        mkdir -p "$SPECTRA"
        "${SOX[@]}" "$TMP/${name}_mono.wav" -n spectrogram -x 600 -y 200 -t "$name" \
            -o "$SPECTRA/$name.png"
    fi
done <"$TMP/tracks.txt"
"$PY" "$HERE/compose.py" --list
ls -l "$OUT"/music_*.ogg
