# The four configurations of every deliverable, built side by side in one tree from the same sources:
#   D  debug, 8-bit       UD debug, UTF-16       U  release, UTF-16       R  release, 8-bit (no suffix)
set(OSTREL_CONFIGS D UD U R CACHE STRING "The configurations to build")

# Unity builds: each target compiles its sources in batches, one translation unit per batch, so that
# the Windows, framework and standard headers are parsed, and the inline and template code they share
# compiled, once per batch instead of once per source. A batch of a library holds sources of any of
# its folders; a batch of other code (tests, samples, benchmarks) holds sources of one folder only. A
# batch is one translation unit: file-local names must differ between the sources of a library, or of
# a folder of other code (an unnamed namespace does not keep them apart), and a source's
# "#define new DEBUG_NEW" ends with it. A source that cannot share one is marked
# SKIP_UNITY_BUILD_INCLUSION where its target is made. Larger batches cost less in all and more when
# one source changes.
set(OSTREL_UNITY_BATCH 48 CACHE STRING "Sources per translation unit of a unity build (0: no unity build)")

# Puts the C++ sources of a target into unity batches of at most OSTREL_UNITY_BATCH sources in the
# order of their paths: each of one folder, unless the target's OSTREL_UNITY_ACROSS_FOLDERS is set.
function(ostrel_unity_batches target)
  get_target_property(across ${target} OSTREL_UNITY_ACROSS_FOLDERS)
  get_target_property(sources ${target} SOURCES)
  list(FILTER sources INCLUDE REGEX "\\.cpp$")
  set(paths)
  foreach(src IN LISTS sources)
    get_filename_component(path ${src} ABSOLUTE)
    list(APPEND paths ${path})
  endforeach()
  list(SORT paths)
  set(current "")
  foreach(path IN LISTS paths)
    get_filename_component(folder ${path} DIRECTORY)
    if(across)
      set(folder ${CMAKE_CURRENT_SOURCE_DIR})
    endif()
    if(NOT folder STREQUAL current)
      set(current ${folder})
      set(count 0)
      set(batch 0)
    elseif(count EQUAL OSTREL_UNITY_BATCH)
      set(count 0)
      math(EXPR batch "${batch} + 1")
    endif()
    math(EXPR count "${count} + 1")
    file(RELATIVE_PATH name ${OSTREL_ROOT} ${folder})
    string(MAKE_C_IDENTIFIER "${name}_${batch}" group)
    set_source_files_properties(${path} PROPERTIES UNITY_GROUP ${group})
  endforeach()
  set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_MODE GROUP
                        UNITY_BUILD_CODE_AFTER_INCLUDE "#undef new")
  # GCC takes every source of a batch for a header, and would call each class of a source that holds a
  # type of the source's unnamed namespace a linkage fault: in one translation unit it is none.
  target_compile_options(${target} PRIVATE $<$<COMPILE_LANGUAGE:CXX>:-Wno-subobject-linkage>)
endfunction()

# The configurations of a target: those asked for (all when none) that the tree builds; a target of
# none of them is not made.
function(ostrel_target_configs out)
  set(configs ${OSTREL_CONFIGS})
  if(ARGN)
    set(configs)
    foreach(cfg IN LISTS ARGN)
      if(cfg IN_LIST OSTREL_CONFIGS)
        list(APPEND configs ${cfg})
      endif()
    endforeach()
  endif()
  set(${out} ${configs} PARENT_SCOPE)
endfunction()

# Debug information: line tables are what the crash backtraces (module+offset, then addr2line) need, and
# all that release code and test code carry; the libraries of the debug configurations keep full
# information for a debugger. Full information costs much to compile where the code is optimised.
set(OSTREL_DEBUG_INFO -g -gdwarf-4 CACHE STRING "Debug information of the libraries of the debug configurations")
set(OSTREL_LINE_INFO -g1 -gdwarf-4 CACHE STRING "Debug information of release code and of test code")

