# The OstrelGrid package: one imported target per configuration of the library.
#   OstrelGrid::OstrelGridD    debug, 8-bit characters
#   OstrelGrid::OstrelGridUD   debug, UTF-16 characters
#   OstrelGrid::OstrelGridU    release, UTF-16 characters
#   OstrelGrid::OstrelGrid     release, 8-bit characters
# Each carries what a host's code needs to use it: the defines of its configuration (_DEBUG or NDEBUG,
# UNICODE and _UNICODE or _MBCS, the Windows version), the include folder, the language level, and the
# framework layer's target of the same configuration (OstrelGrid::OstrelAfx<cfg>). The DLLs are in
# bin/; $<TARGET_RUNTIME_DLLS:program> names those a program needs beside it.
#
# The DLLs are 64-bit Windows code built by mingw-w64's GCC, and C++ classes and the standard library's
# types cross their boundary: a host compiles for that target with the same compilers, which the
# toolchain file beside this one names. Any other target is refused here, before its compile would fail
# on the first Windows header. (The version file refuses a 32-bit target.)
if(NOT CMAKE_SYSTEM_NAME STREQUAL "Windows" OR NOT MINGW)
  set(OstrelGrid_FOUND FALSE)
  string(CONCAT OstrelGrid_NOT_FOUND_MESSAGE
         "OstrelGrid holds 64-bit Windows DLLs built with mingw-w64's GCC, and this project compiles for "
         "${CMAKE_SYSTEM_NAME} with ${CMAKE_CXX_COMPILER_ID} ${CMAKE_CXX_COMPILER}. Configure the host in a "
         "new build folder with the package's toolchain file: "
         "-DCMAKE_TOOLCHAIN_FILE=${CMAKE_CURRENT_LIST_DIR}/mingw-x86_64.cmake")
  return()
endif()
include("${CMAKE_CURRENT_LIST_DIR}/OstrelGridTargets.cmake")
