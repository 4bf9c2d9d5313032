# The editor test: builds a level by the script's clicks and keys, test-plays
# it to its exit and saves it. The saved source must be the expected one
# (undo and redo in the script leave no trace), compile, and the kept replay
# must take the runner to an exit on the compiled map.
#   -DEDITOR= -DMAPC= -DRUNNER= -DSCRIPT= -DEXPECTED= -DWORK=
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
execute_process(COMMAND ${EDITOR} --headless ${SCRIPT} new.lvl WORKING_DIRECTORY ${WORK}
                RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT code EQUAL 0)
  message(FATAL_ERROR "skivvle-editor exited with ${code}:\n${out}${err}")
endif()
file(READ ${WORK}/new.lvl saved)
file(READ ${EXPECTED} expected)
if(NOT saved STREQUAL expected)
  message(FATAL_ERROR "the saved level differs from ${EXPECTED}:\n${saved}")
endif()
if(NOT EXISTS ${WORK}/new.rep)
  message(FATAL_ERROR "no replay was kept beside the level")
endif()
execute_process(COMMAND ${MAPC} new.lvl new.map WORKING_DIRECTORY ${WORK} RESULT_VARIABLE code ERROR_VARIABLE err)
if(NOT code EQUAL 0)
  message(FATAL_ERROR "the saved level does not compile: ${err}")
endif()
execute_process(COMMAND ${RUNNER} --level new.map new.rep WORKING_DIRECTORY ${WORK}
                RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT code EQUAL 0 OR NOT out MATCHES "result 1[4-7] seconds")
  message(FATAL_ERROR "the kept replay does not reach an exit (${code}):\n${out}${err}")
endif()
# the runner takes the source itself too, compiled in memory
execute_process(COMMAND ${RUNNER} --level new.lvl new.rep WORKING_DIRECTORY ${WORK}
                RESULT_VARIABLE code OUTPUT_VARIABLE out2 ERROR_VARIABLE err)
if(NOT code EQUAL 0 OR NOT out2 STREQUAL out)
  message(FATAL_ERROR "the replay on the source gives another result (${code}):\n${out2}${err}")
endif()
