#!/bin/sh
# SPDX-FileCopyrightText: The Radixel developers
# SPDX-License-Identifier: MIT

# Installs the build into a staging folder and checks the tree as a distribution would:
# exactly the expected files, each passed by the tool that checks its kind, and the
# installed program starting up.
# Usage: install_check.sh BUILD_DIR STAGE_DIR APP_ID "ICON_SIZES" SOURCE_DIR SCREENSHOT_TOOL
set -eu
build=$1 stage=$2 app_id=$3 sizes=$(echo "$4" | tr ';' ' ') source=$5 screenshot_tool=$6

fail() { echo "install_check: $*" >&2; exit 1; }
# Runs a checker that must pass and print nothing.
quiet() {
    out=$("$@" 2>&1) || fail "$1 failed:
$out"
    [ -z "$out" ] || fail "$1 printed:
$out"
}

rm -rf "$stage"
# Installing only copies what the build made: cmake says nothing but what it installs.
installed=$(DESTDIR="$stage" cmake --install "$build" --prefix /usr 2>&1) || fail "cmake --install failed:
$installed"
built=$(echo "$installed" | grep -v -e '^-- Install configuration: ' -e '^-- Installing: ' -e '^-- Up-to-date: ' || true)
[ -z "$built" ] || fail "cmake --install did more than copy:
$built"
usr=$stage/usr

# The tree, file for file.
{
    echo bin/radixel
    echo "share/applications/$app_id.desktop"
    echo share/doc/radixel/LICENSE
    for s in $sizes; do echo "share/icons/hicolor/${s}x$s/apps/$app_id.png"; done
    echo "share/icons/hicolor/scalable/apps/$app_id.svg"
    echo share/man/man1/radixel.1
    echo "share/metainfo/$app_id.metainfo.xml"
} | sort >"$stage.expected"
(cd "$usr" && find . -type f -o -type l | sed 's|^\./||' | sort) >"$stage.found"
diff -u "$stage.expected" "$stage.found" >&2 || fail "installed tree differs from the expected one"
[ "$(cd "$stage" && ls)" = usr ] || fail "files installed outside /usr"

# The binary: executable, no RUNPATH or RPATH.
[ -x "$usr/bin/radixel" ] || fail "bin/radixel is not executable"
if readelf -d "$usr/bin/radixel" | grep -q 'RPATH\|RUNPATH'; then
    fail "bin/radixel carries a RUNPATH: $(readelf -d "$usr/bin/radixel" | grep 'RPATH\|RUNPATH')"
fi

# The desktop entry starts the installed binary and names the installed icon.
desktop=$usr/share/applications/$app_id.desktop
quiet desktop-file-validate "$desktop"
grep -qx 'Exec=radixel' "$desktop" || fail "desktop entry does not run radixel"
grep -qx "Icon=$app_id" "$desktop" || fail "desktop entry does not name icon $app_id"
grep -qx 'StartupNotify=true' "$desktop" || fail "desktop entry lacks StartupNotify=true"

# AppStream: the file alone and against the tree (launchable, icon), pedantic hints
# shown, any error, warning or info a failure. The one pedantic hint accepted is
# cid-contains-uppercase-letter: the application ID is also the desktop entry's and the
# icon's name, which users' menus and panels keep, so it stays org.radixel.Radixel.
metainfo=$usr/share/metainfo/$app_id.metainfo.xml
for mode in validate validate-tree; do
    target=$metainfo
    [ $mode = validate-tree ] && target=$stage
    out=$(appstreamcli $mode --pedantic --strict --no-net "$target" 2>&1) ||
        fail "appstreamcli $mode failed:
$out"
    other=$(echo "$out" | grep -E '^ *[EWIP]: ' | grep -v -E '^ *P: [^ ]+ cid-contains-uppercase-letter ' || true)
    [ -z "$other" ] || fail "appstreamcli $mode reported:
$out"
done
grep -q "<launchable type=\"desktop-id\">$app_id.desktop</launchable>" "$metainfo" ||
    fail "metainfo does not launch $app_id.desktop"

# The screenshot's size in the metainfo is the converter window's size now, grabbed
# as `make screenshot` grabs it.
png_size() { cmake -DPNG="$1" -P "$source/cmake/RadixelPngSize.cmake"; }
declared=$(sed -n 's|.*<image type="source" width="\([0-9]*\)" height="\([0-9]*\)".*|\1x\2|p' "$metainfo")
grab=$stage.grab.png
env -u QT_SCALE_FACTOR QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR="$stage.runtime" "$screenshot_tool" "$grab" \
    >/dev/null 2>&1 || fail "the converter window could not be grabbed"
