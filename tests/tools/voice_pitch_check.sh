#!/bin/sh
# The voice check holds the narrator's pitch: the same few clips, spoken by the game's own voice and by that voice
# brought down ten semitones (a man's pitch), pass and fail its limit of 165 Hz.
#   voice_pitch_check.sh ASSETGEN VOICECHECK SOURCE WORKDIR
set -eu
assetgen=$1 voicecheck=$2 source=$3 work=$4
rm -rf "$work"
speak() {  # speak NAME EXTRA: a small manifest, with EXTRA in each entry, made and heard
  mkdir -p "$work/$1/manifest"
  cat > "$work/$1/manifest/voices.json" <<JSON
[
  {"voice": "audio/common/a.mp3", "words": "Please tap the red apple."$2},
  {"voice": "audio/common/b.mp3", "words": "Which one is bigger?"$2},
  {"voice": "audio/common/c.mp3", "words": "Let's count the balls together."$2},
  {"voice": "audio/common/numbers/3.mp3", "words": "three", "among": "numbers"$2},
  {"voice": "audio/common/numbers/4.mp3", "words": "four", "among": "numbers"$2}
]
JSON
  "$assetgen" --manifest "$work/$1/manifest" --out "$work/$1/assets" --source "$source" --jobs 2 > "$work/$1/made.log"
  status=0
  "$voicecheck" --manifest "$work/$1/manifest" --assets "$work/$1/assets" --jobs 1 --min-pitch 165 \
    > "$work/$1/heard.log" || status=$?
  grep '^pitch:' "$work/$1/heard.log"
  return $status
}
speak own "" || { echo "the game's own voice failed the pitch limit"; cat "$work/own/heard.log"; exit 1; }
status=0
speak low ', "pitch": -1000' || status=$?
[ "$status" -eq 1 ] && grep -q 'FAILED: the median pitch' "$work/low/heard.log" ||
  { echo "a voice ten semitones lower was not failed on its pitch (exit $status)"; cat "$work/low/heard.log"; exit 1; }
echo "the lowered voice is failed on its pitch, the game's own passes"
