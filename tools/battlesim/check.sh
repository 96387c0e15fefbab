#!/usr/bin/env bash
# Short runs of the battle simulator on a shipped level: lost without towers, won with guns,
# the same checksum for the same seed, and status 2 for what it cannot do.
set -uo pipefail
sim="$1"
scripts="$2"
failed=0
run() { "$sim" --location 0 --level 4 --max-frames 30000 "$@" 2>/dev/null; }
expect() {  # name, pattern, output
  if [[ "$3" != *"$2"* ]]; then
    echo "FAIL: $1: expected $2 in: $3"
    failed=1
  fi
}
lost="$(run --seed 3 --script "$scripts/no-towers.txt")"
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
bad "spell the level lacks" "spell 30 is not in the battle" --location 0 --level 4 --script <(echo "0 cast 30 100")
exit $failed
