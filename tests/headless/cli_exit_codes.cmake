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
