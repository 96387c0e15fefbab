#!/usr/bin/env bash
# Short runs of the battle simulator: every shipped script replayed against its pinned line
# (replays.sh), what the pinned runs must show, one checksum per seed, the players, a config file
# played in place of the built-in one, a restart under fire, a player's profile, and status 2 with
# one short message for what it cannot do.
#   check.sh SIMULATOR SCRIPTS_FOLDER CONFIG
set -uo pipefail
sim="$1"
scripts="$2"
config="$3"
here="$(cd "$(dirname "$0")" && pwd)"
failed=0
out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT
expect() {  # name, pattern, output
  if [[ "$3" != *"$2"* ]]; then
    echo "FAIL: $1: expected $2 in: $3"
    failed=1
  fi
}
sum() { sed -n 's/.*"checksum":"\([0-9a-f]*\)".*/\1/p' <<<"$1"; }

REPLAY_OUT="$out" bash "$here/replays.sh" "$sim" "$scripts" || failed=1
pinned() { cat "$out/$1.json" 2>/dev/null; }
expect "no towers" '"result":"lost"' "$(pinned no-towers)"
expect "guns" '"result":"won"' "$(pinned guns)"
expect "guns" '"stars":3' "$(pinned guns)"
expect "guns" '"year_class":2015,"fps":60' "$(pinned guns)"
expect "guns" '"assets_whole":true' "$(pinned guns)"
expect "spells" '"result":"running"' "$(pinned spells)"
expect "spells" '"gold":0' "$(pinned spells)"
for field in frame_cpu_us_mean frame_cpu_us_p99 frames_over_budget frame_us_mean; do
  expect "guns" "\"$field\":" "$(pinned guns)"
done
# Another seed, another battle; the year class 2013 runs the enemy routine 6 times a second, not
# 10, and the battle differs too.
for other in "--seed 4" "--year-class 2013"; do
  again="$("$sim" --location 1 --level 0 --max-frames 30000 --seed 3 $other --script "$scripts/no-towers.txt" 2>/dev/null)"
  [[ -n "$(sum "$again")" && "$(sum "$(pinned no-towers)")" != "$(sum "$again")" ]] || { echo "FAIL: $other changes nothing"; failed=1; }
