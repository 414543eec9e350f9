cmake_minimum_required(VERSION 3.25)
# Refuses an include that runs back up the layer table of cmake/ScnLayers.cmake.
#   cmake -DSCN_SOURCE_DIR=ROOT [-DSCN_STAMP=FILE] -P check_layers.cmake
# Reads every source and header of the layered folders under ROOT; each quoted
# include names a path from the root, whose folder in the table must be one the
# including file's folder may use. On success writes FILE (when given); otherwise
# lists every offending include and fails.
include(${CMAKE_CURRENT_LIST_DIR}/ScnLayers.cmake)

if(NOT IS_DIRECTORY "${SCN_SOURCE_DIR}")
  message(FATAL_ERROR "check_layers: no source folder given (-DSCN_SOURCE_DIR)")
endif()

set(offences "")
foreach(folder IN LISTS SCN_LAYERED_FOLDERS)
  file(GLOB_RECURSE sources RELATIVE "${SCN_SOURCE_DIR}"
    "${SCN_SOURCE_DIR}/${folder}/*.h" "${SCN_SOURCE_DIR}/${folder}/*.cpp" "${SCN_SOURCE_DIR}/${folder}/*.c")
  foreach(source IN LISTS sources)
    scn_layer_of("${source}" from)
    if(NOT from STREQUAL folder)
      continue()  # a folder of its own in the table, checked in its turn
    endif()
    scn_layer_uses("${from}" uses)
    scn_layer_entry("${source}" "${SCN_LAYER_EXCEPTIONS}" extra)
    list(APPEND uses ${extra})
    file(STRINGS "${SCN_SOURCE_DIR}/${source}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"[^\"]+\"")
    foreach(line IN LISTS includes)
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\".*$" "\\1" included "${line}")
      scn_layer_of("${included}" to)
      if(to STREQUAL "" OR to IN_LIST uses)
        continue()
      endif()
      string(APPEND offences "\n  ${source}: \"${included}\" is in ${to}/, which ${from}/ may not use")
    endforeach()
  endforeach()
endforeach()

if(NOT offences STREQUAL "")
  message(FATAL_ERROR "Includes that run against the layers (cmake/ScnLayers.cmake):${offences}")
endif()
if(SCN_STAMP)
  file(TOUCH "${SCN_STAMP}")
endif()
