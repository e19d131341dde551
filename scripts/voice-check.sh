#!/bin/sh
# Comments, tests and documents explain the program by its own rules. This
# fails on phrases that explain it by another program or its server instead.
# Reads the tracked files of the working tree; prints every hit.
set -e
cd "$(dirname "$0")/.."
words='the original|(^|[^[:alnum:]_])sql[ ]server|old server|designed on|earlier program'
if git grep -n -I -i -E "$words" -- . ':(exclude)scripts/voice-check.sh'; then
    echo "voice-check: explain these by the program's own rules (see above)" >&2
    exit 1
fi
echo "voice-check: clean"
