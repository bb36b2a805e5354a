#!/usr/bin/env bash
# Regenerates every packaged sound under assets/Sounds from fixed recipes:
#   Effect/<name>.ogg  short synthesised effects and the spoken compliments,
#   Music/<name>.ogg   loops built from chords and arpeggios,
#   <name>.ogg         the story scenes' own clips.
# Deterministic: sox runs in repeatable mode (-R) and every recipe is fixed, so a second run
# writes the same bytes. Mono, 22.05 kHz Ogg Vorbis, kept small.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/../.." && pwd)"
"$here/install_tools.sh"

out="$root/assets/Sounds"
eff="$out/Effect"
mus="$out/Music"
rm -rf "$eff" "$mus"
rm -f "$out"/*.ogg
mkdir -p "$eff" "$mus"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT

# Everything is synthesised at 44.1 kHz (pluck needs it) and resampled when encoded.
RATE=44100
sx() { sox -R -V1 "$@"; }
# tone OUT.wav DURATION SYNTH-ARGS... [-- EFFECTS...]: one voice per synth tone, mixed to mono.
tone() {
  local o="$1" d="$2"; shift 2
  local synth=() effects=() seen=0
  for a in "$@"; do
    if [ "$a" = "--" ]; then seen=1; continue; fi
    if [ $seen -eq 0 ]; then synth+=("$a"); else effects+=("$a"); fi
  done
  local voices=$(( ${#synth[@]} / 2 ))
  [ $voices -lt 1 ] && voices=1
  sx -r $RATE -c $voices -n -b 16 -c 1 "$o" synth "$d" "${synth[@]}" remix - "${effects[@]}"
}
# enc IN.wav OUT.ogg [QUALITY]: loudness-normalised mono Vorbis at 22.05 kHz.
enc() { sx "$1" -r 22050 -c 1 -C "${3:-2}" "$2" norm -3 rate 22050; }
cat_wav() { local o="$1"; shift; sx "$@" "$o"; }
mix_wav() { local o="$1"; shift; sx -m "$@" "$o"; }

# ---- effect recipes (each writes one .wav) ----
click() { tone "$1" 0.05 square "$2" -- fade 0 0.05 0.04 lowpass 4000; }
pop() { tone "$1" 0.13 sine "$2:$(( $2 * 2 ))" -- fade q 0.005 0.13 0.09; }
drop() { tone "$1" 0.15 sine "$(( $2 * 2 )):$2" -- fade q 0.005 0.15 0.1; }
chime() {  # two plucked notes, the second held
  tone "$tmp/c1.wav" 0.12 pluck "$2"
  tone "$tmp/c2.wav" 0.6 pluck "$3" pluck "$(( $3 * 2 ))" -- fade q 0 0.6 0.5
  cat_wav "$1" "$tmp/c1.wav" "$tmp/c2.wav"
}
coin() {
  tone "$tmp/k1.wav" 0.07 square "$2" -- lowpass 5000
  tone "$tmp/k2.wav" 0.32 square "$(( $2 * 4 / 3 ))" -- lowpass 5000 fade q 0 0.32 0.28
  cat_wav "$1" "$tmp/k1.wav" "$tmp/k2.wav"
}
whoosh() {  # $2: in (rising) or out (falling)
  if [ "$2" = in ]; then
    tone "$1" 0.45 pinknoise -- lowpass 1800 fade h 0.35 0.45 0.1
  else
    tone "$1" 0.45 pinknoise -- lowpass 1800 fade h 0.05 0.45 0.4
  fi
}
fanfare() {  # rising arpeggio of a major chord, then the chord held
  local f="$2" parts=()
  local i=0
  for m in 100 126 150 200; do
    tone "$tmp/f$i.wav" "$3" pluck "$(( f * m / 100 ))"
    parts+=("$tmp/f$i.wav"); i=$((i + 1))
  done
  tone "$tmp/fz.wav" 0.8 pluck "$f" pluck "$(( f * 126 / 100 ))" pluck "$(( f * 150 / 100 ))" \
    pluck "$(( f * 2 ))" -- fade q 0 0.8 0.7
  cat_wav "$1" "${parts[@]}" "$tmp/fz.wav"
}
buzz() { tone "$1" "$3" square "$2" square "$(( $2 + 7 ))" -- lowpass 1500 tremolo 18 70 fade 0 "$3" 0.06; }
thud() {
  tone "$tmp/t1.wav" 0.22 sine "$2:$(( $2 / 3 ))" -- fade q 0 0.22 0.2
  tone "$tmp/t2.wav" 0.22 brownnoise -- lowpass 900 fade q 0 0.22 0.2 gain -8
  mix_wav "$1" "$tmp/t1.wav" "$tmp/t2.wav"
}
tick() { tone "$1" "$3" sine "$2" -- fade q 0.002 "$3" 0.03; }
sparkle() {  # quick high arpeggio
  local f="$2" parts=() i=0
  for m in 100 112 126 150 168 200; do
    tone "$tmp/s$i.wav" 0.055 pluck "$(( f * m / 100 ))"
    parts+=("$tmp/s$i.wav"); i=$((i + 1))
  done
  tone "$tmp/sz.wav" 0.35 pluck "$(( f * 2 ))" -- fade q 0 0.35 0.3
  cat_wav "$1" "${parts[@]}" "$tmp/sz.wav"
}
rise() {  # a tone gliding up from $2 to $3 Hz over $4 seconds, with its octave above
  tone "$1" "$4" sine "$2:$3" sine "$(( $2 * 2 )):$(( $3 * 2 ))" -- fade q 0.03 "$4" 0.12 gain -2
}
swoop() {  # a quick glide up under a rush of air
  tone "$tmp/w1.wav" 0.32 sine "$2:$(( $2 * 3 ))" -- fade q 0.01 0.32 0.1
  tone "$tmp/w2.wav" 0.32 pinknoise -- lowpass 2400 fade h 0.22 0.32 0.08 gain -6
  mix_wav "$1" "$tmp/w1.wav" "$tmp/w2.wav"
}
whirr() { tone "$1" 0.6 sine "$2:$(( $2 * 3 ))" -- tremolo 12 60 fade q 0.02 0.6 0.2 gain -3; }
voice() {  # spoken text: $2 words, $3 pitch (0-99)
  espeak-ng -v en-us -s 150 -p "$3" -w "$tmp/v.wav" "$2"
  sx "$tmp/v.wav" -r $RATE -c 1 -b 16 "$1" silence 1 0.01 0.5% reverse silence 1 0.01 0.5% reverse
}

effect() {  # effect NAME RECIPE ARGS...
  local name="$1" recipe="$2"; shift 2
  "$recipe" "$tmp/e.wav" "$@"
  enc "$tmp/e.wav" "$eff/$name.ogg"
}

# Interface basics.
effect "Button" click 880
effect "PlayButtonQT_Clip" click 660
effect "wheel_click_keyboard" click 1040
effect "TabEnterRanking" click 740
effect "Open" pop 420
effect "Close" drop 420
effect "hint_word_show" pop 520
effect "chain_show" pop 360
effect "reward_dialog_show" pop 480
effect "UI_Mission_PostCardPop" pop 600
effect "useless_word_show" drop 300
effect "game_enter" pop 340
effect "Boggle_Letter_Appear" pop 700
effect "Boggle_Letter_Disapear" drop 700
effect "wheel_enter" pop 380
effect "wheel_match_enter" pop 440
effect "wheel_robot_show_card" pop 560
effect "wheel_robot_show_content" pop 640

# Words and hints.
effect "TrueWord" chime 660 990
effect "ExtraWord" chime 780 1170
effect "Hint" chime 520 780
effect "big_hint_light" chime 880 1320
effect "GetStar" chime 990 1480
effect "wheel_correct" chime 700 1050
effect "wheel_pass" chime 600 800
effect "wheel_collect_star" chime 1040 1560
effect "wheel_robot_solved" chime 440 660
effect "wheel_match_finsih" chime 560 840
effect "Boggle_Player_Turn" chime 620 930
effect "Boggle_Link_1" click 1180

# Coins.
effect "CoinsAppear" coin 988
effect "CoinsCollect" coin 1175
effect "CoinsCost" coin 784
effect "daily_bonus_collect" coin 1047
effect "wheel_match_coins_apper" coin 932
effect "wheel_match_collect_finish" coin 1245

# Movement.
effect "TransitionIn" whoosh in
effect "TransitionOut" whoosh out
effect "wind_in" whoosh in
effect "wind_out" whoosh out
effect "Shuffle" whoosh out
effect "wheel_next_round" whoosh in
effect "big_hint_rotate" whirr 300
effect "wheel_matching" whirr 220

# Success.
effect "GameStart" fanfare 392 0.08
effect "Clear" fanfare 523 0.1
effect "game_win" fanfare 440 0.11
effect "wheel_win" fanfare 494 0.1
effect "Boggle_Win" fanfare 466 0.1
effect "Boggle_MatchSucceed" fanfare 587 0.07
effect "Boggle_Show_Res" fanfare 349 0.09
effect "level_complete_show" fanfare 587 0.09
effect "game_clear_show" fanfare 659 0.08
effect "league_up" fanfare 698 0.08
effect "league_promotion" fanfare 784 0.09

# Sparkles.
effect "progress_particle" sparkle 1320
effect "chapter_unlock_particle" sparkle 990
effect "league_light_show" sparkle 1175
effect "daily_bonus_start" sparkle 880
effect "daily_bonus_hammer_wave" sparkle 1480
effect "clear_level_update" sparkle 1047

# Job titles: the level's stars appear, fill the title's bar, and a title level flies up.
effect "job_stars_show" sparkle 1568
effect "job_progress" rise 440 880 0.7
effect "job_levelup_fly" swoop 360
effect "job_levelup" fanfare 523 0.08

# Failure.
effect "Error" buzz 110 0.35
effect "wheel_wrong" buzz 98 0.3
effect "HammerError" buzz 123 0.25
effect "LoseStar" buzz 147 0.4
effect "Boggle_Lose" buzz 82 0.6
effect "wheel_robot_win" buzz 92 0.5
effect "OldWord" buzz 220 0.15
effect "old_extra_word" buzz 247 0.15

# Hits.
effect "whacked" thud 260
effect "hammer" thud 200
effect "HammerNail" thud 320
effect "HammerMiss" thud 140
effect "HammerUseless" thud 110
effect "anim_chest_landing" thud 120
effect "daily_bonus_hammer" thud 240
effect "Game_Chaim_Break" thud 380
effect "chain_shake" thud 180

# Counting.
effect "wheel_countdown" tick 1320 0.06
for n in 0 1 2 3 4 5; do
  if [ $n -eq 0 ]; then effect "count_down_0" tick 1760 0.35; else effect "count_down_$n" tick 1320 0.08; fi
  effect "score_collect_$n" chime $(( 523 + n * 66 )) $(( 784 + n * 99 ))
done
# The wheel's letter tones climb a pentatonic scale, one step per selected letter.
steps=(0 2 4 7 9 12 14 16 19 21 24 26 28 31 33 36)
for n in $(seq 1 15); do
  f=$(awk -v s="${steps[$n]}" 'BEGIN { printf "%d", 392 * 2 ^ (s / 12) }')
  effect "link_$n" pop "$f"
  effect "link_back_$n" drop "$f"
done

# Voices.
effect "Compliment_1" voice "Yes!" 60
effect "Compliment_2" voice "Great!" 60
effect "Compliment_3" voice "Awesome!" 65
effect "Compliment_4" voice "Amazing!" 65
effect "Compliment_5" voice "Cool!" 60
effect "MoleLaugh" voice "he he he he" 95

# ---- music: chord loops with an arpeggio over a soft pad ----
# loop OUT NOTE-SECONDS REPEATS BASS(0/1) CHORDS... where a chord is "f1,f2,f3" in Hz.
loop() {
  local o="$1" step="$2" reps="$3" bass="$4"; shift 4
  local parts=() pads=() basses=() c=0
  for chord in "$@"; do
    IFS=, read -r a b d <<<"$chord"
    local i=0
    for f in "$a" "$b" "$d" "$(( a * 2 ))" "$d" "$b" "$(( a * 2 ))" "$(( b * 2 ))"; do
      tone "$tmp/m${c}_$i.wav" "$step" pluck "$f" -- gain -2 lowpass 3500
      parts+=("$tmp/m${c}_$i.wav"); i=$((i + 1))
    done
    local len; len=$(awk -v s="$step" 'BEGIN { printf "%.3f", s * 8 }')
    tone "$tmp/p$c.wav" "$len" sine "$(( a / 2 ))" sine "$(( b / 2 ))" sine "$(( d / 2 ))" \
      -- fade h 0.3 "$len" 0.3 gain -10
    pads+=("$tmp/p$c.wav")
    if [ "$bass" = 1 ]; then
      local j=0 half; half=$(awk -v s="$step" 'BEGIN { printf "%.3f", s * 2 }')
      for j in 0 1 2 3; do
        tone "$tmp/b${c}_$j.wav" "$half" triangle "$(( a / 4 ))" -- fade q 0.01 "$half" 0.2 gain -6
        basses+=("$tmp/b${c}_$j.wav")
      done
    fi
    c=$((c + 1))
  done
  cat_wav "$tmp/arp.wav" "${parts[@]}"
  cat_wav "$tmp/pad.wav" "${pads[@]}"
  local layers=("$tmp/arp.wav" "$tmp/pad.wav")
  if [ "$bass" = 1 ]; then cat_wav "$tmp/bass.wav" "${basses[@]}"; layers+=("$tmp/bass.wav"); fi
  mix_wav "$tmp/once.wav" "${layers[@]}"
  local copies=()
  for _ in $(seq 1 "$reps"); do copies+=("$tmp/once.wav"); done
  cat_wav "$tmp/music.wav" "${copies[@]}"
  enc "$tmp/music.wav" "$o" 0
}
Am="440,523,659"; F="349,440,523"; C="523,659,784"; G="392,494,587"
Dm="294,349,440"; Em="330,392,494"; D="294,370,440"; A="440,554,659"; Bm="494,587,740"
loop "$mus/Clam Night.ogg" 0.34 2 0 "$Am" "$F" "$C" "$G"
loop "$mus/GameBGM.ogg" 0.24 2 1 "$C" "$G" "$Am" "$F"
loop "$mus/Mini_Game_Bg.ogg" 0.18 2 1 "$D" "$Bm" "$G" "$A"
loop "$mus/Boggle_Game_BGM.ogg" 0.2 2 1 "$Em" "$C" "$G" "$D"
loop "$mus/wheel_match_bgm.ogg" 0.16 2 1 "$Am" "$Dm" "$G" "$C"
loop "$mus/wheel_win_bgm.ogg" 0.14 1 1 "$C" "$F" "$G" "$C"

# ---- the story scenes' clips, loaded by plain name from Sounds/ ----
loop "$out/StoryBGM.ogg" 0.3 2 0 "$F" "$C" "$Dm" "$G"
"click" "$tmp/e.wav" 980 && enc "$tmp/e.wav" "$out/Click.ogg"
"chime" "$tmp/e.wav" 660 990 && enc "$tmp/e.wav" "$out/Right.ogg"
"buzz" "$tmp/e.wav" 110 0.3 && enc "$tmp/e.wav" "$out/Wrong.ogg"

echo "sounds: $(find "$out" -name '*.ogg' | wc -l) clips, $(du -sh "$out" | cut -f1)"
