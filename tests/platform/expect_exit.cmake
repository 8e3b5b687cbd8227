# Runs PROGRAM with ARGS (a list) and fails unless it exits with EXPECT_CODE. Its output is passed on
# only then, so that a test's PASS_REGULAR_EXPRESSION (which ignores the exit code) checks both.
#   cmake -DPROGRAM=... -DARGS=a;b -DEXPECT_CODE=2 -P expect_exit.cmake
execute_process(COMMAND ${PROGRAM} ${ARGS} RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT code STREQUAL "${EXPECT_CODE}")
  message(FATAL_ERROR "exit code ${code}, expected ${EXPECT_CODE}")
endif()
message("${out}${err}")