# Precompiled headers: the Windows and standard headers that nearly every translation unit parses and
# that no source of the tree changes are compiled once and reused by every target of their kind: one
# per configuration for the libraries, samples and benchmarks (held by a target of its own,
# OstrelSystemHeaders<cfg>), one per character width for test code (held by the test support's code
# of the width, OstrelTestSupportCode8 and 16, with GoogleTest and the printers). The framework's own
# headers stay out of the libraries' one, as they export or import by a macro of their user; and no header with a "#pragma GCC diagnostic" may join
# either, since GCC 12 forgets those pragmas inside a precompiled header. A target whose options do
# not match its holder's fails to build (-Winvalid-pch under -Werror) rather than silently parsing
# everything again.
option(OSTREL_PCH "Precompile the system headers once per configuration and kind of code" ON)
set(OSTREL_SYSTEM_PCH <windows.h> <ole2.h> <commctrl.h> <tchar.h> <algorithm> <atomic> <cstdio> <cstdlib>
    <cstring> <functional> <map> <memory> <mutex> <new> <ostream> <set> <string> <thread> <utility> <vector>)

# ostrel_pch(<target> <holder>|NONE [headers...]): the target precompiles the headers given when it is
# the holder, and otherwise reuses the holder's precompiled header; NONE takes none. The last call for
# a target holds; ostrel_apply_pch, called once every target is made, applies them.
function(ostrel_pch target holder)
  set_property(TARGET ${target} PROPERTY OSTREL_PCH_HOLDER ${holder})
  set_property(TARGET ${target} PROPERTY OSTREL_PCH_HEADERS ${ARGN})
  set_property(GLOBAL APPEND PROPERTY OSTREL_PCH_TARGETS ${target})
endfunction()

function(ostrel_apply_pch)
  if(NOT OSTREL_PCH)
    return()
  endif()
  # The holder of the libraries' one has the options of its configuration and no define of its own:
  # GCC takes a precompiled header only where every macro defined when it was made is defined alike
  # (a library's export macro is not).
  file(WRITE ${CMAKE_BINARY_DIR}/OstrelSystemHeaders.cpp "")
  foreach(cfg IN LISTS OSTREL_CONFIGS)
    ostrel_config_suffix(${cfg} sfx)
    add_library(OstrelSystemHeaders${sfx} OBJECT EXCLUDE_FROM_ALL ${CMAKE_BINARY_DIR}/OstrelSystemHeaders.cpp)
    ostrel_apply_config(OstrelSystemHeaders${sfx} ${cfg})
  endforeach()
  get_property(targets GLOBAL PROPERTY OSTREL_PCH_TARGETS)
  list(REMOVE_DUPLICATES targets)
  foreach(target IN LISTS targets)
    get_target_property(holder ${target} OSTREL_PCH_HOLDER)
    if(holder STREQUAL "NONE")
      continue()
    elseif(holder STREQUAL target)
      get_target_property(headers ${target} OSTREL_PCH_HEADERS)
      target_precompile_headers(${target} PRIVATE ${headers})
    else()
      target_precompile_headers(${target} REUSE_FROM ${holder})
    endif()
  endforeach()
endfunction()

function(ostrel_config_suffix cfg out)
  if(cfg STREQUAL "R")
    set(${out} "" PARENT_SCOPE)
  else()
    set(${out} "${cfg}" PARENT_SCOPE)
  endif()
endfunction()

# Compile definitions and options of one configuration.
function(ostrel_apply_config target cfg)
  # A class object passed through "..." (a CString given to Format) compiles silently and prints garbage.
  # Code written for the framework calls GetSafeHwnd and its kin through NULL pointers and tests the
  # pointer afterwards; g++ would otherwise drop such tests as it assumes 'this' is never NULL.
  target_compile_options(${target} PRIVATE -Wall -Wextra -Werror -Werror=conditionally-supported
                         -fno-delete-null-pointer-checks)
  if(cfg STREQUAL "D" OR cfg STREQUAL "UD")
    target_compile_definitions(${target} PUBLIC _DEBUG PRIVATE _GLIBCXX_ASSERTIONS)
    target_compile_options(${target} PRIVATE -O0 ${OSTREL_DEBUG_INFO})
  else()
    target_compile_definitions(${target} PUBLIC NDEBUG)
    target_compile_options(${target} PRIVATE -O2 ${OSTREL_LINE_INFO})
  endif()
  if(cfg STREQUAL "UD" OR cfg STREQUAL "U")
    target_compile_definitions(${target} PUBLIC UNICODE _UNICODE)
  else()
    target_compile_definitions(${target} PUBLIC _MBCS)
  endif()
  target_compile_definitions(${target} PUBLIC WINVER=0x0601 _WIN32_WINNT=0x0601 _WIN32_IE=0x0800)
  if(OSTREL_UNITY_BATCH GREATER 0)
    ostrel_unity_batches(${target})
  endif()
  ostrel_config_suffix(${cfg} sfx)
  ostrel_pch(${target} OstrelSystemHeaders${sfx} ${OSTREL_SYSTEM_PCH})