done
# An old device: 30 frames a second, and the level still won with the same towers.
half="$("$sim" --location 0 --level 4 --year-class 2012 --max-frames 15000 --seed 3 --script "$scripts/guns.txt" 2>/dev/null)"
expect "year class 2012" '"result":"won"' "$half"
expect "year class 2012" '"fps":30' "$half"
# Between them the scripts that play place every tower kind a level offers (built, or branched
# into) and cast every spell.
used() {  # verb, argument: that argument wherever the playing scripts give the verb
  for f in "$scripts"/*.txt; do
    grep -q '^# expect: .* -> checksum' "$f" && awk -v verb="$1" -v at="${2:-3}" '$1 !~ /^#/ && $2 == verb { print $at }' "$f"
  done | sort -un | tr '\n' ' '
}
kinds="$( { used build; used branch 4; } | tr ' ' '\n' | grep . | sort -un | tr '\n' ' ')"
[[ "$kinds" == "0 1 2 3 4 5 6 7 96 " ]] || { echo "FAIL: the scripts build the kinds $kinds"; failed=1; }
spells="$( { used cast; [[ -n "$(used ray)" ]] && echo 30; } | tr ' ' '\n' | sort -un | tr '\n' ' ')"
[[ "$spells" == *"30 31 32 "* ]] || { echo "FAIL: the scripts cast the spells $spells"; failed=1; }
# Every verb and option the simulator reads is in the README's simulator section.
readme="$here/../../README.md"
section="$(sed -n '/scripts\/battlesim. builds the/,/^## /p' "$readme")"
for verb in $(grep -o 'verb == "[a-z]*"' "$here/main.cpp" | sed 's/.*"\(.*\)"/\1/' | sort -u); do
  [[ "$section" == *"\`$verb"* ]] || { echo "FAIL: the README's simulator section lacks $verb"; failed=1; }
done
for option in $(grep -o '"--[a-z-]*"' "$here/main.cpp" | tr -d '"' | sort -u); do
  [[ "$section" == *"$option"* ]] || { echo "FAIL: the README's simulator section lacks $option"; failed=1; }
done
# A scripted player: one seed, one battle; another seed, other choices.
p1="$("$sim" --location 1 --level 0 --max-frames 6000 --seed 5 --player careful 2>/dev/null)"
p2="$("$sim" --location 1 --level 0 --max-frames 6000 --seed 5 --player careful 2>/dev/null)"
p3="$("$sim" --location 1 --level 0 --max-frames 6000 --seed 6 --player careful 2>/dev/null)"
[[ -n "$(sum "$p1")" && "$(sum "$p1")" == "$(sum "$p2")" ]] || { echo "FAIL: player: one seed, two checksums"; failed=1; }
[[ "$(sum "$p1")" != "$(sum "$p3")" ]] || { echo "FAIL: player: the seed changes nothing"; failed=1; }
# Several seeds in one process: the battles of one process each.
both="$("$sim" --location 1 --level 0 --max-frames 6000 --seeds 5,6 --player careful 2>/dev/null)"
[[ "$(sum "$both")" == "$(sum "$p1")"$'\n'"$(sum "$p3")" ]] || { echo "FAIL: --seeds 5,6: $both"; failed=1; }
# A config file played in place of the built-in one: the same battle as the built-in config.
p4="$("$sim" --location 1 --level 0 --max-frames 6000 --seed 5 --player careful --config "$config" 2>/dev/null)"
[[ "$(sum "$p1")" == "$(sum "$p4")" ]] || { echo "FAIL: --config: another battle from the same config"; failed=1; }
# A restart while the guns' shots fly leaves nothing of the run before: 60 frames on, with nothing
# done since, the battle is that of a level begun 60 frames ago (no shot landed or paid, no mob,
# coin or tower left, the level's own silver).
lines() {  # name, lines: the path of a script holding them (a script is a plain file)
  printf '%s\n' "${@:2}" >"$out/$1.txt"
  echo "$out/$1.txt"
}
fresh="$("$sim" --location 0 --level 4 --seed 3 --max-frames 60 2>/dev/null)"
restarted="$("$sim" --location 0 --level 4 --seed 3 --max-frames 1960 --script "$(lines restart "0 build 0 "{19,33,40,54,75} \
  "0 start" "0 speed on" "1900 restart")" 2>/dev/null)"
expect "restart" '"kills":0' "$restarted"
[[ -n "$(sum "$fresh")" && "$(sum "$fresh")" == "$(sum "$restarted")" ]] || { echo "FAIL: restart: the run before shows: $restarted"; failed=1; }
# A player's profile as the game saves it (a new game that owns the gun's cannon branch) opens the
# branch as --upgrades does: the same battle as the pinned one.
profile="$here/profiles/cannon.profile"
branched="$("$sim" --location 0 --level 4 --seed 3 --max-frames 30000 --profile "$profile" --script "$scripts/branches.txt" 2>/dev/null)"
[[ -n "$(sum "$branched")" && "$(sum "$branched")" == "$(sum "$(pinned branches)")" ]] || { echo "FAIL: --profile: $branched"; failed=1; }
head -c 60 "$profile" >"$out/cut.profile"
# Bad input ends with status 2 and one short message naming it, and leaves no scratch folder.
printf '<config><oops' >"$out/damaged.xml"
sed 's|<wave><ids value="1"/><count value="4"/>|<wave><ids value="1"/><count value="4294967295"/>|' "$config" >"$out/huge-wave.xml"
: >"$out/empty.txt"
head -c 10000000 /dev/zero | tr '\0' 'x' >"$out/huge-line.txt"
head -c 500000 /dev/zero | tr '\0' 'x' >"$out/long-line.txt"
mkdir -p "$out/folder"
# The bad runs make their scratch folders in a folder of their own, which must stay empty.
mkdir -p "$out/tmp"
bad() {  # name, expected text, arguments
  local name="$1" text="$2"
  shift 2
  local message
  message="$(TMPDIR="$out/tmp" "$sim" "$@" 2>&1 >/dev/null)"
  local status=$?
  message="$(grep '^battlesim' <<<"$message")"
  if [[ $status -ne 2 || "$message" != *"$text"* || $(wc -l <<<"$message") -ne 1 || ${#message} -gt 400 ]]; then
    echo "FAIL: $name: status $status, message: ${message:0:400}"
    failed=1
  fi
}
bad "unknown level" "no level 99" --location 0 --level 99
bad "unknown location" "no location 77" --location 77 --level 0
bad "bad fps" "--fps" --location 0 --level 0 --fps 45
bad "fps against the year class" "does not match year class 2015" --location 0 --level 0 --fps 30 --year-class 2015
bad "bad year class" "--year-class" --location 0 --level 0 --year-class 20x5
bad "bad seed" "--seed" --location 0 --level 0 --seed x1
bad "bad seeds" "is not a number" --location 0 --level 0 --seeds 1,,2
bad "seed and seeds" "cannot go together" --location 0 --level 0 --seed 1 --seeds 2,3
bad "unknown argument" "--speed" --location 0 --level 0 --speed
bad "missing level" "--level" --location 0
bad "missing script" "none-such.txt" --location 0 --level 0 --script "$scripts/none-such.txt"
bad "unknown player" "--player" --location 0 --level 0 --player clever
bad "no waves" "--waves" --location 0 --level 0 --waves 0
bad "unknown upgrade" "no upgrade 9999" --location 0 --level 0 --upgrades 9999
bad "damaged profile" "cut.profile is damaged" --location 0 --level 0 --profile "$out/cut.profile"
bad "empty profile" "is empty" --location 0 --level 0 --profile "$out/empty.txt"
bad "folder as profile" "folder" --location 0 --level 0 --profile "$out/folder"
bad "missing config" "none-such.xml" --location 0 --level 0 --config "$scripts/none-such.xml"
bad "damaged config" "is damaged" --location 0 --level 0 --config "$out/damaged.xml"
bad "a wave of 4294967295" "at most 10000" --location 0 --level 0 --config "$out/huge-wave.xml"
bad "empty config" "is empty" --location 0 --level 0 --config "$out/empty.txt"
bad "folder as config" "folder" --location 0 --level 0 --config "$out/folder"
bad "endless config" "is a device, not a file" --location 0 --level 0 --config /dev/zero
bad "empty script" "is empty" --location 0 --level 0 --script "$out/empty.txt"
bad "folder as script" "folder" --location 0 --level 0 --script "$out/folder"
bad "endless script" "is a device, not a file" --location 0 --level 0 --script /dev/zero
bad "a 10 MB line" "larger than 1 MB" --location 0 --level 0 --script "$out/huge-line.txt"
bad "a 500 KB line" "does not start with a frame number" --location 0 --level 0 --script "$out/long-line.txt"
bad "spell the level lacks" "spell 30 is not offered on this level" --location 0 --level 4 --script "$(lines spell "0 cast 30 100")"
bad "second start" "the waves have already started" --location 0 --level 4 --script "$(lines start "0 start" "10 start")"
bad "cell taken" "the cells at 19 are not free for tower 0" --location 0 --level 4 --script "$(lines taken "0 build 0 19" "0 build 0 19")"
bad "not enough silver" "not enough silver for tower 0" --location 0 --level 4 \
  --script "$(lines silver "0 build 0 "{19,33,40,54,75,131})"
[[ -z "$(ls -A "$out/tmp")" ]] || { echo "FAIL: the runs left scratch folders behind: $(ls "$out/tmp")"; failed=1; }
exit $failed
