#!/usr/bin/env bash
# The content check of the campaign: each level played by the careful and by the careless
# player and by one who builds nothing (calls the waves and waits), one line of the table a level,
# then what does not hold.
#   balance.sh SIMULATOR [--all | LOC:LEVEL ...]
# The environment may set BALANCE_SEEDS (the players' seeds, default "1 2 3"; BALANCE_SEED, one
# seed, is taken when BALANCE_SEEDS is not set), BALANCE_YEAR_CLASS (the device played, default
# 2015, the game's default), BALANCE_JOBS (default 6) and BALANCE_SIM_ARGS (more options for the
# simulator, such as --config FILE). The last line gives the CPU time the runs took.
# With every seed, the careful player wins every level with at least one star, the careless
# player loses every level from 0-4 on and the player who builds nothing every level from 0-1 on
# (the first level teaches the game; the base's domes alone may hold it). Over the whole campaign, a third of the
# careful player's games at least give three stars, and its closest gate margin (the gate's
# lowest hit points, as a share of its full hit points) averaged over a location and the seeds
# shrinks from location to location. A table line holds a level's results seed by seed, its
# margin and frames averaged over the seeds.
# Exits 1 when a rule is broken, 2 when the simulator fails.
set -uo pipefail
sim="$1"
shift
read -r -a seeds <<<"${BALANCE_SEEDS:-${BALANCE_SEED:-1 2 3}}"
[[ ${#seeds[@]} -gt 0 ]] || { echo "balance.sh: no seeds" >&2; exit 2; }
jobs="${BALANCE_JOBS:-6}"
year="${BALANCE_YEAR_CLASS:-2015}"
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
# The player who builds nothing: the play button, then nothing more.
echo "0 start" >"$out/none.txt"
# One process a level and player plays every seed (--seeds), one line each.
seedList="$(IFS=,; echo "${seeds[*]}")"
play() {  # loc:level player
  local loc="${1%%:*}" lvl="${1##*:}" who=(--player "$2") s n=0
  [[ "$2" == none ]] && who=(--script "$out/none.txt")
  "$sim" --location "$loc" --level "$lvl" --seeds "$seedList" "${who[@]}" --year-class "$year" --max-frames 400000 \
    ${BALANCE_SIM_ARGS:-} >"$out/$loc-$lvl-$2.lines" 2>"$out/$loc-$lvl-$2.err" || echo "status $?" >>"$out/$loc-$lvl-$2.err"
  for s in ${seedList//,/ }; do
    n=$((n + 1))
    sed -n "${n}p" "$out/$loc-$lvl-$2.lines" >"$out/$loc-$lvl-$2-$s.json"
  done
}
export -f play
export sim out year seedList BALANCE_SIM_ARGS
# Each run keeps its profiles in a scratch folder of its own, a dozen small files written and
# synced: in memory where the machine has a writable /dev/shm, where making and syncing them
# costs next to nothing.
if [[ -z "${TMPDIR:-}" && -d /dev/shm && -w /dev/shm ]]; then export TMPDIR=/dev/shm; fi
for l in "${levels[@]}"; do
  printf '%s careful\n%s careless\n%s none\n' "$l" "$l" "$l"
done | xargs -P "$jobs" -n 2 bash -c 'play "$0" "$1"'
field() { sed -n "s/.*\"$2\":\"\\{0,1\\}\\([^,\"}]*\\).*/\\1/p" "$1"; }
failed=0
broken() { echo "BROKEN: $*"; failed=1; }
echo "year class $year"
printf '%-6s %-17s %-7s %-17s %-17s %-7s %s\n' level careful stars careless nothing margin frames
three=0 games=0
declare -A sum count bySeed
join() {
  local IFS=/
  echo "$*"
}
for l in "${levels[@]}"; do
  loc="${l%%:*}" lvl="${l##*:}"
  cres=() stars=() kres=() nres=() margin=0 frames=0
  for s in "${seeds[@]}"; do
    c="$out/$loc-$lvl-careful-$s.json" k="$out/$loc-$lvl-careless-$s.json" z="$out/$loc-$lvl-none-$s.json"
    if [[ ! -s "$c" || ! -s "$k" || ! -s "$z" ]]; then
      echo "the simulator failed on $loc-$lvl with seed $s:" >&2
      cat "$out/$loc-$lvl-"*.err >&2
      exit 2
    fi
    r="$(field "$c" result)" st="$(field "$c" stars)" kr="$(field "$k" result)" nr="$(field "$z" result)"
    cres+=("$r") stars+=("$st") kres+=("$kr") nres+=("$nr")
    [[ "$r" == won ]] || broken "$loc-$lvl seed $s: the careful player did not win ($r)"
    [[ "$r" != won || "$st" -ge 1 ]] || broken "$loc-$lvl seed $s: the careful player won without a star"
    [[ "$loc" -eq 0 && "$lvl" -lt 4 || "$kr" == lost ]] || broken "$loc-$lvl seed $s: the careless player did not lose ($kr)"
    [[ "$loc" -eq 0 && "$lvl" -lt 1 || "$nr" == lost ]] || broken "$loc-$lvl seed $s: building nothing did not lose ($nr)"
    [[ "$st" -eq 3 ]] && three=$((three + 1))
    games=$((games + 1))
    g="$(field "$c" gate_min)"
    margin="$(awk -v a="$margin" -v b="$g" 'BEGIN { print a + b }')"
    bySeed[$loc:$s]="$(awk -v a="${bySeed[$loc:$s]:-0}" -v b="$g" 'BEGIN { print a + b }')"
    frames=$((frames + $(field "$c" frames)))
  done
  n=${#seeds[@]}
  margin="$(awk -v s="$margin" -v n="$n" 'BEGIN { printf "%.4f", s / n }')"
  printf '%-6s %-17s %-7s %-17s %-17s %-7s %s\n' "$loc-$lvl" "$(join "${cres[@]}")" "$(join "${stars[@]}")" \
    "$(join "${kres[@]}")" "$(join "${nres[@]}")" "$margin" $((frames / n))
  sum[$loc]="$(awk -v a="${sum[$loc]:-0}" -v b="$margin" 'BEGIN { print a + b }')"
  count[$loc]=$((${count[$loc]:-0} + 1))
done
if [[ $all -eq 1 ]]; then
  echo "three stars: $three of $games games (seeds ${seeds[*]})"
  [[ $((three * 3)) -ge $games ]] || broken "three stars in fewer than a third of the games"
  previous=""
  for loc in 0 1 2 3 4 5 6 7; do
    mean="$(awk -v s="${sum[$loc]}" -v n="${count[$loc]}" 'BEGIN { printf "%.4f", s / n }')"
    each=()
    for s in "${seeds[@]}"; do
      each+=("$(awk -v s="${bySeed[$loc:$s]}" -v n="${count[$loc]}" 'BEGIN { printf "%.4f", s / n }')")
    done
    echo "location $loc: mean margin $mean (seed by seed $(join "${each[@]}"))"
    if [[ -n "$previous" ]] && awk -v a="$mean" -v b="$previous" 'BEGIN { exit !(a > b) }'; then
      broken "location $loc: the mean margin $mean is above the location before ($previous)"
    fi
    previous="$mean"
  done
fi
# The CPU time of the simulator runs (user and system, of the children waited for).
# `times` in this shell (a pipe or $(...) would run it in a subshell, which has no children).
times >"${TMPDIR:-/tmp}/qv-times.$$"
cpu="$(tail -n 1 "${TMPDIR:-/tmp}/qv-times.$$" | awk '{ split($1, u, /[ms]/); split($2, s, /[ms]/); printf "%.1f", u[1] * 60 + u[2] + s[1] * 60 + s[2] }')"
rm -f "${TMPDIR:-/tmp}/qv-times.$$"
echo "cpu: $cpu s for ${#levels[@]} levels, 3 players, ${#seeds[@]} seeds at year class $year"
exit $failed
