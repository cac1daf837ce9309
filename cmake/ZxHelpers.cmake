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

# One GoogleTest executable per level, run by ctest in the C locale and again
# under a decimal-comma locale, so that no number written to or read from a
# text can pick up a comma. Every test reruns there, in the same shards, but
# those of ZX_LOCALE_DRAW_ONLY_<name>: a GoogleTest filter (suites or test
# names, ':' between them) of the tests that only draw, which the locale cannot
# change (a pixel or a random draw never passes through a text). A test that is
# not listed reruns, so a new suite is checked unless it is put there.
function(zx_add_test_level name dir)
  file(GLOB_RECURSE found CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.cpp)
  if(NOT found)
    return()
  endif()
  list(SORT found)
  add_executable(${name} ${found})
  target_link_libraries(${name} PRIVATE zx_test_main ${ARGN})
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests)
  # Position-dependent in the sanitizer builds, as the programs it tests.
  target_link_options(${name} PRIVATE ${ZX_SANITIZE_EXE_LINK_OPTIONS})
  # Compiling the test files is most of a clean sanitizer build; unoptimised
  # they compile in far less time, while the code they test stays optimised
  # in its libraries.
  if(ZX_SANITIZE AND ZX_TEST_FILES_O0)
    target_compile_options(${name} PRIVATE -O0)
  endif()
  # A large test program is split into shards (GoogleTest's own sharding), so ctest runs its
  # parts on all cores instead of waiting for one long process. ZX_TEST_SHARDS_<name> sets
  # the count; each shard also runs under the decimal-comma locale.
  set(shards 1)
  if(DEFINED ZX_TEST_SHARDS_${name})
    set(shards ${ZX_TEST_SHARDS_${name}})
  endif()
  math(EXPR last "${shards} - 1")
  foreach(i RANGE ${last})
    if(shards EQUAL 1)
      set(suffix "")
      set(shard_env "")
    else()
      set(suffix ".${i}")
      set(shard_env "GTEST_TOTAL_SHARDS=${shards};GTEST_SHARD_INDEX=${i}")
    endif()
    add_test(NAME ${name}${suffix} COMMAND ${name})
    set_tests_properties(${name}${suffix} PROPERTIES
      ENVIRONMENT "QT_QPA_PLATFORM=offscreen;ZX_TEST_DATA=${CMAKE_SOURCE_DIR}/tests/data;${shard_env}"
      TIMEOUT 1800)
    set(locale_args "")
    if(DEFINED ZX_LOCALE_DRAW_ONLY_${name} AND NOT ZX_LOCALE_DRAW_ONLY_${name} STREQUAL "")
      set(locale_args "--gtest_filter=*-${ZX_LOCALE_DRAW_ONLY_${name}}")
    endif()
    add_test(NAME ${name}${suffix}.de_DE COMMAND ${name} ${locale_args})
    # ZX_DRAW_ONLY keeps the list beside the rerun: zx_locale_rerun holds what
    # the rerun leaves out to the tests it names.
    set_tests_properties(${name}${suffix}.de_DE PROPERTIES
      ENVIRONMENT "QT_QPA_PLATFORM=offscreen;ZX_TEST_DATA=${CMAKE_SOURCE_DIR}/tests/data;${shard_env};LC_ALL=de_DE.UTF-8;LANG=de_DE.UTF-8"
      TIMEOUT 1800 ZX_DRAW_ONLY "${ZX_LOCALE_DRAW_ONLY_${name}}")
  endforeach()
endfunction()
