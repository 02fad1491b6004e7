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
