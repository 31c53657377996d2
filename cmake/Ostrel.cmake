# The four configurations of every deliverable, built side by side in one tree from the same sources:
#   D  debug, 8-bit       UD debug, UTF-16       U  release, UTF-16       R  release, 8-bit (no suffix)
set(OSTREL_CONFIGS D UD U R CACHE STRING "The configurations to build")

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
  target_compile_options(${target} PRIVATE -Wall -Wextra -Werror -Werror=conditionally-supported -g -gdwarf-4
                         -fno-delete-null-pointer-checks)
  if(cfg STREQUAL "D" OR cfg STREQUAL "UD")
    target_compile_definitions(${target} PUBLIC _DEBUG PRIVATE _GLIBCXX_ASSERTIONS)
    target_compile_options(${target} PRIVATE -O0)
  else()
    target_compile_definitions(${target} PUBLIC NDEBUG)
    target_compile_options(${target} PRIVATE -O2)
  endif()
  if(cfg STREQUAL "UD" OR cfg STREQUAL "U")
    target_compile_definitions(${target} PUBLIC UNICODE _UNICODE)
  else()
    target_compile_definitions(${target} PUBLIC _MBCS)
  endif()
  target_compile_definitions(${target} PUBLIC WINVER=0x0601 _WIN32_WINNT=0x0601 _WIN32_IE=0x0800)
endfunction()

# ostrel_add_library(<base> [SHARED|STATIC|OBJECT] SOURCES ... [INCLUDES ...] [PRIVATE_INCLUDES ...]
#                    [DEFINES ...] [LINK <base>...] [SYSLIBS ...] [CONFIGS cfg...])
# Makes the libraries <base>D, <base>UD, <base>U and <base> (shared unless told otherwise). INCLUDES are
# the include paths of its users too, PRIVATE_INCLUDES its own only. LINK names other ostrel libraries
# by base name; each configuration links the same configuration of them (an object library's objects
# join the library that links it).
function(ostrel_add_library base)
  cmake_parse_arguments(A "SHARED;STATIC;OBJECT" "" "SOURCES;INCLUDES;PRIVATE_INCLUDES;DEFINES;LINK;SYSLIBS;CONFIGS"
                        ${ARGN})
  set(type SHARED)
  if(A_STATIC)
    set(type STATIC)
  elseif(A_OBJECT)
    set(type OBJECT)
  endif()
  if(NOT A_CONFIGS)
    set(A_CONFIGS ${OSTREL_CONFIGS})
  endif()
  foreach(cfg IN LISTS A_CONFIGS)
    ostrel_config_suffix(${cfg} sfx)
    set(t ${base}${sfx})
    add_library(${t} ${type} ${A_SOURCES})
    ostrel_apply_config(${t} ${cfg})
    target_include_directories(${t} PUBLIC ${A_INCLUDES} PRIVATE ${A_PRIVATE_INCLUDES})
    target_compile_definitions(${t} PRIVATE ${A_DEFINES})
    foreach(dep IN LISTS A_LINK)
      target_link_libraries(${t} PUBLIC ${dep}${sfx})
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
  if(NOT A_CONFIGS)
    set(A_CONFIGS ${OSTREL_CONFIGS})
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

