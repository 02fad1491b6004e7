# Sourced by the smoke tests: runs the calling script again inside an X server
# of its own. Servers that other tests start at the same moment may take the
# display number xvfb-run chose, so a server that did not start is tried again
# (the inner run marks that it started, once it reached its own server); the
# outer run ends with the inner run's status.
# Usage: the script calls `run_on_own_xvfb <screen> "$0" "$@"` when
# QUARVEL_SMOKE_INNER is unset, and `mark_xvfb_started` first thing inside.
run_on_own_xvfb() {
  local screen=$1 status
  shift
  unset QT_QPA_PLATFORM
  export QUARVEL_SMOKE_INNER=$(mktemp -u)
  for _ in 1 2 3 4 5; do
    status=0
    xvfb-run -a -s "-screen 0 $screen" "$@" || status=$?
    [ -e "$QUARVEL_SMOKE_INNER" ] && { rm -f "$QUARVEL_SMOKE_INNER"; exit "$status"; }
    sleep "0.$((RANDOM % 10))"
  done
  echo "Xvfb did not start"
  exit 1
}

# A server that lost the race for its display leaves the inner run with one
# it cannot reach: that run ends unmarked, so the outer run tries again.
mark_xvfb_started() {
  xwininfo -root > /dev/null 2>&1 || exit 1
  touch "$QUARVEL_SMOKE_INNER"
}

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
