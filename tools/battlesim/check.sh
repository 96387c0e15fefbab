#!/usr/bin/env bash
# Short runs of the battle simulator on shipped levels: lost without towers, won with guns,
# the same checksum for the same seed, and status 2 for what it cannot do.
set -uo pipefail
sim="$1"
scripts="$2"
config="$3"
failed=0
run() { "$sim" --location 0 --level 4 --max-frames 30000 "$@" 2>/dev/null; }
expect() {  # name, pattern, output
  if [[ "$3" != *"$2"* ]]; then
    echo "FAIL: $1: expected $2 in: $3"
    failed=1
  fi
}
# The first level of the second location: the gate of 0-4 stands without towers, its crystals
# and domes holding the mobs that fire at it at their rate.
lost="$("$sim" --location 1 --level 0 --max-frames 30000 --seed 3 --script "$scripts/no-towers.txt" 2>/dev/null)"
expect "no towers" '"result":"lost"' "$lost"
won="$(run --seed 3 --script "$scripts/guns.txt")"
expect "guns" '"result":"won"' "$won"
expect "guns" '"stars":3' "$won"
again="$(run --seed 3 --script "$scripts/guns.txt")"
sum() { sed -n 's/.*"checksum":"\([0-9a-f]*\)".*/\1/p' <<<"$1"; }
[[ -n "$(sum "$won")" && "$(sum "$won")" == "$(sum "$again")" ]] || { echo "FAIL: one seed, two checksums"; failed=1; }
other="$(run --seed 4 --script "$scripts/guns.txt")"
[[ "$(sum "$won")" != "$(sum "$other")" ]] || { echo "FAIL: the seed changes nothing"; failed=1; }
# The energy, freezing and drone towers placed and upgraded: a win, one checksum per seed.
towers="$(run --seed 3 --script "$scripts/magic-freeze-drones.txt")"
expect "magic, freeze and drones" '"result":"won"' "$towers"
towers2="$(run --seed 3 --script "$scripts/magic-freeze-drones.txt")"
[[ -n "$(sum "$towers")" && "$(sum "$towers")" == "$(sum "$towers2")" ]] || { echo "FAIL: towers: one seed, two checksums"; failed=1; }
branches="$(run --seed 3 --script "$scripts/branches.txt")"
expect "branches" '"result":"won"' "$branches"
half="$("$sim" --location 0 --level 4 --fps 30 --max-frames 15000 --seed 3 --script "$scripts/guns.txt" 2>/dev/null)"
expect "30 fps" '"result":"won"' "$half"
# Every spell and a silver mine: the run goes on, and one seed gives one checksum.
spells="$("$sim" --location 1 --level 0 --max-frames 3000 --seed 3 --script "$scripts/spells.txt" 2>/dev/null)"
expect "spells" '"result":"running"' "$spells"
expect "spells" '"gold":0' "$spells"
spells2="$("$sim" --location 1 --level 0 --max-frames 3000 --seed 3 --script "$scripts/spells.txt" 2>/dev/null)"
[[ -n "$(sum "$spells")" && "$(sum "$spells")" == "$(sum "$spells2")" ]] || { echo "FAIL: spells: one seed, two checksums"; failed=1; }
# The supply tower switched, the cannon and the rocket launcher bought as the silver comes in.
support="$(run --seed 3 --script "$scripts/supply-cannons.txt")"
expect "supply and cannons" '"result":' "$support"
# Between them the scripts place every tower kind a player can build and cast every spell.
used() {  # verb: the first arguments the scripts give it
  awk -v verb="$1" '$1 !~ /^#/ && $2 == verb { print $3 }' $(ls "$scripts"/*.txt | grep -v /unknown-) | sort -un | tr '\n' ' '
}
kinds="$(used build)"
[[ "$kinds" == "0 1 2 3 4 5 6 7 10 11 12 96 " ]] || { echo "FAIL: the scripts build the kinds $kinds"; failed=1; }
spells="$( { used cast; [[ -n "$(used ray)" ]] && echo 30; } | tr ' ' '\n' | sort -un | tr '\n' ' ')"
[[ "$spells" == *"30 31 32 "* ]] || { echo "FAIL: the scripts cast the spells $spells"; failed=1; }
# Every verb the simulator reads is in the README's simulator section.
readme="$(dirname "$0")/../../README.md"
section="$(sed -n '/scripts\/battlesim. builds the/,/^## /p' "$readme")"
for verb in $(grep -o 'verb == "[a-z]*"' "$(dirname "$0")/main.cpp" | sed 's/.*"\(.*\)"/\1/' | sort -u); do
  [[ "$section" == *"\`$verb"* ]] || { echo "FAIL: the README's simulator section lacks $verb"; failed=1; }
done
# A scripted player: one seed, one battle; another seed, other choices.
p1="$("$sim" --location 1 --level 0 --max-frames 6000 --seed 5 --player careful 2>/dev/null)"
p2="$("$sim" --location 1 --level 0 --max-frames 6000 --seed 5 --player careful 2>/dev/null)"
p3="$("$sim" --location 1 --level 0 --max-frames 6000 --seed 6 --player careful 2>/dev/null)"
[[ -n "$(sum "$p1")" && "$(sum "$p1")" == "$(sum "$p2")" ]] || { echo "FAIL: player: one seed, two checksums"; failed=1; }
[[ "$(sum "$p1")" != "$(sum "$p3")" ]] || { echo "FAIL: player: the seed changes nothing"; failed=1; }
# A config file played in place of the built-in one: the same battle as the built-in config.
p4="$("$sim" --location 1 --level 0 --max-frames 6000 --seed 5 --player careful --config "$config" 2>/dev/null)"
[[ "$(sum "$p1")" == "$(sum "$p4")" ]] || { echo "FAIL: --config: another battle from the same config"; failed=1; }
# Bad input ends with status 2 and a message naming it.
bad() {  # name, expected text, arguments
  local name="$1" text="$2"
  shift 2
  local out
  out="$("$sim" "$@" 2>&1 >/dev/null)"
  local status=$?
  if [[ $status -ne 2 || "$out" != *"$text"* ]]; then
    echo "FAIL: $name: status $status, message: $out"
    failed=1
  fi
}
bad "unknown level" "no level 99" --location 0 --level 99
bad "unknown location" "no location 77" --location 77 --level 0
bad "bad fps" "--fps" --location 0 --level 0 --fps 45
bad "bad seed" "--seed" --location 0 --level 0 --seed x1
bad "unknown argument" "--speed" --location 0 --level 0 --speed
bad "missing level" "--level" --location 0
bad "missing script" "cannot read" --location 0 --level 0 --script "$scripts/none-such.txt"
bad "tower of no kind" "tower 13 is not in the battle" --location 0 --level 4 --script "$scripts/unknown-tower.txt"
bad "unknown player" "--player" --location 0 --level 0 --player clever
bad "no waves" "--waves" --location 0 --level 0 --waves 0
bad "missing config" "cannot read the config" --location 0 --level 0 --config "$scripts/none-such.xml"
bad "spell the level lacks" "spell 30 is not in the battle" --location 0 --level 4 --script <(echo "0 cast 30 100")
exit $failed
