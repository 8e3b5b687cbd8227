# What the playthrough trace checks (filling_trace.cmake, pie_trace.cmake, serving_trace.cmake)
# share: running the program and reading its trace one line at a time against the step's order.

# Runs PROGRAM with ARGS (trace on standard output), fails on a non-zero exit, and sets `lines` (the
# trace, a line an item), `plays` (effects played so far, 0), `inStep` (FALSE) and `next` (the next
# item of `expected` to see, 0).
macro(run_for_trace)
  execute_process(COMMAND ${PROGRAM} ${ARGS} RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT code EQUAL 0)
    message(FATAL_ERROR "exit code ${code}: ${err}")
  endif()
  string(REPLACE ";" "," out "${out}")
  string(REPLACE "\n" ";" lines "${out}")
  set(plays 0)
  set(inStep FALSE)
  set(next 0)
endmacro()

# In a foreach over `lines` (the current one in `line`): sets `stepLine` TRUE for a trace line of
# the step, from "scene STEP" on, and then `ms` (the line's time in milliseconds), `details` ("kind
# details") and `playId` (the effect's id on an "effect play" line, else empty). The caller goes on
# to the next line when `stepLine` is FALSE (a macro cannot do that for it).
macro(read_trace_line step)
  set(stepLine FALSE)
  if(line MATCHES "^([0-9]+)\\.([0-9][0-9][0-9]) (.*)$")
    math(EXPR ms "${CMAKE_MATCH_1} * 1000 + 1${CMAKE_MATCH_2} - 1000")
    set(details "${CMAKE_MATCH_3}")
    set(playId "")
    if(details MATCHES "^effect play ")
      math(EXPR plays "${plays} + 1")
      set(playId ${plays})
    endif()
    if(details STREQUAL "scene ${step}")
      set(inStep TRUE)
    endif()
    set(stepLine ${inStep})
  endif()
endmacro()

# Passes the next item of `expected` when `seen` (a variable's name) holds it.
macro(pass_expected seen)
  if(next LESS wanted)
    list(GET expected ${next} want)
    if(${seen} STREQUAL want)
      math(EXPR next "${next} + 1")
    endif()
  endif()
endmacro()

# Fails, naming the first item of `expected` the trace never reached.
macro(check_all_expected)
  if(next LESS wanted)
    list(GET expected ${next} missing)
    message(FATAL_ERROR "the trace lacks \"${missing}\" (item ${next} of ${wanted} of the step's order)")
  endif()
endmacro()
