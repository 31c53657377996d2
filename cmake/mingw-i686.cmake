# Compile-only 32-bit job: catches 32-bit-only errors and checks the specified 32-bit layouts.
set(OSTREL_PROCESSOR i686)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64.cmake)
