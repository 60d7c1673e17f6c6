# Helpers that keep every folder's build file to a line or two, and the layering
# of the libraries, which the build enforces.

set(QUAF_CHECK_INCLUDES ${CMAKE_CURRENT_LIST_DIR}/check_includes.cmake)

# quaf_layer(<name> [MODULE] [<lib>...]): enters library <name> in the layering, on
# top of the libraries named after it, which must have been entered before (so the
# layering has no cycle). The library links them, and its files may include
#   - its own headers,
#   - the headers of the libraries it names, and of what those reach in turn,
#   - but the headers of a MODULE only where the module is named itself: recipes
#     names brewlog and may use its headers, yet not judging's, which only brewlog
#     names.
function(quaf_layer name)
  cmake_parse_arguments(ARG "MODULE" "" "" ${ARGN})
  get_property(entered GLOBAL PROPERTY QUAF_LAYERS)
  foreach(dep ${ARG_UNPARSED_ARGUMENTS})
    if(NOT dep IN_LIST entered)
      message(FATAL_ERROR "quaf_layer(${name}): ${dep} must be entered before it")
    endif()
  endforeach()
  # What a library naming this one reaches: this one, and through it the non-module
  # libraries below.
  set(passes ${name})
  foreach(dep ${ARG_UNPARSED_ARGUMENTS})
    get_property(dep_is_module GLOBAL PROPERTY QUAF_LAYER_${dep}_MODULE)
    if(NOT dep_is_module)
      get_property(dep_passes GLOBAL PROPERTY QUAF_LAYER_${dep}_PASSES)
      list(APPEND passes ${dep_passes})
    endif()
  endforeach()
  set(allowed ${name})
  foreach(dep ${ARG_UNPARSED_ARGUMENTS})
    get_property(dep_passes GLOBAL PROPERTY QUAF_LAYER_${dep}_PASSES)
    list(APPEND allowed ${dep_passes})
  endforeach()
  list(REMOVE_DUPLICATES passes)
  list(REMOVE_DUPLICATES allowed)
  set_property(GLOBAL APPEND PROPERTY QUAF_LAYERS ${name})
  set_property(GLOBAL PROPERTY QUAF_LAYER_${name}_DEPS ${ARG_UNPARSED_ARGUMENTS})
  set_property(GLOBAL PROPERTY QUAF_LAYER_${name}_MODULE ${ARG_MODULE})
  set_property(GLOBAL PROPERTY QUAF_LAYER_${name}_PASSES ${passes})
  set_property(GLOBAL PROPERTY QUAF_LAYER_${name}_ALLOWED ${allowed})
endfunction()

# The layering, bottom up. A folder that builds a library names it with
# quaf_library(<name>); what the library builds on is said here and only here. The
# modules' entries stand ready for the folders that later add them; a library
# named here that is not built (yet) is passed over.
quaf_layer(quaf_text)
quaf_layer(quaf_terminal quaf_text)
quaf_layer(quaf_framework quaf_terminal)
quaf_layer(quaf_kit quaf_text)
quaf_layer(quaf_db quaf_kit)
quaf_layer(quaf_app quaf_framework quaf_db)
quaf_layer(quaf_controls MODULE quaf_app)
quaf_layer(quaf_judging MODULE quaf_controls)
quaf_layer(quaf_brewlog MODULE quaf_controls quaf_judging)
quaf_layer(quaf_recipes MODULE quaf_controls quaf_brewlog)
quaf_layer(quaf_exchange MODULE quaf_controls quaf_recipes)
quaf_layer(quaf_shell quaf_app quaf_controls quaf_judging quaf_brewlog quaf_recipes quaf_exchange)
quaf_layer(quaf_converter quaf_db)
quaf_layer(quaf_help_compiler quaf_app)

