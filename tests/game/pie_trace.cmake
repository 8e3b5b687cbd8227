# Runs the pie playthrough (PROGRAM with ARGS, trace on standard output) and reads its trace: both
# sheets rolled, the crust laid, seven rows cut, the filling and the crumble poured, the lattice
# laid, the brush dipped and the top glazed, the oven's door, switch and gauge, the pie out and the
# next button opening the serving step; every rolling and brushing loop stopped by its own id, eight
# rewards, and the baking 5.1 s long. Prints "pie trace ok" only when all of it holds.
#   cmake -DPROGRAM=... -DARGS=a;b -P pie_trace.cmake
include(${CMAKE_CURRENT_LIST_DIR}/trace_reading.cmake)
run_for_trace()

set(expected
  "scene PlayArea_6" "effect play Step14.mp3" "log han count 1" "effect play click1.mp3" "log han count 2"
  "effect play Kneading Dough1.mp3 loop" "LOOP STOP" "effect play done.mp3" "effect play Step15.mp3"
  "log han count 16" "effect play click1.mp3" "effect play click.mp3" "effect play done.mp3"
  "effect play Step16.mp3" "log han count 1" "effect play click1.mp3" "log han count 2"
  "effect play Kneading Dough1.mp3 loop" "LOOP STOP" "effect play done.mp3" "log counter 1"
  "log han count 4" "effect play click1.mp3" "log han count 5")
foreach(row RANGE 2 8)
  list(APPEND expected "effect play cutting.mp3" "log counter ${row}")
endforeach()
list(APPEND expected
  "log han count 6" "effect play Step17.mp3" "effect play click1.mp3" "effect play applefllow.mp3"
  "log han count 7" "effect play click1.mp3" "effect play Stone_Pouring.mp3" "log han count 8"
  "effect play Step19.mp3" "effect play click1.mp3" "effect play done.mp3" "log han count 9"
  "effect play click1.mp3" "effect play done.mp3" "log han count 10" "effect play click1.mp3"
  "effect play Step20.mp3" "effect play done.mp3" "log han count 16" "effect play Mask.mp3 loop"
  "LOOP STOP" "effect play done.mp3" "effect play Step21.mp3" "log han count 11"
  "effect play doorclose.mp3" "log han count 12" "effect play click1.mp3" "log han count 13"
  "effect play doorclose.mp3" "log han count 14" "effect play click1.mp3" "log start" "log complite"
  "log han count 14" "effect play click1.mp3" "log han count 11" "effect play doorclose.mp3"
  "effect play done.mp3" "effect play click1.mp3" "scene PlayArea_7")
list(LENGTH expected wanted)

set(rolls 0)
set(brushes 0)
set(cuts 0)
set(rewards 0)
set(openLoop "")
set(openFile "")
set(startMs -1)
set(bakedMs -1)
foreach(line IN LISTS lines)
  read_trace_line(PlayArea_6)
  if(NOT stepLine)
    continue()
  endif()
  set(seen "${details}")
  if(details MATCHES "^effect play (Kneading Dough1|Mask)\\.mp3 loop$")
    if(NOT openLoop STREQUAL "")
      message(FATAL_ERROR "loop ${playId} (${CMAKE_MATCH_1}) started while loop ${openLoop} (${openFile}) still played")
    endif()
    set(openLoop ${playId})
    set(openFile "${CMAKE_MATCH_1}")
    if(CMAKE_MATCH_1 STREQUAL "Mask")
      math(EXPR brushes "${brushes} + 1")
    else()
      math(EXPR rolls "${rolls} + 1")
    endif()
  elseif(NOT openLoop STREQUAL "" AND details STREQUAL "effect stop ${openLoop}")
    set(openLoop "")
    set(seen "LOOP STOP")
  elseif(details STREQUAL "effect stopall")
    message(FATAL_ERROR "all effects stopped at ${ms} ms: nothing in this play should need it")
  elseif(details STREQUAL "effect play cutting.mp3")
    math(EXPR cuts "${cuts} + 1")
  elseif(details STREQUAL "effect play done.mp3")
    math(EXPR rewards "${rewards} + 1")
  elseif(details STREQUAL "log start")
    set(startMs ${ms})
  elseif(details STREQUAL "log complite")
    set(bakedMs ${ms})
  endif()
  pass_expected(seen)
  if(details STREQUAL "scene PlayArea_7")
    break()
  endif()
endforeach()

check_all_expected()
if(NOT openLoop STREQUAL "")
  message(FATAL_ERROR "${openFile} loop ${openLoop} was never stopped by its id")
endif()
if(NOT cuts EQUAL 7)
  message(FATAL_ERROR "${cuts} rows cut, not 7")
endif()
if(NOT rewards EQUAL 8)
  message(FATAL_ERROR "${rewards} rewards (done.mp3), not 8")
endif()
if(rolls LESS 2 OR brushes LESS 2)
  message(FATAL_ERROR "${rolls} rolling and ${brushes} brushing loops: each needs strokes and pauses")
endif()
math(EXPR baked "${bakedMs} - ${startMs}")
if(startMs LESS 0 OR baked LESS 5083 OR baked GREATER 5117)
  message(FATAL_ERROR "the baking took ${baked} ms, not 5100")
endif()
message("pie trace ok: ${rolls} rolling and ${brushes} brushing loops each stopped by id, ${cuts} rows, ${rewards} rewards, baked in ${baked} ms")
