# Runs a Google Benchmark program once as a smoke test, not as a measurement:
# every family at its smallest size (the instances whose first argument is the
# smallest of the family's; all of a family without arguments), each for a
# tiny minimum time. No timing is looked at. The run fails when the program
# fails (a crash, a sanitizer's report, a filter that matched nothing), when a
# benchmark reports an error (state.SkipWithError, which leaves the exit status
# at 0), or when a benchmark chosen did not report.
#
#   cmake -DPROGRAM=<benchmark program> -P smoke.cmake

cmake_minimum_required(VERSION 3.25)

if(NOT PROGRAM)
  message(FATAL_ERROR "smoke.cmake: give the benchmark program as -DPROGRAM=<path>")
endif()

execute_process(COMMAND "${PROGRAM}" --benchmark_list_tests
                OUTPUT_VARIABLE listing ERROR_VARIABLE listing_errors RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "listing the benchmarks failed (${status}):\n${listing}${listing_errors}")
endif()
string(REPLACE "\n" ";" names "${listing}")
list(FILTER names EXCLUDE REGEX "^[ \t]*$")
if(NOT names)
  message(FATAL_ERROR "the program lists no benchmarks:\n${listing_errors}")
endif()

# The family is the name up to its first '/'; the size, the first argument.
function(family_and_size name family_var size_var)
  string(REGEX MATCH "^[^/]*" family "${name}")
  string(MAKE_C_IDENTIFIER "${family}" family)
  set(size "")
  if(name MATCHES "^[^/]+/([0-9]+)(/|$)")
    set(size "${CMAKE_MATCH_1}")
  endif()
  set(${family_var} "${family}" PARENT_SCOPE)
  set(${size_var} "${size}" PARENT_SCOPE)
endfunction()

set(families)
foreach(name IN LISTS names)
  family_and_size("${name}" family size)
  if(NOT DEFINED "smallest_${family}")
    list(APPEND families "${family}")
    set("smallest_${family}" "${size}")
  elseif(NOT size STREQUAL "" AND ("${smallest_${family}}" STREQUAL "" OR size LESS "${smallest_${family}}"))
    set("smallest_${family}" "${size}")
  endif()
endforeach()

# The names chosen, as an anchored regular expression of the exact names.
set(chosen)
set(alternatives)
foreach(name IN LISTS names)
  family_and_size("${name}" family size)
  if(size STREQUAL "${smallest_${family}}")
    list(APPEND chosen "${name}")
    set(escaped "${name}")
    foreach(special "\\" "." "*" "+" "?" "^" "$" "(" ")" "{" "}" "|" "[" "]")
      string(REPLACE "${special}" "\\${special}" escaped "${escaped}")
    endforeach()
    string(APPEND alternatives "|${escaped}")
  endif()
endforeach()
string(SUBSTRING "${alternatives}" 1 -1 alternatives)

list(LENGTH chosen count)
list(LENGTH families family_count)
message(STATUS "running ${count} benchmarks of ${family_count} families")
execute_process(COMMAND "${PROGRAM}" "--benchmark_filter=^(${alternatives})$" --benchmark_min_time=0.001
                OUTPUT_VARIABLE output ERROR_VARIABLE output RESULT_VARIABLE status)
message("${output}")
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the benchmark program failed (${status})")
endif()

string(REGEX MATCHALL "[^\n]*ERROR OCCURRED[^\n]*" errors "${output}")
if(errors)
  list(JOIN errors "\n" errors)
  message(FATAL_ERROR "benchmarks reported an error:\n${errors}")
endif()

set(silent)
foreach(name IN LISTS chosen)
  string(FIND "${output}" "\n${name} " at)
  if(at EQUAL -1)
    list(APPEND silent "${name}")
  endif()
endforeach()
if(silent)
  list(JOIN silent "\n" silent)
  message(FATAL_ERROR "benchmarks that did not report:\n${silent}")
endif()
