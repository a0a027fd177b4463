# Runs a CTest entry of the tests beside Zo_dov's Win32 stand-in as CTest runs it (its command and
# skip code taken from CTest itself), as in a build without the stand-in
# (PELKO_WINE_STANDIN_HIDDEN): every test of the entry skips, so CTest must count the entry as
# skipped, and its output says why. An entry that also ran tests needing no stand-in would pass,
# its skipped tests named nowhere.
#
#   cmake -DCTEST=<ctest> -DTESTS=<build>/tests -DENTRY=<name> -P skip_report.cmake
execute_process(COMMAND ${CTEST} --show-only=json-v1 -R "^${ENTRY}$"
  WORKING_DIRECTORY ${TESTS} OUTPUT_VARIABLE listed RESULT_VARIABLE listedResult)
if(NOT listedResult EQUAL 0)
  message(FATAL_ERROR "CTest could not list ${ENTRY}")
endif()
string(JSON count LENGTH "${listed}" tests)
if(NOT count EQUAL 1)
  message(FATAL_ERROR "CTest has no entry ${ENTRY}")
endif()
string(JSON words LENGTH "${listed}" tests 0 command)
set(command "")
math(EXPR last "${words} - 1")
foreach(i RANGE ${last})
  string(JSON word GET "${listed}" tests 0 command ${i})
  list(APPEND command "${word}")
endforeach()
set(skipCode "")
string(JSON properties LENGTH "${listed}" tests 0 properties)
math(EXPR last "${properties} - 1")
foreach(i RANGE ${last})
  string(JSON name GET "${listed}" tests 0 properties ${i} name)
  if(name STREQUAL "SKIP_RETURN_CODE")
    string(JSON skipCode GET "${listed}" tests 0 properties ${i} value)
  endif()
endforeach()
if(skipCode STREQUAL "")
  message(FATAL_ERROR "${ENTRY} has no skip code: CTest would count a run whose every test skipped as passed")
endif()

execute_process(COMMAND ${CMAKE_COMMAND} -E env PELKO_WINE_STANDIN_HIDDEN=1 ${command}
  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE errors)
# Without Wine, or the X server and window manager the entry runs on, its tests skip for that
# reason whatever the entry holds: nothing is shown by this run.
if(output MATCHES "Skipped: ((wine|Xvfb|openbox)[^\n]* is not on PATH[^\n]*)")
  message(STATUS "Not checked: ${CMAKE_MATCH_1}")
  return()
endif()
if(NOT result STREQUAL skipCode)
  message(FATAL_ERROR "${ENTRY} without the stand-in exited with ${result}, not ${skipCode}: CTest would not "
                      "count it as skipped.\n${output}${errors}")
endif()
if(NOT output MATCHES "Skipped: the Win32 stand-in of Zo_dov is hidden")
  message(FATAL_ERROR "${ENTRY} did not say why it skipped:\n${output}${errors}")
endif()
