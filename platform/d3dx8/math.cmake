# The D3DX maths: vectors, quaternions, matrices. Included by this folder's CMakeLists.txt.
scn_add_library(scn_d3dx8_math
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/d3dx8_math_vector.cpp
    ${CMAKE_CURRENT_LIST_DIR}/d3dx8_math_quaternion.cpp
    ${CMAKE_CURRENT_LIST_DIR}/d3dx8_math_matrix.cpp
    ${CMAKE_CURRENT_LIST_DIR}/d3dx8_math_transform.cpp)
