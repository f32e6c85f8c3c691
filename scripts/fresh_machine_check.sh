#!/bin/sh
# SPDX-FileCopyrightText: The Radixel developers
# SPDX-License-Identifier: MIT
#
# The README's set-up on a fresh Debian system of a release: makes a minimal system
# with debootstrap (minbase, plus make and git, as a reader of the README has) in a
# temporary folder, clones this tree's HEAD into it (commits only: changes not
# committed are left out), runs `make run` there until the title window opens, then
# `make test`, and prints the packages each installed and the time each took.
# Needs root.
# Usage: fresh_machine_check.sh [RELEASE]   (a Debian code name; bookworm unless given)
#
# Each step runs in PID and mount namespaces of its own, chrooted into the system,
# with a clean environment: nothing of the machine that runs the check (its
# processes, its mounts, its variables) is seen there, and whatever the step leaves
# running ends with its namespace. The program's window opens on an Xvfb started
# here, outside the fresh system, which the program reaches through the X server's
# abstract socket: the fresh system itself gets only what `make run` installs.
#
# Environment:
#   FRESH_MACHINE_RUN    commands to run in the fresh system instead of the two
#                        set-up steps, e.g. "sh .ci/run"; inside, RADIXEL_FRESH_MACHINE=1
#   FRESH_MACHINE_MIRROR the Debian archive (default http://deb.debian.org/debian)
#   FRESH_MACHINE_CACHE  a folder that keeps the downloaded packages between runs, in
#                        a folder for each release: faster, but then the times leave
#                        out the downloads
#   FRESH_MACHINE_JOBS   make's and ctest's jobs in the fresh system (its cores unless given)
#   TMPDIR               where the temporary system goes (some GB; default /var/tmp)
# The system is removed whatever happens.
set -eu

[ "$(id -u)" -eq 0 ] || { echo "fresh_machine_check: needs root (chroot, mount)" >&2; exit 2; }

# fresh_machine_check.sh --in-namespace ROOT CACHE COMMAND: run by in_fresh below, as the
# first process of new PID and mount namespaces; the mounts made here end with them.
if [ "${1-}" = --in-namespace ]; then
    root=$2 cache=$3
    mount -t proc proc "$root/proc"
    mount -t sysfs sysfs "$root/sys"
    mount --bind /dev "$root/dev"
    mount --bind /dev/pts "$root/dev/pts"
    mount -t tmpfs tmpfs "$root/dev/shm"
    [ -z "$cache" ] || mount --bind "$cache" "$root/var/cache/apt/archives"
    shift 3
    exec chroot "$root" /usr/bin/env -i "$@"
fi

