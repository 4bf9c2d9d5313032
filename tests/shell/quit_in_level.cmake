# Quit Game from a running level's pause menu, then Quit in the question about
# unsaved progress: the process ends by itself with code 0 on the tick of that
# click (the script's last wait is never played out),
# with the level still running in its world.
execute_process(COMMAND ${RUNNER} --trace ${TRACE} ${SCRIPT} RESULT_VARIABLE code ERROR_VARIABLE err)
if(NOT code EQUAL 0)
  message(FATAL_ERROR "the run ended with ${code}:\n${err}")
endif()
file(STRINGS ${TRACE} lines)
list(GET lines -1 last)
if(NOT last MATCHES "\"code\":7," OR NOT last MATCHES "\"level\":{\"tick\"")
  message(FATAL_ERROR "the last tick is not the quit from a running level:\n${last}")
endif()
list(GET lines -2 before)
if(NOT before MATCHES "\"level\":{\"tick\"")
  message(FATAL_ERROR "no level ran before the quit:\n${before}")
endif()
