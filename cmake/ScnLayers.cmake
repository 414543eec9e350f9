# The layers of the system, lowest first. Each entry is "FOLDER: FOLDERS IT MAY USE";
# a folder may always use itself. Its sources may include only headers of those folders
# and its libraries may link only to libraries made in them: what runs back up the
# table fails to configure (links) or to build (includes, checked by
# cmake/check_layers.cmake before any layered library is compiled).
#
# tools/, tests/ and bench/ stand above the system and may use any of it; nothing in
# the system may use them. The frame tests rely on this order: app/'s frame library
# links none of the subsystems, so tests/app links recording stand-ins in their place
# (tests/app/recording_parts.h).
set(scn_platform_layers "platform/crt platform/win32 platform/ijl platform/d3d8 platform/d3dx8 platform/bass")
set(SCN_LAYERS
  "platform/crt:"
  "platform/host:"
  "platform/win32: platform/crt platform/host"
  "platform/ijl: platform/crt platform/win32"
  "platform/d3d8: platform/host platform/win32"
  "platform/d3dx8: platform/d3d8 platform/ijl"
  "platform/bass: platform/crt platform/host platform/win32"
  # The system reaches the host only through the platform layers above.
  "scene3ds: ${scn_platform_layers}"
  "core: ${scn_platform_layers}"
  "engine: core scene3ds ${scn_platform_layers}"
  "overlay: core scene3ds ${scn_platform_layers}"
  "player: overlay core scene3ds ${scn_platform_layers}"
  "app: player overlay engine core scene3ds ${scn_platform_layers}"
  "tools:"
  "tests:"
  "bench:"
  "packaging:")
# Single files and targets allowed one folder more than their own: "FILE: FOLDER" and
# "TARGET: FOLDER". The program's entries make the host the platform layers use (the
# live one on the desktop, the web host in the page).
set(SCN_LAYER_EXCEPTIONS "app/main.cpp: platform/host" "app/web_main.cpp: platform/host")
set(SCN_LAYER_LINK_EXCEPTIONS "scenotron: platform/host")
# The folders whose sources and libraries are checked (tools/ and the others above
# the system are only there to be refused).
set(SCN_LAYERED_FOLDERS
  platform/crt platform/host platform/win32 platform/ijl platform/d3d8 platform/d3dx8 platform/bass
  scene3ds core engine overlay player app)

# The table folder holding `path` (a path relative to the source root), or "" for none.
function(scn_layer_of path out)
  set(best "")
  foreach(entry IN LISTS SCN_LAYERS)
    string(REGEX REPLACE ":.*" "" folder "${entry}")
    string(LENGTH "${folder}" length)
    string(LENGTH "${best}" bestLength)
    if(length GREATER bestLength AND (path STREQUAL folder OR path MATCHES "^${folder}/"))
      set(best "${folder}")
    endif()
  endforeach()
  set(${out} "${best}" PARENT_SCOPE)
endfunction()

# The folders an entry "NAME: FOLDERS" of `entries` gives `name` (none without one).
function(scn_layer_entry name entries out)
  set(folders "")
  foreach(entry IN LISTS entries)
    if(entry MATCHES "^([^:]+):(.*)$" AND CMAKE_MATCH_1 STREQUAL name)
      string(STRIP "${CMAKE_MATCH_2}" listed)
      separate_arguments(listed)
      list(APPEND folders ${listed})
    endif()
  endforeach()
  set(${out} ${folders} PARENT_SCOPE)
endfunction()

# The folders `folder` may use, itself included.
function(scn_layer_uses folder out)
  scn_layer_entry(${folder} "${SCN_LAYERS}" uses)
  set(${out} ${folder} ${uses} PARENT_SCOPE)
endfunction()

# The build's side of the table, called once every folder is added: a target of a
# layered folder that links a library of a folder it may not use stops the configure
# step, and every such target is built only after cmake/check_layers.cmake has passed
# on the includes (run again whenever a layered source changes).
function(scn_enforce_layers)
  set(globs "")
  foreach(folder IN LISTS SCN_LAYERED_FOLDERS)
    list(APPEND globs ${PROJECT_SOURCE_DIR}/${folder}/*.h ${PROJECT_SOURCE_DIR}/${folder}/*.cpp
         ${PROJECT_SOURCE_DIR}/${folder}/*.c)
  endforeach()
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${globs})
  set(stamp ${PROJECT_BINARY_DIR}/layers.stamp)
  add_custom_command(OUTPUT ${stamp}
    COMMAND ${CMAKE_COMMAND} -DSCN_SOURCE_DIR=${PROJECT_SOURCE_DIR} -DSCN_STAMP=${stamp}
            -P ${PROJECT_SOURCE_DIR}/cmake/check_layers.cmake
    DEPENDS ${sources} ${PROJECT_SOURCE_DIR}/cmake/check_layers.cmake ${PROJECT_SOURCE_DIR}/cmake/ScnLayers.cmake
    COMMENT "Checking the includes against the layers" VERBATIM)
  add_custom_target(scn_layer_check DEPENDS ${stamp})

  set(offences "")
  foreach(folder IN LISTS SCN_LAYERED_FOLDERS)
    if(NOT EXISTS ${PROJECT_SOURCE_DIR}/${folder}/CMakeLists.txt)
      continue()
    endif()
    scn_layer_uses(${folder} uses)
    get_property(targets DIRECTORY ${PROJECT_SOURCE_DIR}/${folder} PROPERTY BUILDSYSTEM_TARGETS)
    foreach(target IN LISTS targets)
      scn_layer_entry(${target} "${SCN_LAYER_LINK_EXCEPTIONS}" extra)
      get_target_property(type ${target} TYPE)
      set(libs "")
      if(NOT type STREQUAL "INTERFACE_LIBRARY")
        add_dependencies(${target} scn_layer_check)
        get_target_property(direct ${target} LINK_LIBRARIES)
        if(direct)
          list(APPEND libs ${direct})
        endif()
      endif()
      get_target_property(interface ${target} INTERFACE_LINK_LIBRARIES)
      if(interface)
        list(APPEND libs ${interface})
      endif()
      list(REMOVE_DUPLICATES libs)
      foreach(lib IN LISTS libs)
        string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" lib "${lib}")
        if(NOT TARGET ${lib})
          continue()
        endif()
        get_target_property(dir ${lib} SOURCE_DIR)
        file(RELATIVE_PATH path ${PROJECT_SOURCE_DIR} ${dir})
        scn_layer_of("${path}" to)
        if(to STREQUAL "" OR to IN_LIST uses OR to IN_LIST extra)
          continue()
        endif()
        string(APPEND offences "\n  ${folder}/: ${target} links ${lib} of ${to}/, which ${folder}/ may not use")
      endforeach()
    endforeach()
  endforeach()
  if(NOT offences STREQUAL "")
    message(FATAL_ERROR "Links that run against the layers (cmake/ScnLayers.cmake):${offences}")
  endif()
endfunction()
