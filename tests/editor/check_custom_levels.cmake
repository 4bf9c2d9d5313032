# A custom level dropped into the user's levels folder is listed on the Extras
# screen and played to its exit in a whole-game script; its best time and
# medal go to the records folder with the run's ghost, and no save slot is written.
#   -DRUNNER= -DSCRIPT= -DLEVEL= -DREPLAY= -DWORK=
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/xdg/skivvle/levels ${WORK}/config)
file(COPY_FILE ${LEVEL} ${WORK}/xdg/skivvle/levels/gap.lvl)
file(COPY_FILE ${REPLAY} ${WORK}/xdg/skivvle/levels/gap.rep)
file(WRITE ${WORK}/xdg/skivvle/levels/broken.lvl "name: Broken\nformat: plain\nmap:\n....\n")
execute_process(COMMAND ${CMAKE_COMMAND} -E env XDG_DATA_HOME=${WORK}/xdg XDG_CONFIG_HOME=${WORK}/config
                        ${RUNNER} ${SCRIPT} ${SHOTS}
                RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT code EQUAL 0)
  message(FATAL_ERROR "the game script failed (${code}):\n${out}${err}")
endif()
file(GLOB records ${WORK}/xdg/skivvle/records/*.txt)
list(LENGTH records count)
if(NOT count EQUAL 1)
  message(FATAL_ERROR "expected one record, found: ${records}\n${err}")
endif()
file(READ ${records} record)
if(NOT record MATCHES "\nseconds 2\n" OR NOT record MATCHES "\nmedal 4\n")
  message(FATAL_ERROR "the record does not hold the run's time and medal:\n${record}")
endif()
# the best run's ghost beside the record, under the same name
string(REGEX REPLACE "\\.txt$" ".best.ghost" ghost ${records})
if(NOT EXISTS ${ghost})
  message(FATAL_ERROR "the best run left no ghost beside its record (${ghost})")
endif()
file(READ ${ghost} magic LIMIT 8 HEX)
if(NOT magic STREQUAL "534b5647484f5354")
  message(FATAL_ERROR "${ghost} is no ghost file (it begins ${magic})")
endif()
if(EXISTS ${WORK}/xdg/skivvle/Saves)
  message(FATAL_ERROR "a custom level wrote into the save slots' folder")
endif()
