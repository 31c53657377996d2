# The compile step (tools/compile) when a header is edited while a compile that read it runs (the ctest
# test build.compile): the object must come out older than the edit, so that the next build compiles
# it again, and that compile must see the edited header rather than the cache's object of the old one.
#   cmake "-DLAUNCHER=<the compiler launcher>" -DCOMPILER=<C++ compiler> -DWORK=<folder> -P CompileCheck.cmake
function(fail what output)
  message(FATAL_ERROR "compile check: ${what}\n${output}")
endfunction()

file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/bin)
file(WRITE ${WORK}/Answer.h "inline int Answer() { return 42; }\n")
file(WRITE ${WORK}/Answer.cpp "#include \"Answer.h\"\nint Ask() { return Answer(); }\n")
# The compiler under its own name (the cache knows a compiler by its name), which edits the header
# once, as a developer might while a long compile runs: after the compiler read it and before the
# object is finished.
get_filename_component(name ${COMPILER} NAME)
file(WRITE ${WORK}/${name} "#!/bin/sh\n\"${COMPILER}\" \"$@\" || exit $?\n"
     "if [ -f ${WORK}/edit ]; then\n"
     "  rm ${WORK}/edit; echo '#error edited while it compiled' >> ${WORK}/Answer.h; touch ${WORK}/Answer.o\n"
     "fi\n")
file(COPY ${WORK}/${name} DESTINATION ${WORK}/bin FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
file(TOUCH ${WORK}/edit)
# A cache of its own, so that no other build's objects answer.
set(ENV{CCACHE_DIR} ${WORK}/cache)
set(compile ${LAUNCHER} ${WORK}/bin/${name} -MD -MF Answer.o.d -o Answer.o -c Answer.cpp)

execute_process(COMMAND ${compile} WORKING_DIRECTORY ${WORK} RESULT_VARIABLE status OUTPUT_VARIABLE output
                ERROR_VARIABLE output)
if(NOT status EQUAL 0 OR EXISTS ${WORK}/edit)
  fail("the compile that meets the edit failed (${status}), or the header was not edited" "${output}")
endif()
# IS_NEWER_THAN holds for equal times too.
if(${WORK}/Answer.o IS_NEWER_THAN ${WORK}/Answer.h)
  fail("the object is not older than the header edited while it compiled: the next build would keep it" "")
endif()
execute_process(COMMAND ${compile} WORKING_DIRECTORY ${WORK} RESULT_VARIABLE status OUTPUT_VARIABLE output
                ERROR_VARIABLE output)
if(status EQUAL 0 OR NOT output MATCHES "edited while it compiled")
  fail("the next compile did not see the edited header (status ${status})" "${output}")
endif()
message(STATUS "compile check: passed")