endfunction()

# ostrel_add_library(<base> [SHARED|STATIC|OBJECT] SOURCES ... [INCLUDES ...] [PRIVATE_INCLUDES ...]
#                    [DEFINES ...] [LINK <base>...] [SYSLIBS ...] [CONFIGS cfg...])
# Makes the libraries <base>D, <base>UD, <base>U and <base> (shared unless told otherwise). INCLUDES are
# the include paths of its users too (in an installed package, its include/ folder), PRIVATE_INCLUDES
# its own only. LINK names other ostrel libraries by base name; each configuration links the same
# configuration of them. An object library's objects join the library that links it, and nothing of it
# reaches that library's users: what they need of it the library names itself.
function(ostrel_add_library base)
  cmake_parse_arguments(A "SHARED;STATIC;OBJECT" "" "SOURCES;INCLUDES;PRIVATE_INCLUDES;DEFINES;LINK;SYSLIBS;CONFIGS"
                        ${ARGN})
  set(type SHARED)
  if(A_STATIC)
    set(type STATIC)
  elseif(A_OBJECT)
    set(type OBJECT)
  endif()
  ostrel_target_configs(A_CONFIGS ${A_CONFIGS})
  if(NOT A_CONFIGS)
    return()
  endif()
  foreach(cfg IN LISTS A_CONFIGS)
    ostrel_config_suffix(${cfg} sfx)
    set(t ${base}${sfx})
    add_library(${t} ${type} ${A_SOURCES})
    set_target_properties(${t} PROPERTIES OSTREL_UNITY_ACROSS_FOLDERS ON)
    ostrel_apply_config(${t} ${cfg})
    # The public headers need the language level the library is built with.
    target_compile_features(${t} PUBLIC cxx_std_17)
    foreach(dir IN LISTS A_INCLUDES)
      target_include_directories(${t} PUBLIC $<BUILD_INTERFACE:${dir}>)
    endforeach()
    if(A_INCLUDES)
      target_include_directories(${t} PUBLIC $<INSTALL_INTERFACE:include>)
    endif()
    target_include_directories(${t} PRIVATE ${A_PRIVATE_INCLUDES})
    target_compile_definitions(${t} PRIVATE ${A_DEFINES})
    foreach(dep IN LISTS A_LINK)
      set(scope PUBLIC)
      if(TARGET ${dep}${sfx})
        get_target_property(kind ${dep}${sfx} TYPE)
        if(kind STREQUAL "OBJECT_LIBRARY")
          set(scope PRIVATE)
        endif()
      endif()
      target_link_libraries(${t} ${scope} ${dep}${sfx})
    endforeach()
    target_link_libraries(${t} PUBLIC ${A_SYSLIBS})
    if(type STREQUAL "SHARED")
      set_target_properties(${t} PROPERTIES PREFIX "" IMPORT_PREFIX "lib")
    endif()
  endforeach()
endfunction()

# ostrel_add_program(<base> SOURCES ... [LINK <base>...] [SYSLIBS ...] [CONFIGS cfg...])
# Makes one executable per configuration: <base>D.exe ... <base>.exe.
function(ostrel_add_program base)
  cmake_parse_arguments(A "" "" "SOURCES;LINK;SYSLIBS;CONFIGS" ${ARGN})
  ostrel_target_configs(A_CONFIGS ${A_CONFIGS})
  if(NOT A_CONFIGS)
    return()
  endif()
  foreach(cfg IN LISTS A_CONFIGS)
    ostrel_config_suffix(${cfg} sfx)
    set(t ${base}${sfx})
    add_executable(${t} ${A_SOURCES})
    ostrel_apply_config(${t} ${cfg})
    foreach(dep IN LISTS A_LINK)
      target_link_libraries(${t} PRIVATE ${dep}${sfx})
    endforeach()
    target_link_libraries(${t} PRIVATE ${A_SYSLIBS})
  endforeach()
