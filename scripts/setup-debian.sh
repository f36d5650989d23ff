#!/usr/bin/env bash
# Installs the Debian 12 packages Miravel needs to build, run and test,
# skipping those already present. Uses sudo when not run as root.
set -euo pipefail

packages=(
    # build
    cmake g++ make pkgconf
    qt6-base-dev qt6-base-dev-tools qt6-multimedia-dev libqt6multimedia6 qt6-qpa-plugins
    qt6-charts-dev libqt6charts6 libqt6opengl6-dev
    libgl-dev libsqlite3-dev libsndfile1-dev libfreetype-dev
    # the icon, rendered from its SVG at build time
    qt6-svg-dev
    # the fuzz targets (libFuzzer comes with clang's runtime)
    clang libclang-rt-14-dev
    # the kana artwork, made at build time
    fonts-klee fonts-noto-cjk xfonts-shinonome fonts-vlgothic
    # the voices: Open JTalk, its dictionary and its HTS engine as a library
    # (the voice itself: fetch-voice.sh, below)
    open-jtalk open-jtalk-mecab-naist-jdic libhtsengine-dev
    # the window's own text font
    fonts-liberation2
    # sound output, and the silent sink the tests play into
    pulseaudio pulseaudio-utils
    # the progress record, read from outside while Miravel runs
    sqlite3
    # end-to-end tests: a real X display, clicks and screenshots
    xvfb xauth xdotool x11-utils imagemagick
    # checks of the desktop entry and the AppStream metainfo
    desktop-file-utils appstream
    # the leak check of a session of the program
    valgrind
)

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
