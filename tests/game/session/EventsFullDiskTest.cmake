# Scripted play writing its events log to a full disk (/dev/full): exit status 1 and the file named on
# stderr, never 0 with an empty log.
file(REMOVE_RECURSE ${WORK})
execute_process(COMMAND ${EXE} --headless --frames 30 --scene TestLevel --events /dev/full --data-dir ${WORK}
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL 1)
  message(FATAL_ERROR "exit status ${status}, expected 1\n${out}\n${err}")
endif()
if(NOT err MATCHES "farebolt: cannot [a-z]+ the events file '/dev/full'")
  message(FATAL_ERROR "the events file is not named on stderr: ${err}")
endif()
