# External libraries of the web build: emscripten's own threads stub, and the libraries
# scripts/web.sh builds from Debian's sources into SCN_WEB_DEPS (headers under include/,
# static libraries under lib/, GoogleTest's package under lib/cmake). The targets keep
# the desktop's names, so the folders link the same names in both builds.
set(SCN_WEB_DEPS "" CACHE PATH "Prefix of the libraries built for the web (scripts/web.sh)")
if(NOT IS_DIRECTORY "${SCN_WEB_DEPS}/lib")
  message(FATAL_ERROR "SCN_WEB_DEPS (${SCN_WEB_DEPS}) holds no libraries: build them with scripts/web.sh")
endif()

# One exception model across every library of a link: WebAssembly's own.
add_compile_options(-fwasm-exceptions)
add_link_options(-fwasm-exceptions -sALLOW_MEMORY_GROWTH=1)

find_package(GTest REQUIRED CONFIG PATHS ${SCN_WEB_DEPS}/lib/cmake NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
include(GoogleTest)

# scn_web_library(TARGET FILE [INCLUDE_SUFFIX] [DEFINITIONS...]): a static library of the cache.
function(scn_web_library target file include_suffix)
  add_library(${target} STATIC IMPORTED GLOBAL)
  set_target_properties(${target} PROPERTIES
    IMPORTED_LOCATION ${SCN_WEB_DEPS}/lib/${file}
    INTERFACE_INCLUDE_DIRECTORIES ${SCN_WEB_DEPS}/include${include_suffix}
    INTERFACE_COMPILE_DEFINITIONS "${ARGN}")
endfunction()
scn_web_library(PkgConfig::OPENMPT libopenmpt.a "")
scn_web_library(PkgConfig::KISSFFT libkissfft-float.a /kissfft kiss_fft_scalar=float)
scn_web_library(PkgConfig::JPEG libjpeg.a "")

# The device's OpenGL, under the name of the desktop's libepoxy: emscripten's OpenGL ES
# 3.0 on WebGL 2 (platform/d3d8/gl_api.h).
add_library(PkgConfig::EPOXY INTERFACE IMPORTED GLOBAL)
set_target_properties(PkgConfig::EPOXY PROPERTIES
  INTERFACE_LINK_OPTIONS "-sMIN_WEBGL_VERSION=2;-sMAX_WEBGL_VERSION=2")

# stb ships headers only; Debian's libstb-dev compiles with emcc as it is.
set(STB_INCLUDE_DIR /usr/include/stb CACHE PATH "Folder of stb_image.h")
add_library(scn_stb INTERFACE)
target_include_directories(scn_stb SYSTEM INTERFACE ${STB_INCLUDE_DIR})
