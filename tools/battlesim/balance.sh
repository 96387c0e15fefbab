#!/usr/bin/env bash
# The content check of the campaign: each level played by the careful and by the careless
# player, one line of the table a level, then what does not hold.
#   balance.sh SIMULATOR [--all | LOC:LEVEL ...]
# The environment may set BALANCE_SEED (default 1), BALANCE_JOBS (default 6) and BALANCE_SIM_ARGS
# (more options for the simulator, such as --config FILE).
# The careful player wins every level with at least one star; the careless player loses every
# level from the second location on. Over the whole campaign, a third of the levels at least give
# the careful player three stars, and its closest gate margin (the gate's lowest hit points, as a
# share of its full hit points, averaged over a location) shrinks from location to location.
# Exits 1 when a rule is broken, 2 when the simulator fails.
set -uo pipefail
sim="$1"
shift
seed="${BALANCE_SEED:-1}"
jobs="${BALANCE_JOBS:-6}"
all=0
levels=()
if [[ "${1:-}" == "--all" ]]; then
  all=1
  for loc in 0 1 2 3 4 5 6 7; do for lvl in 0 1 2 3 4; do levels+=("$loc:$lvl"); done; done
else
  levels=("$@")
fi
[[ ${#levels[@]} -gt 0 ]] || { echo "balance.sh: no levels" >&2; exit 2; }
out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT
play() {  # loc:level player
  local loc="${1%%:*}" lvl="${1##*:}"
  "$sim" --location "$loc" --level "$lvl" --seed "$seed" --player "$2" --max-frames 400000 ${BALANCE_SIM_ARGS:-} \
    >"$out/$loc-$lvl-$2.json" 2>"$out/$loc-$lvl-$2.err" || echo "status $?" >>"$out/$loc-$lvl-$2.err"
}
export -f play
export sim seed out BALANCE_SIM_ARGS
for l in "${levels[@]}"; do printf '%s careful\n%s careless\n' "$l" "$l"; done |
  xargs -P "$jobs" -n 2 bash -c 'play "$0" "$1"'
field() { sed -n "s/.*\"$2\":\"\\{0,1\\}\\([^,\"}]*\\).*/\\1/p" "$1"; }
failed=0
broken() { echo "BROKEN: $*"; failed=1; }
printf '%-6s %-8s %-5s %-8s %-7s %s\n' level careful stars careless margin frames
three=0
declare -A sum count
for l in "${levels[@]}"; do
  loc="${l%%:*}" lvl="${l##*:}"
  c="$out/$loc-$lvl-careful.json" k="$out/$loc-$lvl-careless.json"
  if [[ ! -s "$c" || ! -s "$k" ]]; then
    echo "the simulator failed on $loc-$lvl:" >&2
    cat "$out/$loc-$lvl-"*.err >&2
    exit 2
  fi
  cres="$(field "$c" result)" stars="$(field "$c" stars)" kres="$(field "$k" result)"
  margin="$(field "$c" gate_min)" frames="$(field "$c" frames)"
  printf '%-6s %-8s %-5s %-8s %-7s %s\n' "$loc-$lvl" "$cres" "$stars" "$kres" "$margin" "$frames"
  [[ "$cres" == won ]] || broken "$loc-$lvl: the careful player did not win ($cres)"
  [[ "$cres" != won || "$stars" -ge 1 ]] || broken "$loc-$lvl: the careful player won without a star"
  [[ "$loc" -eq 0 || "$kres" == lost ]] || broken "$loc-$lvl: the careless player did not lose ($kres)"
  [[ "$stars" -eq 3 ]] && three=$((three + 1))
  sum[$loc]="$(awk -v a="${sum[$loc]:-0}" -v b="$margin" 'BEGIN { print a + b }')"
  count[$loc]=$((${count[$loc]:-0} + 1))
done
if [[ $all -eq 1 ]]; then
  echo "three stars: $three of ${#levels[@]}"
  [[ $((three * 3)) -ge ${#levels[@]} ]] || broken "three stars on fewer than a third of the levels"
  previous=""
  for loc in 0 1 2 3 4 5 6 7; do
    mean="$(awk -v s="${sum[$loc]}" -v n="${count[$loc]}" 'BEGIN { printf "%.4f", s / n }')"
    echo "location $loc: mean margin $mean"
    if [[ -n "$previous" ]] && awk -v a="$mean" -v b="$previous" 'BEGIN { exit !(a > b) }'; then
      broken "location $loc: the mean margin $mean is above the location before ($previous)"
    fi
    previous="$mean"
  done
fi
exit $failed
