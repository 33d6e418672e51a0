# Helpers shared by every subsystem's CMakeLists.txt.

# morvik_library(<target> [DIRS <folders...>] [EXCLUDE <regexes...>] [DEPS <targets...>])
# A static, position-independent library of every .cpp below the current
# folder (or below each of DIRS, relative to it) except those under tests/
# and benchmarks/ and those whose path matches one of EXCLUDE (used where a
# sub-folder is a target of its own).
function(morvik_library target)
  cmake_parse_arguments(ARG "" "" "DIRS;EXCLUDE;DEPS" ${ARGN})
  if(NOT ARG_DIRS)
    set(ARG_DIRS .)
  endif()
  set(sources)
  foreach(dir ${ARG_DIRS})
    get_filename_component(dir ${dir} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${dir}/*.cpp ${dir}/*.c ${dir}/*.h)
    list(APPEND sources ${found})
  endforeach()
  list(FILTER sources EXCLUDE REGEX "/(tests|benchmarks)/")
  foreach(regex ${ARG_EXCLUDE})
    list(FILTER sources EXCLUDE REGEX "${regex}")
  endforeach()
  if(NOT sources)
    # A subsystem still being laid out: keep the target so dependents link.
    set(sources ${CMAKE_CURRENT_BINARY_DIR}/${target}_empty.cpp)
    file(WRITE ${sources} "")
  endif()
  add_library(${target} STATIC ${sources})
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${target} PUBLIC ${ARG_DEPS})
endfunction()

# Test and benchmark programs of the framework and the skin engine run on
# filters of their own: once the folder is read, linking the chorus effect
# directly fails the configuration.
function(morvik_forbid_chorus target)
  file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  if(folder MATCHES "^(framework|Source/Common/Morvik)/")
    cmake_language(EVAL CODE "cmake_language(DEFER CALL morvik_check_no_chorus ${target})")
  endif()
endfunction()
function(morvik_check_no_chorus target)
  get_target_property(libraries ${target} LINK_LIBRARIES)
  if(morvik_chorus IN_LIST libraries)
    message(FATAL_ERROR "${target} links morvik_chorus: framework tests and benchmarks use filters of their own")
  endif()
endfunction()

# morvik_tests(<target> [DEPS <targets...>])
# One GoogleTest executable of every .cpp in the current folder's tests/.
function(morvik_tests target)
  if(NOT MORVIK_BUILD_TESTS)
    return()
  endif()
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tests/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${target} ${sources})
  target_link_libraries(${target} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gtest_main GTest::gmock)
  morvik_forbid_chorus(${target})
  # Value-parameterised tests keep the case names their suites give (Suite.Test/Case); the
  # printed value would show raw bytes. Typed tests show their type.
  gtest_discover_tests(${target} DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES)
endfunction()

# morvik_benchmarks(<target> [DEPS <targets...>])
# One Google Benchmark executable of every .cpp in the current folder's benchmarks/.
function(morvik_benchmarks target)
  if(NOT MORVIK_BUILD_BENCHMARKS)
    return()
  endif()
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/benchmarks/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${target} ${sources})
  target_link_libraries(${target} PRIVATE ${ARG_DEPS} benchmark::benchmark benchmark::benchmark_main)
  morvik_forbid_chorus(${target})
endfunction()