endfunction()

# What marks a run under Wine as failed, whatever the program: a crash or hang report of the test
# support, the C++ run-time's last words, Wine's report of an unhandled exception, the runner's limit,
# and any exit status but 0 (the runner prints the status of every program it ran).
set(OSTREL_FAILURE_PATTERN
    "OSTREL-CRASH|OSTREL-HANG|terminate called|abnormal program termination|wine: Unhandled|wine-run: .* timed out|wine-run: .* exit status [1-9]")

# Test code: not optimised in any configuration (the library it tests keeps -O2 in the release ones),
# since GoogleTest's assertions cost much to optimise and gain nothing by it, and with line tables only.
# Test code is compiled once per character width, as in that width's first configuration (see
# ostrel_width_configs); there it shares the precompiled header of the test support's code of its
# width. The few sources compiled in another configuration (those that ask which one they are built
# in) take none, and include the printers first instead, as the precompiled header would.
function(ostrel_test_code_options target cfg)
  target_compile_options(${target} PRIVATE -O0 ${OSTREL_LINE_INFO})
  ostrel_config_width(${cfg} width)
  ostrel_width_configs(${width} configs)
  list(GET configs 0 flavour)
  if(OSTREL_PCH AND cfg STREQUAL flavour)
    ostrel_pch(${target} OstrelTestSupportCode${width} ${OSTREL_SYSTEM_PCH} <gtest/gtest.h>
               ${OSTREL_ROOT}/Tests/Support/Printers.h)
  else()
    ostrel_pch(${target} NONE)
    target_compile_options(${target} PRIVATE
      "$<$<COMPILE_LANGUAGE:CXX>:SHELL:-include ${OSTREL_ROOT}/Tests/Support/Printers.h>")
  endif()
endfunction()

# The character width of a configuration: 8 (D, R) or 16 (UD, U).
function(ostrel_config_width cfg out)
  if(cfg STREQUAL "UD" OR cfg STREQUAL "U")
    set(${out} 16 PARENT_SCOPE)
  else()
    set(${out} 8 PARENT_SCOPE)
  endif()
endfunction()

# The configurations of one character width that the tree builds, the debug one first: test code of
# the width is compiled as in the first.
function(ostrel_width_configs width out)
  if(width EQUAL 8)
    ostrel_target_configs(configs D R)
  else()
    ostrel_target_configs(configs UD U)
  endif()
  set(${out} ${configs} PARENT_SCOPE)
endfunction()

# ostrel_add_wine_test(<test> <target> TIMEOUT s LABELS ... [ARGS ...] [WORKING_DIRECTORY dir]
#                      [PASS regex] [WILL_FAIL] [SERIAL] [ENVIRONMENT var=value...])
# The ctest test of a program run under Wine. The runner's own limit stays below ctest's, so that its
# report, not ctest's, says what happened. SERIAL tests share the desktop (clipboard, drag and drop,
# synthetic input, hover): they never run beside each other, and run in a prefix of their own, so that
# no other program's window takes their input.
function(ostrel_add_wine_test test target)
  cmake_parse_arguments(A "WILL_FAIL;SERIAL" "TIMEOUT;PASS;WORKING_DIRECTORY" "ARGS;LABELS;ENVIRONMENT" ${ARGN})
  if(A_SERIAL)
    add_test(NAME ${test} COMMAND ${OSTREL_ROOT}/tools/wine-run --prefix ${OSTREL_DESKTOP_PREFIX}
             $<TARGET_FILE:${target}> ${A_ARGS})
    set_tests_properties(${test} PROPERTIES RESOURCE_LOCK desktop)
  else()
    add_test(NAME ${test} COMMAND ${target} ${A_ARGS})
  endif()
  math(EXPR runner_limit "${A_TIMEOUT} - 20")
  set_tests_properties(${test} PROPERTIES
    FAIL_REGULAR_EXPRESSION "${OSTREL_FAILURE_PATTERN}"
    ENVIRONMENT "WINE_RUN_TIMEOUT=${runner_limit};${A_ENVIRONMENT}"
    FIXTURES_REQUIRED wine
    TIMEOUT ${A_TIMEOUT}
    LABELS "${A_LABELS}")
  if(A_WORKING_DIRECTORY)
    set_tests_properties(${test} PROPERTIES WORKING_DIRECTORY ${A_WORKING_DIRECTORY})
  endif()
  if(A_PASS)
    set_tests_properties(${test} PROPERTIES PASS_REGULAR_EXPRESSION "${A_PASS}")
  endif()
  if(A_WILL_FAIL)
    set_tests_properties(${test} PROPERTIES WILL_FAIL TRUE)
  endif()
