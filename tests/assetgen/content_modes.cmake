# The modes of a data folder built under umask 077 (two small groups, a map
# and the marker, which refuses the incomplete folder but still sets the
# modes), and of this build's own data folder: every file 0644 and every
# folder 0755, so other accounts and installs can read the content.
#   -DASSETGEN= -DMAPC= -DLEVEL= -DMANIFESTS= -DDATA= -DWORK=
file(REMOVE_RECURSE ${WORK})
execute_process(
  COMMAND sh -c "umask 077 && \"$0\" --group interface --out \"$3\" && \"$0\" --group icons --out \"$3\" \
&& mkdir -p \"$3/Levels\" && \"$1\" --manifest-dir \"$4\" \"$2\" \"$3/Levels/one.map\" \
&& { \"$0\" --marker \"$3\"; test $? -eq 1; }"
          ${ASSETGEN} ${MAPC} ${LEVEL} ${WORK}/data ${MANIFESTS}
  RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT code EQUAL 0 OR NOT err MATCHES "missing")
  message(FATAL_ERROR "the build under umask 077 failed (${code}):\n${out}\n${err}")
endif()
foreach(folder ${WORK}/data ${DATA})
  execute_process(COMMAND find ${folder} ( -type f ! -perm 0644 ) -o ( -type d ! -perm 0755 )
                  OUTPUT_VARIABLE wrong RESULT_VARIABLE code)
  if(NOT code EQUAL 0 OR NOT wrong STREQUAL "")
    message(FATAL_ERROR "in ${folder}, not 0644 files and 0755 folders:\n${wrong}")
  endif()
endforeach()
