# Sourced by ./test and ./run: installs the Debian packages the build needs
# (ngspice serves the tests as a reference simulator; Qt 6 and the fonts that
# stored faces map to carry the windows; Xvfb and the X tools let the window
# tests start the real program, send it keys and take screenshots; poppler
# reads printed PDF pages back), quietly and without questions, when any of
# them is missing.
QUARVEL_PACKAGES=(cmake ninja-build g++ libgtest-dev ccache ngspice
  qt6-base-dev qt6-qpa-plugins libjpeg-dev fonts-liberation2 fonts-dejavu-core
  xvfb xauth x11-utils xdotool xclip imagemagick poppler-utils)

ensure_packages() {
  local missing=()
  for p in "${QUARVEL_PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  $sudo apt-get update -qq >/dev/null
  $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
}
