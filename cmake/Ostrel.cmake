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

# ostrel_add_library(<base> SOURCES ... [INCLUDES ...] [DEFINES ...] [LINK <base>...] [SYSLIBS ...])
# Makes the shared libraries <base>D, <base>UD, <base>U and <base>. LINK names other ostrel libraries
# by base name; each configuration links the same configuration of them.
function(ostrel_add_library base)
  cmake_parse_arguments(A "" "" "SOURCES;INCLUDES;DEFINES;LINK;SYSLIBS" ${ARGN})
  foreach(cfg IN LISTS OSTREL_CONFIGS)
    ostrel_config_suffix(${cfg} sfx)
    set(t ${base}${sfx})
    add_library(${t} SHARED ${A_SOURCES})
    ostrel_apply_config(${t} ${cfg})
    target_include_directories(${t} PUBLIC ${A_INCLUDES})
    target_compile_definitions(${t} PRIVATE ${A_DEFINES})
    foreach(dep IN LISTS A_LINK)
      target_link_libraries(${t} PUBLIC ${dep}${sfx})
    endforeach()
    target_link_libraries(${t} PUBLIC ${A_SYSLIBS})
    set_target_properties(${t} PROPERTIES PREFIX "" IMPORT_PREFIX "lib")
  endforeach()
endfunction()

# ostrel_add_program(<base> SOURCES ... [LINK <base>...] [SYSLIBS ...] [CONFIGS cfg...])
# Makes one executable per configuration: <base>D.exe ... <base>.exe.
function(ostrel_add_program base)
  cmake_parse_arguments(A "" "" "SOURCES;LINK;SYSLIBS;CONFIGS;OBJECTS" ${ARGN})
  if(NOT A_CONFIGS)
    set(A_CONFIGS ${OSTREL_CONFIGS})
  endif()
  foreach(cfg IN LISTS A_CONFIGS)
    ostrel_config_suffix(${cfg} sfx)
    set(t ${base}${sfx})
    set(objs)
    foreach(o IN LISTS A_OBJECTS)
      list(APPEND objs $<TARGET_OBJECTS:${o}${sfx}>)
    endforeach()
    add_executable(${t} ${A_SOURCES} ${objs})
    ostrel_apply_config(${t} ${cfg})
    foreach(dep IN LISTS A_LINK)
      target_link_libraries(${t} PRIVATE ${dep}${sfx})
    endforeach()
    target_link_libraries(${t} PRIVATE ${A_SYSLIBS})
  endforeach()
endfunction()

# ostrel_add_test_program(<base> SOURCES ... [LINK <base>...] [SYSLIBS ...] [SERIAL] [WILL_FAIL] [TIMEOUT s])
# One GoogleTest program per configuration, each one ctest test run under Wine. A test passes only when
# GoogleTest printed its closing summary and nothing reported a failure or a crash: a program that dies
# under Wine can exit with status 0. SERIAL programs touch the desktop (clipboard, drag and drop, mouse
# or keyboard input) and never run beside each other.
function(ostrel_add_test_program base)
  cmake_parse_arguments(A "SERIAL;WILL_FAIL" "TIMEOUT" "SOURCES;LINK;SYSLIBS;CONFIGS" ${ARGN})
  if(NOT A_CONFIGS)
    set(A_CONFIGS ${OSTREL_CONFIGS})
  endif()
  if(NOT A_TIMEOUT)
    set(A_TIMEOUT 300)
  endif()
  ostrel_add_program(${base} SOURCES ${A_SOURCES} LINK ${A_LINK} OstrelTestSupport SYSLIBS ${A_SYSLIBS}
    CONFIGS ${A_CONFIGS})
  foreach(cfg IN LISTS A_CONFIGS)
    ostrel_config_suffix(${cfg} sfx)
    add_test(NAME ${base}.${cfg} COMMAND ${base}${sfx})
    set_tests_properties(${base}.${cfg} PROPERTIES
      PASS_REGULAR_EXPRESSION "\\[  PASSED  \\] [0-9]+ tests?\\."
      FAIL_REGULAR_EXPRESSION "\\[  FAILED  \\]|OSTREL-CRASH|terminate called|abnormal program termination|wine-run: .* timed out"
      FIXTURES_REQUIRED wine
      TIMEOUT ${A_TIMEOUT}
      LABELS "${cfg}")
    if(A_SERIAL)
      set_tests_properties(${base}.${cfg} PROPERTIES RESOURCE_LOCK desktop)
    endif()
    if(A_WILL_FAIL)
      set_tests_properties(${base}.${cfg} PROPERTIES WILL_FAIL TRUE)
    endif()
  endforeach()
endfunction()
