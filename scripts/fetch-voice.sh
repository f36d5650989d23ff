#!/usr/bin/env bash
# Fetches the Japanese voice the voice packs are synthesised with: the HTS
# voice nitech-jp-atr503-m001 (Nagoya Institute of Technology, CC-BY 3.0),
# Debian package hts-voice-nitech-jp-atr503-m001 in the contrib area.
#
#   scripts/fetch-voice.sh     -> .cache/voice/nitech_jp_atr503_m001.htsvoice
#
# The machine's package sources are left as they are, and nothing is
# installed: apt-get reads a source list of its own (contrib only, on the
# mirror and suite the machine already uses) and keeps its lists in the cache
# folder, downloads the package there, checked against the archive's signed
# index, and dpkg-deb unpacks the voice from it.
#
# The cache folder is in the repository (.cache/ is ignored by git), so the
# voice lands in the same place whoever runs this (a user, root, or a user
# through sudo) and the build finds it there. Nothing needs root: when run
# through sudo, the folder is handed back to the user who called sudo.
set -euo pipefail

repo="$(cd "$(dirname "$0")/.." && pwd)"
cache="$repo/.cache/voice"
voice="$cache/nitech_jp_atr503_m001.htsvoice"
package=hts-voice-nitech-jp-atr503-m001

if [ -s "$voice" ]; then
    echo "Voice: $voice"
    exit 0
fi

# The Debian archive the machine uses: URI and release of the first entry that
# carries a plain release name (not -updates, -security or -backports).
# deb822 files first (Debian 12's default), then one-line sources.
mirror_and_suite() {
    local file
    for file in /etc/apt/sources.list.d/*.sources; do
        [ -r "$file" ] || continue
        awk '
            function flush() {
                if (uri != "" && deb)
                    for (i = 1; i <= n; i++)
                        if (suites[i] !~ /-/) { print uri, suites[i]; found = 1; exit }
                uri = ""; deb = 0; n = 0
            }
            /^[ \t]*$/ { flush(); next }
            /^[ \t]*#/ { next }
            tolower($1) == "types:" { for (i = 2; i <= NF; i++) if ($i == "deb") deb = 1 }
            tolower($1) == "uris:" { uri = $2 }
            tolower($1) == "suites:" { n = 0; for (i = 2; i <= NF; i++) suites[++n] = $i }
            END { if (!found) flush() }
        ' "$file"
    done
    for file in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
        [ -r "$file" ] || continue
        # deb [options] uri suite components...
        sed -e 's/#.*//' -e 's/\[[^]]*\]//' "$file" |
            awk '$1 == "deb" && $3 !~ /-/ && NF >= 4 { print $2, $3 }'
    done
}

read -r mirror suite < <(mirror_and_suite | grep -m1 -i 'debian' || true) || true
mirror="${mirror:-http://deb.debian.org/debian}"
suite="${suite:-bookworm}"
echo "Fetching the voice $package from $mirror $suite contrib"

mkdir -p "$cache/apt/lists/partial" "$cache/apt/archives/partial"
keyring=/usr/share/keyrings/debian-archive-keyring.gpg
signed=""
[ -r "$keyring" ] && signed="[signed-by=$keyring] "
echo "deb ${signed}$mirror $suite contrib" >"$cache/apt/sources.list"

apt_options=(
    -o "Dir::Etc::SourceList=$cache/apt/sources.list"
    -o Dir::Etc::SourceParts=/dev/null
    -o "Dir::State::Lists=$cache/apt/lists"
    -o "Dir::Cache=$cache/apt"
    -o "Dir::Cache::Archives=$cache/apt/archives"
    -o Dir::Cache::pkgcache= -o Dir::Cache::srcpkgcache=
    -o Acquire::Languages=none
    -o APT::Get::List-Cleanup=false
)
# As root, apt hands downloads to its _apt user, who may not reach a folder
# in someone's home; the download is checked against the signed index either way.
[ "$(id -u)" -eq 0 ] && apt_options+=(-o APT::Sandbox::User=root)

apt-get "${apt_options[@]}" -qq update
work="$(mktemp -d "$cache/fetch.XXXXXX")"
trap 'rm -rf "$work"' EXIT
(cd "$work" && apt-get "${apt_options[@]}" -qq download "$package")
deb=("$work"/"$package"_*.deb)
dpkg-deb -x "${deb[0]}" "$work/root"
found="$(find "$work/root" -name '*.htsvoice' -print -quit)"
if [ -z "$found" ]; then
    echo "fetch-voice: no .htsvoice in ${deb[0]##*/}" >&2
    exit 1
fi
cp "$work/root/usr/share/doc/$package/copyright" "$cache/copyright"
cp "$found" "$voice.part"
mv "$voice.part" "$voice"

# Through sudo: the files belong to the user who asked for them.
if [ "$(id -u)" -eq 0 ] && [ -n "${SUDO_UID:-}" ]; then
    chown "$SUDO_UID:${SUDO_GID:-$SUDO_UID}" "$repo/.cache"
    chown -R "$SUDO_UID:${SUDO_GID:-$SUDO_UID}" "$cache"
fi
echo "Voice: $voice"
