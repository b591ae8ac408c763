# Shared compile settings and helpers for the project's targets.

add_library(farebolt_options INTERFACE)
target_compile_options(farebolt_options INTERFACE -Wall -Wextra -Wpedantic)
# GCC 12 reports std::string concatenation at -O2 as overlapping memcpy (a known false positive).
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  target_compile_options(farebolt_options INTERFACE -Wno-restrict)
endif()
if(FAREBOLT_WERROR)
  target_compile_options(farebolt_options INTERFACE -Werror)
endif()
if(FAREBOLT_SANITIZE)
  # Line tables are all the sanitizers' reports need; full debug information would make a build
  # directory several times larger.
  target_compile_options(farebolt_options INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer
                                                    -fno-sanitize-recover=undefined -g1)
  target_link_options(farebolt_options INTERFACE -fsanitize=address,undefined)
endif()
if(FAREBOLT_FUZZ)
  # Every library is instrumented for coverage; only the fuzz_* executables link libFuzzer's main.
  target_compile_options(farebolt_options INTERFACE -fsanitize=fuzzer-no-link,address,undefined
                                                    -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  target_link_options(farebolt_options INTERFACE -fsanitize=address,undefined)
endif()
# clang 14 cannot assemble the function-type check in coroutine frames ("Cannot represent a
# difference across sections"); the rest of the undefined-behaviour checks stay (after the -fsanitize
# options, which it must follow).
if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang" AND (FAREBOLT_SANITIZE OR FAREBOLT_FUZZ))
  target_compile_options(farebolt_options INTERFACE -fno-sanitize=function)
endif()
target_compile_definitions(farebolt_options INTERFACE GLM_FORCE_XYZW_ONLY GLM_ENABLE_EXPERIMENTAL)
if(EMSCRIPTEN)
  # emscripten turns C++ exceptions off unless asked; the game reports bad content by throwing.
  # No -mtail-call: older phone browsers lack WebAssembly tail calls (the routines need none).
  target_compile_options(farebolt_options INTERFACE -fexceptions)
  target_link_options(farebolt_options INTERFACE -fexceptions)
  # emscripten 3.1.6's libc++ has only <experimental/coroutine> (engine/routine/Coroutine.h): its
  # clang warns on every routine that the header will go, which warnings-as-errors must not stop.
  target_compile_options(farebolt_options INTERFACE -Wno-deprecated-experimental-coroutine)
endif()

# farebolt_area(NAME DIR DEPS...): one library made of every .cpp below DIR: static, or shared with
# FAREBOLT_SHARED (the sanitizer build: each of its many test executables would otherwise carry its
# own copy of the instrumented game, hundreds of megabytes apiece).
option(FAREBOLT_SHARED "Build the areas as shared libraries" OFF)
function(farebolt_area name dir)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${dir}/*.cpp")
  # web/ folders hold the browser build's stand-ins for the files of FAREBOLT_WEB_REPLACED.
  if(EMSCRIPTEN)
    foreach(replaced ${FAREBOLT_WEB_REPLACED})
      list(REMOVE_ITEM sources ${PROJECT_SOURCE_DIR}/src/${replaced})
    endforeach()
  else()
    list(FILTER sources EXCLUDE REGEX "/web/[^/]*\\.cpp$")
  endif()
  if(FAREBOLT_SHARED)
    add_library(${name} SHARED ${sources})
  else()
    add_library(${name} STATIC ${sources})
  endif()
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  set_property(GLOBAL APPEND PROPERTY FAREBOLT_AREAS ${name})
  target_link_libraries(${name} PUBLIC farebolt_options ${ARGN})
endfunction()

# The environment of every test that runs our code under the sanitizers (the windowed runs add theirs
# in app/CMakeLists.txt):
#   - intercept_tls_get_addr=0: the sanitizer runtime of clang 14 (and GCC 12) guesses the layout of a
#     library's thread-local block from its address, and a block that happens to sit at that offset
#     (Mesa's and LLVM's, loaded with the GL driver) is read as garbage: LeakSanitizer's tracer then dies
#     with "Tracer caught signal 11" after the test itself passed. Without the interceptor the leak
#     check no longer scans those libraries' dynamic thread-locals; they hold nothing of ours.
#   - LP_NUM_THREADS=2: Mesa's software rasteriser starts one thread per core for every window, which
#     on a many-core machine running tests side by side means hundreds of threads to stop at each leak
#     check, and frames that wait on the scheduler.
set(FAREBOLT_TEST_ENV "ASAN_OPTIONS=detect_leaks=1:intercept_tls_get_addr=0" "UBSAN_OPTIONS=print_stacktrace=1"
                      "LP_NUM_THREADS=2" CACHE INTERNAL "the environment of the tests")

# farebolt_test_dirs(AREA_LIB DIR): one test executable per sub-folder of DIR that holds .cpp files.
include(GoogleTest)
function(farebolt_test_dirs lib dir)
  file(GLOB children LIST_DIRECTORIES true "${dir}/*")
  foreach(child ${children})
    if(IS_DIRECTORY ${child})
      file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${child}/*.cpp")
      if(sources)
        file(RELATIVE_PATH rel ${PROJECT_SOURCE_DIR}/tests ${child})
        string(REPLACE "/" "_" target "test_${rel}")
        add_executable(${target} ${sources})
        target_link_libraries(${target} PRIVATE ${lib} farebolt_test_support GTest::gmock GTest::gtest_main)
        gtest_discover_tests(${target} WORKING_DIRECTORY ${PROJECT_SOURCE_DIR} DISCOVERY_TIMEOUT 60
                             PROPERTIES ENVIRONMENT "${FAREBOLT_TEST_ENV}")
      endif()
    endif()
  endforeach()
endfunction()
