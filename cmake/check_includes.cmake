# The build step that keeps the layering: checks every #include of one library's
# files against the libraries it may use, as quaf_finish_layers (quaf.cmake) sets
# it up. Run as
#   cmake -DSETTINGS=<file> -DSTAMP=<file> -P check_includes.cmake
# SETTINGS sets LIBRARY, ALLOWED (the libraries its files may include), FILES,
# LIBRARY_NAMES with LIBRARY_FOLDERS (every built library and its folder),
# INCLUDE_ROOTS and SOURCE_DIR. An include is found as the compiler finds it (a
# quoted one beside the including file first, then under the include roots) and
# belongs to the library with the deepest folder holding it (db/kit/ is the kit's,
# not db's). Includes found nowhere (the system's) are left alone. Each forbidden
# include is reported as "<file>:<line>: error: ..."; then the step fails. STAMP is
# touched when every include is allowed.
cmake_minimum_required(VERSION 3.25)
include(${SETTINGS})

# The library whose folder holds `path` most closely; empty when none does.
function(owner_of path result)
  set(owner "")
  set(owner_length 0)
  set(index 0)
  foreach(folder ${LIBRARY_FOLDERS})
    string(LENGTH "${folder}/" length)
    string(SUBSTRING "${path}" 0 ${length} head)
    if(head STREQUAL "${folder}/" AND length GREATER owner_length)
      list(GET LIBRARY_NAMES ${index} owner)
      set(owner_length ${length})
    endif()
    math(EXPR index "${index} + 1")
  endforeach()
  set(${result} "${owner}" PARENT_SCOPE)
endfunction()

# The file that `#include <delimiter><name>` in a file of `folder` reads; empty when
# there is none under the project's include roots.
function(resolve folder delimiter name result)
  set(places ${INCLUDE_ROOTS})
  if(delimiter STREQUAL "\"")
    list(PREPEND places ${folder})
  endif()
  foreach(place ${places})
    if(EXISTS "${place}/${name}")
      get_filename_component(found "${place}/${name}" ABSOLUTE)
      set(${result} "${found}" PARENT_SCOPE)
      return()
    endif()
  endforeach()
  set(${result} "" PARENT_SCOPE)
endfunction()

set(forbidden 0)
foreach(file ${FILES})
  get_filename_component(folder ${file} DIRECTORY)
  file(RELATIVE_PATH shown ${SOURCE_DIR} ${file})
  file(READ ${file} text)
  # One list element per line: first the characters that CMake lists treat specially.
  string(REPLACE ";" "," text "${text}")
  string(REPLACE "[" "(" text "${text}")
  string(REPLACE "]" ")" text "${text}")
  string(REPLACE "\\" "/" text "${text}")
  string(REPLACE "\n" ";" lines "${text}")
  set(line_number 0)
  foreach(line IN LISTS lines)
    math(EXPR line_number "${line_number} + 1")
    if(NOT line MATCHES "^[ \t]*#[ \t]*include[ \t]*([\"<])([^\">]+)[\">]")
      continue()
    endif()
    set(delimiter "${CMAKE_MATCH_1}")
    set(name "${CMAKE_MATCH_2}")
    resolve(${folder} "${delimiter}" "${name}" target)
    if(target STREQUAL "")
      continue()
    endif()
    owner_of("${target}" owner)
    if(owner STREQUAL "")
      set(why "a header of no library")
    elseif(owner IN_LIST ALLOWED)
      continue()
    else()
      set(why "a header of ${owner}")
    endif()
    string(REPLACE ";" " " may_use "${ALLOWED}")
    message("${shown}:${line_number}: error: ${LIBRARY} may not include \"${name}\", ${why}; "
            "it may use ${may_use} (the layering is in cmake/quaf.cmake)")
    math(EXPR forbidden "${forbidden} + 1")
  endforeach()
endforeach()

if(forbidden GREATER 0)
  message(FATAL_ERROR "${forbidden} include(s) of ${LIBRARY} break the layering")
endif()
file(TOUCH ${STAMP})
