# The D3DX texture loaders. Included by this folder's CMakeLists.txt.
# scn_d3dx8_image: decoding files into plain pictures and building mip chains, no device.
scn_add_library(scn_d3dx8_image
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/image_decode.cpp
    ${CMAKE_CURRENT_LIST_DIR}/image_bmp.cpp
    ${CMAKE_CURRENT_LIST_DIR}/image_tga.cpp
    ${CMAKE_CURRENT_LIST_DIR}/image_jpeg.cpp
    ${CMAKE_CURRENT_LIST_DIR}/image_stb.cpp
    ${CMAKE_CURRENT_LIST_DIR}/image_mips.cpp
  LIBS scn_ijl scn_stb)
# scn_d3dx8_tex: the D3DX entry points, making device textures from those pictures.
scn_add_library(scn_d3dx8_tex
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/d3dx8_tex.cpp
  LIBS scn_d3dx8_image scn_ijl scn_d3d8)