# ostrel_run_under_wine(<test> TIMEOUT s [PASS regex] [WILL_FAIL] [SERIAL] [ENVIRONMENT var=value...])
# The ctest properties of a program run under Wine. The runner's own limit stays below ctest's, so
# that its report, not ctest's, says what happened. SERIAL tests share the desktop (clipboard, drag and
# drop, synthetic input, hover) and never run beside each other (nor in the prefix of the others: see
# ostrel_add_test_program).
function(ostrel_run_under_wine test)
  cmake_parse_arguments(A "WILL_FAIL;SERIAL" "TIMEOUT;PASS" "ENVIRONMENT" ${ARGN})
  math(EXPR runner_limit "${A_TIMEOUT} - 20")
  set_tests_properties(${test} PROPERTIES
    FAIL_REGULAR_EXPRESSION "${OSTREL_FAILURE_PATTERN}"
    ENVIRONMENT "WINE_RUN_TIMEOUT=${runner_limit};${A_ENVIRONMENT}"
    FIXTURES_REQUIRED wine
    TIMEOUT ${A_TIMEOUT})
  if(A_PASS)
    set_tests_properties(${test} PROPERTIES PASS_REGULAR_EXPRESSION "${A_PASS}")
  endif()
  if(A_SERIAL)
    set_tests_properties(${test} PROPERTIES RESOURCE_LOCK desktop)
  endif()
  if(A_WILL_FAIL)
    set_tests_properties(${test} PROPERTIES WILL_FAIL TRUE)
  endif()
endfunction()

# ostrel_add_test_program(<base> SOURCES ... [LINK <base>...] [SYSLIBS ...] [CONFIGS cfg...]
#                         [SERIAL] [WILL_FAIL] [TIMEOUT s] [ENVIRONMENT var=value...])
# One GoogleTest program per configuration with the test support (OstrelTestSupport, and whatever LINK
# adds), each one ctest test <base>.<cfg> run under Wine, labelled with its configuration; SERIAL
# programs run in the desktop tests' prefix. A test passes
# only when GoogleTest printed its closing summary, the program exited with status 0 and nothing
# reported a failure, a crash or a hang: a program that dies under Wine can exit with status 0.
function(ostrel_add_test_program base)
  cmake_parse_arguments(A "SERIAL;WILL_FAIL" "TIMEOUT" "SOURCES;LINK;SYSLIBS;CONFIGS;ENVIRONMENT" ${ARGN})
  if(NOT A_CONFIGS)
    set(A_CONFIGS ${OSTREL_CONFIGS})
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
    if(A_SERIAL)
      add_test(NAME ${base}.${cfg}
        COMMAND ${OSTREL_ROOT}/tools/wine-run --prefix ${OSTREL_DESKTOP_PREFIX} $<TARGET_FILE:${base}${sfx}>)
    else()
      add_test(NAME ${base}.${cfg} COMMAND ${base}${sfx})
    endif()
    ostrel_run_under_wine(${base}.${cfg} TIMEOUT ${A_TIMEOUT} PASS "\\[  PASSED  \\] [0-9]+ tests?\\." ${flags}
      ENVIRONMENT ${A_ENVIRONMENT})
    set_tests_properties(${base}.${cfg} PROPERTIES LABELS "${cfg}")
  endforeach()
endfunction()

# ostrel_add_smoke_test(<target base> [ARGS ...] [CONFIGS cfg...] [TIMEOUT s])
# Runs a sample or benchmark program under Wine as the ctest test smoke.<base>.<cfg>, in a folder of
# its own below the build tree: it passes when the program ends with status 0 and no failure report.
function(ostrel_add_smoke_test base)
  cmake_parse_arguments(A "" "TIMEOUT" "ARGS;CONFIGS" ${ARGN})
  if(NOT A_CONFIGS)
    set(A_CONFIGS ${OSTREL_CONFIGS})
  endif()
  if(NOT A_TIMEOUT)
    set(A_TIMEOUT 120)
  endif()
  set(folder ${CMAKE_BINARY_DIR}/smoke/${base})
  file(MAKE_DIRECTORY ${folder})
  foreach(cfg IN LISTS A_CONFIGS)
    ostrel_config_suffix(${cfg} sfx)
    add_test(NAME smoke.${base}.${cfg} COMMAND ${base}${sfx} ${A_ARGS} WORKING_DIRECTORY ${folder})
    ostrel_run_under_wine(smoke.${base}.${cfg} TIMEOUT ${A_TIMEOUT})
    set_tests_properties(smoke.${base}.${cfg} PROPERTIES LABELS "${cfg};smoke")
  endforeach()
endfunction()
