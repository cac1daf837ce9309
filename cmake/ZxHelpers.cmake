# Collects the .cpp files of one or more folders (re-globbed on every build,
# so a new file joins its target without editing this project file).
function(zx_glob_sources out)
  set(all)
  foreach(dir IN LISTS ARGN)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp)
    list(APPEND all ${found})
  endforeach()
  list(SORT all)
  set(${out} ${all} PARENT_SCOPE)
endfunction()

# One GoogleTest executable per level, run twice by ctest: once in the C
# locale and once under a decimal-comma locale, so that no number written to
# or read from a text file can pick up a comma.
function(zx_add_test_level name dir)
  file(GLOB_RECURSE found CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.cpp)
  if(NOT found)
    return()
  endif()
  list(SORT found)
  add_executable(${name} ${found})
  target_link_libraries(${name} PRIVATE zx_test_main ${ARGN})
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests)
  add_test(NAME ${name} COMMAND ${name})
  add_test(NAME ${name}.de_DE COMMAND ${name})
  set_tests_properties(${name} ${name}.de_DE PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;ZX_TEST_DATA=${CMAKE_SOURCE_DIR}/tests/data"
    TIMEOUT 900)
  set_property(TEST ${name}.de_DE APPEND PROPERTY ENVIRONMENT "LC_ALL=de_DE.UTF-8;LANG=de_DE.UTF-8")
endfunction()