rm -rf "$stage.runtime"
[ "$declared" = "$(png_size "$grab")" ] ||
    fail "metainfo declares a ${declared:-missing} screenshot, the converter window is $(png_size "$grab"): make screenshot"

# Icons: one PNG per size, of that size, beside the SVG they come from.
for s in $sizes; do
    png=$usr/share/icons/hicolor/${s}x$s/apps/$app_id.png
    [ "$(png_size "$png")" = "${s}x$s" ] || fail "$png is $(png_size "$png"), not ${s}x$s"
done
grep -q '<svg' "$usr/share/icons/hicolor/scalable/apps/$app_id.svg" || fail "scalable icon is no SVG"

# The man page: found by its NAME line, and groff has nothing to say about it.
man1=$usr/share/man/man1/radixel.1
lexgrog "$man1" >/dev/null || fail "lexgrog finds no NAME section in radixel.1"
quiet sh -c 'man --warnings -l "$1" >/dev/null' man "$man1"

# The licence.
grep -q '^MIT License$' "$usr/share/doc/radixel/LICENSE" || fail "LICENSE is not the MIT licence"

# The installed program comes up: offscreen it stays up with nothing to say; on an
# X server its title window appears.
runtime=$(mktemp -d)
trap 'rm -rf "$runtime"' EXIT
QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR=$runtime "$usr/bin/radixel" 2>"$runtime/stderr" &
pid=$!
sleep 2
kill -0 $pid 2>/dev/null || { wait $pid || true; fail "installed radixel ended within 2 s: $(cat "$runtime/stderr")"; }
kill $pid
wait $pid 2>/dev/null || true
# The offscreen plugin itself says it cannot raise windows; anything else is news.
said=$(grep -v '^This plugin does not support raise()$' "$runtime/stderr" || true)
[ -z "$said" ] || fail "installed radixel printed: $said"

. "$source/scripts/lib/display_servers.sh"
trap 'xvfb_stop; rm -rf "$runtime"' EXIT
xvfb_start 1024x768x24
QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR=$runtime RADIXEL=$usr/bin/radixel timeout 30 sh -c '
        "$RADIXEL" & pid=$!
        xdotool search --sync --onlyvisible --name "^Trade Mark\$" >/dev/null
        kill $pid' ||
    fail "installed radixel showed no title window on Xvfb"
xvfb_stop

# On a Wayland compositor, with no X display and no platform named, the installed
# program runs natively: Qt's wayland plugin is loaded (a missing plugin means no
# start, or X where there is one), and the title window gets its title and a first
# frame, as the client's Wayland requests (WAYLAND_DEBUG) show.
weston_start
trap 'weston_stop; rm -rf "$runtime"' EXIT
requests=$runtime/wayland.log
env -u DISPLAY -u QT_QPA_PLATFORM WAYLAND_DEBUG=client "$usr/bin/radixel" 2>"$requests" &
pid=$!
# libwayland writes an object as interface@id, and from 1.23 on (Debian 13) as interface#id.
framed() {
    awk '/-> xdg_toplevel[@#][0-9]+\.set_title\("Trade Mark"\)/ { titled = 1 }
         titled && /-> wl_surface[@#][0-9]+\.attach\(wl_buffer[@#]/ { attached = 1 }
         attached && /-> wl_surface[@#][0-9]+\.commit\(\)/ { found = 1; exit }
         END { exit !found }' "$requests"
}
i=0
until framed; do
    i=$((i + 1))
    if [ $i -gt 300 ] || ! kill -0 $pid 2>/dev/null; then
        kill $pid 2>/dev/null || true
        wait $pid 2>/dev/null || true
        fail "installed radixel showed no title window on weston: $(grep -v '^\[' "$requests" | head -5)"
    fi
    sleep 0.1
done
plugins=$(grep -o '/platforms/[^/ ]*$' /proc/$pid/maps | sort -u | sed 's|/platforms/||' | tr '\n' ' ')
kill $pid
wait $pid 2>/dev/null || true
# Qt's Wayland platform plugin is libqwayland-generic.so up to Qt 6.10, libqwayland.so
# from 6.11 (Debian testing).
[ "$plugins" = "libqwayland-generic.so " ] || [ "$plugins" = "libqwayland.so " ] ||
    fail "installed radixel on weston loaded the platform plugins ${plugins:-none}, not Wayland's alone"
weston_stop
echo "install_check: $(wc -l <"$stage.found") files installed and checked"
