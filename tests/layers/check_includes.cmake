# Arrows point down: checks every #include of src/ against the rank of its folder.
# Each folder may include its own headers and those of folders ranked below it, never
# one beside or above it. Game folders also reach third-party headers only through
# platform/ (their <...> includes are the standard library's).
# Run as: cmake -DSRC=<repo>/src -P check_includes.cmake
cmake_minimum_required(VERSION 3.25)
# Lowest first.
set(ranks
  platform/engine platform/prefs platform/admediation platform/vehiclekit
  progress ads frontend garage gameplay selection
  app)
set(game_folders progress ads frontend garage gameplay selection)
set(problems "")

# The folder a path inside src/ belongs to: platform/ counts by its packages.
function(folder_of path out)
  if(path MATCHES "^(platform/[^/]+)/")
    set(${out} ${CMAKE_MATCH_1} PARENT_SCOPE)
  elseif(path MATCHES "^([^/]+)/")
    set(${out} ${CMAKE_MATCH_1} PARENT_SCOPE)
  else()
    set(${out} "" PARENT_SCOPE)
  endif()
endfunction()

file(GLOB_RECURSE sources RELATIVE ${SRC} ${SRC}/*.h ${SRC}/*.cpp)
foreach(source ${sources})
  folder_of(${source} folder)
  list(FIND ranks "${folder}" rank)
  if(rank EQUAL -1)
    list(APPEND problems "src/${source}: its folder ${folder}/ has no rank in tests/layers/check_includes.cmake")
    continue()
  endif()
  file(STRINGS ${SRC}/${source} includes REGEX "^[ \t]*#[ \t]*include")
  foreach(line ${includes})
    if(line MATCHES "#[ \t]*include[ \t]*\"([^\"]+)\"")
      folder_of(${CMAKE_MATCH_1} target)
      list(FIND ranks "${target}" target_rank)
      if(NOT target STREQUAL folder AND target_rank GREATER_EQUAL rank)
        list(APPEND problems "src/${source}: ${line}  (${folder}/ may include only folders below it, not ${target}/)")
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
