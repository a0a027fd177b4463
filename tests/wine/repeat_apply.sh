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
# A CASE is a test's name in QtWineZodovTest, a whole "Suite.Test" name, or one of these (first
# unless given):
#   first     the first apply to a Zo_dov just started, from a folder named "図面 設定", with an
#             empty clipboard (AppliedFromAJapaneseFolderWithAnEmptyClipboardZodovReadsTheFile)
#   ascii     the same from a folder of ASCII names, the dialog's focus on its file list
#             (QtWineZodovLocaleTest.AnAsciiPathIsReadInThePlainLocale)
#   return    a Return held before the click, then one pressed right after it
#             (AppliedWithReturnHeldNoKeyReachesZodovsMainWindow)
#   ends      Zo_dov ends at each step of the read (AZodovThatEndsAtEachStepIsSaid)
#   afterread Zo_dov ends 100 ms after it read the file (AZodovThatEndsAMomentAfterItReadTheFileHasRead)
#   slow      a first dialog held up 6 s (TheFirstApplyToAZodovJustStartedWaitsForItsSlowDialog)
#   behind    a first dialog held up 8 s while the user clicks the program's main window
#             (ASlowFirstDialogReadsTheFileWhileTheUserClicksTheProgramsWindows)
#   menu      Zo_dov's menu closes on the way, as a click closes it, before 環境設定ファイル or before
#             読込み (QtWineZodovMenuTest.*)
#   clicks    the user clicks the write window and Zo_dov's while the menu opens: every 150 ms for
#             3 s, or once as a level of the menu opens (ClicksWhileZodovsMenuOpensChangeNothing)
#   list      a dialog that gives its file list the focus and picks another file there as it shows
#             (ADialogWithTheFocusOnItsListAndAFilePickedReadsTheFile)
#   typed     a path of ASCII names in the plain and in the Japanese locale
#             (QtWineZodovLocaleTest.*)
#   nokey     a dialog without the name box's key, another file picked in its list
#             (ADialogWithoutTheNameBoxKeyReadsTheFile)
#   nobox     a dialog without a name box (ADialogWithoutANameBoxReadsNothingAndSaysSo)
#   slowkeys  a Zo_dov that handles each message 400 ms late (AZodovSlowToTakeEachMessageReadsTheFile)
#   own       a window of Zo_dov's own over its main window (AZodovShowingAWindowOfItsOwnReadsNothingAndSaysSo)
#   message   a message of Zo_dov's instead of a read (AMessageInsteadOfAReadIsSaid)
#   clipboard a text and an image on the clipboard, left as they were (TheUsersClipboardIsLeftAsItWas)
#   copy      a copy made in another program during an apply (ACopyMadeInAnotherProgramDuringAnApplyIsKept)
#   history   a clipboard history manager running (AClipboardHistoryManagerFindsNothingNewDuringAnApply)
#   two       two Zo_dov, the one brought forward last reads
#             (AppliedWithTwoZodovRunningTheOneBroughtForwardLastReadsTheFile)
#   start     the start after writing from a folder of Japanese names, then a second write
#             (StartedAfterWritingFromAJapaneseFolderZodovReadsTheFile)
#   all       first, return and ends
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
    first) cases+=(QtWineZodovTest.AppliedFromAJapaneseFolderWithAnEmptyClipboardZodovReadsTheFile) ;;
    ascii) cases+=(QtWineZodovLocaleTest.AnAsciiPathIsReadInThePlainLocale) ;;
    return) cases+=(QtWineZodovTest.AppliedWithReturnHeldNoKeyReachesZodovsMainWindow) ;;
    ends) cases+=(QtWineZodovTest.AZodovThatEndsAtEachStepIsSaid) ;;
    afterread) cases+=(QtWineZodovTest.AZodovThatEndsAMomentAfterItReadTheFileHasRead) ;;
    slow) cases+=(QtWineZodovTest.TheFirstApplyToAZodovJustStartedWaitsForItsSlowDialog) ;;
    behind) cases+=(QtWineZodovTest.ASlowFirstDialogReadsTheFileWhileTheUserClicksTheProgramsWindows) ;;
    list) cases+=(QtWineZodovTest.ADialogWithTheFocusOnItsListAndAFilePickedReadsTheFile) ;;
    menu) cases+=(QtWineZodovMenuTest.AMenuThatClosesOnTheWayIsOpenedAgain
                  QtWineZodovMenuTest.ASubmenuThatClosesBeforeReadIsChosenIsOpenedAgain) ;;
    clicks) cases+=(QtWineZodovTest.ClicksWhileZodovsMenuOpensChangeNothing) ;;
    typed) cases+=(QtWineZodovLocaleTest.AnAsciiPathIsReadInThePlainLocale
                   QtWineZodovLocaleTest.AnAsciiPathIsReadInTheJapaneseLocale) ;;
    nokey) cases+=(QtWineZodovTest.ADialogWithoutTheNameBoxKeyReadsTheFile) ;;
    nobox) cases+=(QtWineZodovTest.ADialogWithoutANameBoxReadsNothingAndSaysSo) ;;
    slowkeys) cases+=(QtWineZodovTest.AZodovSlowToTakeEachMessageReadsTheFile) ;;
    own) cases+=(QtWineZodovTest.AZodovShowingAWindowOfItsOwnReadsNothingAndSaysSo) ;;
    message) cases+=(QtWineZodovTest.AMessageInsteadOfAReadIsSaid) ;;
    clipboard) cases+=(QtWineZodovTest.TheUsersClipboardIsLeftAsItWas) ;;
    copy) cases+=(QtWineZodovTest.ACopyMadeInAnotherProgramDuringAnApplyIsKept) ;;
    history) cases+=(QtWineZodovTest.AClipboardHistoryManagerFindsNothingNewDuringAnApply) ;;
    two) cases+=(QtWineZodovTest.AppliedWithTwoZodovRunningTheOneBroughtForwardLastReadsTheFile) ;;
    start) cases+=(QtWineZodovTest.StartedAfterWritingFromAJapaneseFolderZodovReadsTheFile) ;;
    all) cases+=(QtWineZodovTest.AppliedFromAJapaneseFolderWithAnEmptyClipboardZodovReadsTheFile
                 QtWineZodovTest.AppliedWithReturnHeldNoKeyReachesZodovsMainWindow
                 QtWineZodovTest.AZodovThatEndsAtEachStepIsSaid) ;;
    *.*) cases+=("$c") ;;
    *) cases+=("QtWineZodovTest.$c") ;;
  esac
