# Configures a host project against the installed package as a new user might, with a compiler but
# without the package's toolchain file, so that the project compiles for the machine's own system (the
# ctest test install.refuses.linux): passes when the configure fails with the package's own message.
#   cmake -DPACKAGE=<package> -DPROJECT=<project folder> -DHOST=<its build> -DCOMPILER=<C++ compiler>
#         -DGENERATOR=<generator> -P Refused.cmake
file(REMOVE_RECURSE ${HOST})
execute_process(COMMAND ${CMAKE_COMMAND} -S ${PROJECT} -B ${HOST} -G ${GENERATOR} -DCMAKE_CXX_COMPILER=${COMPILER}
                        -DCMAKE_PREFIX_PATH=${PACKAGE}
                RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
string(REGEX REPLACE "[ \n]+" " " said "${output}")
if(status EQUAL 0 OR NOT said MATCHES "OstrelGrid holds 64-bit Windows DLLs built with mingw-w64's GCC, and this project compiles for Linux")
  message(FATAL_ERROR "refused host: the configure was not refused by the package (status ${status}):\n${output}")
endif()
message(STATUS "refused host: the package said why:\n${output}")
