# Plays a script twice, with a setting at two values (effects full and off,
# the timer off and on, ...), and checks that the traces are the same bytes and
# that every picture differs: what the setting shows never changes the game.
# Called with -D RUNNER, MAP, SCRIPT, ARGS, WORK, SHOTS (the picture names),
# SETTING and VALUES (two values; default: effects full;off). Without MAP the
# script plays the whole game; FRESH names a folder (the user's data) that is
# emptied before each run, so both start from the same saved state.
separate_arguments(args UNIX_COMMAND "${ARGS}")
if(DEFINED MAP AND NOT MAP STREQUAL "")
  set(level --level ${MAP})
endif()
if(NOT DEFINED SETTING OR SETTING STREQUAL "")
  set(SETTING effects)
  set(VALUES "full;off")
endif()
list(GET VALUES 0 first)
list(GET VALUES 1 second)
foreach(value ${first} ${second})
  file(REMOVE_RECURSE ${WORK}/${value})
  if(DEFINED FRESH AND NOT FRESH STREQUAL "")
    file(REMOVE_RECURSE ${FRESH})
  endif()
  execute_process(COMMAND ${RUNNER} ${level} ${args} --set ${SETTING}=${value} --trace ${WORK}/${value}.trace
                          --shots ${WORK}/${value} ${SCRIPT}
                  RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT code EQUAL 0)
    message(FATAL_ERROR "the runner exited with ${code} (${SETTING} ${value}):\n${out}\n${err}")
  endif()
endforeach()
file(SHA256 ${WORK}/${first}.trace first_trace)
file(SHA256 ${WORK}/${second}.trace second_trace)
if(NOT first_trace STREQUAL second_trace)
  message(FATAL_ERROR "the trace differs between ${SETTING} ${first} and ${second}")
endif()
foreach(shot IN LISTS SHOTS)
  foreach(value ${first} ${second})
    if(NOT EXISTS ${WORK}/${value}/${shot}.png)
      message(FATAL_ERROR "no picture ${shot} with ${SETTING} ${value}")
    endif()
  endforeach()
  file(SHA256 ${WORK}/${first}/${shot}.png first_png)
  file(SHA256 ${WORK}/${second}/${shot}.png second_png)
  if(first_png STREQUAL second_png)
    message(FATAL_ERROR "the picture '${shot}' is the same with ${SETTING} ${first} and ${second}: nothing shows it")
  endif()
endforeach()
