# Plays the whole-game script without pictures and checks its trace.
# Called with -D TOOL, RUNNER, DATA, SCRIPT, EXPECTED, RUN and optionally
# EXTRA (more runner options, such as a --set); REPLAYS=1 also plays back the
# replays the run left.
if(NOT EXISTS ${SCRIPT} OR NOT EXISTS ${EXPECTED})
  message(FATAL_ERROR "no whole-game script in ${RUN}: build the target whole_game_script_file")
endif()
# A fresh player: no saves from an earlier run.
file(REMOVE_RECURSE ${RUN}/home)
file(MAKE_DIRECTORY ${RUN}/home)
separate_arguments(extra UNIX_COMMAND "${EXTRA}")
execute_process(COMMAND ${RUNNER} --data ${DATA} ${extra} --trace ${RUN}/trace.jsonl ${SCRIPT}
                RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT code EQUAL 0)
  message(FATAL_ERROR "the runner exited with ${code}:\n${out}\n${err}")
endif()
execute_process(COMMAND ${TOOL} check ${RUN}/trace.jsonl ${EXPECTED}
                RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT code EQUAL 0)
  message(FATAL_ERROR "the whole game went otherwise than its replays:\n${err}")
endif()
include(${CMAKE_CURRENT_LIST_DIR}/../replays/trace_hash.cmake)
skivvle_check_trace_hash(fullgame ${RUN}/trace.jsonl)
if(REPLAYS)
  include(${CMAKE_CURRENT_LIST_DIR}/check_replays.cmake)
endif()
message(STATUS "${out}")
