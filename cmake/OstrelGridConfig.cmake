# The OstrelGrid package: one imported target per configuration of the library.
#   OstrelGrid::OstrelGridD    debug, 8-bit characters
#   OstrelGrid::OstrelGridUD   debug, UTF-16 characters
#   OstrelGrid::OstrelGridU    release, UTF-16 characters
#   OstrelGrid::OstrelGrid     release, 8-bit characters
# Each carries what a host's code needs to use it: the defines of its configuration (_DEBUG or NDEBUG,
# UNICODE and _UNICODE or _MBCS, the Windows version), the include folder, the language level, and the
# framework layer's target of the same configuration (OstrelGrid::OstrelAfx<cfg>). The DLLs are in
# bin/; $<TARGET_RUNTIME_DLLS:program> names those a program needs beside it.
include("${CMAKE_CURRENT_LIST_DIR}/OstrelGridTargets.cmake")
