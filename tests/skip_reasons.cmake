# scripts/test's account of the skipped tests (skip_reasons.awk) over a CTest run of every kind of
# skip (tests/data/skip_reasons/): a test skipped in GoogleTest's form, with a message of two
# lines and with none; tests skipped inside an entry that passed; an entry that skipped before
# any test ran; an entry whose last line says why; an entry CTest could not run.
#
#   cmake -DAWK=<awk> -DSOURCE=<tests folder> -P skip_reasons.cmake
set(data ${SOURCE}/data/skip_reasons)
execute_process(COMMAND ${AWK} -f ${SOURCE}/skip_reasons.awk ${data}/LastOutput.log ${data}/LastTest.log
  OUTPUT_VARIABLE said ERROR_VARIABLE errors RESULT_VARIABLE result)
file(READ ${data}/expected.txt expected)
if(NOT result EQUAL 0 OR NOT said STREQUAL expected)
  message(FATAL_ERROR "skip_reasons.awk said (exit ${result}):\n${said}${errors}\ninstead of:\n${expected}")
endif()
