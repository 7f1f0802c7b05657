#!/bin/sh
# Stands in for the firmware loader program: records its arguments, the mode and the
# content of the file it was given into the folder FAKE_LOADER_OUT, and ends with
# FAKE_LOADER_EXIT (0 when unset).
out="$FAKE_LOADER_OUT"
printf '%s\n' "$@" > "$out/args"
stat -c %a "$3" > "$out/mode"
cat "$3" > "$out/firmware"
exit "${FAKE_LOADER_EXIT:-0}"
