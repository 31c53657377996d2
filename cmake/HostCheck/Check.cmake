# Installs a build tree into its install/ folder, then configures and builds against that folder alone,
# with the toolchain file it holds (the ctest test install.host): the host project of this folder for
# the sample and the configurations given, and the folders of projects of their own as they stand,
# when any are given, each built into the folder of its name below PROJECT_HOST.
#   cmake -DBUILD=<build tree> -DHOST=<host build> -DSAMPLE=<sample folder> -DCONFIGS="D;UD;U;R"
#         [-DPROJECTS="<project folder>;..." -DPROJECT_HOST=<their builds>] -DGENERATOR=<generator>
#         -P Check.cmake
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
set(toolchain ${package}/lib/cmake/OstrelGrid/mingw-x86_64.cmake)
execute_process(COMMAND ${CMAKE_COMMAND} -S ${CMAKE_CURRENT_LIST_DIR} -B ${HOST} -G ${GENERATOR}
                        -DCMAKE_TOOLCHAIN_FILE=${toolchain} -DCMAKE_PREFIX_PATH=${package}
                        -DOSTREL_HOST_SAMPLE=${SAMPLE} "-DOSTREL_HOST_CONFIGS=${CONFIGS}"
                RESULT_VARIABLE status)
check("${status}" "configuring the host")
execute_process(COMMAND ${CMAKE_COMMAND} --build ${HOST} RESULT_VARIABLE status)
check("${status}" "building the host")
# Each project is configured as its own folder tells a customer to, with the host's warnings on top.
foreach(project IN LISTS PROJECTS)
  get_filename_component(name ${project} NAME)
  execute_process(COMMAND ${CMAKE_COMMAND} -S ${project} -B ${PROJECT_HOST}/${name} -G ${GENERATOR}
                          -DCMAKE_TOOLCHAIN_FILE=${toolchain} -DCMAKE_PREFIX_PATH=${package}
                          "-DCMAKE_CXX_FLAGS=-Wall -Wextra -Werror"
                  RESULT_VARIABLE status)
  check("${status}" "configuring ${project}")
  execute_process(COMMAND ${CMAKE_COMMAND} --build ${PROJECT_HOST}/${name} RESULT_VARIABLE status)
  check("${status}" "building ${project}")
endforeach()
message(STATUS "host check: passed")
