#!/bin/sh
# SPDX-FileCopyrightText: The Radixel developers
# SPDX-License-Identifier: MIT
#
# The README's set-up on a fresh Debian 12: makes a minimal system with debootstrap
# (minbase, plus make and git, as a reader of the README has) in a temporary folder,
# clones this tree's HEAD into it (commits only: changes not committed are left
# out), runs `make run` there until the title window opens, then `make test`, and
# prints the packages each installed and the time each took. Needs root.
#
# The program's window opens on an Xvfb started here, outside the fresh system,
# which the program reaches through the X server's abstract socket: the fresh
# system itself gets only what `make run` installs.
#
# Environment:
#   FRESH_MACHINE_RUN    commands to run in the fresh system instead of the two
#                        set-up steps, e.g. "sh .ci/run"; inside, RADIXEL_FRESH_MACHINE=1
#   FRESH_MACHINE_MIRROR the Debian archive (default http://deb.debian.org/debian)
#   FRESH_MACHINE_CACHE  a folder that keeps the downloaded packages between runs:
#                        faster, but then the times leave out the downloads
#   TMPDIR               where the temporary system goes (some GB; default /var/tmp)
# The mounts it makes (/proc, /sys, /dev, /dev/pts, /dev/shm, the cache) are undone
# and the system is removed whatever happens.
set -eu

