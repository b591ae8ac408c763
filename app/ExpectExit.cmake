# Runs ${EXE} with an option it does not know and fails unless it exits with ${EXPECTED} and prints usage.
execute_process(COMMAND ${EXE} --no-such-option RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL EXPECTED)
  message(FATAL_ERROR "exit status ${status}, expected ${EXPECTED}")
endif()
if(NOT err MATCHES "unknown option \"--no-such-option\"" OR NOT err MATCHES "usage: ")
  message(FATAL_ERROR "no error and usage on stderr, got: ${err}")
endif()
