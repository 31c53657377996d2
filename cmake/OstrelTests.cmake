# Test programs by what their tests need (see Tests/CMakeLists.txt for the kinds and where each test goes).

# ostrel_test_kind(<kind> PROGRAM <base> [WINDOWS] [SERIAL] [ENVIRONMENT var=value...])
# A kind of test program: one program <base> per configuration holds every test placed in the kind.
# WINDOWS programs also link the window test support (OstrelTestWindows); SERIAL programs share the
# desktop and run one at a time; ENVIRONMENT is set for the program's run under Wine.
function(ostrel_test_kind kind)
  cmake_parse_arguments(A "WINDOWS;SERIAL" "PROGRAM" "ENVIRONMENT" ${ARGN})
  if(NOT A_PROGRAM)
    message(FATAL_ERROR "test kind ${kind}: no PROGRAM")
  endif()
  set_property(GLOBAL APPEND PROPERTY OSTREL_TEST_KINDS ${kind})
  set_property(GLOBAL PROPERTY OSTREL_TEST_KIND_${kind} "${ARGN}")
endfunction()

# The kind of one test source (a path below the tests' folder): that of the longest entry of the
# places (pairs of a folder or file path and a kind) that is the source or one of its folders.
function(ostrel_test_kind_of src default out)
  set(kind ${default})
  set(longest -1)
  set(places ${ARGN})
  while(places)
    list(POP_FRONT places path path_kind)
    string(LENGTH "${path}" length)
    string(FIND "${src}" "${path}/" at)
    if((src STREQUAL path OR at EQUAL 0) AND length GREATER longest)
      set(kind ${path_kind})
      set(longest ${length})
    endif()
  endwhile()
  set(${out} ${kind} PARENT_SCOPE)
endfunction()

