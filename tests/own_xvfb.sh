# Sourced by the smoke tests: runs the calling script again inside an X server
# of its own. The server chooses a free display number itself and says which
# (-displayfd), so servers that other tests start at the same moment never
# share one (with xvfb-run -a two of them could pick the same number, and the
# loser's test then ran on the winner's server until that one went away).
# Usage: the script calls `run_on_own_xvfb <screen> "$0" "$@"` when
# QUARVEL_SMOKE_INNER is unset, and `mark_xvfb_started` first thing inside.
run_on_own_xvfb() {
  local screen=$1 status=0 attempt log
  shift
  unset QT_QPA_PLATFORM
  export QUARVEL_SMOKE_INNER=1
  log=$(mktemp)
  # Now and then, with many servers starting at once, the program is refused
  # by the server the check had just reached; such a run goes again, once,
  # on a new server.
  for attempt in 1 2; do
    status=0
    start_own_xvfb "$screen"
    "$@" >"$log" 2>&1 || status=$?
    stop_own_xvfb
    [ "$status" != 0 ] && [ "$attempt" = 1 ] && grep -q "could not connect to display" "$log" || break
    echo "the program could not reach its X server; trying again on a new one"
  done
  cat "$log"
  rm -f "$log"
  exit "$status"
}

# Starts Xvfb on a display number it chooses and exports DISPLAY; exits when
# the server does not come up.
start_own_xvfb() {
  local numberFile
  numberFile=$(mktemp)
  Xvfb -displayfd 3 -screen 0 "$1" -nolisten tcp 3>"$numberFile" 2>/dev/null &
  own_xvfb_server=$!
  if ! wait_until 60 test -s "$numberFile"; then
    kill "$own_xvfb_server" 2>/dev/null
    rm -f "$numberFile"
    echo "Xvfb did not start"
    exit 1
  fi
  export DISPLAY=":$(tr -dc 0-9 <"$numberFile")"
  rm -f "$numberFile"
}

stop_own_xvfb() {
  kill "$own_xvfb_server" 2>/dev/null
  wait "$own_xvfb_server" 2>/dev/null || true
}

# The inner run checks that its server answers before it starts the program.
mark_xvfb_started() { xwininfo -root > /dev/null 2>&1 || { echo "the X server does not answer"; exit 1; }; }

# Keeps the Tip of the Day from showing at start-up in the root folder given:
# its modal window would take the keys the test types.
keep_tip_off() { printf '[Tip]\nShow=No\n' >"$1/qvrl.dat"; }

# Runs the command that follows until it succeeds, for at most the seconds
# given first: what an idle machine shows at once may take many seconds on a
# loaded one, so a test waits for what it needs to see instead of sleeping a
# fixed time. Fails when the time runs out.
wait_until() {
  local end=$((SECONDS + $1))
  shift
  until "$@"; do
    [ "$SECONDS" -lt "$end" ] || return 1
    sleep 0.2
  done
}

# The id of a shown (mapped) window with exactly the title, nothing when none.
shown_window() {
  local pattern
  pattern=$(printf '%s' "$1" | sed 's/[][\.*^$()+?{}|]/\\&/g')
  { xdotool search --onlyvisible --name "^$pattern\$" 2>/dev/null || true; } | head -n 1
}

# Waits up to 120 s for a shown window with the title and gives it the
# keyboard; prints its id. With a process id after the title, fails at once
# when that process ended.
focus_window() {
  local title=$1 pid=${2:-} window="" end=$((SECONDS + 120))
  while [ -z "$window" ]; do
    window=$(shown_window "$title")
    [ -n "$window" ] && break
    if [ -n "$pid" ] && ! kill -0 "$pid" 2>/dev/null; then echo "the program ended" >&2; return 1; fi
    [ "$SECONDS" -lt "$end" ] || { echo "no window titled '$title'" >&2; return 1; }
    sleep 0.2
  done
  xdotool windowfocus --sync "$window"
  echo "$window"
}

# Waits up to 120 s until no shown window has the title.
wait_window_gone() { wait_until 120 test -z "$(shown_window "$1")"; }
