#!/usr/bin/env bash
# Synthesises every sound of the game with sox and writes them as OGG Vorbis clips:
#   machine_gun, tesla, spray   continuous weapon loops (seamless: whole periods, settled noise)
#   rocket, plasma, explosion, ice, click   short effects
#   slide, purchase, sale, refusal          menu and button sounds (click is the press)
#   music_1 .. music_6          the playlist, composed and rendered by make_music.sh
#
# Usage: tools/sound/make_sounds.sh [OUT_DIR]   (default assets/audio)
# Needs sox with its OGG Vorbis writer (Debian: sox libsox-fmt-all).
#
# Runs are byte for byte repeatable: -R fixes the noise generator and the Ogg stream
# serial numbers, -D leaves out dither noise.
set -euo pipefail

OUT=${1:-assets/audio}
RATE=44100
mkdir -p "$OUT"
TMP=$(mktemp -d)
trap 'rm -rf "$TMP"' EXIT

SOX=(sox -R -D -V1)

# gen FILE [CHANNELS] EFFECTS...: a clip made from nothing; several channels are one tone each.
gen() {
    local file=$1
    shift
    local ch=1
    if [[ $1 =~ ^[0-9]+$ ]]; then
        ch=$1
        shift
    fi
    "${SOX[@]}" -r $RATE -c "$ch" -n -b 16 "$file" "$@"
}

# fit IN SAMPLES OUT: IN cut or filled with silence to exactly SAMPLES long, so that slices
# laid end to end stay on the beat.
fit() {
    "${SOX[@]}" "$1" -b 16 "$3" pad 0 "$2"s trim 0 "$2"s
}

