#!/bin/sh
# SPDX-FileCopyrightText: The Radixel developers
# SPDX-License-Identifier: MIT

# scripts/deps.sh meets a need of alternatives with the package this release's archive
# offers: the SVG image plugin, qt6-svg-plugins where there is one, else libqt6svg6
# from before the move, never a libqt6svg6 that no longer holds the plugin, installed or
# not. dpkg-query and apt-cache are stand-ins here, with the row's packages installed
# and its candidates in the archive; dpkg's version comparison is the real one.
# Usage: deps_choice_test.sh SOURCE_DIR WORK_DIR
set -eu
source=$1 work=$2
need='qt6-svg-plugins|libqt6svg6(<<6.7.2-5~)'

rm -rf "$work"
mkdir -p "$work/bin"
cat >"$work/bin/dpkg-query" <<'STUB'
#!/bin/sh
# dpkg-query -W -f=FORMAT NAME: NAME's status and version if INSTALLED ("name=version ...")
# holds it.
for name; do :; done
for entry in $INSTALLED; do
    [ "${entry%%=*}" = "$name" ] && { printf 'install ok installed %s' "${entry#*=}"; exit 0; }
done
exit 1
STUB
cat >"$work/bin/apt-cache" <<'STUB'
#!/bin/sh
# apt-cache policy NAME: the candidate that CANDIDATES ("name=version ...") gives NAME.
candidate="(none)"
for entry in $CANDIDATES; do
    [ "${entry%%=*}" = "$2" ] && candidate=${entry#*=}
done
printf '%s:\n  Installed: (none)\n  Candidate: %s\n' "$2" "$candidate"
STUB
chmod +x "$work/bin/dpkg-query" "$work/bin/apt-cache"

failed=0
# row NAME INSTALLED CANDIDATES CHOSEN: CHOSEN "" where the need is met already.
row() {
    plan=$(INSTALLED=$2 CANDIDATES=$3 PATH="$work/bin:$PATH" sh "$source/scripts/deps.sh" build --plan)
    if [ -z "$4" ]; then
        line=$(echo "$plan" | grep -F -e "$need ->" || true)
        if [ -n "$line" ]; then
            echo "FAIL $1: the need is met, yet: $line"
            failed=1
        else
            echo "PASS $1"
        fi
        return
    fi
    line=$(echo "$plan" | grep -F -x -e "$need -> $4" || true)
    if [ -z "$line" ]; then
        echo "FAIL $1: not \"$need -> $4\" in:"
        echo "$plan" | grep -F -e "$need" || echo "(no line for the need)"
        failed=1
    else
        echo "PASS $1"
    fi
}
row "Debian 13: the plugins' own package" "" "qt6-svg-plugins=6.8.2-3 libqt6svg6=6.8.2-3" qt6-svg-plugins
row "Debian 13, the library installed without the plugin" "libqt6svg6=6.8.2-3" \
    "qt6-svg-plugins=6.8.2-3 libqt6svg6=6.8.2-3" qt6-svg-plugins
row "Debian 12: the library that holds the plugin" "" "libqt6svg6=6.4.2-2" libqt6svg6
row "Debian 12, the library installed" "libqt6svg6=6.4.2-2" "libqt6svg6=6.4.2-2" ""
row "the library at the move's own version" "" "libqt6svg6=6.7.2-5" qt6-svg-plugins
row "the library just before the move" "" "libqt6svg6=6.7.2-4" libqt6svg6
row "neither: the first, for apt to name" "" "" qt6-svg-plugins
exit "$failed"
