# The disk in a web page: the page's program (scenotron.js, .wasm), the data folder it
# preloads (scenotron.data, unpacked at /data) and the page's own files from web/, all
# in ${CMAKE_BINARY_DIR}/web, a folder of static files for any web server.
set(SCN_WEB_DATA "" CACHE PATH "The data folder the web page preloads (scripts/web.sh --data)")
if(SCN_WEB_DATA STREQUAL "")
  message(STATUS "No SCN_WEB_DATA: the web page is not built (scripts/web.sh gives it a data folder)")
  return()
endif()
if(NOT IS_DIRECTORY "${SCN_WEB_DATA}")
  message(FATAL_ERROR "SCN_WEB_DATA (${SCN_WEB_DATA}) is no folder")
endif()

set(scn_web_out ${CMAKE_BINARY_DIR}/web)
add_executable(scenotron web_main.cpp web_page.cpp web_query.cpp data_folder.cpp)
target_link_libraries(scenotron PRIVATE scn_show scn_setup_choices scn_host scn_crt scn_warnings)
set_target_properties(scenotron PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${scn_web_out} SUFFIX .js)
target_link_options(scenotron PRIVATE
  "SHELL:--preload-file ${SCN_WEB_DATA}@/data"
  -sEXPORTED_FUNCTIONS=_main,_malloc,_free
  -sENVIRONMENT=web)
# Linked again when a file of the data folder changes.
file(GLOB_RECURSE scn_web_data_files CONFIGURE_DEPENDS ${SCN_WEB_DATA}/*)
set_property(TARGET scenotron APPEND PROPERTY LINK_DEPENDS ${scn_web_data_files})

foreach(file index.html page.js audio_worklet.js)
  configure_file(${PROJECT_SOURCE_DIR}/web/${file} ${scn_web_out}/${file} COPYONLY)
endforeach()
