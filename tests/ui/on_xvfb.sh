#!/bin/sh
# SPDX-FileCopyrightText: The Radixel developers
# SPDX-License-Identifier: MIT

# Runs a command with an Xvfb of its own as DISPLAY and ends with its status.
# Usage: on_xvfb.sh SOURCE_DIR COMMAND [ARGUMENT...]
set -u
# shellcheck source=scripts/lib/display_servers.sh
. "$1/scripts/lib/display_servers.sh"
shift
trap xvfb_stop EXIT
xvfb_start || exit 1
"$@"
