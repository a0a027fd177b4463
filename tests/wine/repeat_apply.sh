#!/usr/bin/env bash
# Runs tests beside Zo_dov's Win32 stand-in under Wine (QtWineZodovTest, tests/qt/
# qt_wine_zodov_test.cpp) many times and says, for each, how many runs passed, so that a failure
# one run in fifty shows; with what the runs measured (how long the stand-in's read dialog took
# to show after its menu command, and the longest stretch in which the program's windows did not
# answer during an apply, beside the same of the program left idle for a second just before, the
# yardstick of what the load alone costs) and the load average of the machine meanwhile. Each run
# starts Wine in a prefix of its own.
#
#   tests/wine/repeat_apply.sh [-b BUILD] [-n RUNS] [-w openbox|metacity|none] [CASE...]
#
# A CASE is a test's name in QtWineZodovTest or one of these (first unless given):
#   first   the first apply to a Zo_dov just started, from a folder named "図面 設定", with an
#           empty clipboard (AppliedFromAJapaneseFolderWithAnEmptyClipboardZodovReadsTheFile)
#   return  a Return held before the click, then one pressed right after it
#           (AppliedWithReturnHeldNoKeyReachesZodovsMainWindow)
#   ends    Zo_dov ends while its dialog takes the path (AZodovThatEndsWhileItsDialogTakesThePathIsSaid)
#   slow    a first dialog held up 6 s (TheFirstApplyToAZodovJustStartedWaitsForItsSlowDialog)
#   behind  a first dialog held up 8 s, shown behind the program's window the user clicked
#           meanwhile (ADialogThatShowsBehindAfterTheUsersClickIsBroughtForward)
#   list    a dialog that gives its file list the keyboard focus as it shows
#           (ADialogWhoseFocusLeftTheNameBoxTakesThePathOnceItIsBack)
#   typed   the same with a path of ASCII names, beside another settings file whose name
#           begins with the path's first letter, in a plain and in the Japanese locale
#           (AnAsciiPathGoesIntoTheNameBoxThoughTheDialogsFocusIsOnItsFileList)
#   nokey   the same in a dialog without the name box's key (ADialogWithoutTheNameBoxKeyReadsNoOtherFile)
#   slowkeys  a dialog that handles each key 400 ms late (ADialogSlowToTakeEachKeyReadsTheFile)
#   all     first, return and ends
# -n the number of runs of each (20); -w the window manager on the X server of the runs
# (openbox; "none" runs on a bare X server); -b the build folder (build). Needs `scripts/setup
# wine` and a built build folder. The failing runs' output is kept in BUILD/wine-repeats/TEST-WM/.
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
[ $# -gt 0 ] || set -- first
cases=()
for c in "$@"; do
  case "$c" in
    first) cases+=(AppliedFromAJapaneseFolderWithAnEmptyClipboardZodovReadsTheFile) ;;
    return) cases+=(AppliedWithReturnHeldNoKeyReachesZodovsMainWindow) ;;
    ends) cases+=(AZodovThatEndsWhileItsDialogTakesThePathIsSaid) ;;
    slow) cases+=(TheFirstApplyToAZodovJustStartedWaitsForItsSlowDialog) ;;
    behind) cases+=(ADialogThatShowsBehindAfterTheUsersClickIsBroughtForward) ;;
    list) cases+=(ADialogWhoseFocusLeftTheNameBoxTakesThePathOnceItIsBack) ;;
    typed) cases+=(AnAsciiPathGoesIntoTheNameBoxThoughTheDialogsFocusIsOnItsFileList) ;;
    nokey) cases+=(ADialogWithoutTheNameBoxKeyReadsNoOtherFile) ;;
    slowkeys) cases+=(ADialogSlowToTakeEachKeyReadsTheFile) ;;
    all) cases+=(AppliedFromAJapaneseFolderWithAnEmptyClipboardZodovReadsTheFile
                 AppliedWithReturnHeldNoKeyReachesZodovsMainWindow
                 AZodovThatEndsWhileItsDialogTakesThePathIsSaid) ;;
    *) cases+=("$c") ;;
  esac