# ostrel_add_test_programs(DEFAULT <kind> PLACES <path> <kind> ...)
# Places every source below the current folder (Support/ aside, and folders with a CMakeLists.txt of
# their own, which are added as they are) and makes one program per kind that received a test. A test source, whose name ends in Tests.cpp, goes to the kind of its place (or to the
# DEFAULT kind); any other source of a folder is a helper and goes to every program that takes a test
# from that folder. Every program holds the test resources and reaches the tests' folder and the
# libraries' private headers (their test seams) by include path.
function(ostrel_add_test_programs)
  cmake_parse_arguments(A "" "DEFAULT" "PLACES" ${ARGN})
  get_property(kinds GLOBAL PROPERTY OSTREL_TEST_KINDS)
  set(places ${A_PLACES})
  while(places)
    list(POP_FRONT places path kind)
    if(NOT kind IN_LIST kinds)
      message(FATAL_ERROR "test place ${path}: unknown kind '${kind}'")
    endif()
  endwhile()

  set(root ${CMAKE_CURRENT_SOURCE_DIR})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS RELATIVE ${root} ${root}/*.cpp)
  list(FILTER sources EXCLUDE REGEX "^Support/")
  # A folder with a CMakeLists.txt of its own makes its own programs.
  file(GLOB_RECURSE own CONFIGURE_DEPENDS RELATIVE ${root} ${root}/*/CMakeLists.txt)
  list(FILTER own EXCLUDE REGEX "^Support/")
  foreach(file IN LISTS own)
    get_filename_component(folder ${file} DIRECTORY)
    list(FILTER sources EXCLUDE REGEX "^${folder}/")
    add_subdirectory(${root}/${folder})
  endforeach()
  set(helpers ${sources})
  list(FILTER helpers EXCLUDE REGEX "Tests\\.cpp$")
  list(FILTER sources INCLUDE REGEX "Tests\\.cpp$")
  foreach(kind IN LISTS kinds)
    set(sources_${kind})
    set(folders_${kind})
  endforeach()
  foreach(src IN LISTS sources)
    ostrel_test_kind_of(${src} ${A_DEFAULT} kind ${A_PLACES})
    list(APPEND sources_${kind} ${root}/${src})
    get_filename_component(folder ${src} DIRECTORY)
    list(APPEND folders_${kind} "${folder}")
  endforeach()
  foreach(src IN LISTS helpers)
    get_filename_component(folder ${src} DIRECTORY)
    foreach(kind IN LISTS kinds)
      if(folder IN_LIST folders_${kind})
        list(APPEND sources_${kind} ${root}/${src})
      endif()
    endforeach()
  endforeach()

  # A test header that asks for the configuration keeps every source of its folder per configuration;
  # one of the test support, every test source.
  set(asking_folders)
  if(OSTREL_SHARE_TEST_CODE)
    file(GLOB_RECURSE headers CONFIGURE_DEPENDS ${root}/*.h)
    foreach(header IN LISTS headers)
      file(STRINGS ${header} asks REGEX "_DEBUG|NDEBUG" LIMIT_COUNT 1)
      set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${header})
      if(asks)
        get_filename_component(folder ${header} DIRECTORY)
        string(FIND "${folder}/" "${root}/Support/" at)
        if(at EQUAL 0)
          set(folder ${root})
        endif()
        list(APPEND asking_folders ${folder})
      endif()
    endforeach()
  endif()

  foreach(kind IN LISTS kinds)
    if(NOT sources_${kind})
      continue()
    endif()
    # Every program links the grid library and checks the rows of every grid it made (Support/RowWatch.cpp).
    list(APPEND sources_${kind} ${root}/Support/RowWatch.cpp)
    get_property(options GLOBAL PROPERTY OSTREL_TEST_KIND_${kind})
    cmake_parse_arguments(K "WINDOWS;SERIAL" "PROGRAM" "ENVIRONMENT" ${options})
    set(link OstrelAfx OstrelGrid OstrelTestLibrary)
    if(K_WINDOWS)
      list(APPEND link OstrelTestWindows)
    endif()
    set(serial)
    if(K_SERIAL)
      set(serial SERIAL)
    endif()
    set(includes ${root} ${OSTREL_ROOT}/Platform/source ${OSTREL_ROOT}/Common/internal ${OSTREL_ROOT}/Common/source
                 ${OSTREL_ROOT}/GUI/source)
    # The sources that ask which configuration they are built in stay with each program; the others
    # are compiled once per character width (see ostrel_add_shared_test_code).
    set(own)
    set(shared)
    foreach(src IN LISTS sources_${kind})
      set(asks ON)
      if(OSTREL_SHARE_TEST_CODE)
        file(STRINGS ${src} asks REGEX "_DEBUG|NDEBUG" LIMIT_COUNT 1)
        set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${src})
        foreach(folder IN LISTS asking_folders)
          string(FIND "${src}" "${folder}/" at)
          if(at EQUAL 0)
            set(asks ON)
          endif()
        endforeach()
      endif()
      if(asks)
        list(APPEND own ${src})
      else()
        list(APPEND shared ${src})
      endif()
    endforeach()
    ostrel_add_test_program(${K_PROGRAM} SOURCES ${own} ${OSTREL_TEST_RESOURCES} LINK ${link} ${serial}
      ENVIRONMENT ${K_ENVIRONMENT})
    foreach(cfg IN LISTS OSTREL_CONFIGS)
      ostrel_config_suffix(${cfg} sfx)
      target_include_directories(${K_PROGRAM}${sfx} PRIVATE ${includes})
    endforeach()
    if(shared)
      ostrel_add_shared_test_code(${K_PROGRAM} SOURCES ${shared} LINK ${link} OstrelTestSupport INCLUDES ${includes})
    endif()
  endforeach()
endfunction()

# Test code does not change between the debug and the release configuration of one character width,
# unless it asks which one it is built in (_DEBUG, NDEBUG): the library under test does. So the test
# sources that do not ask are compiled once per width, as in that width's debug configuration (or the
# only one of the width that is built), and the programs of both configurations link those objects,
# each with the libraries of its own configuration. A source that asks is compiled per configuration.
option(OSTREL_SHARE_TEST_CODE "Compile test code once per character width" ON)

# ostrel_add_shared_test_code(<program base> SOURCES ... LINK <base>... INCLUDES ...): the objects of
# the sources, <base>Code8 and <base>Code16, joined to the programs <base><cfg> of their width.
function(ostrel_add_shared_test_code program)
  cmake_parse_arguments(A "" "" "SOURCES;LINK;INCLUDES" ${ARGN})
  foreach(width 8 16)
    ostrel_width_configs(${width} users)
    if(NOT users)
      continue()
    endif()
    ostrel_add_width_objects(${program}Code${width} ${width} SOURCES ${A_SOURCES} LINK ${A_LINK}
      INCLUDES ${A_INCLUDES})
    foreach(cfg IN LISTS users)
      ostrel_config_suffix(${cfg} sfx)
      target_sources(${program}${sfx} PRIVATE $<TARGET_OBJECTS:${program}Code${width}>)
    endforeach()
  endforeach()
endfunction()

# ostrel_add_width_objects(<target> <width> SOURCES ... LINK <base>... [SYSLIBS ...] INCLUDES ...): an
# object library of test code compiled as in the first configuration of the width, with the include
# paths and definitions of the LINK libraries of that configuration and of the SYSLIBS.
function(ostrel_add_width_objects target width)
  cmake_parse_arguments(A "" "" "SOURCES;LINK;SYSLIBS;INCLUDES" ${ARGN})
  ostrel_width_configs(${width} configs)
  list(GET configs 0 flavour)
  ostrel_config_suffix(${flavour} fsfx)
  add_library(${target} OBJECT ${A_SOURCES})
  ostrel_apply_config(${target} ${flavour})
  ostrel_test_code_options(${target} ${flavour})
  target_include_directories(${target} PRIVATE ${A_INCLUDES})
  foreach(dep IN LISTS A_LINK)
    target_link_libraries(${target} PRIVATE ${dep}${fsfx})
  endforeach()
  target_link_libraries(${target} PRIVATE ${A_SYSLIBS})
endfunction()

# ostrel_add_test_support(<base> SOURCES ... [PER_CONFIG ...] [INCLUDES ...] [LINK <base>...]
#                         [SYSLIBS ...])
# A static library of the test support per configuration, <base><cfg>. Its SOURCES are test code that
# does not ask which configuration it is built in: they are compiled once per width (<base>Code8,
# <base>Code16) and both libraries of a width hold those objects; PER_CONFIG sources are compiled in
# each. Each library links the LINK libraries of its own configuration; INCLUDES are its users' too.
function(ostrel_add_test_support base)
  cmake_parse_arguments(A "" "" "SOURCES;PER_CONFIG;INCLUDES;LINK;SYSLIBS" ${ARGN})
  foreach(width 8 16)
    ostrel_width_configs(${width} configs)
    if(NOT configs)
      continue()
    endif()
    ostrel_add_width_objects(${base}Code${width} ${width} SOURCES ${A_SOURCES} LINK ${A_LINK}
      SYSLIBS ${A_SYSLIBS} INCLUDES ${A_INCLUDES})
    foreach(cfg IN LISTS configs)
      ostrel_config_suffix(${cfg} sfx)
      set(t ${base}${sfx})
      add_library(${t} STATIC ${A_PER_CONFIG} $<TARGET_OBJECTS:${base}Code${width}>)
      ostrel_apply_config(${t} ${cfg})
      ostrel_test_code_options(${t} ${cfg})
      target_include_directories(${t} PUBLIC ${A_INCLUDES})
      foreach(dep IN LISTS A_LINK)
        target_link_libraries(${t} PUBLIC ${dep}${sfx})
      endforeach()
      target_link_libraries(${t} PUBLIC ${A_SYSLIBS})
      if(NOT A_PER_CONFIG)
        ostrel_pch(${t} NONE)
      endif()
    endforeach()
  endforeach()
endfunction()
