# Build helpers shared by every folder.

# tl_library(NAME DIR [DEPS...]): a static library of every .cpp file in DIR (recursively), with
# src/ on its include path so headers are included as "folder/Header.h".
function(tl_library name dir)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp)
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${ARGN})
endfunction()

# tl_test(NAME DIR [DEPS...]): one GoogleTest program of every .cpp file in DIR, registered with
# CTest; tests run with the test folder as working directory so fixtures are found beside them.
function(tl_test name dir)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp)
  if(NOT sources)
    message(STATUS "${name}: no tests in ${dir} yet")
    return()
  endif()
  add_executable(${name} ${sources})
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/src ${CMAKE_SOURCE_DIR}/tests)
  target_link_libraries(${name} PRIVATE ${ARGN} GTest::gtest GTest::gmock GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE TL_TEST_DIR="${CMAKE_SOURCE_DIR}/${dir}")
  gtest_discover_tests(${name} WORKING_DIRECTORY ${CMAKE_SOURCE_DIR}/${dir} DISCOVERY_MODE PRE_TEST)
endfunction()
