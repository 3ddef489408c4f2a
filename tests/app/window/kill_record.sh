#!/bin/bash
# `boulevard play --record` in a real window, killed with SIGKILL at random moments:
# every recording it leaves replays with `boulevard run`, without an error, up to its
# last whole frame, and says so. Run under a display (xvfb-run -a).
# Usage: kill_record.sh BOULEVARD INPUT ROUNDS
set -u
boulevard=$1 input=$2 rounds=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0 XDG_STATE_HOME=$work/state XDG_CONFIG_HOME=$work/config
RANDOM=21
for round in $(seq "$rounds"); do
    recording=$work/game-$round.scn
    "$boulevard" play --prefs "$work/prefs.sqlite3" --record "$recording" --autoplay "$input" \
        >"$work/play.out" 2>&1 &
    pid=$!
    # From before the first flush to well into the game.
    sleep "$((RANDOM % 6)).$((RANDOM % 10))"
    kill -KILL "$pid"
    wait "$pid" 2>/dev/null
    status=$?
    if [ "$status" -ne 137 ]; then
        echo "round $round: play ended with $status before it was killed"
        cat "$work/play.out"
        exit 1
    fi
    # Killed before the game began: the file is there, and empty.
    if [ ! -s "$recording" ] && [ -e "$recording" ]; then
        echo "round $round: killed before the game began"
        continue
    fi
    if ! head -1 "$recording" | grep -q "^# recorded by boulevard "; then
        echo "round $round: the recording does not begin with its origin"
        exit 1
    fi
    "$boulevard" run --quiet "$recording" >"$work/run.out" 2>"$work/run.err"
    status=$?
    if [ "$status" -ne 0 ] || ! grep -q "^$recording: the recording was cut off" "$work/run.err"; then
        echo "round $round: the recording of $(wc -l <"$recording") lines did not replay (status $status):"
        cat "$work/run.err"
        exit 1
    fi
    echo "round $round: $(wc -l <"$recording") lines; $(cat "$work/run.err")"
done
