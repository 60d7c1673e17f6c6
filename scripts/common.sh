# Shared by scripts/run and scripts/test: the packages the build and the tests need,
# installed with apt-get when missing (as root), otherwise named so a person can.

# Debian package -> a command that succeeds when it is present.
declare -A QUAF_PACKAGES=(
  [cmake]="command -v cmake"
  [g++]="command -v g++"
  [make]="command -v make"
  [libgtest-dev]="test -f /usr/include/gtest/gtest.h"
  [libncurses-dev]="test -f /usr/include/ncursesw/curses.h"
  [python3-dbfread]="/usr/bin/python3 -c 'import dbfread'"
  [python3-dbf]="/usr/bin/python3 -c 'import dbf'"
  [tmux]="command -v tmux"
  [ncurses-term]="test -f /usr/share/terminfo/x/xterm-16color"
  [libexpat1-dev]="test -f /usr/include/expat.h"
  [libxml2-utils]="command -v xmllint"
)

ensure_packages() {
  local missing=()
  for package in "${!QUAF_PACKAGES[@]}"; do
    eval "${QUAF_PACKAGES[$package]}" >/dev/null 2>&1 || missing+=("$package")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  if [ "$(id -u)" -eq 0 ] && command -v apt-get >/dev/null; then
    echo "Installing ${missing[*]} ..."
    DEBIAN_FRONTEND=noninteractive apt-get update -qq
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}" >/dev/null
  else
    echo "Please install these Debian packages first: ${missing[*]}" >&2
    echo "  sudo apt-get install ${missing[*]}" >&2
    exit 1
  fi
}

# build_tree DIR [cmake options...]: configures (once) and builds the project in DIR.
build_tree() {
  local dir=$1
  shift
  cmake -S . -B "$dir" "$@" >/dev/null
  cmake --build "$dir" -j"$(nproc)"
}
