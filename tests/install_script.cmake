# scripts/install puts the program, its pictures and its README into a folder of the user's
# choice, and keeps what the user has there. Run as a test:
#   cmake -DSOURCE=<source folder> -DBUILD=<build folder> -DWORK=<scratch folder> -DREADELF=<readelf> -P install_script.cmake
foreach(var SOURCE BUILD WORK READELF)
  if(NOT ${var})
    message(FATAL_ERROR "${var} is not set")
  endif()
endforeach()

string(RANDOM LENGTH 8 tag)
set(root "${WORK}/install-${tag}")
# A folder name with a blank and Japanese characters, as Zo_dov's folder under Wine may have.
set(dir "${root}/Zo dov の フォルダ")
file(MAKE_DIRECTORY "${dir}/ini")
# What the user already keeps there stays as it is.
foreach(kept jw_win.jwf ini/RuV.ini)
  file(WRITE "${dir}/${kept}" "S_COMM_1 = 1\r\n")
  file(WRITE "${root}/before/${kept}" "S_COMM_1 = 1\r\n")
endforeach()

# Run from the scratch folder, as a user runs it from Zo_dov's folder: a relative folder is the
# caller's.
function(install_into folder)
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env "PELKO_INSTALL_FROM=${BUILD}" "${SOURCE}/scripts/install" "${folder}"
    WORKING_DIRECTORY "${root}"
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "scripts/install ${folder} failed (${rc}):\n${out}\n${err}")
  endif()
endfunction()

set(failures "")
function(expect_same a b)
  file(SHA256 "${a}" ha)
  file(SHA256 "${b}" hb)
  if(NOT ha STREQUAL hb)
    set(failures "${failures}\n  ${b} differs from ${a}" PARENT_SCOPE)
  endif()
endfunction()

install_into("${dir}")
# Twice: an install over an earlier one.
install_into("${dir}")
expect_same("${SOURCE}/README.md" "${dir}/pelko_README.md")
file(GLOB pictures RELATIVE "${SOURCE}/resources" "${SOURCE}/resources/*.png")
if(NOT pictures)
  set(failures "${failures}\n  no pictures in resources/")
endif()
foreach(picture ${pictures})
  expect_same("${SOURCE}/resources/${picture}" "${dir}/${picture}")
endforeach()
# The executable differs from the build's: an install removes its run path and strips it of its
# symbols and debug information.
execute_process(COMMAND test -x "${dir}/pelko" RESULT_VARIABLE not_executable)
if(not_executable)
  set(failures "${failures}\n  ${dir}/pelko is not executable")
endif()
# What readelf shows of the installed executable under OPTION must hold SURE (or readelf could
# not read it) and must not hold UNWANTED, which WHY then names.
function(expect_elf option sure unwanted why)
  execute_process(COMMAND "${READELF}" ${option} --wide "${dir}/pelko" RESULT_VARIABLE rc OUTPUT_VARIABLE shown)
  if(NOT rc EQUAL 0 OR NOT shown MATCHES "${sure}")
    set(failures "${failures}\n  ${READELF} ${option} cannot read ${dir}/pelko" PARENT_SCOPE)
  elseif(shown MATCHES "${unwanted}")
    set(failures "${failures}\n  ${dir}/pelko ${why}" PARENT_SCOPE)
  endif()
endfunction()
expect_elf(--sections "\\.text" "\\.symtab|\\.debug_" "keeps its symbols or debug information")
# XTest is loaded at the first connection to Zo_dov: the program does not need it to start.
expect_elf(--dynamic "NEEDED" "libXtst" "needs XTest to start")
expect_same("${root}/before/jw_win.jwf" "${dir}/jw_win.jwf")
expect_same("${root}/before/ini/RuV.ini" "${dir}/ini/RuV.ini")
file(GLOB installed RELATIVE "${dir}" "${dir}/*")
list(SORT installed)
set(expected ini jw_win.jwf pelko pelko_README.md ${pictures})
list(SORT expected)
if(NOT installed STREQUAL expected)
  set(failures "${failures}\n  ${dir} holds ${installed}, expected ${expected}")
endif()

# A folder that does not exist yet is made.
install_into("${root}/new/folder")
if(NOT EXISTS "${root}/new/folder/pelko")
  set(failures "${failures}\n  nothing installed into a new folder")
endif()

# A folder relative to where the script is run, not to the checkout.
install_into("relative/Zo dov")
if(NOT EXISTS "${root}/relative/Zo dov/pelko")
  set(failures "${failures}\n  nothing installed into the relative folder relative/Zo dov")
endif()
if(EXISTS "${SOURCE}/relative")
  file(REMOVE_RECURSE "${SOURCE}/relative")
  set(failures "${failures}\n  the relative folder was taken inside the checkout")
endif()

file(REMOVE_RECURSE "${root}")
if(failures)
  message(FATAL_ERROR "scripts/install:${failures}")
endif()
