#!/usr/bin/env bash
# Runs the desktop benchmarks (enumerate, startup, filter, fontlist-paint, browse) on the desktop of
# bench/make-desktop.sh, laid out in FOLDER when it is not there yet, each beside the system
# tool that is its floor. Uses the release tree (scripts/build.sh release).
#
#   bench/run-desktop.sh [FOLDER] [ROUNDS]
#
# FOLDER defaults to /tmp/quillmark-desktop. The program runs with HOME and the XDG folders in
# FOLDER/home, so nothing of the real user's fonts, settings or caches is read or written.
set -euo pipefail

here="$(cd "$(dirname "$0")/.." && pwd)"
folder="${1:-/tmp/quillmark-desktop}"
rounds="${2:-10}"
bench="$here/build/release/bench"

[ -f "$folder/fonts.conf" ] || "$here/bench/make-desktop.sh" "$folder" >&2
for program in enumerate startup filter fontlist-paint browse/browse; do
  [ -x "$bench/$program" ] || { echo "missing $bench/$program: cmake --build build/release" >&2; exit 1; }
done

export FONTCONFIG_FILE="$folder/fonts.conf"
export HOME="$folder/home" XDG_CONFIG_HOME="$folder/home/.config" XDG_CACHE_HOME="$folder/home/.cache"
export XDG_DATA_HOME="$folder/home/.local/share" XDG_STATE_HOME="$folder/home/.local/state"
export XDG_RUNTIME_DIR="$folder/home/run"
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
fc-cache >/dev/null 2>&1 || true

echo "== desktop: $(fc-list --format '%{file}\n' | wc -l) faces, $(find "$folder/fonts" -type f | wc -l) files"
echo "== enumerate ($rounds rounds)"
"$bench/enumerate" "$rounds"
echo "== startup (5 rounds, the program under Xvfb)"
xvfb-run -a -s "-screen 0 1280x900x24" "$bench/startup" --rounds 5
echo "== filter (changes of the filter over the Active list, the program under Xvfb)"
xvfb-run -a -s "-screen 0 1280x900x24" "$bench/filter" --rounds 5
echo "== fontlist-paint (CJK, Type 1 and the rest on screen)"
QT_QPA_PLATFORM=offscreen "$bench/fontlist-paint" --faces 3000 "$folder/fonts/copy-1"
echo "== browse (one copy of the desktop's files, recursive)"
"$bench/browse/browse" --recursive --rounds 5 "$folder/fonts/copy-1"
