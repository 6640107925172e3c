# The conic from the printed elements, its picture and the command line, in
# one static library that the executable and the tests link; the program,
# its tests, its manual pages.
add_library(dessin_lib STATIC geometrie.cpp image.cpp options.cpp)
target_include_directories(dessin_lib PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
target_link_libraries(dessin_lib PUBLIC porkchop_trace)
set_property(SOURCE options.cpp APPEND PROPERTY
             COMPILE_DEFINITIONS "DESSIN_VERSION=\"${PROJECT_VERSION}\"")

set(dessin_tests_sources tests/geometrie_test.cpp tests/image_test.cpp tests/options_test.cpp)
if(TARGET dessin_lecture)
  target_link_libraries(dessin_lib PUBLIC dessin_lecture)
  add_executable(dessin main.cpp)
  target_link_libraries(dessin PRIVATE dessin_lib)
  list(APPEND dessin_tests_sources tests/fichiers_test.cpp)

  include(GNUInstallDirs)
  install(TARGETS dessin RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  lambert_install_man(man/dessin.1 dessin.1 fr)
  lambert_install_man(man/dessin.en.1 dessin.1)
endif()

lambert_add_gtest(dessin_tests SOURCES ${dessin_tests_sources} LIBS dessin_lib)
target_compile_definitions(dessin_tests PRIVATE
  LAMBERT_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
  $<$<TARGET_EXISTS:dessin>:DESSIN_EXECUTABLE="$<TARGET_FILE:dessin>">
  $<$<TARGET_EXISTS:solveur>:SOLVEUR_EXECUTABLE="$<TARGET_FILE:solveur>">)
