# The question before unsaved progress is lost, played by scripts: each case
# starts from a user folder holding one saved game in slot 3, and checks how
# the run ended (the last trace line) and what the slots hold.
function(run_case name)
  set(home ${WORK}/${name})
  file(REMOVE_RECURSE ${home})
  file(MAKE_DIRECTORY ${home}/skivvle/Saves)
  configure_file(${SLOT} ${home}/skivvle/Saves/3.save COPYONLY)
  execute_process(COMMAND ${CMAKE_COMMAND} -E env XDG_DATA_HOME=${home}
                          ${RUNNER} --trace ${home}/trace.jsonl --shots ${home}/shots ${SCRIPTS}/${name}.txt
                  RESULT_VARIABLE code ERROR_VARIABLE err)
  if(NOT code EQUAL 0)
    message(FATAL_ERROR "${name}: the run ended with ${code}:\n${err}")
  endif()
  file(STRINGS ${home}/trace.jsonl lines)
  list(LENGTH lines count)
  list(GET lines -1 last)
  set(last "${last}" PARENT_SCOPE)
  set(count ${count} PARENT_SCOPE)
  set(home ${home} PARENT_SCOPE)
endfunction()

function(expect_match text pattern what)
  if(NOT "${text}" MATCHES "${pattern}")
    message(FATAL_ERROR "${what}: no '${pattern}' in\n${text}")
  endif()
endfunction()

# Cancel, then Save: the game ends on the tick of the save, from the slots,
# with the walk saved in slot 1.
run_case(quit_ask_cancel_save)
expect_match("${last}" "\"state\":\"SAVE_SLOTS\"" "cancel_save: last tick")
if(NOT EXISTS ${home}/skivvle/Saves/1.save)
  message(FATAL_ERROR "cancel_save: the save did not reach slot 1")
endif()
file(READ ${home}/skivvle/Saves/1.save saved HEX)
file(READ ${SLOT} loaded HEX)
# Position (bytes 4..7) is one less than the loaded game's, everything else the same but the percent.
string(SUBSTRING "${saved}" 0 8 savedWorld)
string(SUBSTRING "${loaded}" 0 8 loadedWorld)
if(NOT savedWorld STREQUAL loadedWorld OR saved STREQUAL loaded)
  message(FATAL_ERROR "cancel_save: slot 1 is not the walked game:\n${saved}")
endif()

# A second close while the question is up quits, from the map.
run_case(quit_ask_close_twice)
expect_match("${last}" "\"state\":\"WORLD_MAP\"" "close_twice: last tick")
if(EXISTS ${home}/skivvle/Saves/0.save OR EXISTS ${home}/skivvle/Saves/1.save)
  message(FATAL_ERROR "close_twice: something was saved")
endif()

# Nothing unsaved: the first close quits, one tick after the load.
run_case(quit_no_question_when_saved)
expect_match("${last}" "\"state\":\"WORLD_MAP\"" "no_question: last tick")

# The title's key for jump travels into the new game and its first save.
run_case(quit_ask_new_game_keys)
file(READ ${home}/skivvle/Saves/2.save bytes HEX)
# keyBindings[2] (jump) at offset 228: J is scan code 36 (0x24).
string(SUBSTRING "${bytes}" 456 8 jump)
if(NOT jump STREQUAL "24000000")
  message(FATAL_ERROR "new_game_keys: jump is ${jump} in the first save, not J")
endif()
