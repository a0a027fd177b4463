# scripts/install puts the program, its pictures, its README and the launcher Pelko.bat into a
# folder of the user's choice, and keeps what the user has there. Run as a test:
#   cmake -DSOURCE=<source folder> -DBUILD=<build folder> -DWORK=<scratch folder> -DREADELF=<readelf>
#         -DLAUNCHER=<pelko_write_launcher> [-DREADER=<the Win32 reader the build made>] -P install_script.cmake
foreach(var SOURCE BUILD WORK READELF LAUNCHER)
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

# The launcher as the program writes it into a folder that has none.
file(MAKE_DIRECTORY "${root}/launcher")
execute_process(COMMAND "${LAUNCHER}" "${root}/launcher" RESULT_VARIABLE rc)
# Read as hexadecimal digits: file(READ) of text passes over its CRs.
file(READ "${root}/launcher/Pelko.bat" launcher HEX)
# Its last line starts the program beside it: "... /unix pelko" and CR LF.
if(NOT rc EQUAL 0 OR NOT launcher MATCHES "2f756e69782070656c6b6f0d0a$")
  message(FATAL_ERROR "${LAUNCHER} wrote no launcher of the program beside it (${rc}): ${launcher}")
endif()

install_into("${dir}")
# Twice: an install over an earlier one.
install_into("${dir}")
# Zo_dov can start the program through its launcher before the program's first start there.
expect_same("${root}/launcher/Pelko.bat" "${dir}/Pelko.bat")
# A launcher the user changed stays; one an earlier version wrote (which started a "pelko.exe")
# is replaced, as the program's start replaces it.
file(WRITE "${dir}/Pelko.bat" "@echo off\r\nREM mine\r\n")
file(WRITE "${root}/before/Pelko.bat" "@echo off\r\nREM mine\r\n")
install_into("${dir}")
expect_same("${root}/before/Pelko.bat" "${dir}/Pelko.bat")
# Its head, up to the lines that start the program ("cd /d" and on), and the first versions' start.
string(FIND "${launcher}" "0d0a6364202f64" start_lines)
math(EXPR head_bytes "${start_lines} / 2 + 2")
execute_process(COMMAND head -c ${head_bytes} "${root}/launcher/Pelko.bat" OUTPUT_FILE "${dir}/Pelko.bat")
file(APPEND "${dir}/Pelko.bat" "start pelko.exe\r\n")
install_into("${dir}")
expect_same("${root}/launcher/Pelko.bat" "${dir}/Pelko.bat")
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
set(expected Pelko.bat ini jw_win.jwf pelko pelko_README.md ${pictures})
# The Win32 reader that makes Zo_dov read a file goes beside the program, as the build made it.
if(READER)
  list(APPEND expected pelko_zodov_reader.exe)
  expect_same("${READER}" "${dir}/pelko_zodov_reader.exe")
endif()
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
