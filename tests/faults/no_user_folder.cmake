# With neither XDG_DATA_HOME nor HOME, the game says once that saving is off,
# plays on, and a save says why and writes nothing into the content folder.
#   -DRUNNER= -DDATA= -DSCRIPT=
execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=HOME --unset=XDG_DATA_HOME ${RUNNER} --data ${DATA} ${SCRIPT}
                RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 120)
if(NOT code EQUAL 0)
  message(FATAL_ERROR "the run ended with ${code}:\n${out}\n${err}")
endif()
string(REGEX MATCHALL "saving disabled" said "${err}")
list(LENGTH said count)
if(NOT count EQUAL 1)
  message(FATAL_ERROR "saving disabled was said ${count} times:\n${err}")
endif()
if(NOT err MATCHES "Saving failed: no folder for saves")
  message(FATAL_ERROR "the save did not say why:\n${err}")
endif()
file(GLOB_RECURSE written ${DATA}/*.save ${DATA}/*.save.tmp)
if(written OR EXISTS ${DATA}/Saves)
  message(FATAL_ERROR "saves went into the content folder: ${written}")
endif()
