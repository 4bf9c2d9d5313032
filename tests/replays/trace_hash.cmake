# Guards the game's behaviour: every replay's trace (and the whole game's) must
# hash to the value recorded in trace-hashes.txt. A change that did not mean to
# change a map or a rule must leave them all alone. When a map or a rule does
# change on purpose, scripts/update-trace-hashes rewrites the list, and the
# commit that carries it says why.
#
# Each check also leaves NAME.sha256 beside its trace, which is what the update
# script collects.
function(skivvle_check_trace_hash name trace)
  file(SHA256 ${trace} actual)
  file(WRITE ${trace}.sha256 "${name} ${actual}\n")
  set(list_file ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/trace-hashes.txt)
  if(NOT EXISTS ${list_file})
    message(FATAL_ERROR "no ${list_file}: run scripts/update-trace-hashes")
  endif()
  file(STRINGS ${list_file} lines REGEX "^${name} ")
  if(NOT lines)
    message(FATAL_ERROR "trace ${name} has no recorded hash in ${list_file}: a new replay? "
                        "run scripts/update-trace-hashes and say why in the commit")
  endif()
  list(GET lines 0 line)
  string(REGEX REPLACE "^[^ ]+ " "" expected "${line}")
  if(NOT expected STREQUAL actual)
    message(FATAL_ERROR "the trace of ${name} changed: ${actual}, recorded ${expected}.\n"
                        "Nothing but a map or a rule changed on purpose may change it; then run "
                        "scripts/update-trace-hashes and say why in the commit.")
  endif()
endfunction()
