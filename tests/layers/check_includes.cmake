# Arrows point down: checks every #include of src/ against the layer of its file.
#   platform/            includes no game folder and no app/ header;
#   game folders         include no app/ header, and third-party headers only through
#                        platform/ (their <...> includes are the standard library's).
# Run as: cmake -DSRC=<repo>/src -P check_includes.cmake
cmake_minimum_required(VERSION 3.25)
set(game_folders progress frontend garage selection gameplay ads)
set(problems "")

file(GLOB_RECURSE sources RELATIVE ${SRC} ${SRC}/*.h ${SRC}/*.cpp)
foreach(source ${sources})
  string(REGEX MATCH "^[^/]+" folder ${source})
  if(folder STREQUAL "app")
    continue()
  endif()
  file(STRINGS ${SRC}/${source} includes REGEX "^[ \t]*#[ \t]*include")
  foreach(line ${includes})
    if(line MATCHES "#[ \t]*include[ \t]*\"([^/\"]+)/")
      set(target ${CMAKE_MATCH_1})
      if(target STREQUAL "app" OR (folder STREQUAL "platform" AND target IN_LIST game_folders))
        list(APPEND problems "src/${source}: ${line}  (${folder}/ may not include ${target}/)")
      endif()
    elseif(folder IN_LIST game_folders AND line MATCHES "#[ \t]*include[ \t]*<([^>]*[./][^>]*)>")
      list(APPEND problems "src/${source}: ${line}  (a third-party header: reach it through platform/)")
    endif()
  endforeach()
endforeach()

if(problems)
  list(JOIN problems "\n" text)
  message(FATAL_ERROR "includes against the layers:\n${text}")
endif()
