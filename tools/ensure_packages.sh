# Sourced by ./test, ./run and .ci/run: installs the Debian packages the build
# needs (ngspice serves the tests as a reference simulator; Qt 6 and the fonts
# that stored faces map to carry the windows; fontconfig's fc-list and fc-match
# tell the font tests what is installed; Xvfb and the X tools let the window
# tests start the real program, send it keys and take screenshots; poppler
# reads printed PDF pages back; python3 runs the layer check and reads
# screenshots, and with python3-numpy checks the histogram's counts), quietly
# and without questions, when any of them is missing.
# They come with their recommended packages, as a user's apt-get gives them, so
# that the tests see what a fresh machine sees (imagemagick, for one, brings
# Ghostscript's fonts, and with them families that Qt lists once per foundry).
QUARVEL_PACKAGES=(cmake ninja-build g++ libgtest-dev ccache ngspice python3
  qt6-base-dev qt6-qpa-plugins libjpeg-dev libjpeg-turbo-progs libwmf-bin fontconfig fonts-liberation2 fonts-dejavu-core
  xvfb xauth x11-utils xdotool xclip imagemagick poppler-utils python3-scipy python3-numpy)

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
  $sudo apt-get install -y -qq "${missing[@]}" >/dev/null
}
