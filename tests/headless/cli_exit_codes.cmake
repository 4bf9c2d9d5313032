# Runs skivvle-headless as callers do and checks the exit codes and messages
# they rely on. TOOL: the executable; WORK: a scratch folder.
file(MAKE_DIRECTORY ${WORK})
file(WRITE ${WORK}/bad.txt "wait 1\n\nhold spacebar\n")

function(expect code pattern)
  execute_process(COMMAND ${TOOL} ${ARGN} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL ${code})
    message(FATAL_ERROR "skivvle-headless ${ARGN}: exit ${rc}, expected ${code}\n${out}${err}")
  endif()
  if(NOT "${out}${err}" MATCHES "${pattern}")
    message(FATAL_ERROR "skivvle-headless ${ARGN}: no '${pattern}' in\n${out}${err}")
  endif()
endfunction()

expect(2 "bad.txt: script line 3: \"hold spacebar\": unknown key 'spacebar'" ${WORK}/bad.txt)
expect(2 "cannot read the script" ${WORK}/missing.txt)
expect(2 "unknown option --fast" --fast ${WORK}/bad.txt)
expect(2 "--umbrella needs --level" --umbrella 1 ${WORK}/bad.txt)
expect(0 "usage: skivvle-headless" --help)

# Settings: the file is read at start, a bad value is one line and the run goes on;
# --set overrides for this run only and refuses what the file would not hold.
file(WRITE ${WORK}/ok.txt "wait 1\n")
file(REMOVE_RECURSE ${WORK}/config)
file(WRITE ${WORK}/config/skivvle/settings.ini "speed = 85\nmine = 1\n")
set(ENV{XDG_CONFIG_HOME} ${WORK}/config)
expect(0 "settings.ini: line 1: speed takes 100, 90, 80, 70, 60 or 50, not \"85\"; using 100" ${WORK}/ok.txt)
expect(0 "" --set speed=50 --set effects=off ${WORK}/ok.txt)
expect(2 "--set: unknown setting \"colour\"" --set colour=blue ${WORK}/ok.txt)
expect(2 "--set: ghost takes on or off, not \"maybe\"" --set ghost=maybe ${WORK}/ok.txt)
expect(2 "--set needs NAME=VALUE, not 'speed'" --set speed ${WORK}/ok.txt)
file(READ ${WORK}/config/skivvle/settings.ini after)
if(NOT after STREQUAL "speed = 85\nmine = 1\n")
  message(FATAL_ERROR "skivvle-headless wrote the settings file:\n${after}")
endif()