endfunction()

# ostrel_add_test_program(<base> SOURCES ... [LINK <base>...] [SYSLIBS ...] [CONFIGS cfg...]
#                         [SERIAL] [WILL_FAIL] [TIMEOUT s] [ENVIRONMENT var=value...])
# One GoogleTest program per configuration with the test support (OstrelTestSupport, and whatever LINK
# adds), each one ctest test <base>.<cfg> run under Wine, labelled with its configuration. A test
# passes only when GoogleTest printed its closing summary, the program exited with status 0 and nothing
# reported a failure, a crash or a hang: a program that dies under Wine can exit with status 0.
# GoogleTest's output is brief there: the failures, what tests print themselves (seeds of random runs)
# and the summary, so that a failed program's log is its failures.
function(ostrel_add_test_program base)
  cmake_parse_arguments(A "SERIAL;WILL_FAIL" "TIMEOUT" "SOURCES;LINK;SYSLIBS;CONFIGS;ENVIRONMENT" ${ARGN})
  ostrel_target_configs(A_CONFIGS ${A_CONFIGS})
  if(NOT A_CONFIGS)
    return()
  endif()
  if(NOT A_TIMEOUT)
    set(A_TIMEOUT 300)
  endif()
  set(flags)
  foreach(flag SERIAL WILL_FAIL)
    if(A_${flag})
      list(APPEND flags ${flag})
    endif()
  endforeach()
  ostrel_add_program(${base} SOURCES ${A_SOURCES} LINK ${A_LINK} OstrelTestSupport SYSLIBS ${A_SYSLIBS}
    CONFIGS ${A_CONFIGS})
  foreach(cfg IN LISTS A_CONFIGS)
    ostrel_config_suffix(${cfg} sfx)
    ostrel_test_code_options(${base}${sfx} ${cfg})
    ostrel_add_wine_test(${base}.${cfg} ${base}${sfx} TIMEOUT ${A_TIMEOUT} LABELS ${cfg} ${flags}
      PASS "\\[  PASSED  \\] [0-9]+ tests?\\." ENVIRONMENT GTEST_BRIEF=1 ${A_ENVIRONMENT})
  endforeach()
endfunction()

# ostrel_add_smoke_test(<target base> [ARGS ...] [CONFIGS cfg...] [TIMEOUT s])
# Runs a sample or benchmark program under Wine as the ctest test smoke.<base>.<cfg>, in a folder of
# its own below the build tree: it passes when the program ends with status 0 and no failure report.
function(ostrel_add_smoke_test base)
  cmake_parse_arguments(A "" "TIMEOUT" "ARGS;CONFIGS" ${ARGN})
  ostrel_target_configs(A_CONFIGS ${A_CONFIGS})
  if(NOT A_CONFIGS)
    return()
  endif()
  if(NOT A_TIMEOUT)
    set(A_TIMEOUT 120)
  endif()
  set(folder ${CMAKE_BINARY_DIR}/smoke/${base})
  file(MAKE_DIRECTORY ${folder})
  foreach(cfg IN LISTS A_CONFIGS)
    ostrel_config_suffix(${cfg} sfx)
    ostrel_add_wine_test(smoke.${base}.${cfg} ${base}${sfx} ARGS ${A_ARGS} WORKING_DIRECTORY ${folder}
      TIMEOUT ${A_TIMEOUT} LABELS ${cfg} smoke)
  endforeach()
endfunction()
