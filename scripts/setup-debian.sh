#!/usr/bin/env bash
# Installs the Debian 12 packages Miravel needs, skipping those already
# present. Uses sudo when not run as root.
#   scripts/setup-debian.sh            what building and running need (./run.sh)
#   scripts/setup-debian.sh --test     and what the test suite needs (./test.sh)
#   scripts/setup-debian.sh --deep     and valgrind (./test.sh --deep)
#   scripts/setup-debian.sh --tryout   and Xvfb, xdotool and ImageMagick, for
#                                      bench/run.sh and trying the program on
#                                      a display of its own
set -euo pipefail

build=(
    cmake ninja-build ccache g++ pkgconf
    qt6-base-dev qt6-base-dev-tools qt6-qpa-plugins
    qt6-charts-dev libqt6charts6 libqt6opengl6-dev
    libgl-dev libsqlite3-dev libsndfile1-dev libfreetype-dev
    # the sound output: a PulseAudio stream of its own for every sound
    libpulse-dev
    # the icon, rendered from its SVG at build time
    qt6-svg-dev
    # the kana artwork, made at build time
    fonts-klee fonts-noto-cjk xfonts-shinonome fonts-vlgothic
    # the voices: Open JTalk, its dictionary and its HTS engine as a library
    # (the voice itself: fetch-voice.sh, below)
    open-jtalk open-jtalk-mecab-naist-jdic libhtsengine-dev
    # the window's own text font
    fonts-liberation2
)
test=(
    # the sanitized build and the fuzz targets (libFuzzer comes with clang's
    # runtime), linked by lld
    clang libclang-rt-14-dev lld
    # the silent sink the sound tests play into and record from
    pulseaudio pulseaudio-utils
    # the progress record, read from outside while a test program runs
    sqlite3
    # checks of the desktop entry and the AppStream metainfo
    desktop-file-utils appstream
    # the benchmarks' start probe reads the X server's events; the first
    # Start's bench clicks through XTest
    libx11-dev libxtst-dev
)
deep=(
    # the leak check of a learner's session in a plain build
    valgrind
)
tryout=(
    # a real X display, clicks and screenshots
    xvfb xauth xdotool x11-utils imagemagick
)

packages=("${build[@]}")
for arg in "$@"; do
    case $arg in
    --test) packages+=("${test[@]}") ;;
    --deep) packages+=("${test[@]}" "${deep[@]}") ;;
    --tryout) packages+=("${tryout[@]}") ;;
    *) echo "usage: $0 [--test] [--deep] [--tryout]" >&2; exit 2 ;;
    esac
done

# The Japanese voice, from Debian's contrib area; the package sources stay as they are.
"$(dirname "$0")/fetch-voice.sh"

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$p")
    fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
echo "Installing: ${missing[*]}"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
