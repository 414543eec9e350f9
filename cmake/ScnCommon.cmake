# Flags and helper functions shared by every target.

# No FMA contraction and no fast-math anywhere: single-precision results must not
# depend on the compiler's choice of fused operations.
add_compile_options(-ffp-contract=off -fno-fast-math)

add_library(scn_warnings INTERFACE)
target_compile_options(scn_warnings INTERFACE
  -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wno-sign-conversion
  -Wnon-virtual-dtor -Woverloaded-virtual -Wnull-dereference -Wformat=2
  $<$<CXX_COMPILER_ID:GNU>:-Wno-missing-field-initializers>)
if(SCN_WERROR)
  target_compile_options(scn_warnings INTERFACE -Werror)
endif()

if(SCN_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
  # A debug build with the sanitizers is optimised lightly: -O1 keeps every check and
  # its stack traces, and runs the tests about three times as fast as -O0.
  add_compile_options($<$<CONFIG:Debug>:-O1>)
  # LeakSanitizer (clang 14) can misread the thread-local blocks of a library that is
  # opened after start-up, as Mesa's GL driver is, and then crashes in its final scan.
  # Tests load that driver at start-up instead, which gives its thread-locals static
  # storage.
  find_file(SCN_GL_DRIVER_PRELOAD swrast_dri.so
    PATHS /usr/lib/${CMAKE_LIBRARY_ARCHITECTURE}/dri /usr/lib64/dri /usr/lib/dri NO_DEFAULT_PATH)
endif()

# ThreadSanitizer, for the tests of the audio layer's mixer thread (cannot be combined
# with SCN_SANITIZE).
option(SCN_TSAN "Build with ThreadSanitizer" OFF)
if(SCN_TSAN)
  add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
  add_link_options(-fsanitize=thread)
endif()

# Coverage feedback in every library a fuzz target links, not only in its own sources.
if(SCN_FUZZ)
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()

# scn_add_library(NAME SOURCES ... [LIBS ...]): a static library of the system or platform.
function(scn_add_library name)
  cmake_parse_arguments(A "" "" "SOURCES;LIBS" ${ARGN})
  add_library(${name} STATIC ${A_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${A_LIBS} PRIVATE scn_warnings)
endfunction()

# Under node, test executables see these folders of the machine (the test data lies
# beside the sources); NODERAWFS would share all of it, but its stderr cannot be captured.
if(SCN_WEB)
  get_filename_component(scn_source_parent ${PROJECT_SOURCE_DIR} DIRECTORY)
  set(SCN_NODE_ROOTS "${scn_source_parent};${PROJECT_BINARY_DIR}")
  configure_file(${PROJECT_SOURCE_DIR}/cmake/web/node_files.js.in ${PROJECT_BINARY_DIR}/node_files.js @ONLY)
  # The page the programs that need a browser run in (scn_add_test's BROWSER).
  configure_file(${PROJECT_SOURCE_DIR}/cmake/web/browser_test.html ${PROJECT_BINARY_DIR}/browser-test.html COPYONLY)
endif()

# scn_add_test(NAME SOURCES ... [LIBS ...] [LABELS ...] [BROWSER]): a GoogleTest executable run
# by CTest. BROWSER: in the web build, a program that needs a page (WebGL): it runs whole,
# as one CTest test, in headless Chromium (scripts/web/browser-test.mjs) instead of node.
function(scn_add_test name)
  cmake_parse_arguments(A "BROWSER" "" "SOURCES;LIBS;LABELS" ${ARGN})
  add_executable(${name} ${A_SOURCES})
  target_link_libraries(${name} PRIVATE ${A_LIBS} GTest::gtest GTest::gtest_main GTest::gmock scn_warnings)
  target_compile_definitions(${name} PRIVATE
    SCN_TESTDATA_DIR="${PROJECT_SOURCE_DIR}/../shared/testdata"
    SCN_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    SCN_BINARY_DIR="${PROJECT_BINARY_DIR}")
  if(SCN_WEB)
    # The link's optimisation passes are for the page: at -O3 they take about 20 s of a
    # core per test program, at -O1 about 1 s, and the code itself is compiled alike.
    target_link_options(${name} PRIVATE -O1)
  endif()
  if(SCN_WEB AND A_BROWSER)
    target_link_options(${name} PRIVATE -sENVIRONMENT=web -sEXIT_RUNTIME=1)
    add_test(NAME ${name} COMMAND node ${PROJECT_SOURCE_DIR}/scripts/web/browser-test.mjs
      --root ${PROJECT_BINARY_DIR} $<TARGET_FILE:${name}>)
    set_tests_properties(${name} PROPERTIES LABELS "${A_LABELS};browser" TIMEOUT 600)
    return()
  endif()
  if(SCN_WEB)  # under node, with the machine's folders of the sources and the build
    target_link_options(${name} PRIVATE -lnodefs.js --pre-js ${PROJECT_BINARY_DIR}/node_files.js -sEXIT_RUNTIME=1)
    set_property(TARGET ${name} APPEND PROPERTY LINK_DEPENDS ${PROJECT_BINARY_DIR}/node_files.js)
  endif()
  if(SCN_GL_DRIVER_PRELOAD)
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
      PROPERTIES LABELS "${A_LABELS}" ENVIRONMENT "LD_PRELOAD=${SCN_GL_DRIVER_PRELOAD}")
  else()
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES LABELS "${A_LABELS}")
  endif()
endfunction()

# scn_add_benchmark(NAME SOURCES ... [LIBS ...]): a Google Benchmark executable, built by `bench`.
function(scn_add_benchmark name)
  cmake_parse_arguments(A "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${A_SOURCES})
  target_link_libraries(${name} PRIVATE ${A_LIBS} benchmark::benchmark benchmark::benchmark_main scn_warnings)
  add_dependencies(bench ${name})
endfunction()

# scn_add_fuzzer(NAME SOURCES ... [LIBS ...]): a libFuzzer target, only with SCN_FUZZ.
function(scn_add_fuzzer name)
  cmake_parse_arguments(A "" "" "SOURCES;LIBS" ${ARGN})
  if(NOT SCN_FUZZ)
    return()
  endif()
  add_executable(${name} ${A_SOURCES})
  target_compile_options(${name} PRIVATE -fsanitize=fuzzer)
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  target_link_libraries(${name} PRIVATE ${A_LIBS} scn_warnings)
endfunction()
