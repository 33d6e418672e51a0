# Helpers shared by every subsystem's CMakeLists.txt.

# morvik_unity_build(<target>): compiles the target's sources in batches of
# eight (a unity build), which share the parsing of their common headers.
function(morvik_unity_build target)
  set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 8)
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    # A batch includes each source, so GCC takes what a source keeps in an anonymous
    # namespace for a header's and warns of every type or test that uses it.
    target_compile_options(${target} PRIVATE $<$<COMPILE_LANGUAGE:CXX>:-Wno-subobject-linkage>)
  endif()
endfunction()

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
  if(MORVIK_UNITY_LIBRARIES)
    morvik_unity_build(${target})
  endif()
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${target} PUBLIC ${ARG_DEPS})
endfunction()

# morvik_all_targets(<out var>): every target the build defines, in every folder.
function(morvik_all_targets out)
  set(result "")
  set(folders ${PROJECT_SOURCE_DIR})
  while(folders)
    list(POP_FRONT folders folder)
    get_property(targets DIRECTORY ${folder} PROPERTY BUILDSYSTEM_TARGETS)
    get_property(children DIRECTORY ${folder} PROPERTY SUBDIRECTORIES)
    list(APPEND result ${targets})
    list(APPEND folders ${children})
  endwhile()
  set(${out} ${result} PARENT_SCOPE)
endfunction()

# morvik_link_closure(<target> <out var>): the targets <target> links, directly or through others.
function(morvik_link_closure target out)
  set(seen "")
  set(pending ${target})
  while(pending)
    list(POP_FRONT pending current)
    get_target_property(type ${current} TYPE)
    set(links "")
    if(NOT type STREQUAL "INTERFACE_LIBRARY")
      get_target_property(direct ${current} LINK_LIBRARIES)
      if(direct)
        list(APPEND links ${direct})
      endif()
    endif()
    get_target_property(interface ${current} INTERFACE_LINK_LIBRARIES)
    if(interface)
      list(APPEND links ${interface})
    endif()
    foreach(link ${links})
      string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" link "${link}")
      if(TARGET ${link} AND NOT link IN_LIST seen)
        list(APPEND seen ${link})
        list(APPEND pending ${link})
      endif()
    endforeach()
  endwhile()
  set(${out} ${seen} PARENT_SCOPE)
endfunction()

# morvik_guard_targets(): called once every folder is read. Every target waits
# for the layer check, so building any one of them checks the layers; every
# program carries the leak checker's suppressions; no
# program of the framework or the skin engine links the chorus effect, directly
# or through another library (their tests and benchmarks run on filters of
# their own).
function(morvik_guard_targets)
  morvik_all_targets(targets)
  foreach(target ${targets})
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "INTERFACE_LIBRARY" OR target STREQUAL "check_layers")
      continue()
    endif()
    add_dependencies(${target} check_layers)
    if(type STREQUAL "EXECUTABLE")
      # Every program tells the leak checker of the buffers Mesa keeps.
      target_sources(${target} PRIVATE ${PROJECT_SOURCE_DIR}/platform/opengl/LeakSuppressions.cpp)
    endif()
    get_target_property(folder ${target} SOURCE_DIR)
    file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR} ${folder})
    if(type STREQUAL "EXECUTABLE" AND folder MATCHES "^(framework|Source/Common/Morvik)(/|$)")
      morvik_link_closure(${target} links)
      foreach(chorus morvik_chorus ZandorChorusStereo ZandorChorusMono)
        if(chorus IN_LIST links)
          message(FATAL_ERROR "${target} links ${chorus}: framework tests and benchmarks use filters of their own")
        endif()
      endforeach()
    endif()
  endforeach()
endfunction()

