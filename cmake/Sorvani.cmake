# Helpers that every component's CMakeLists uses: one shared library per component,
# one GoogleTest program per component's tests/ folder, one benchmark per bench source.

# sorvani_library(NAME SOURCES ... DEPS ...)
function(sorvani_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS;PRIVATE_DEPS" ${ARGN})
  add_library(${name} SHARED ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC
    $<BUILD_INTERFACE:${CMAKE_SOURCE_DIR}>)
  target_link_libraries(${name} PUBLIC ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
  target_compile_definitions(${name} PRIVATE
    SORVANI_SOURCE_RESOURCES="${SORVANI_SOURCE_RESOURCES}")
  set_target_properties(${name} PROPERTIES CXX_VISIBILITY_PRESET default)
  install(TARGETS ${name} LIBRARY DESTINATION lib)
endfunction()

# sorvani_component(NAME SOURCES ... DEPS ...): a component's library, and its tests/ folder
# when it has one (the folder comes after the library it tests).
function(sorvani_component name)
  sorvani_library(${name} ${ARGN})
  if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/tests/CMakeLists.txt)
    add_subdirectory(tests)
  endif()
endfunction()

# sorvani_test(NAME SOURCES ... DEPS ...): registered with CTest, label "pg" when it needs PostgreSQL.
function(sorvani_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} sorvani_testing GTest::gtest GTest::gmock)
  target_compile_definitions(${name} PRIVATE
    SORVANI_SOURCE_RESOURCES="${SORVANI_SOURCE_RESOURCES}")
  add_test(NAME ${name} COMMAND ${name} --gtest_brief=1)
  set_tests_properties(${name} PROPERTIES
    ENVIRONMENT "SORVANI_RESOURCES=${SORVANI_SOURCE_RESOURCES}"
    TIMEOUT 900)
endfunction()

# sorvani_bench(NAME SOURCES ... DEPS ...): built with the rest, run by hand.
function(sorvani_bench name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} benchmark::benchmark)
  target_compile_definitions(${name} PRIVATE
    SORVANI_SOURCE_RESOURCES="${SORVANI_SOURCE_RESOURCES}")
endfunction()