done
tests="$build/tests/pelko_qt_tests"
export PELKO_IDLE_PROBE_MS=1000
[ -x "$tests" ] || { echo "no $tests: build first" >&2; exit 2; }
# A build folder configured before the cross compiler was installed found none and keeps that
# answer until it is configured again: then it builds the reader and the stand-in.
if grep -q '^PELKO_MINGW_CXX:FILEPATH=.*NOTFOUND' "$build/CMakeCache.txt" 2>/dev/null &&
  command -v x86_64-w64-mingw32-g++ >/dev/null; then
  echo "configuring $build again: the MinGW cross compiler has been installed since"
  cmake "$build" >/dev/null
  cmake --build "$build" --target pelko_zodov_reader wine_zodov_standin >/dev/null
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
      DISPLAY="$display" QT_QPA_PLATFORM=xcb "$tests" --gtest_filter="$test" > "$log" 2>&1 || true
    else
      "$tests" --under-window-manager="$wm" --gtest_filter="$test" > "$log" 2>&1 || true
    fi
    grep '^\[ MEASURED \]' "$log" >> "$out/measured" || true
    if grep -q '^\[  SKIPPED \]' "$log"; then
      # GoogleTest puts the reason on the line after the place of the skip.
      echo "$test skipped: $(awk '/: Skipped$/ { getline; print; exit }' "$log")" >&2
      exit 77
    elif grep -q "^\[       OK \] $test " "$log"; then
      passed=$((passed + 1))
      rm -f "$log"
    else
      failed=$((failed + 1))
      echo "run $i failed: $log"
    fi
  done
  loads+=("$(load)")
  echo "$test under $wm: $passed passed, $failed failed"
  echo "  read dialog shown after its menu command: $(grep -o 'shown after: [0-9]*' "$out/measured" | grep -o '[0-9]*$' | summary)"
  echo "  windows not answering during an apply: $(grep -o 'unanswered during the apply: [0-9]*' "$out/measured" | grep -o '[0-9]*$' | summary)"
  echo "  the same, idle for a second before each: $(grep -o 'unanswered while idle: [0-9]*' "$out/measured" | grep -o '[0-9]*$' | summary)"
  echo "  load average (1 min) at the runs: $(printf '%s\n' "${loads[@]}" | sort -n | sed -n '1p;$p' | paste -sd- -)"
  [ "$failed" -eq 0 ] || status=1
done
exit "$status"
