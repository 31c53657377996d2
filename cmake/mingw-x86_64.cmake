# Cross-compilation to 64-bit Windows: the build that runs and is tested.
set(OSTREL_PROCESSOR x86_64)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64.cmake)