done
tests="$build/tests/pelko_qt_tests"
export PELKO_IDLE_PROBE_MS=1000
[ -x "$tests" ] || { echo "no $tests: build first" >&2; exit 2; }
# A build folder configured before `scripts/setup wine` found no cross compiler and keeps that
# answer until it is configured again: then it builds the stand-in.
if grep -q '^PELKO_MINGW_CXX:FILEPATH=.*NOTFOUND' "$build/CMakeCache.txt" 2>/dev/null &&
  command -v x86_64-w64-mingw32-g++ >/dev/null; then
  echo "configuring $build again: the MinGW cross compiler has been installed since"
  cmake "$build" >/dev/null
  cmake --build "$build" --target wine_zodov_standin >/dev/null
fi

# Without a window manager the tests run on an X server of this script's own.
server=""
cleanup() { if [ -n "$server" ]; then kill "$server" 2>/dev/null || true; fi; }
trap cleanup EXIT
if [ "$wm" = none ]; then
  mkdir -p "$build/wine-repeats"
  displayFile="$build/wine-repeats/display-$$"
  rm -f "$displayFile"
  Xvfb -displayfd 1 -screen 0 1024x768x24 -nolisten tcp > "$displayFile" 2>/dev/null &
  server=$!
  for _ in $(seq 100); do [ -s "$displayFile" ] && break; sleep 0.1; done
  display=":$(head -1 "$displayFile")"
  rm -f "$displayFile"
fi

# The largest and the median of the numbers on standard input; "-" for none.
summary() {
  sort -n | awk '{ v[NR] = $1 } END { if (NR == 0) print "-"; else printf "longest %d ms, median %d ms", v[NR], v[int((NR + 1) / 2)] }'
}
load() { cut -d' ' -f1 /proc/loadavg; }

status=0
for test in "${cases[@]}"; do
  out="$build/wine-repeats/$test-$wm"
  mkdir -p "$out"
  rm -f "$out"/run-*.log "$out/measured"
  passed=0
  failed=0
  loads=()
  for i in $(seq "$runs"); do
    log="$out/run-$i.log"
    loads+=("$(load)")
    if [ "$wm" = none ]; then
      DISPLAY="$display" QT_QPA_PLATFORM=xcb "$tests" --gtest_filter="QtWineZodovTest.$test" > "$log" 2>&1 || true
    else
      "$tests" --under-window-manager="$wm" --gtest_filter="QtWineZodovTest.$test" > "$log" 2>&1 || true
    fi
    grep '^\[ MEASURED \]' "$log" >> "$out/measured" || true
    if grep -q '^\[  SKIPPED \]' "$log"; then
      # GoogleTest puts the reason on the line after the place of the skip.
      echo "QtWineZodovTest.$test skipped: $(awk '/: Skipped$/ { getline; print; exit }' "$log")" >&2
      exit 77
    elif grep -q "^\[       OK \] QtWineZodovTest.$test" "$log"; then
      passed=$((passed + 1))
      rm -f "$log"
    else
      failed=$((failed + 1))
      echo "run $i failed: $log"
    fi
  done
  loads+=("$(load)")
  echo "QtWineZodovTest.$test under $wm: $passed passed, $failed failed"
  echo "  read dialog shown after its menu command: $(grep -o 'shown after: [0-9]*' "$out/measured" | grep -o '[0-9]*$' | summary)"
  echo "  windows not answering during an apply: $(grep -o 'unanswered during the apply: [0-9]*' "$out/measured" | grep -o '[0-9]*$' | summary)"
  echo "  the same, idle for a second before each: $(grep -o 'unanswered while idle: [0-9]*' "$out/measured" | grep -o '[0-9]*$' | summary)"
  echo "  load average (1 min) at the runs: $(printf '%s\n' "${loads[@]}" | sort -n | sed -n '1p;$p' | paste -sd- -)"
  [ "$failed" -eq 0 ] || status=1
done
exit "$status"
