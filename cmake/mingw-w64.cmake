# Cross-compilation to Windows with mingw-w64 (posix thread model), for the processor that the including
# toolchain file names in OSTREL_PROCESSOR. The package installs this file with mingw-x86_64.cmake
# (lib/cmake/OstrelGrid/): a host compiles with the compilers the library was built with, since the
# library's classes and the standard library's types cross the DLLs' boundary.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR ${OSTREL_PROCESSOR})
set(OSTREL_TRIPLET ${OSTREL_PROCESSOR}-w64-mingw32)
set(CMAKE_C_COMPILER   ${OSTREL_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${OSTREL_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER  ${OSTREL_TRIPLET}-windres)
set(CMAKE_FIND_ROOT_PATH /usr/${OSTREL_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
# In the tree, links go through LLVM's linker where it is installed (tools/setup installs it): the
# compiler driver takes the link step from tools/linker, which hands the driver's GNU-style command line
# to ld.lld. An installed copy, which has no tools/ beside it, links with the toolchain's own linker.
find_program(OSTREL_LLD ld.lld)
get_filename_component(_linker_dir ${CMAKE_CURRENT_LIST_DIR}/../tools/linker ABSOLUTE)
if(OSTREL_LLD AND EXISTS ${_linker_dir}/collect2)
  foreach(kind EXE SHARED MODULE)
    set(CMAKE_${kind}_LINKER_FLAGS_INIT "-B${_linker_dir}/")
  endforeach()
endif()
