# Runs a command and checks its exit status and its output together, which
# CTest's own pass and fail expressions cannot do.
#   cmake -DEXIT=N [-DSTDOUT=regex] [-DSTDERR=regex] [-DSTDERR_LINES=N] [-DFRESH_FOLDER=dir] -P expect_run.cmake -- COMMAND...
# A crash or a sanitizer report on stderr always fails.
set(command)
set(seen_separator OFF)
foreach(i RANGE 1 ${CMAKE_ARGC})
  if(seen_separator AND DEFINED CMAKE_ARGV${i})
    list(APPEND command "${CMAKE_ARGV${i}}")
  elseif("${CMAKE_ARGV${i}}" STREQUAL "--")
    set(seen_separator ON)
  endif()
endforeach()

# A folder the run needs, made here so that no earlier run can have left anything in it.
if(DEFINED FRESH_FOLDER)
  file(REMOVE_RECURSE "${FRESH_FOLDER}")
  file(MAKE_DIRECTORY "${FRESH_FOLDER}")
endif()

execute_process(COMMAND ${command} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)

set(problems)
if(NOT "${status}" STREQUAL "${EXIT}")
  list(APPEND problems "exit status ${status}, expected ${EXIT}")
endif()
if(DEFINED STDOUT AND NOT "${out}" MATCHES "${STDOUT}")
  list(APPEND problems "stdout does not match: ${STDOUT}")
endif()
if(DEFINED STDERR AND NOT "${err}" MATCHES "${STDERR}")
  list(APPEND problems "stderr does not match: ${STDERR}")
endif()
if(DEFINED STDERR_LINES)
  string(REGEX MATCHALL "\n" newlines "${err}")
  list(LENGTH newlines lines)
  if(NOT lines EQUAL STDERR_LINES)
    list(APPEND problems "${lines} lines on stderr, expected ${STDERR_LINES}")
  endif()
endif()
if("${err}" MATCHES "terminate called|Aborted|Segmentation|Sanitizer|runtime error")
  list(APPEND problems "it crashed")
endif()

if(problems)
  list(JOIN problems "\n  " report)
  list(JOIN command " " shown)
  message(FATAL_ERROR "${shown}\n  ${report}\n--- stdout\n${out}--- stderr\n${err}")
endif()
