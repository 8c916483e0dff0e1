# Build helpers shared by every folder.

# tl_library(NAME DIR [DEPS...] [DIRS MORE_DIR...] [EXCLUDE SUB...]): a static library of every
# .cpp file in DIR (and the DIRS), recursively, with src/ on its include path so headers are
# included as "folder/Header.h". A folder that holds only headers so far gives an interface
# library with the same links. Sub-folders named after EXCLUDE are left to libraries of their own.
# The libraries are linked in layer order (see CMakeLists.txt): each names only lower ones.
function(tl_library name dir)
  cmake_parse_arguments(PARSE_ARGV 2 TL "" "" "EXCLUDE;DIRS")
  set(sources)
  foreach(folder ${dir} ${TL_DIRS})
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${folder}/*.cpp)
    list(APPEND sources ${found})
  endforeach()
  foreach(sub ${TL_EXCLUDE})
    list(FILTER sources EXCLUDE REGEX "^${CMAKE_SOURCE_DIR}/${dir}/${sub}/")
  endforeach()
  set(deps ${TL_UNPARSED_ARGUMENTS})
  if(sources)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
    target_link_libraries(${name} PUBLIC ${deps})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${CMAKE_SOURCE_DIR}/src)
    target_link_libraries(${name} INTERFACE ${deps})
  endif()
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
  # A fixture in an unnamed namespace is right in a test source; batched into a unity source it
  # would be taken for one in a header.
  target_compile_options(${name} PRIVATE -Wno-subobject-linkage)
  gtest_discover_tests(${name} WORKING_DIRECTORY ${CMAKE_SOURCE_DIR}/${dir} DISCOVERY_MODE PRE_TEST
                       NO_PRETTY_VALUES)
endfunction()

# tl_table_files(TARGET OUT_DIR WORKBOOK_DIR...): a target (built by default) that runs tablec
# over the sheet folders and puts NAME.bytes for each into OUT_DIR. All folders go to one tablec
# run, so a page name used twice is refused; the files are rebuilt when a sheet, a manifest or
# tablec changes. Relative folders are taken from the calling CMakeLists.txt's folder.
function(tl_table_files target out_dir)
  set(outputs)
  set(folders)
  set(sheets)
  foreach(folder ${ARGN})
    get_filename_component(folder ${folder} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
    get_filename_component(name ${folder} NAME)
    file(GLOB folder_files CONFIGURE_DEPENDS ${folder}/*)
    list(APPEND folders ${folder})
    list(APPEND sheets ${folder_files})
    list(APPEND outputs ${out_dir}/${name}.bytes)
  endforeach()
  add_custom_command(
    OUTPUT ${outputs}
    COMMAND tablec build --out ${out_dir} ${folders}
    DEPENDS tablec ${sheets}
    COMMENT "Building table files in ${out_dir}"
    VERBATIM)
  add_custom_target(${target} ALL DEPENDS ${outputs})
endfunction()

# The workbook folders directly under dir (each one holding a sheets.txt), into var.
function(tl_workbooks_under var dir)
  file(GLOB manifests CONFIGURE_DEPENDS ${dir}/*/sheets.txt)
  set(folders)
  foreach(manifest ${manifests})
    get_filename_component(folder ${manifest} DIRECTORY)
    list(APPEND folders ${folder})
  endforeach()
  set(${var} ${folders} PARENT_SCOPE)
endfunction()
