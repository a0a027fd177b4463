# Includes point downwards only: a file of src/ includes its own folder and the folders below
# it, never one above. Run as a test:  cmake -DSRC=<src folder> -P include_layers.cmake
#
# The layers, lowest first. editors/framework comes before writer, the editor folders after it.
set(LAYERS platform state jwf catalogue editors/framework writer editors app)

# The one reach upwards: the editor framework works on the main window's grid and labels,
# which the main window owns (see editors/framework/editor_form.h).
set(ALLOWED "editors/framework -> app/A00_MAIN.h")

function(layer_of path out)
  set(found -1)
  set(i 0)
  foreach(layer ${LAYERS})
    if(path MATCHES "^${layer}/" AND found EQUAL -1)
      set(found ${i})
    endif()
    math(EXPR i "${i} + 1")
  endforeach()
  set(${out} ${found} PARENT_SCOPE)
endfunction()

if(NOT SRC)
  message(FATAL_ERROR "SRC is not set")
endif()
file(GLOB_RECURSE files RELATIVE "${SRC}" "${SRC}/*.h" "${SRC}/*.cpp")
set(violations "")
foreach(file ${files})
  layer_of("${file}" from)
  if(from EQUAL -1)
    string(APPEND violations "\n  ${file}: in no layer")
    continue()
  endif()
  list(GET LAYERS ${from} from_name)
  file(STRINGS "${SRC}/${file}" includes REGEX "^#include \"")
  foreach(line ${includes})
    string(REGEX REPLACE "^#include \"([^\"]+)\".*" "\\1" target "${line}")
    layer_of("${target}" to)
    if(to GREATER from)
      list(FIND ALLOWED "${from_name} -> ${target}" allowed)
      if(allowed EQUAL -1)
        string(APPEND violations "\n  ${file} includes ${target}")
      endif()
    endif()
  endforeach()
endforeach()
if(violations)
  message(FATAL_ERROR "Includes that point upwards:${violations}")
endif()
