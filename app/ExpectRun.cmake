# Runs ${EXE} with ${ARGS} (split as a shell would) and fails unless it exits with status 0 and its output matches
# ${LINE}: a run that prints its summary and then crashes on the way out is a failure.
separate_arguments(args UNIX_COMMAND "${ARGS}")
execute_process(COMMAND ${EXE} ${args} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status STREQUAL "0")
  message(FATAL_ERROR "exit status ${status}, expected 0\n${out}${err}")
endif()
if(NOT out MATCHES "${LINE}")
  message(FATAL_ERROR "no line matching \"${LINE}\" in:\n${out}${err}")
endif()
