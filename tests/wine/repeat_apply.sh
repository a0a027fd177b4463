#!/usr/bin/env bash
# Runs one test beside Zo_dov's Win32 stand-in under Wine (QtWineZodovTest, tests/qt/
# qt_wine_zodov_test.cpp) many times and says how many runs passed, so that a failure one run in
# fifty shows. Each run starts Wine in a prefix of its own.
#
#   tests/wine/repeat_apply.sh [-b BUILD] [-n RUNS] [-w openbox|metacity|none] [TEST]
#
# TEST is the test's name in QtWineZodovTest (AppliedFromAJapaneseFolderWithAnEmptyClipboard-
# ZodovReadsTheFile unless given); -n the number of runs (20); -w the window manager on the X
# server of the runs (openbox; "none" runs on a bare X server); -b the build folder (build).
# Needs `scripts/setup wine` and a built build folder. The failing runs' output is kept in
# BUILD/wine-repeats/TEST-WM/.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
build="$root/build"
runs=20
wm=openbox
while getopts "b:n:w:" opt; do
  case "$opt" in
    b) build="$(cd "$OPTARG" && pwd)" ;;
    n) runs="$OPTARG" ;;
    w) wm="$OPTARG" ;;
    *) exit 2 ;;
  esac
done
shift $((OPTIND - 1))
test="${1:-AppliedFromAJapaneseFolderWithAnEmptyClipboardZodovReadsTheFile}"
tests="$build/tests/pelko_qt_tests"
[ -x "$tests" ] || { echo "no $tests: build first" >&2; exit 2; }
out="$build/wine-repeats/$test-$wm"
mkdir -p "$out"

# Without a window manager the tests run on an X server of this script's own.
server=""
cleanup() { if [ -n "$server" ]; then kill "$server" 2>/dev/null || true; fi; }
trap cleanup EXIT
if [ "$wm" = none ]; then
  rm -f "$out/display"
  Xvfb -displayfd 1 -screen 0 1024x768x24 -nolisten tcp > "$out/display" 2>/dev/null &
  server=$!
  for _ in $(seq 100); do [ -s "$out/display" ] && break; sleep 0.1; done
  display=":$(head -1 "$out/display")"
fi

passed=0
failed=0
for i in $(seq "$runs"); do
  log="$out/run-$i.log"
  if [ "$wm" = none ]; then
    DISPLAY="$display" QT_QPA_PLATFORM=xcb "$tests" --gtest_filter="QtWineZodovTest.$test" > "$log" 2>&1 || true
  else
    "$tests" --under-window-manager="$wm" --gtest_filter="QtWineZodovTest.$test" > "$log" 2>&1 || true
  fi
  if grep -q '^\[  SKIPPED \]' "$log"; then
    grep -A1 '^\[ RUN' "$log" | tail -1
    echo "skipped" >&2
    exit 77
  elif grep -q "^\[       OK \] QtWineZodovTest.$test" "$log"; then
    passed=$((passed + 1))
    rm -f "$log"
  else
    failed=$((failed + 1))
    echo "run $i failed: $log"
  fi
done
echo "QtWineZodovTest.$test under $wm: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