# mix OUT VOL1 IN1 VOL2 IN2 ...
mix() {
    local out=$1
    shift
    local args=()
    while (($#)); do
        args+=(-v "$1" "$2")
        shift 2
    done
    "${SOX[@]}" -m "${args[@]}" -b 16 "$out"
}

# ogg IN OUT QUALITY: normalised to -4 dBFS peak (the encoder overshoots by about 1 dB)
# and encoded.
ogg() {
    "${SOX[@]}" "$1" -C "$3" "$2" gain -n -4
}

# ---- continuous weapon loops ---------------------------------------------------------------

# Machine gun: six shots of 80 ms, each a cracking noise burst over a falling thump.
gen "$TMP/mg_crack.wav" synth 0.07 whitenoise lowpass 4000 highpass 300 fade q 0.001 0.07 0.065
gen "$TMP/mg_thump.wav" synth 0.07 sine 160:55 fade q 0.001 0.07 0.06
mix "$TMP/mg_shot.wav" 0.7 "$TMP/mg_crack.wav" 0.9 "$TMP/mg_thump.wav"
fit "$TMP/mg_shot.wav" 3528 "$TMP/mg_slice.wav"
"${SOX[@]}" "$TMP"/mg_slice.wav "$TMP"/mg_slice.wav "$TMP"/mg_slice.wav "$TMP"/mg_slice.wav \
    "$TMP"/mg_slice.wav "$TMP"/mg_slice.wav -b 16 "$TMP/machine_gun.wav" overdrive 4 gain -4
ogg "$TMP/machine_gun.wav" "$OUT/machine_gun.ogg" 3

# Tesla: a one-second hum of whole 60 Hz periods with an 8 Hz flutter, and crackle on top.
gen "$TMP/tesla_hum.wav" 3 synth 1 sawtooth 60 sawtooth 120 square 180 remix - \
    lowpass 1400 tremolo 8 45
gen "$TMP/tesla_crackle.wav" synth 1.2 whitenoise highpass 2500 tremolo 13 90 trim 0.2
mix "$TMP/tesla.wav" 0.8 "$TMP/tesla_hum.wav" 0.25 "$TMP/tesla_crackle.wav"
ogg "$TMP/tesla.wav" "$OUT/tesla.ogg" 3

# Spray (flame and acid): a soft pink-noise hiss with a slow pulse. The first 0.2 s are
# dropped so the filters have settled and the loop has no dip at its seam.
gen "$TMP/spray.wav" synth 1.2 pinknoise bandpass 1100 1.2q lowpass 3500 tremolo 6 25 trim 0.2
ogg "$TMP/spray.wav" "$OUT/spray.ogg" 3

# ---- short effects -------------------------------------------------------------------------

# Rocket launch: a whoosh of noise over a rising growl.
gen "$TMP/rk_noise.wav" synth 0.9 pinknoise lowpass 2200 fade q 0.03 0.9 0.65
gen "$TMP/rk_tone.wav" synth 0.9 sawtooth 80:240 lowpass 700 fade q 0.05 0.9 0.5
mix "$TMP/rocket.wav" 0.9 "$TMP/rk_noise.wav" 0.5 "$TMP/rk_tone.wav"
ogg "$TMP/rocket.wav" "$OUT/rocket.ogg" 3

# Plasma: a bright falling zap with a short echo.
gen "$TMP/plasma.wav" 2 synth 0.3 sine 1400:250 square 700:125 remix 1v0.8,2v0.2 \
    fade q 0.002 0.3 0.25 lowpass 5000 pad 0 0.15 echo 0.8 0.6 45 0.3
ogg "$TMP/plasma.wav" "$OUT/plasma.ogg" 3

# Explosion: a low rumble of brown noise and a deep thump, gently driven.
gen "$TMP/ex_rumble.wav" synth 1.4 brownnoise lowpass 900 fade q 0.004 1.4 1.3
gen "$TMP/ex_thump.wav" synth 0.5 sine 90:28 fade q 0.002 0.5 0.45
mix "$TMP/ex_mix.wav" 0.9 "$TMP/ex_rumble.wav" 0.8 "$TMP/ex_thump.wav"
"${SOX[@]}" "$TMP/ex_mix.wav" -b 16 "$TMP/explosion.wav" overdrive 6 pad 0 0.3 reverb 25
ogg "$TMP/explosion.wav" "$OUT/explosion.ogg" 3

# Ice shot: a glassy rising ting with a frosty hiss and a quick echo.
gen "$TMP/ice_ting.wav" 2 synth 0.35 sine 2600:3400 sine 3900:5100 remix - \
    tremolo 28 40 fade q 0.002 0.35 0.3
gen "$TMP/ice_hiss.wav" synth 0.2 whitenoise highpass 5000 fade q 0.002 0.2 0.18
mix "$TMP/ice_mix.wav" 0.8 "$TMP/ice_ting.wav" 0.2 "$TMP/ice_hiss.wav"
"${SOX[@]}" "$TMP/ice_mix.wav" -b 16 "$TMP/ice.wav" pad 0 0.2 echo 0.8 0.7 60 0.35
ogg "$TMP/ice.wav" "$OUT/ice.ogg" 3

# Button click: a short soft blip.
gen "$TMP/click.wav" 2 synth 0.045 sine 1800 sine 2700 remix 1v0.8,2v0.3 fade q 0.002 0.045 0.04
ogg "$TMP/click.wav" "$OUT/click.ogg" 3

# ---- buttons and menus ---------------------------------------------------------------------

# Press (every button): the click above. Slide: a soft airy sweep as a page moves in.
gen "$TMP/slide.wav" synth 0.32 pinknoise bandpass 1600 0.8q fade q 0.08 0.32 0.2 \
    tremolo 3 10 lowpass 5000
"${SOX[@]}" "$TMP/slide.wav" -b 16 "$TMP/slide_s.wav" bend 0.02,400,0.25
ogg "$TMP/slide_s.wav" "$OUT/slide.ogg" 3

# Purchase: two bright rising coin chimes.
gen "$TMP/buy_1.wav" 2 synth 0.16 sine 1319 sine 2638 remix 1v0.8,2v0.25 fade q 0.002 0.16 0.14
gen "$TMP/buy_2.wav" 2 synth 0.34 sine 1976 sine 3952 remix 1v0.8,2v0.25 fade q 0.002 0.34 0.3
"${SOX[@]}" "$TMP/buy_1.wav" "$TMP/buy_2.wav" -b 16 "$TMP/purchase.wav" pad 0 0.1 \
    echo 0.8 0.6 40 0.25
ogg "$TMP/purchase.wav" "$OUT/purchase.ogg" 3

# Sale: a falling pair with a coin jingle under it.
gen "$TMP/sell_1.wav" 2 synth 0.14 sine 1568 sine 3136 remix 1v0.8,2v0.25 fade q 0.002 0.14 0.12
gen "$TMP/sell_2.wav" 2 synth 0.3 sine 1047 sine 2094 remix 1v0.8,2v0.25 fade q 0.002 0.3 0.26
"${SOX[@]}" "$TMP/sell_1.wav" "$TMP/sell_2.wav" -b 16 "$TMP/sell_n.wav"
gen "$TMP/jingle.wav" synth 0.44 whitenoise highpass 6000 tremolo 22 90 fade q 0.005 0.44 0.3
mix "$TMP/sale.wav" 0.9 "$TMP/sell_n.wav" 0.12 "$TMP/jingle.wav"
ogg "$TMP/sale.wav" "$OUT/sale.ogg" 3

# Refusal (a locked level, a button that cannot be pressed): two short low buzzes.
gen "$TMP/no_1.wav" synth 0.09 square 165 lowpass 1200 fade q 0.004 0.09 0.03
gen "$TMP/no_gap.wav" trim 0 0.05
"${SOX[@]}" "$TMP/no_1.wav" "$TMP/no_gap.wav" "$TMP/no_1.wav" -b 16 "$TMP/refusal.wav" gain -3
ogg "$TMP/refusal.wav" "$OUT/refusal.ogg" 3

# ---- music ---------------------------------------------------------------------------------
# Composed as MIDI and played with a General MIDI soundfont; see make_music.sh.
bash "$(dirname "$0")/make_music.sh" "$OUT"

ls -l "$OUT"
