# Compresses one file as Debian wants its manual pages and changelogs: gzip at
# the best level, without the file's name and time stamp, so that two builds
# give the same bytes.
#
#   cmake -DENTREE=FILE -DSORTIE=FILE.gz -P compresser.cmake
execute_process(COMMAND gzip -9 -n -c INPUT_FILE "${ENTREE}" OUTPUT_FILE "${SORTIE}"
                RESULT_VARIABLE statut)
if(NOT statut EQUAL 0)
  file(REMOVE "${SORTIE}")
  message(FATAL_ERROR "gzip ${ENTREE}: ${statut}")
endif()
