#!/usr/bin/env bash
# Synthesises every sound of the game with sox and writes them as OGG Vorbis clips:
#   machine_gun, tesla, spray   continuous weapon loops (seamless: whole periods, settled noise)
#   rocket, plasma, explosion, ice, click   short effects
#   music_1 .. music_3          procedural tracks of pads, bass, arpeggio and a beat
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

# ---- music ---------------------------------------------------------------------------------
# A track is bars of eight eighth-notes. Each bar has a chord "ROOT:QUALITY" (root in
# semitones from A4; quality m, M, m7 or M7). Per layer a mask string says which bars it
# plays in (1) or rests (0). Layers: pad (the chord, soft sines), bass (plucked root on the
# beats), arp (plucked chord tones on the eighths), drums (kick, snare, hats).

declare -A MEMO

# intervals QUALITY -> third fifth [seventh]
intervals() {
    case $1 in
        m) echo "3 7" ;;
        M) echo "4 7" ;;
        m7) echo "3 7 10" ;;
        M7) echo "4 7 11" ;;
    esac
}

# slice KEY SAMPLES GEN-ARGS...: a cached slice of exactly SAMPLES; prints its file name.
slice() {
    local key=$1 len=$2
    shift 2
    local file="$TMP/s_${key//[^A-Za-z0-9_-]/_}_$len.wav"
    if [[ -z ${MEMO[$file]:-} ]]; then
        gen "$TMP/raw.wav" "$@"
        fit "$TMP/raw.wav" "$len" "$file"
        MEMO[$file]=1
    fi
    echo "$file"
}

silence() {
    local file="$TMP/sil_$1.wav"
    [[ -f $file ]] || gen "$file" trim 0 "$1"s
    echo "$file"
}

# drum_slices EIGHTH: kick+hat, hat, snare+hat, kick, all one eighth long.
drum_slices() {
    local e=$1
    if [[ ! -f $TMP/d_kh_$e.wav ]]; then
        gen "$TMP/kick.wav" synth 0.22 sine 120:42 fade q 0.002 0.22 0.2
        gen "$TMP/hat.wav" synth 0.04 whitenoise highpass 7000 fade q 0.001 0.04 0.035
        gen "$TMP/snare_n.wav" synth 0.16 whitenoise bandpass 1900 1.2q fade q 0.001 0.16 0.15
        gen "$TMP/snare_t.wav" synth 0.1 sine 190:160 fade q 0.001 0.1 0.09
        mix "$TMP/snare.wav" 0.7 "$TMP/snare_n.wav" 0.5 "$TMP/snare_t.wav"
        mix "$TMP/kh.wav" 1.0 "$TMP/kick.wav" 0.25 "$TMP/hat.wav"
        mix "$TMP/sh.wav" 0.55 "$TMP/snare.wav" 0.25 "$TMP/hat.wav"
        "${SOX[@]}" -v 0.25 "$TMP/hat.wav" "$TMP/h.wav"
        fit "$TMP/kh.wav" "$e" "$TMP/d_kh_$e.wav"
        fit "$TMP/sh.wav" "$e" "$TMP/d_sh_$e.wav"
        fit "$TMP/h.wav" "$e" "$TMP/d_h_$e.wav"
        fit "$TMP/kick.wav" "$e" "$TMP/d_k_$e.wav"
    fi
}

