# Configures the small project in link_fixture/, whose core/ library links app/'s only
# when asked: the configure step must refuse that link by name and accept the tree
# without it.
cmake_minimum_required(VERSION 3.25)

set(failures "")
foreach(bad ON OFF)
  set(binary ${WORK}/bad-${bad})
  file(REMOVE_RECURSE ${binary})
  execute_process(COMMAND ${CMAKE_COMMAND} -S ${CMAKE_CURRENT_LIST_DIR}/link_fixture -B ${binary}
      -DSCN_LAYERS_FILE=${SCN_SOURCE_DIR}/cmake/ScnLayers.cmake -DFIXTURE_BAD_LINK=${bad}
    RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE output)
  string(FIND "${output}" "core/: fixture_core links fixture_app of app/" named)
  if(bad AND (result EQUAL 0 OR named EQUAL -1))
    string(APPEND failures "\n  core linking app: not refused by name (exit ${result}): ${output}")
  elseif(NOT bad AND NOT result EQUAL 0)
    string(APPEND failures "\n  app linking core: refused: ${output}")
  endif()
endforeach()

if(NOT failures STREQUAL "")
  message(FATAL_ERROR "link check cases failed:${failures}")
endif()
