# The package a host takes. `cmake --install <build> --prefix <dir>` writes, for the configurations the
# tree builds:
#   include/                       the framework layer's headers, in place of the framework's own
#   include/Ostrel/Common, GUI     the public headers of the data layer and of the GUI
#   bin/                           OstrelGrid<cfg>.dll and the framework layer's OstrelAfx<cfg>.dll
#   lib/                           their import libraries, libOstrelGrid<cfg>.dll.a, libOstrelAfx<cfg>.dll.a
#   lib/cmake/OstrelGrid/          the CMake package (OstrelGridConfig.cmake, its version file, the targets)
# A host writes find_package(OstrelGrid CONFIG REQUIRED) and links OstrelGrid::OstrelGrid<cfg>, which
# brings its configuration's defines, the include folder, the language level and
# OstrelGrid::OstrelAfx<cfg>. The test-only headers of the framework layer stay out.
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
          DESTINATION ${package})
endfunction()

# ostrel_add_host_check(<sample>)
# The test install.host installs the build tree into install/ and builds the sample of that name (its
# folder below Samples/) against the installed package alone, in every configuration of the tree
# (cmake/HostCheck); smoke.installed.<sample>.<cfg> then runs it once under Wine, in configuration U
# when the tree builds it.
function(ostrel_add_host_check sample)
  set(host ${CMAKE_BINARY_DIR}/host)
  add_test(NAME install.host COMMAND ${CMAKE_COMMAND} -DBUILD=${CMAKE_BINARY_DIR} -DHOST=${host}
           -DSAMPLE=${OSTREL_ROOT}/Samples/${sample} "-DCONFIGS=${OSTREL_CONFIGS}"
           -DTOOLCHAIN=${CMAKE_TOOLCHAIN_FILE} -DGENERATOR=${CMAKE_GENERATOR}
           -P ${OSTREL_ROOT}/cmake/HostCheck/Check.cmake)
  set_tests_properties(install.host PROPERTIES FIXTURES_SETUP installed TIMEOUT 600
                       LABELS "install;${OSTREL_CONFIGS}")
  set(cfg U)
  if(NOT cfg IN_LIST OSTREL_CONFIGS)
    list(GET OSTREL_CONFIGS 0 cfg)
  endif()
  ostrel_config_suffix(${cfg} sfx)
  set(test smoke.installed.${sample}.${cfg})
  add_test(NAME ${test} COMMAND ${OSTREL_ROOT}/tools/wine-run --prefix ${OSTREL_WINE_PREFIX}
           ${host}/${sample}${sfx}.exe)
  set_tests_properties(${test} PROPERTIES
    FAIL_REGULAR_EXPRESSION "${OSTREL_FAILURE_PATTERN}"
    ENVIRONMENT WINE_RUN_TIMEOUT=100
    FIXTURES_REQUIRED "wine;installed"
    WORKING_DIRECTORY ${host}
    TIMEOUT 120
    LABELS "${cfg};smoke;install")
endfunction()
