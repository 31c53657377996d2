# The package a host takes. `cmake --install <build> --prefix <dir>` writes, for the configurations the
# tree builds:
#   include/                       the framework layer's headers, in place of the framework's own
#   include/Ostrel/Common, GUI     the public headers of the data layer and of the GUI
#   bin/                           OstrelGrid<cfg>.dll and the framework layer's OstrelAfx<cfg>.dll
#   lib/                           their import libraries, libOstrelGrid<cfg>.dll.a, libOstrelAfx<cfg>.dll.a
#   lib/cmake/OstrelGrid/          the CMake package (OstrelGridConfig.cmake, its version file, the targets)
#                                  and the toolchain file a host configures with (mingw-x86_64.cmake)
# A host configures with -DCMAKE_TOOLCHAIN_FILE=<dir>/lib/cmake/OstrelGrid/mingw-x86_64.cmake and
# -DCMAKE_PREFIX_PATH=<dir>, writes find_package(OstrelGrid CONFIG REQUIRED) and links
# OstrelGrid::OstrelGrid<cfg>, which brings its configuration's defines, the include folder, the
# language level and OstrelGrid::OstrelAfx<cfg>. The test-only headers of the framework layer stay out.
include(CMakePackageConfigHelpers)

# The package's version is the one the library answers (ProductInfo::GetVersion).
function(ostrel_library_version out)
  file(GLOB_RECURSE source ${OSTREL_ROOT}/GUI/source/*/ProductInfo.cpp)
  if(source)
    file(STRINGS ${source} line REGEX "GetVersion\\(\\)")
    string(REGEX MATCH "[0-9]+\\.[0-9]+\\.[0-9]+" version "${line}")
  endif()
  if(NOT version)
    message(FATAL_ERROR "No version found in ProductInfo::GetVersion")
  endif()
  set(${out} ${version} PARENT_SCOPE)
endfunction()

function(ostrel_install_package)
  set(targets)
  foreach(cfg IN LISTS OSTREL_CONFIGS)
    ostrel_config_suffix(${cfg} sfx)
    list(APPEND targets OstrelAfx${sfx} OstrelGrid${sfx})
  endforeach()
  install(TARGETS ${targets} EXPORT OstrelGridTargets RUNTIME DESTINATION bin ARCHIVE DESTINATION lib)
  install(DIRECTORY ${OSTREL_ROOT}/Common/include/ ${OSTREL_ROOT}/GUI/include/ DESTINATION include)
  install(DIRECTORY ${OSTREL_ROOT}/Platform/include/ DESTINATION include
          PATTERN ostrel_afx_test.h EXCLUDE PATTERN ostrel_afx_unknown.h EXCLUDE)

  set(package lib/cmake/OstrelGrid)
  install(EXPORT OstrelGridTargets NAMESPACE OstrelGrid:: DESTINATION ${package})
  ostrel_library_version(version)
  write_basic_package_version_file(${CMAKE_BINARY_DIR}/OstrelGridConfigVersion.cmake VERSION ${version}
                                   COMPATIBILITY SameMajorVersion)
  install(FILES ${OSTREL_ROOT}/cmake/OstrelGridConfig.cmake ${CMAKE_BINARY_DIR}/OstrelGridConfigVersion.cmake
                ${OSTREL_ROOT}/cmake/mingw-x86_64.cmake ${OSTREL_ROOT}/cmake/mingw-w64.cmake
          DESTINATION ${package})
endfunction()

# ostrel_add_host_check(SAMPLE <sample> [PROJECT <project> [args...]]...)
# The test install.host installs the build tree into install/ and builds against the installed package
# alone, with the toolchain file installed with it: the sample SAMPLE (its folder below Samples/) in
# every configuration of the tree by the tree's host project (cmake/HostCheck), with one source that
# includes every installed header; and each PROJECT, a sample that is a project of its own
# (configuration U), as its own folder tells a customer to, when the tree builds configuration U.
# smoke.installed.<sample>.<cfg> then runs each once under Wine (SAMPLE in configuration U when the tree
# builds it, each PROJECT with the arguments that follow its name). install.refuses.linux configures
# the first PROJECT with a compiler but without the toolchain file, as a new user might, and passes
# when the package refuses it with its own message.
function(ostrel_add_host_check)
  set(sample)
  set(projects)
  set(key)
  foreach(arg IN LISTS ARGN)
    if(arg STREQUAL "SAMPLE" OR arg STREQUAL "PROJECT")
      set(key ${arg})
    elseif(key STREQUAL "SAMPLE")
      set(sample ${arg})
    elseif(key STREQUAL "PROJECT")
      set(project ${arg})
      list(APPEND projects ${project})
      set(args_${project})
      set(key ARGS)
    elseif(key STREQUAL "ARGS")
      list(APPEND args_${project} ${arg})
    endif()
  endforeach()
  set(host ${CMAKE_BINARY_DIR}/host)
  if(NOT "U" IN_LIST OSTREL_CONFIGS)
    set(projects)
  endif()
  list(TRANSFORM projects PREPEND ${OSTREL_ROOT}/Samples/ OUTPUT_VARIABLE folders)
  add_test(NAME install.host COMMAND ${CMAKE_COMMAND} -DBUILD=${CMAKE_BINARY_DIR} -DHOST=${host}
           -DSAMPLE=${OSTREL_ROOT}/Samples/${sample} "-DCONFIGS=${OSTREL_CONFIGS}" "-DPROJECTS=${folders}"
           -DPROJECT_HOST=${host} -DGENERATOR=${CMAKE_GENERATOR} -P ${OSTREL_ROOT}/cmake/HostCheck/Check.cmake)
  set_tests_properties(install.host PROPERTIES FIXTURES_SETUP installed TIMEOUT 600
                       LABELS "install;${OSTREL_CONFIGS}")
  set(cfg U)
  if(NOT cfg IN_LIST OSTREL_CONFIGS)
    list(GET OSTREL_CONFIGS 0 cfg)
  endif()
  ostrel_config_suffix(${cfg} sfx)
  ostrel_add_installed_smoke_test(${sample} ${cfg} ${host}/${sample}${sfx}.exe)
  foreach(project IN LISTS projects)
    ostrel_add_installed_smoke_test(${project} U ${host}/${project}/${project}.exe ${args_${project}})
  endforeach()
  if(projects)
    list(GET projects 0 first)
    add_test(NAME install.refuses.linux COMMAND ${CMAKE_COMMAND} -DPACKAGE=${CMAKE_BINARY_DIR}/install
             -DPROJECT=${OSTREL_ROOT}/Samples/${first} -DHOST=${CMAKE_BINARY_DIR}/host-refused
             -DCOMPILER=${CMAKE_CXX_COMPILER} -DGENERATOR=${CMAKE_GENERATOR}
             -P ${OSTREL_ROOT}/cmake/HostCheck/Refused.cmake)
    set_tests_properties(install.refuses.linux PROPERTIES FIXTURES_REQUIRED installed TIMEOUT 120
                         LABELS "install;U")
  endif()
endfunction()

# smoke.installed.<name>.<cfg>: a program built against the installed package, run once under Wine in
# its build folder.
function(ostrel_add_installed_smoke_test name cfg program)
  set(test smoke.installed.${name}.${cfg})
  get_filename_component(folder ${program} DIRECTORY)
  add_test(NAME ${test} COMMAND ${OSTREL_ROOT}/tools/wine-run --prefix ${OSTREL_WINE_PREFIX} ${program} ${ARGN})
  set_tests_properties(${test} PROPERTIES
    FAIL_REGULAR_EXPRESSION "${OSTREL_FAILURE_PATTERN}"
    ENVIRONMENT WINE_RUN_TIMEOUT=100
    FIXTURES_REQUIRED "wine;installed"
    WORKING_DIRECTORY ${folder}
    TIMEOUT 120
    LABELS "${cfg};smoke;install")
endfunction()
