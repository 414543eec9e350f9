# Each case writes one file with one include into an empty tree and runs the include
# check on it: "FILE|INCLUDE LINE|refused or kept".
cmake_minimum_required(VERSION 3.25)

set(cases
  "core/clock.cpp|#include \"app/show.h\"|refused"
  "engine/material_maps.cpp|#include \"overlay/track_menu.h\"|refused"
  "overlay/info_window_object.h|#include \"engine/scene_build.h\"|refused"
  "player/playback.h|#include \"app/show.h\"|refused"
  "app/window_and_device.cpp|#include \"platform/host/host.h\"|refused"
  "scene3ds/scene.h|#include \"engine/scene_build.h\"|refused"
  "platform/d3d8/device_core.cpp|#include \"core/clock.h\"|refused"
  "platform/win32/win32.cpp|#include \"platform/d3d8/d3d8.h\"|refused"
  "core/screen_quad.cpp|#include \"tools/capture/capture_session.h\"|refused"
  "core/nested/inner.h|#include \"engine/scene_build.h\"|refused"
  "core/clock.cpp|  #  include \"app/show.h\"  // spaced|refused"
  "core/clock.cpp|// #include \"app/show.h\"|kept"
  "core/clock.cpp|#include \"core/input_state.h\"|kept"
  "core/clock.cpp|#include <app/show.h>|kept"
  "engine/flares.cpp|#include \"core/vertex_formats.h\"|kept"
  "player/playback.cpp|#include \"overlay/track_menu.h\"|kept"
  "app/program.cpp|#include \"player/playback.h\"|kept"
  "app/main.cpp|#include \"platform/host/live_host.h\"|kept"
  "platform/d3dx8/texture.cpp|#include \"platform/ijl/ijl.h\"|kept")

set(failures "")
set(index 0)
foreach(case IN LISTS cases)
  string(REPLACE "|" ";" fields "${case}")
  list(GET fields 0 file)
  list(GET fields 1 line)
  list(GET fields 2 expected)
  math(EXPR index "${index} + 1")
  set(tree ${WORK}/case${index})
  file(REMOVE_RECURSE ${tree})
  file(WRITE ${tree}/${file} "${line}\n")
  execute_process(COMMAND ${CMAKE_COMMAND} -DSCN_SOURCE_DIR=${tree} -P ${SCN_SOURCE_DIR}/cmake/check_layers.cmake
    RESULT_VARIABLE result ERROR_VARIABLE output)
  if(expected STREQUAL "refused")
    string(FIND "${output}" "${file}: " named)
    if(result EQUAL 0 OR named EQUAL -1)
      string(APPEND failures "\n  ${file} with '${line}': not refused by name (exit ${result}): ${output}")
    endif()
  elseif(NOT result EQUAL 0)
    string(APPEND failures "\n  ${file} with '${line}': refused: ${output}")
  endif()
endforeach()

# Every offence of a tree is listed, not only the first.
set(tree ${WORK}/several)
file(REMOVE_RECURSE ${tree})
file(WRITE ${tree}/engine/a.cpp "#include \"overlay/b.h\"\n")
file(WRITE ${tree}/overlay/b.h "#include \"core/c.h\"\n#include \"engine/a.h\"\n")
execute_process(COMMAND ${CMAKE_COMMAND} -DSCN_SOURCE_DIR=${tree} -P ${SCN_SOURCE_DIR}/cmake/check_layers.cmake
  RESULT_VARIABLE result ERROR_VARIABLE output)
foreach(expected "engine/a.cpp: \"overlay/b.h\"" "overlay/b.h: \"engine/a.h\"")
  string(FIND "${output}" "${expected}" at)
  if(at EQUAL -1)
    string(APPEND failures "\n  two bad files: '${expected}' not listed: ${output}")
  endif()
endforeach()
string(FIND "${output}" "core/c.h" at)
if(result EQUAL 0 OR NOT at EQUAL -1)
  string(APPEND failures "\n  two bad files: exit ${result}, or the allowed include listed: ${output}")
endif()

if(NOT failures STREQUAL "")
  message(FATAL_ERROR "include check cases failed:${failures}")
endif()
