# Says, after a CTest run, what was left unchecked and why: every test that skipped, in an entry
# of its own or among the tests of one entry (which CTest counts passed when any of them ran),
# with the reason it gave, and every entry CTest did not run, with what its output says of why.
#
#   awk -f skip_reasons.awk OUTPUT_LOG LAST_TEST_LOG
#
# OUTPUT_LOG is what CTest printed (ctest --output-log), whose list "The following tests did not
# run:" names the entries it did not run; LAST_TEST_LOG is its Testing/Temporary/LastTest.log,
# the output of every entry. A test gives its reason in GoogleTest's form ("file:line: Skipped",
# the message, "[  SKIPPED ] Suite.Test (n ms)"); an entry that skipped as a whole in a line
# "Skipped: <reason>" (the test programs on a server of their own, before any test ran), else in
# the last line of its output.

FNR == 1 { file++ }

file == 1 {
  if ($0 ~ /^The following tests did not run:/) { listing = 1; next }
  if (!listing) next
  if ($0 !~ /^\t *[0-9]+ - /) { listing = 0; next }
  line = $0
  sub(/^\t *[0-9]+ - /, "", line)
  name = line
  sub(/ \([^()]*\)$/, "", name)
  status = substr(line, length(name) + 3)
  sub(/\)$/, "", status)
  notRun[name] = status
  next
}

/^[0-9]+\/[0-9]+ Testing: / { entry = substr($0, index($0, "Testing: ") + 9); entries[entry] = 1; inOutput = 0; next }
/^Output:$/ { inOutput = 1; next }
/^<end of output>$/ { inOutput = 0; collecting = 0; next }
!inOutput { next }
/^-+$/ && !started[entry]++ { next }
{ if ($0 != "") last[entry] = $0 }
/^\[ RUN      \] / { ran[entry]++; collecting = 0; next }
/:[0-9]+: Skipped$/ { collecting = 1; why = ""; next }
collecting && /^\[  SKIPPED \] .* \([0-9]+ ms\)$/ {
  test = substr($0, 14)
  sub(/ \([0-9]+ ms\)$/, "", test)
  skipped(entry, test, why)
  collecting = 0
  next
}
collecting { if ($0 != "") why = why (why == "" ? "" : " ") $0; next }
/^Skipped: / { said[entry] = said[entry] (said[entry] == "" ? "" : "; ") substr($0, 10) }

function skipped(e, t, reason,    key) {
  if (reason == "") reason = "no reason given"
  key = e SUBSEP reason
  if (!(key in members)) { groups++; groupEntry[groups] = e; groupWhy[groups] = reason }
  members[key] = members[key] "\n    " t
  count[key]++
  skippedIn[e]++
}

# Sorted by entry, then reason: CTest runs its entries in no fixed order.
function before(i, j) {
  return groupEntry[i] < groupEntry[j] || (groupEntry[i] == groupEntry[j] && groupWhy[i] < groupWhy[j])
}

END {
  for (e in notRun) {
    if (skippedIn[e]) continue
    if (said[e] != "") skipped(e, e, said[e])
    else if (e in last) { reason = last[e]; sub(/^-- /, "", reason); skipped(e, e, reason) }
    else skipped(e, e, "CTest did not run it (" notRun[e] ")")
  }
  for (i = 1; i <= groups; i++) order[i] = i
  for (i = 2; i <= groups; i++)
    for (j = i; j > 1 && before(order[j], order[j - 1]); j--) { k = order[j]; order[j] = order[j - 1]; order[j - 1] = k }
  if (groups) print "Why tests were skipped:"
  for (i = 1; i <= groups; i++) {
    g = order[i]
    e = groupEntry[g]
    key = e SUBSEP groupWhy[g]
    # An entry of one test, or one that skipped before any test ran, is named alone.
    if (members[key] == "\n    " e) print "  " e ": " groupWhy[g]
    else print "  " e ", " count[key] " of its " ran[e] " tests: " groupWhy[g] members[key]
  }
}
