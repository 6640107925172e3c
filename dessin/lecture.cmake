# The reader of results files: recognises which program wrote a file and
# gives its transfers with every printed value, its line and its decimals.
add_library(dessin_lecture STATIC
  ${CMAKE_CURRENT_LIST_DIR}/lecture.cpp
  ${CMAKE_CURRENT_LIST_DIR}/lecture_texte.cpp
  ${CMAKE_CURRENT_LIST_DIR}/lecture_solveur.cpp
  ${CMAKE_CURRENT_LIST_DIR}/lecture_trajecto.cpp)
target_include_directories(dessin_lecture PUBLIC ${CMAKE_CURRENT_LIST_DIR})

add_subdirectory(${CMAKE_CURRENT_LIST_DIR}/tests ${CMAKE_CURRENT_BINARY_DIR}/tests)
