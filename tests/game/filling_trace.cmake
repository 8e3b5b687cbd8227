# Runs the filling playthrough (PROGRAM with ARGS, trace on standard output) and reads its trace: the
# step's sounds and lines in the order a child meets them, every stirring loop stopped by its own id,
# the baking bell 5.1 s after the switch, and the next button opening the dough step. Prints
# "filling trace ok" only when all of it holds.
#   cmake -DPROGRAM=... -DARGS=a;b -P filling_trace.cmake
include(${CMAKE_CURRENT_LIST_DIR}/trace_reading.cmake)
run_for_trace()

set(expected
  "scene PlayArea_3" "effect play Step6.mp3" "log hand count 1"
  "effect play click.mp3" "effect play applefllow.mp3" "effect play applefllow.mp3"
  "effect play applefllow.mp3" "effect play applefllow.mp3" "log hand count 2"
  "effect play click.mp3" "effect play Stone_Pouring.mp3" "log hand count 3"
  "effect play click.mp3" "effect play salt and pepper sprinkle.mp3" "log hand count 4"
  "effect play click.mp3" "effect play sc7_clean_wool.mp3 loop" "effect play sc7_clean_wool.mp3 loop"
  "log hand count 5" "effect play doorclose.mp3" "log hand count 6" "effect play click.mp3"
  "log hand count 7" "effect play doorclose.mp3" "log hand count 8" "effect play click1.mp3" "log start"
  "effect play baking ok.mp3" "log complite" "effect play click1.mp3" "log hand count 9"
  "effect play doorclose.mp3" "effect play done.mp3" "effect play click.mp3" "scene PlayArea_5")
list(LENGTH expected wanted)

set(loops 0)
set(openLoop "")
set(startMs -1)
set(bellMs -1)
foreach(line IN LISTS lines)
  read_trace_line(PlayArea_3)
  if(NOT stepLine)
    continue()
  endif()
  pass_expected(details)
  if(details STREQUAL "effect play sc7_clean_wool.mp3 loop")
    if(NOT openLoop STREQUAL "")
      message(FATAL_ERROR "a second stirring loop (${playId}) started while loop ${openLoop} still played")
    endif()
    set(openLoop ${playId})
    math(EXPR loops "${loops} + 1")
  elseif(NOT openLoop STREQUAL "" AND details STREQUAL "effect stop ${openLoop}")
    set(openLoop "")
  elseif(details STREQUAL "log start")
    set(startMs ${ms})
  elseif(details STREQUAL "effect play baking ok.mp3")
    set(bellMs ${ms})
  endif()
  if(details STREQUAL "scene PlayArea_5")
    break()
  endif()
endforeach()

check_all_expected()
if(NOT openLoop STREQUAL "")
  message(FATAL_ERROR "stirring loop ${openLoop} was never stopped by its id")
endif()
if(loops LESS 2)
  message(FATAL_ERROR "${loops} stirring loop(s): the pause and the second hold did not both happen")
endif()
math(EXPR baked "${bellMs} - ${startMs}")
if(startMs LESS 0 OR baked LESS 5083 OR baked GREATER 5117)
  message(FATAL_ERROR "the bell rang ${baked} ms after the switch, not 5100")
endif()
message("filling trace ok: ${loops} stirring loops each stopped by id, baked in ${baked} ms")
