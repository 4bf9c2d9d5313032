# skivvle --replay, through the runner's game mode (the same shell and code):
# a replay of level 1-1 on today's map is watched to the result that the
# runner's --level gives it, with shots; one made on another map, one that
# names no level and a missing file are refused with a message and play
# nothing; Escape leaves a replay at once. Every run ends on the replay list.
# A level held under its pause menu (the options' Extras) keeps the replay
# from playing. Needs RUNNER, DATA, SOURCE (the level's replay script), WORK
# and HOME (the test's XDG_DATA_HOME).
# A clean data folder too: what an earlier run left there would show in the list.
file(REMOVE_RECURSE ${WORK} ${HOME})
file(MAKE_DIRECTORY ${WORK})
file(SHA256 ${DATA}/Levels/level1-1.map hash)
file(READ ${SOURCE} body)
set(header "# skivvle-replay 1\n# game 0.1\n# map ${hash}\n# umbrella 0\n# world 1\n# demo -\n# result 17\n")
string(APPEND header "# ticks 0\n# date 2026-12-18T12:00:00Z\n# level level1-1\n")
file(WRITE ${WORK}/good.rep "${header}${body}")
string(REPLACE "# map ${hash}" "# map 0000000000000000000000000000000000000000000000000000000000000000" wrong "${header}")
file(WRITE ${WORK}/wrong-map.rep "${wrong}${body}")
string(REPLACE "# level level1-1\n" "" nameless "${header}")
file(WRITE ${WORK}/no-level.rep "${nameless}${body}")

execute_process(COMMAND ${RUNNER} --data ${DATA} --level "Levels\\level1-1.map" ${WORK}/good.rep
                RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT code EQUAL 0 OR NOT out MATCHES "result ([0-9]+) seconds ([0-9]+) fish ([0-9]+)")
  message(FATAL_ERROR "the runner did not play the replay to a result (exit ${code}):\n${out}\n${err}")
endif()
set(result ${CMAKE_MATCH_1})
set(seconds ${CMAKE_MATCH_2})
set(fish ${CMAKE_MATCH_3})

# Runs the game mode on REPLAY with the script lines given; sets code, err and lines (the trace).
function(watch name replay)
  list(JOIN ARGN "\n" script)
  file(WRITE ${WORK}/${name}.txt "${script}\n")
  execute_process(COMMAND ${RUNNER} --data ${DATA} --replay ${replay} --shots ${WORK}/shots
                          --trace ${WORK}/${name}.jsonl ${WORK}/${name}.txt
                  RESULT_VARIABLE run_code OUTPUT_QUIET ERROR_VARIABLE run_err)
  file(STRINGS ${WORK}/${name}.jsonl run_lines REGEX "\"state\":\"REPLAY\"")
  set(code ${run_code} PARENT_SCOPE)
  set(err "${run_err}" PARENT_SCOPE)
  set(lines "${run_lines}" PARENT_SCOPE)
endfunction()

watch(good ${WORK}/good.rep "until-state REPLAY" "wait 200" "shot watch-playing" "until-state EXTRAS 8000"
      "shot watch-list")
if(NOT code EQUAL 0)
  message(FATAL_ERROR "watching the replay did not come back to the list (exit ${code}):\n${err}")
endif()
list(FILTER lines INCLUDE REGEX "\"result\":${result},")
list(LENGTH lines finished)
if(finished EQUAL 0)
  message(FATAL_ERROR "the watched replay never reached result ${result}")
endif()
list(GET lines -1 last)
if(NOT last MATCHES "\"fishCollected\":${fish}," OR NOT last MATCHES "\"seconds\":${seconds},")
  message(FATAL_ERROR "the watched replay ended otherwise than the runner's (${seconds} s, ${fish} fish):\n${last}")
endif()
foreach(shot watch-playing watch-list)
  if(NOT EXISTS ${WORK}/shots/${shot}.png)
    message(FATAL_ERROR "no shot ${shot}")
  endif()
endforeach()

foreach(case "wrong-map.rep|was made on another map" "no-level.rep|names no level" "missing.rep|there is no file")
  string(REPLACE "|" ";" parts "${case}")
  list(GET parts 0 file)
  list(GET parts 1 message)
  watch(refused ${WORK}/${file} "until-state REPLAY" "wait 5" "shot watch-refused-${file}" "press enter"
        "until-state EXTRAS 5")
  if(NOT code EQUAL 0 OR NOT err MATCHES "${message}")
    message(FATAL_ERROR "${file} was not refused with \"${message}\" (exit ${code}):\n${err}")
  endif()
  list(FILTER lines EXCLUDE REGEX "\"level\":null")
  if(lines)
    message(FATAL_ERROR "${file} was refused, yet a level ran:\n${lines}")
  endif()
endforeach()

watch(leave ${WORK}/good.rep "until-state REPLAY" "wait 100" "press escape" "until-state EXTRAS 1")
if(NOT code EQUAL 0)
  message(FATAL_ERROR "Escape did not leave the replay for the list (exit ${code}):\n${err}")
endif()

# From a level's pause menu: Options, Extras, Replays, the run, Watch.
file(REMOVE_RECURSE ${HOME})
file(MAKE_DIRECTORY ${HOME}/skivvle/replays/unsaved)
file(COPY_FILE ${WORK}/good.rep ${HOME}/skivvle/replays/unsaved/level1-1.last.rep)
file(WRITE ${WORK}/held.txt "until-state TITLE 1200\nclick 700 400\nuntil-state INTRODUCTION 1\npress space\n"
     "until-state WORLD_MAP 1\nwait 300\npress escape\nwait 1\nclick 512 443\nuntil-state OPTIONS 5\n"
     "click 850 425\nuntil-state EXTRAS 5\nclick 240 472\nwait 1\nclick 240 190\nwait 1\nclick 240 190\n"
     "until-state REPLAY 3\nwait 3\npress enter\nuntil-state EXTRAS 3\n")
execute_process(COMMAND ${RUNNER} --data ${DATA} --trace ${WORK}/held.jsonl ${WORK}/held.txt
                RESULT_VARIABLE code OUTPUT_QUIET ERROR_VARIABLE err)
file(STRINGS ${WORK}/held.jsonl lines REGEX "\"state\":\"REPLAY\"")
list(FILTER lines EXCLUDE REGEX "\"level\":null")
if(NOT code EQUAL 0 OR NOT err MATCHES "a level is being played" OR lines)
  message(FATAL_ERROR "a replay was not kept from a held level (exit ${code}):\n${err}")
endif()
