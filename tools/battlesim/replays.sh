#!/usr/bin/env bash
# The pinned replays: every script in the folder begins with the line
#   # expect: OPTIONS -> checksum HEX      (the run ends with status 0 and this battle checksum)
#   # expect: OPTIONS -> exit N            (the run is refused with status N)
# and is played with those options. A difference fails, naming the script; a change that alters
# battles says so by updating the lines in the same commit, which --update does: it rewrites the
# checksum of every checksum line whose run ended with status 0 (exit lines are only reported).
#   replays.sh SIMULATOR SCRIPTS_FOLDER [--update]
# Each run's JSON line is left in $REPLAY_OUT/NAME.json when REPLAY_OUT is set.
set -uo pipefail
sim="$1"
folder="$2"
update=0
[[ "${3:-}" == "--update" ]] && update=1
failed=0
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
pattern='^# expect: (.*) -> (checksum ([0-9a-f]{16})|exit ([0-9]+))$'
for script in "$folder"/*.txt; do
  name="$(basename "$script" .txt)"
  first="$(head -n 1 "$script")"
  if [[ ! "$first" =~ $pattern ]]; then
    echo "FAIL: $name: the first line is not \"# expect: OPTIONS -> checksum HEX\" or \"-> exit N\""
    failed=1
    continue
  fi
  read -r -a options <<<"${BASH_REMATCH[1]}"
  want_sum="${BASH_REMATCH[3]}" want_exit="${BASH_REMATCH[4]}"
  out="$("$sim" "${options[@]}" --script "$script" 2>"$scratch/err")"
  status=$?
  message="$(tail -n 1 "$scratch/err")"
  [[ -n "${REPLAY_OUT:-}" ]] && printf '%s\n' "$out" >"$REPLAY_OUT/$name.json"
  got="$(sed -n 's/.*"checksum":"\([0-9a-f]*\)".*/\1/p' <<<"$out")"
  if [[ -n "$want_exit" ]]; then
    if [[ $status -ne $want_exit ]]; then
      echo "FAIL: $name: expected exit $want_exit, got status $status${got:+ with checksum $got}"
      failed=1
    else
      echo "ok $name: exit $status: $message"
    fi
  elif [[ $status -ne 0 ]]; then
    echo "FAIL: $name: expected checksum $want_sum, got status $status: $message"
    failed=1
  elif [[ "$got" != "$want_sum" ]]; then
    if [[ $update -eq 1 ]]; then
      sed -i "1s/-> checksum $want_sum\$/-> checksum $got/" "$script"
      echo "updated $name: checksum $want_sum -> $got"
    else
      echo "FAIL: $name: expected checksum $want_sum, got $got (a change that alters battles updates the line: see tools/battlesim/replays.sh --update)"
      failed=1
    fi
  else
    echo "ok $name: checksum $got"
  fi
done
exit $failed
