# One static library per folder of the layout (with its topic subfolders),
# one test executable per folder.
# Sources are globbed so that a new module needs no build edit.
#
# Build cost: libraries and test programs are unity builds (a batch of
# sources compiled as one translation unit) over a precompiled header of the
# standard library, GoogleTest or Qt, so each batch parses the heavy headers
# once. File-local names must therefore be unique within a folder: give
# helpers in anonymous namespaces names of their own file.

option(VT_UNITY "Compile each folder in batches of sources (unity build)" ON)
set(VT_UNITY_BATCH 24 CACHE STRING "Sources per unity batch")
option(VT_PCH "Precompile the heavy headers" ON)
set(VT_TEST_OPT -O1 CACHE STRING "Optimisation of the tests' own sources")

# The heavy headers, precompiled once per kind and reused by every target of
# that kind. A precompiled header serves only compiles with the same options,
# so every target is position independent (Qt asks for it anyway) and the
# definitions that differ between targets never appear in these headers.
set(CMAKE_POSITION_INDEPENDENT_CODE ON)
set(VT_PCH_STD <algorithm> <array> <cmath> <cstdint> <cstdio> <cstring> <filesystem>
               <fstream> <functional> <limits> <map> <memory> <optional> <random>
               <set> <sstream> <stdexcept> <string> <string_view> <unordered_map>
               <utility> <vector>)

# vt_pch_owner(<kind> <headers>...): a small target that builds the header.
function(vt_pch_owner kind)
  set(owner vt_pch_${kind})
  set(src "${PROJECT_BINARY_DIR}/generated/${owner}.cpp")
  if(NOT EXISTS "${src}")
    file(WRITE "${src}" "// Owner of a precompiled header.\n")
  endif()
  add_library(${owner} OBJECT "${src}")
  target_precompile_headers(${owner} PRIVATE ${ARGN})
  if(kind STREQUAL "gtest")
    target_link_libraries(${owner} PRIVATE GTest::gtest)
    target_compile_options(${owner} PRIVATE ${VT_TEST_OPT})
  endif()
endfunction()

function(vt_use_pch target kind)
  if(VT_PCH AND TARGET vt_pch_${kind})
    target_precompile_headers(${target} REUSE_FROM vt_pch_${kind})
  endif()
endfunction()

function(vt_unity target)
  if(VT_UNITY)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${VT_UNITY_BATCH})
  endif()
endfunction()

# vt_folder_sources(<var>): the .cpp files of the current folder and of its
# subfolders (topic folders of one library), leaving out a subfolder that is
# a library of its own (has a CMakeLists.txt) and everything below it.
function(vt_folder_sources var)
  file(GLOB_RECURSE found CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  file(GLOB_RECURSE lists "${CMAKE_CURRENT_SOURCE_DIR}/*/CMakeLists.txt")
  set(kept)
  foreach(src IN LISTS found)
    set(own TRUE)
    foreach(l IN LISTS lists)
      get_filename_component(d "${l}" DIRECTORY)
      string(FIND "${src}" "${d}/" at)
      if(at EQUAL 0)
        set(own FALSE)
      endif()
    endforeach()
    if(own)
      list(APPEND kept "${src}")
    endif()
  endforeach()
  set(${var} ${kept} PARENT_SCOPE)
endfunction()

# vt_folder_library(<target> [DEPS <targets>...] [SYSTEM_DEPS <libs>...])
function(vt_folder_library target)
  cmake_parse_arguments(ARG "" "" "DEPS;SYSTEM_DEPS" ${ARGN})
  vt_folder_sources(sources)
  add_library(${target} STATIC ${sources})
  target_include_directories(${target} PUBLIC "${PROJECT_SOURCE_DIR}" "${PROJECT_BINARY_DIR}/generated")
  target_link_libraries(${target} PUBLIC ${ARG_DEPS} ${ARG_SYSTEM_DEPS})
  vt_unity(${target})
  vt_use_pch(${target} std)
endfunction()

# vt_folder_tests(<name> DEPS <targets>...)  — tests/<folder>/*.cpp into test_<name>
function(vt_folder_tests name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  vt_folder_sources(sources)
  add_executable(test_${name} ${sources})
  target_link_libraries(test_${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gtest_main)
  target_compile_definitions(test_${name} PRIVATE
    VT_TESTDATA="${PROJECT_SOURCE_DIR}/testdata")
  vt_unity(test_${name})
  # Qt makes the programs that link it -fPIC; all test programs are, so that
  # one precompiled header serves them all. The tests' own sources are
  # compiled at -O1: they call the libraries, which keep -O2, and their
  # gtest-heavy bodies cost two thirds more to build at -O2 for no gain.
  target_compile_options(test_${name} PRIVATE -fPIC ${VT_TEST_OPT})
  vt_use_pch(test_${name} gtest)
  # Parameterised tests are named by their name generator, never by a dump
  # of the value (NO_PRETTY_VALUES), so their names stay the same. Suites
  # named *screenshot are run by their screen scripts on a virtual X screen,
  # never here, where they could only skip.
  gtest_discover_tests(test_${name} DISCOVERY_TIMEOUT 60 DISCOVERY_MODE PRE_TEST NO_PRETTY_VALUES
    TEST_FILTER "-*screenshot.*"
    PROPERTIES ENVIRONMENT "VT_SCRIPTED=1"
    ENVIRONMENT_MODIFICATION "QT_QPA_PLATFORM=set:offscreen")
  # The whole program once more, in one process and in a random order (the
  # seed is printed): a test that passes only alone, or only after another,
  # fails here. ctest -LE whole leaves these out.
  add_test(NAME whole.test_${name} COMMAND test_${name} --gtest_shuffle "--gtest_filter=-*screenshot.*")
  set_tests_properties(whole.test_${name} PROPERTIES LABELS whole TIMEOUT 900
    ENVIRONMENT "VT_SCRIPTED=1;QT_QPA_PLATFORM=offscreen")
endfunction()

# ---- what the programs load at their start --------------------------------
# Every shared library a program needs is mapped, relocated and searched for
# the symbols of every other at each start, also when the run never calls
# it. The small system libraries are therefore linked from their static
# archives where the system has them (their code is bound at link time), and
# the ones with heavy dependencies are opened on first use (platform/system/
# sharedlib.h).

# vt_system_archive(<var> <name>): lib<name>.a when the system has it, else
# the shared library.
function(vt_system_archive var name)
  find_library(VT_ARCHIVE_${name} NAMES lib${name}.a ${name} REQUIRED)
  set(${var} "${VT_ARCHIVE_${name}}" PARENT_SCOPE)
endfunction()

# VT_PUGIXML: the XML library for the folders that read XML, its archive
# when its package exports one.
find_package(pugixml QUIET)
if(TARGET pugixml::static)
  set(VT_PUGIXML pugixml::static)
else()
  set(VT_PUGIXML pugixml::pugixml)
endif()

# vt_soname(<var> <library file>): the name a shared library is opened by
# (its SONAME, e.g. libfoo.so.4); the file's own name when it has none.
function(vt_soname var file)
  get_filename_component(real "${file}" REALPATH)
  get_filename_component(soname "${real}" NAME)
  if(CMAKE_OBJDUMP)
    execute_process(COMMAND "${CMAKE_OBJDUMP}" -p "${real}" OUTPUT_VARIABLE dump ERROR_QUIET)
    if(dump MATCHES "SONAME +([^ \n]+)")
      set(soname "${CMAKE_MATCH_1}")
    endif()
  endif()
  set(${var} "${soname}" PARENT_SCOPE)
endfunction()