release=${1:-bookworm}
here=$(cd "$(dirname "$0")/.." && pwd)
mirror=${FRESH_MACHINE_MIRROR:-http://deb.debian.org/debian}
commit=$(git -C "$here" rev-parse HEAD)
. "$here/scripts/lib/display_servers.sh"

cache=""
if [ -n "${FRESH_MACHINE_CACHE:-}" ]; then
    mkdir -p "$FRESH_MACHINE_CACHE/$release"
    cache=$(cd "$FRESH_MACHINE_CACHE/$release" && pwd)
fi
# A release newer than this debootstrap is made as unstable is: the same script.
script=/usr/share/debootstrap/scripts/$release
[ -e "$script" ] || script=/usr/share/debootstrap/scripts/sid

root=$(mktemp -d "${TMPDIR:-/var/tmp}/radixel-fresh-$release.XXXXXX")
# A system's root is open to all: apt and man-db drop to users of their own.
chmod 755 "$root"
log=$(mktemp "${TMPDIR:-/var/tmp}/radixel-fresh-log.XXXXXX")
step_pid=""
fresh_display=""   # the display that commands in the fresh system get: none but for make run

# Processes whose root is the fresh system: only a step's, so only while it runs.
inside_pids() {
    for p in /proc/[0-9]*; do
        [ "$(readlink "$p/root" 2>/dev/null)" = "$root" ] && echo "${p#/proc/}"
    done
    return 0
}

# step_stop: ends the running step, and with it its namespaces and all that runs in them.
step_stop() {
    [ -n "$step_pid" ] || return 0
    # unshare leaves TERM to the namespace; once it is killed, --kill-child kills the
    # namespace's first process.
    kill -s KILL "$step_pid" 2>/dev/null || true
    wait "$step_pid" 2>/dev/null || true
    step_pid=""
    # The kernel ends the namespace's processes once its first one is gone.
    i=0
    while [ -n "$(inside_pids)" ] && [ "$i" -lt 100 ]; do
        sleep 0.1
        i=$((i + 1))
    done
}

cleanup() {
    status=$?
    trap - EXIT INT TERM
    step_stop
    xvfb_stop
    if [ -n "$(inside_pids)" ]; then
        echo "fresh_machine_check: processes still run in $root; not removing it" >&2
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

# in_fresh COMMAND: starts COMMAND with sh in the clone, in namespaces of its own and a
# clean environment, in the background; sets step_pid.
in_fresh() {
    unshare --pid --mount --fork --kill-child --mount-proc --propagation private \
        sh "$here/scripts/fresh_machine_check.sh" --in-namespace "$root" "$cache" \
        HOME=/root LANG=C.UTF-8 TERM=dumb \
        PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
        ${fresh_display:+DISPLAY=$fresh_display} ${FRESH_MACHINE_JOBS:+JOBS=$FRESH_MACHINE_JOBS} \
        RADIXEL_FRESH_MACHINE=1 sh -c "cd /root/radixel && $1" &
    step_pid=$!
}

# in_fresh_wait COMMAND: in_fresh, until COMMAND ends; its status.
in_fresh_wait() {
    in_fresh "$1"
    step_status=0
    wait "$step_pid" || step_status=$?
    step_pid=""
    return "$step_status"
}

echo "== fresh Debian $release in $root from $mirror (cores: $(nproc))"
start=$(now)
# In a mount namespace of its own, so that no mount of debootstrap's outlives it.
# shellcheck disable=SC2086
unshare --mount --propagation private \
    debootstrap --variant=minbase --include=make,git ${cache:+--cache-dir=$cache} \
    "$release" "$root" "$mirror" "$script" >"$log" 2>&1 ||
    { tail -n 30 "$log"; echo "debootstrap failed" >&2; exit 1; }
# The archive's three suites, as Debian's installer writes them.
security=$(echo "$mirror" | sed 's|/debian/*$|/debian-security|')
cat >"$root/etc/apt/sources.list" <<EOF
deb $mirror $release main
deb $mirror $release-updates main
deb $security $release-security main
EOF
cp /etc/resolv.conf "$root/etc/resolv.conf" 2>/dev/null || true
git clone -q --no-checkout "$here" "$root/root/radixel"
git -C "$root/root/radixel" checkout -q --detach "$commit"
in_fresh_wait "apt-get update -q" >"$log" 2>&1 || true
if grep -q "is expired" "$log"; then
    cat >"$root/etc/apt/apt.conf.d/90archive-copy-age" <<'EOF'
// The archive these systems are made from is a copy whose Release files have
// outlived their Valid-Until date; the release itself needs no such setting.
Acquire::Check-Valid-Until "false";
EOF
    echo "   the archive's Release files have expired: apt told not to check their dates"
    in_fresh_wait "apt-get update -q" >"$log" 2>&1 || true
fi
if grep -q "^E: " "$log"; then
    cat "$log"
    echo "apt-get update failed" >&2
    exit 1
fi
echo "== debootstrap: $(($(now) - start)) s, $(packages | wc -l) packages in the minimal system"
echo

echo "== the tree at $(git -C "$here" log -1 --format='%h %s' "$commit" | cut -c1-90)"
echo

if [ -n "${FRESH_MACHINE_RUN:-}" ]; then
    packages >"$root/.before"
    start=$(now)
    in_fresh_wait "$FRESH_MACHINE_RUN" || { echo "== '$FRESH_MACHINE_RUN' failed on $release" >&2; exit 1; }
    report "$FRESH_MACHINE_RUN" $(($(now) - start)) "$root/.before"
    exit 0
fi

# make run: until the title window is on the screen, then the step is ended, the
# program with it.
xvfb_start
fresh_display=$DISPLAY
packages >"$root/.before"
start=$(now)
in_fresh "make run" >"$log" 2>&1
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
step_stop
xvfb_stop
fresh_display=""
echo "   the title window opened; ended the program"
report "make run" "$seconds" "$root/.before"

cp "$root/.after" "$root/.before"
start=$(now)
in_fresh_wait "make test" >"$log" 2>&1 || { tail -n 60 "$log"; echo "make test failed" >&2; exit 1; }
seconds=$(($(now) - start))
grep -E "tests passed|Total Test time" "$log" | sed 's/^/   /'
report "make test" "$seconds" "$root/.before"