# track NAME EIGHTH_SAMPLES PAD_MASK BASS_MASK ARP_MASK DRUM_MASK CHORD...
track() {
    local name=$1 e=$2 mpad=$3 mbass=$4 marp=$5 mdrum=$6
    shift 6
    local chords=("$@")
    local bar=$((8 * e)) quarter=$((2 * e))
    local pad=() bass=() arp=() drums=()
    drum_slices "$e"
    local i
    for ((i = 0; i < ${#chords[@]}; i++)); do
        local root=${chords[$i]%%:*} qual=${chords[$i]##*:}
        local iv
        read -r -a iv <<<"$(intervals "$qual")"
        local tones=($((root - 12)) "$root")
        local x
        for x in "${iv[@]}"; do tones+=($((root + x))); done
        # pad: the chord held for the bar, swelling in and out
        if [[ ${mpad:$i:1} == 1 ]]; then
            local waves=()
            for x in "${tones[@]}"; do waves+=(sine "%$x"); done
            pad+=("$(slice "pad_${chords[$i]}" $bar ${#tones[@]} synth ${bar}s "${waves[@]}" \
                remix - lowpass 1800 fade q 0.25 ${bar}s 0.5)")
        else
            pad+=("$(silence $bar)")
        fi
        # bass: root, root, octave, root on the four beats
        local b
        for b in 0 0 12 0; do
            if [[ ${mbass:$i:1} == 1 ]]; then
                local n=$((root - 24 + b))
                bass+=("$(slice "bass_$n" $quarter synth ${quarter}s pluck "%$n" lowpass 900)")
            else
                bass+=("$(silence $quarter)")
            fi
        done
        # arp: up and down through the chord tones an octave up
        local up=("$root" $((root + iv[0])) $((root + iv[1])) $((root + 12)))
        local order=(0 1 2 3 2 1 3 2)
        local k
        for k in "${order[@]}"; do
            if [[ ${marp:$i:1} == 1 ]]; then
                local n=${up[$k]}
                arp+=("$(slice "arp_$n" "$e" synth "${e}"s pluck "%$n" lowpass 4000)")
            else
                arp+=("$(silence "$e")")
            fi
        done
        # drums: kick on 1 and the "and" of 3, snare on 2 and 4, hats between
        if [[ ${mdrum:$i:1} == 1 ]]; then
            for k in kh h sh h kh k sh h; do drums+=("$TMP/d_${k}_$e.wav"); done
        else
            for k in 1 2 3 4 5 6 7 8; do drums+=("$(silence "$e")"); done
        fi
    done
    "${SOX[@]}" "${pad[@]}" -b 16 "$TMP/${name}_pad.wav"
    "${SOX[@]}" "${bass[@]}" -b 16 "$TMP/${name}_bass.wav"
    "${SOX[@]}" "${arp[@]}" -b 16 "$TMP/${name}_arp.wav"
    "${SOX[@]}" "${drums[@]}" -b 16 "$TMP/${name}_drums.wav"
    mix "$TMP/${name}_mix.wav" 0.28 "$TMP/${name}_pad.wav" 0.7 "$TMP/${name}_bass.wav" \
        0.32 "$TMP/${name}_arp.wav" 0.8 "$TMP/${name}_drums.wav"
    # Two passes: sox misjudges the length when the fade shares a chain with pad and reverb.
    "${SOX[@]}" "$TMP/${name}_mix.wav" -b 16 "$TMP/${name}_verb.wav" pad 0 1 reverb 40 50 80
    "${SOX[@]}" "$TMP/${name}_verb.wav" -b 16 "$TMP/${name}.wav" fade q 0.3 -0 2.5
    ogg "$TMP/${name}.wav" "$OUT/${name}.ogg" 1
}

# 100 beats a minute: A minor, calm build-up. 20 bars, 48 s.
repeat() { local n=$1 s=""; shift; for ((j = 0; j < n; j++)); do s+=" $*"; done; echo $s; }
track music_1 13230 \
    11111111111111111111 \
    00001111111111111100 \
    00111111111111111111 \
    00001111111111100000 \
    $(repeat 5 0:m -4:M -9:M -2:M)

# 120 beats a minute: D minor, brisker. 28 bars, 56 s.
track music_2 11025 \
    1111111111111111111111111111 \
    0011111111111111111111111100 \
    0000111111111111110011111111 \
    0000111111111111000011111100 \
    $(repeat 7 -7:m -11:M -4:M -9:M)

# 90 beats a minute: C major with sevenths, gentle. 24 bars, 64 s.
track music_3 14700 \
    111111111111111111111111 \
    000011111111111111111100 \
    001111111111111111111111 \
    000000111111111111110000 \
    $(repeat 6 -9:M7 0:m7 -4:M7 -2:M)

ls -l "$OUT"
