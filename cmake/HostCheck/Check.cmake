# Installs a build tree into its install/ folder, then configures and builds the host project of this
# folder against that folder alone (the ctest test install.host).
#   cmake -DBUILD=<build tree> -DHOST=<host build> -DSAMPLE=<sample folder> -DCONFIGS="D;UD;U;R"
#         -DTOOLCHAIN=<toolchain file> -DGENERATOR=<generator> -P Check.cmake
function(check status step)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "host check: ${step} failed (${status})")
  endif()
endfunction()

# A fresh folder each time: a header no longer in the tree must not linger in it.
set(package ${BUILD}/install)
file(REMOVE_RECURSE ${package})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD} --prefix ${package} OUTPUT_QUIET RESULT_VARIABLE status)
check("${status}" "the install")
execute_process(COMMAND ${CMAKE_COMMAND} -S ${CMAKE_CURRENT_LIST_DIR} -B ${HOST} -G ${GENERATOR}
                        -DCMAKE_TOOLCHAIN_FILE=${TOOLCHAIN} -DCMAKE_PREFIX_PATH=${package}
                        -DOSTREL_HOST_SAMPLE=${SAMPLE} "-DOSTREL_HOST_CONFIGS=${CONFIGS}"
                RESULT_VARIABLE status)
check("${status}" "configuring the host")
execute_process(COMMAND ${CMAKE_COMMAND} --build ${HOST} RESULT_VARIABLE status)
check("${status}" "building the host")
message(STATUS "host check: passed")