[ "$(id -u)" -eq 0 ] || { echo "fresh_machine_check: needs root (chroot, mount)" >&2; exit 2; }
here=$(cd "$(dirname "$0")/.." && pwd)
mirror=${FRESH_MACHINE_MIRROR:-http://deb.debian.org/debian}
commit=$(git -C "$here" rev-parse HEAD)
. "$here/scripts/lib/display_servers.sh"

root=$(mktemp -d "${TMPDIR:-/var/tmp}/radixel-fresh.XXXXXX")
# A system's root is open to all: apt and man-db drop to users of their own.
chmod 755 "$root"
log=$(mktemp "${TMPDIR:-/var/tmp}/radixel-fresh-log.XXXXXX")
mounted=""   # newest first
step_pid=""
fresh_display=""   # the display that commands in the fresh system get: none but for make run

mount_in() { # mount_in TARGET MOUNT-ARGUMENTS...
    target=$root$1
    shift
    mkdir -p "$target"
    mount "$@" "$target"
    mounted="$target $mounted"
}

# Processes whose root is the fresh system: only ours can be there.
inside_pids() {
    for p in /proc/[0-9]*; do
        [ "$(readlink "$p/root" 2>/dev/null)" = "$root" ] && echo "${p#/proc/}"
    done
    return 0
}

cleanup() {
    status=$?
    trap - EXIT INT TERM
    [ -n "$step_pid" ] && kill "$step_pid" 2>/dev/null
    for signal in TERM KILL; do
        pids=$(inside_pids)
        [ -z "$pids" ] && break
        # shellcheck disable=SC2086
        kill -s $signal $pids 2>/dev/null || true
        sleep 1
    done
    xvfb_stop
    for target in $mounted; do
        umount "$target" 2>/dev/null || umount -l "$target" || echo "could not unmount $target" >&2
    done
    # Never remove a tree that still has something mounted in it.
    if grep -q " $root/" /proc/self/mounts; then
        echo "fresh_machine_check: mounts left under $root; not removing it" >&2
    else
        rm -rf "$root"
    fi
    rm -f "$log"
    exit "$status"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

now() { date +%s; }
packages() { chroot "$root" dpkg-query -W -f='${Package}\n' | sort; }

# report NAME SECONDS BEFORE-FILE: the step's time and the packages it added.
report() {
    packages >"$root/.after"
    added=$(comm -13 "$3" "$root/.after")
    count=$(printf '%s' "$added" | grep -c . || true)
    echo "== $1: $2 s, $count packages installed"
    [ -z "$added" ] || echo "$added" | tr '\n' ' ' | fold -s -w 100 | sed 's/^/   /'
    echo
}

# in_fresh COMMAND: runs COMMAND with sh in the clone, in a clean environment.
in_fresh() {
    chroot "$root" /usr/bin/env -i HOME=/root LANG=C.UTF-8 TERM=dumb \
        PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
        ${fresh_display:+DISPLAY=$fresh_display} RADIXEL_FRESH_MACHINE=1 \
        sh -c "cd /root/radixel && $1"
}

echo "== fresh Debian 12 in $root from $mirror (cores: $(nproc))"
start=$(now)
cache_option=""
if [ -n "${FRESH_MACHINE_CACHE:-}" ]; then
    mkdir -p "$FRESH_MACHINE_CACHE"
    cache_option="--cache-dir=$(cd "$FRESH_MACHINE_CACHE" && pwd)"
fi
# shellcheck disable=SC2086
debootstrap --variant=minbase --include=make,git $cache_option bookworm "$root" "$mirror" \
    >"$log" 2>&1 || { tail -n 30 "$log"; echo "debootstrap failed" >&2; exit 1; }
# The archive's three suites, as Debian's installer writes them.
security=$(echo "$mirror" | sed 's|/debian/*$|/debian-security|')
cat >"$root/etc/apt/sources.list" <<EOF
deb $mirror bookworm main
deb $mirror bookworm-updates main
deb $security bookworm-security main
EOF
echo "== debootstrap: $(($(now) - start)) s, $(packages | wc -l) packages in the minimal system"
echo

mount_in /proc -t proc proc
mount_in /sys -t sysfs sysfs
mount_in /dev --bind /dev
mount_in /dev/pts --bind /dev/pts
mount_in /dev/shm -t tmpfs tmpfs
if [ -n "${FRESH_MACHINE_CACHE:-}" ]; then
    mount_in /var/cache/apt/archives --bind "$FRESH_MACHINE_CACHE"
fi
cp /etc/resolv.conf "$root/etc/resolv.conf" 2>/dev/null || true

git clone -q --no-checkout "$here" "$root/root/radixel"
git -C "$root/root/radixel" checkout -q --detach "$commit"
echo "== the tree at $(git -C "$here" log -1 --format='%h %s' "$commit" | cut -c1-90)"
echo

if [ -n "${FRESH_MACHINE_RUN:-}" ]; then
    packages >"$root/.before"
    start=$(now)
    in_fresh "$FRESH_MACHINE_RUN" || { echo "== '$FRESH_MACHINE_RUN' failed" >&2; exit 1; }
    report "$FRESH_MACHINE_RUN" $(($(now) - start)) "$root/.before"
    exit 0
fi

# make run: until the title window is on the screen, then the program is closed.
xvfb_start
fresh_display=$DISPLAY
packages >"$root/.before"
start=$(now)
in_fresh "make run" >"$log" 2>&1 &
step_pid=$!
window=""
# An hour at most: installing and building take minutes.
while kill -0 "$step_pid" 2>/dev/null && [ $(($(now) - start)) -lt 3600 ]; do
    window=$(xdotool search --onlyvisible --name '^Trade Mark$' 2>/dev/null | head -n 1 || true)
    [ -n "$window" ] && break
    sleep 0.5
done
seconds=$(($(now) - start))
if [ -z "$window" ]; then
    tail -n 40 "$log"
    echo "make run showed no title window (ended, or an hour passed)" >&2
    exit 1
fi
program=$(xdotool getwindowpid "$window")
kill "$program"
wait "$step_pid" 2>/dev/null || true
step_pid=""
xvfb_stop
fresh_display=""
echo "   the title window opened; closed it (pid $program)"
report "make run" "$seconds" "$root/.before"

cp "$root/.after" "$root/.before"
start=$(now)
in_fresh "make test" >"$log" 2>&1 || { tail -n 60 "$log"; echo "make test failed" >&2; exit 1; }
seconds=$(($(now) - start))
grep -E "tests passed|Total Test time" "$log" | sed 's/^/   /'
report "make test" "$seconds" "$root/.before"
