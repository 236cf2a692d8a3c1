# Sourced by run.sh and screenshot.sh: start_standin SETTINGS [show] starts
# the stand-in service in the background and waits until it listens; with
# "show" its output (the requests it receives) goes on to the terminal. A
# stand-in that cannot start (port taken, demo data unreadable) ends the
# script with its own message instead of leaving the client to time out.
start_standin() {
  STANDIN_LOG="$(mktemp)"
  "$BIN/quelva-standin" --settings "$1" >"$STANDIN_LOG" 2>&1 &
  STANDIN=$!
  SHOWN=""
  trap 'kill $STANDIN $SHOWN 2>/dev/null; rm -f "$STANDIN_LOG"' EXIT
  trap 'exit 130' INT TERM
  tries=0
  until grep -q "listening on" "$STANDIN_LOG"; do
    if ! kill -0 "$STANDIN" 2>/dev/null || [ "$tries" -ge 100 ]; then
      cat "$STANDIN_LOG" >&2
      echo "$(basename "$0"): the stand-in service did not start" >&2
      exit 1
    fi
    tries=$((tries + 1))
    sleep 0.1
  done
  if [ "${2:-}" = show ]; then
    tail -n +1 -f "$STANDIN_LOG" &
    SHOWN=$!
  fi
}
