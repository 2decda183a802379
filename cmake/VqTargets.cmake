# Helpers every layer uses to declare its tests, fuzz targets and benchmarks.

# vq_add_test(<name> SOURCES <files...> LIBS <targets...>)
# One GoogleTest binary; every TEST in it becomes its own ctest case.
function(vq_add_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR})
  # No shader disk cache for the offscreen renderer: it writes outside the test's home, and its thread
  # ends while the leak check at exit scans it, which aborts the test. Listing the tests starts the
  # instrumented binary with its shared libraries, which on a loaded machine takes more than the default 5 s.
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 120
    NO_PRETTY_VALUES
    WORKING_DIRECTORY ${CMAKE_SOURCE_DIR}
    PROPERTIES ENVIRONMENT "VQ_SOURCE_DIR=${CMAKE_SOURCE_DIR}"
               ENVIRONMENT_MODIFICATION "MESA_SHADER_CACHE_DISABLE=set:true")
endfunction()

# vq_add_fuzzer(<name> SOURCES <files...> LIBS <targets...>)
# A libFuzzer target; built only in the clang fuzz build (make fuzz).
function(vq_add_fuzzer name)
  if(NOT VQ_FUZZ)
    return()
  endif()
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS})
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR})
  set_property(GLOBAL APPEND PROPERTY VQ_FUZZERS ${name})
endfunction()

# vq_add_bench(<name> SOURCES <files...> LIBS <targets...>)
function(vq_add_bench name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} vq_bench_main benchmark::benchmark)
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR})
  set_property(GLOBAL APPEND PROPERTY VQ_BENCHES ${name})
endfunction()

# vq_add_layer_library(<target> [LIBS <targets...>])
# A layer's library (shared in the sanitized builds) made of every .cpp below the current folder, so that
# several people can add files to one layer without touching its CMakeLists.txt. Does nothing while the folder has no sources.
function(vq_add_layer_library target)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_library(${target} ${VQ_LIBRARY_TYPE} ${sources})
  target_include_directories(${target} PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(${target} PUBLIC ${ARG_LIBS})
endfunction()

# vq_add_test_folder(<name> LIBS <targets...>)
# One test binary made of every *Test.cpp in the current folder.
function(vq_add_test_folder name)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*Test.cpp)
  if(NOT sources)
    return()
  endif()
  foreach(lib IN LISTS ARG_LIBS)
    if(NOT TARGET ${lib})
      message(FATAL_ERROR "${name}: library ${lib} does not exist")
    endif()
  endforeach()
  vq_add_test(${name} SOURCES ${sources} LIBS ${ARG_LIBS})
endfunction()