# morvik_tests(<target> [DEPS <targets...>] [SUPPORT <parts...>])
# One GoogleTest executable of every .cpp in the current folder's tests/,
# with the parts of the test support (testsupport/<part>/) it includes.
function(morvik_tests target)
  if(NOT MORVIK_BUILD_TESTS)
    return()
  endif()
  cmake_parse_arguments(ARG "" "" "DEPS;SUPPORT" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tests/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${target} ${sources})
  if(MORVIK_UNITY_TESTS)
    morvik_unity_build(${target})
  endif()
  target_link_libraries(${target} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gtest_main GTest::gmock)
  file(GLOB_RECURSE headers CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tests/*.h)
  morvik_test_support(${target} FILES ${sources} ${headers} PARTS ${ARG_SUPPORT})
  # Value-parameterised tests keep the case names their suites give (Suite.Test/Case); the
  # printed value would show raw bytes. Typed tests show their type.
  morvik_discover_tests(${target} NO_PRETTY_VALUES)
endfunction()

# morvik_test_support(<target> FILES <files...> [PARTS <parts...>])
# Links the named parts of the test support. The parts must be exactly those
# the files include, so no program links support it does not use and none
# reaches a part through another's include path.
function(morvik_test_support target)
  cmake_parse_arguments(ARG "" "" "FILES;PARTS" ${ARGN})
  set(included "")
  set(guarded FALSE)
  foreach(file ${ARG_FILES})
    file(STRINGS ${file} lines REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]testsupport/")
    foreach(line ${lines})
      if(line MATCHES "[<\"]testsupport/([^/>\"]+)/")
        list(APPEND included ${CMAKE_MATCH_1})
      endif()
      if(line MATCHES "testsupport/core/CRenderThreadGuard.h")
        set(guarded TRUE)
      endif()
    endforeach()
  endforeach()
  list(REMOVE_DUPLICATES included)
  foreach(part ${included})
    if(NOT part IN_LIST ARG_PARTS)
      message(FATAL_ERROR "${target} includes testsupport/${part}/ but does not name ${part} in its SUPPORT")
    endif()
  endforeach()
  foreach(part ${ARG_PARTS})
    if(NOT TARGET morvik_testsupport_${part})
      message(FATAL_ERROR "${target}: there is no test support part ${part}")
    endif()
    if(NOT part IN_LIST included)
      message(FATAL_ERROR "${target} names ${part} in its SUPPORT but includes nothing of testsupport/${part}/")
    endif()
    target_link_libraries(${target} PRIVATE morvik_testsupport_${part})
  endforeach()
  # The render thread's guard replaces malloc and the locks of the whole program: only where it is used.
  if(guarded)
    target_link_libraries(${target} PRIVATE morvik_testsupport_core_renderguard)
  endif()
endfunction()

# morvik_discover_tests(<target> [gtest_discover_tests options...])
# Registers a GoogleTest program's cases with CTest. Runs are bounded by count,
# not time; a case that hangs all the same fails after ten minutes instead of
# stalling the whole run. Cases run side by side, so each program keeps its
# preferences in a config folder of its own.
# With MORVIK_UNOPTIMISED_TESTS the program's own sources compile at -O0 (after
# the build type's flags, so it wins); the libraries under test keep them.
# With MORVIK_TESTS_PER_PROGRAM the program's cases run in a few processes (its
# shards) instead of one each: under the sanitizers starting a process costs
# about half a CPU-second, more than most cases take. Shards keep the long
# programs from running alone at the end.
function(morvik_discover_tests target)
  target_link_libraries(${target} PRIVATE morvik_testsupport_ownconfig)
  if(MORVIK_UNOPTIMISED_TESTS)
    target_compile_options(${target} PRIVATE -O0)
  endif()
  if(MORVIK_TESTS_PER_PROGRAM)
    set(shards 4)
    math(EXPR last "${shards} - 1")
    foreach(shard RANGE ${last})
      add_test(NAME ${target}.shard${shard} COMMAND ${target} --gtest_brief=1
        WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
      set_tests_properties(${target}.shard${shard} PROPERTIES TIMEOUT 3600
        ENVIRONMENT "GTEST_TOTAL_SHARDS=${shards};GTEST_SHARD_INDEX=${shard}")
    endforeach()
  else()
    gtest_discover_tests(${target} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 600 ${ARGN})
  endif()
endfunction()

# morvik_benchmarks(<target> [DEPS <targets...>] [SUPPORT <parts...>])
# One Google Benchmark executable of every .cpp in the current folder's benchmarks/,
# with the parts of the test support it includes.
function(morvik_benchmarks target)
  if(NOT MORVIK_BUILD_BENCHMARKS)
    return()
  endif()
  cmake_parse_arguments(ARG "" "" "DEPS;SUPPORT" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/benchmarks/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${target} ${sources})
  target_link_libraries(${target} PRIVATE ${ARG_DEPS} benchmark::benchmark benchmark::benchmark_main)
  file(GLOB_RECURSE headers CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/benchmarks/*.h)
  morvik_test_support(${target} FILES ${sources} ${headers} PARTS ${ARG_SUPPORT})
endfunction()
