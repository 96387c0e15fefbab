#!/usr/bin/env bash
# The survival soak: the careful player in the survival mode of the first level for a number of
# waves, headless. Survival waves grow without end and the gate falls at last (the wave is
# printed); the run plays on past it, since the soak is about the battle, not the player. It holds
# when the run reaches the last wave, the score never went down (a wrapped score would), the next
# two waves were always built, and (with --memory) the memory in use after the first ten waves
# grew by no more than 3 % to the end.
# The last line gives the CPU time the run took.
#   soak.sh SIMULATOR WAVES [--memory] [simulator options...]
set -uo pipefail
sim="$1"
waves="$2"
shift 2
memory=0
if [[ "${1:-}" == "--memory" ]]; then
  memory=1
  shift
fi
line="$("$sim" --location 0 --level 0 --survival --player careful --seed 1 --waves "$waves" \
  --max-frames 100000000 --play-on "$@" 2>/dev/null)"
status=$?
echo "$line"
[[ $status -eq 0 && -n "$line" ]] || { echo "FAIL: the simulator ended with status $status"; exit 2; }
field() { sed -n "s/.*\"$1\":\"\\{0,1\\}\\([^,\"}]*\\).*/\\1/p" <<<"$line"; }
failed=0
reached="$(field waves)"
fell="$(field lost_at_wave)"
[[ "$fell" -eq 0 ]] || echo "the gate fell at wave $fell; the waves went on"
[[ "$reached" -ge "$waves" ]] || { echo "FAIL: the run ended at wave $reached of $waves"; failed=1; }
[[ "$(field score_ok)" == true ]] || { echo "FAIL: the score went down"; failed=1; }
[[ "$(field waves_ahead_ok)" == true ]] || { echo "FAIL: the survival waves were not built two ahead"; failed=1; }
if [[ $memory -eq 1 ]]; then
  settled="$(field rss_kb_settled)" peak="$(field rss_kb_peak)"
  echo "memory: $settled kB after 10 waves, at most $peak kB afterwards"
  if [[ "$settled" -eq 0 ]] || ((peak * 100 > settled * 103)); then
    echo "FAIL: the memory grew by more than 3 % after the first waves"
    failed=1
  fi
fi
# `times` in this shell (a pipe or $(...) would run it in a subshell, which has no children).
times >"${TMPDIR:-/tmp}/qv-times.$$"
cpu="$(tail -n 1 "${TMPDIR:-/tmp}/qv-times.$$" | awk '{ split($1, u, /[ms]/); split($2, s, /[ms]/); printf "%.1f", u[1] * 60 + u[2] + s[1] * 60 + s[2] }')"
rm -f "${TMPDIR:-/tmp}/qv-times.$$"
echo "cpu: $cpu s for $reached waves"
exit $failed
