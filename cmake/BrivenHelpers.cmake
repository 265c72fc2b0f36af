# briven_folder_library(NAME DEPS libs...)
# The static library of one subsystem folder: every .cpp in the folder and
# its subfolders.
function(briven_folder_library name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_library(${name} STATIC ${sources})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
endfunction()

# briven_folder_tests(NAME [FILTER gtest-filter] DEPS libs...)
# One GoogleTest executable from every *Test.cpp in a test folder (helpers
# beside them are any other .cpp). ctest runs its cases one by one; tests
# never open a display, so DISPLAY is cleared for them. FILTER leaves cases
# out of ctest's list (a build that cannot run them says why where it sets it).
# An entry whose case no longer matches its name runs nothing and fails.
function(briven_folder_tests name)
  cmake_parse_arguments(ARG "" "FILTER" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gtest_main GTest::gmock Threads::Threads)
  target_compile_definitions(${name} PRIVATE
    BRIVEN_TEST_DATA="${PROJECT_SOURCE_DIR}/tests/data"
    BRIVEN_TEST_BINARY_DIR="${CMAKE_CURRENT_BINARY_DIR}")
  set(filter)
  if(ARG_FILTER)
    set(filter TEST_FILTER ${ARG_FILTER})
  endif()
  gtest_discover_tests(${name}
    ${filter}
    DISCOVERY_TIMEOUT 60
    PROPERTIES TIMEOUT 120 ENVIRONMENT "DISPLAY=" FAIL_REGULAR_EXPRESSION "Running 0 tests from")
endfunction()