# quaf_library(<name>): a static library of every .cpp in the calling folder (not
# its subfolders, and not main.cpp), exporting src/ as include path. <name> must be
# entered in the layering above; quaf_finish_layers links it and checks its
# includes (main.cpp's as well).
function(quaf_library name)
  if(ARGN)
    message(FATAL_ERROR "quaf_library(${name} ${ARGN}): what a library builds on is entered "
                        "with quaf_layer in cmake/quaf.cmake, not given here")
  endif()
  get_property(entered GLOBAL PROPERTY QUAF_LAYERS)
  if(NOT name IN_LIST entered)
    message(FATAL_ERROR "quaf_library(${name}): enter it in the layering in cmake/quaf.cmake first")
  endif()
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  file(GLOB headers CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  set(checked ${sources} ${headers})
  list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")
  if(sources)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR}/src)
  endif()
  set_property(GLOBAL APPEND PROPERTY QUAF_LIBRARIES ${name})
  set_property(GLOBAL PROPERTY QUAF_LAYER_${name}_FOLDER ${CMAKE_CURRENT_SOURCE_DIR})
  set_property(GLOBAL PROPERTY QUAF_LAYER_${name}_FILES ${checked})
endfunction()

# quaf_finish_layers(): called once every library is declared. Links each library
# to the built libraries it builds on, and gives it a build step that checks every
# #include of its folder against what the layering allows it (check_includes.cmake);
# a forbidden include fails the build before the library is compiled.
function(quaf_finish_layers)
  get_property(built GLOBAL PROPERTY QUAF_LIBRARIES)
  set(names "")
  set(folders "")
  foreach(name ${built})
    get_property(folder GLOBAL PROPERTY QUAF_LAYER_${name}_FOLDER)
    list(APPEND names ${name})
    list(APPEND folders ${folder})
  endforeach()
  foreach(name ${built})
    get_target_property(type ${name} TYPE)
    set(scope PUBLIC)
    if(type STREQUAL "INTERFACE_LIBRARY")
      set(scope INTERFACE)
    endif()
    get_property(deps GLOBAL PROPERTY QUAF_LAYER_${name}_DEPS)
    foreach(dep ${deps})
      if(dep IN_LIST built)
        target_link_libraries(${name} ${scope} ${dep})
      endif()
    endforeach()

    get_property(allowed GLOBAL PROPERTY QUAF_LAYER_${name}_ALLOWED)
    get_property(files GLOBAL PROPERTY QUAF_LAYER_${name}_FILES)
    set(settings ${CMAKE_BINARY_DIR}/layers/${name}.cmake)
    set(stamp ${CMAKE_BINARY_DIR}/layers/${name}.checked)
    file(CONFIGURE OUTPUT ${settings} CONTENT "set(LIBRARY [[${name}]])
set(ALLOWED [[${allowed}]])
set(FILES [[${files}]])
set(LIBRARY_NAMES [[${names}]])
set(LIBRARY_FOLDERS [[${folders}]])
set(INCLUDE_ROOTS [[${PROJECT_SOURCE_DIR}/src;${PROJECT_SOURCE_DIR}/tools]])
set(SOURCE_DIR [[${PROJECT_SOURCE_DIR}]])
")
    add_custom_command(
      OUTPUT ${stamp}
      COMMAND ${CMAKE_COMMAND} -DSETTINGS=${settings} -DSTAMP=${stamp} -P ${QUAF_CHECK_INCLUDES}
      DEPENDS ${files} ${settings} ${QUAF_CHECK_INCLUDES}
      COMMENT "Checking the includes of ${name}"
      VERBATIM)
    add_custom_target(${name}_includes ALL DEPENDS ${stamp})
    if(NOT type STREQUAL "INTERFACE_LIBRARY")
      add_dependencies(${name} ${name}_includes)
    endif()
  endforeach()
endfunction()

# quaf_tests(<name> DEPS <lib>...): one GoogleTest program of every *_test.cpp in
# the calling folder, each test registered with CTest. The program runs in its
# own build folder, with QUAF_SOURCE_DIR naming the source tree for fixtures.
function(quaf_tests name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*_test.cpp
       ${CMAKE_CURRENT_SOURCE_DIR}/*_support.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE QUAF_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  # The test code itself is built without optimisation: the test macros make large
  # functions that take twice as long to optimise as to compile, while the code under
  # test keeps its libraries' optimisation and the tests' run time hardly changes.
  target_compile_options(${name} PRIVATE -O0)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 300)
endfunction()
