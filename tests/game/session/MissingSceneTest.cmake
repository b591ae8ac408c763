# Runs the game on a content folder whose build list names a scene file that is not there: the run
# must end at once with exit status 1 and name the scene on stderr, not play empty frames and exit 0.
file(REMOVE_RECURSE ${WORK})
execute_process(COMMAND ${EXE} --headless --frames 7200 --content-dir ${CONTENT} --data-dir ${WORK}
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL 1)
  message(FATAL_ERROR "exit status ${status}, expected 1\n${out}\n${err}")
endif()
if(NOT err MATCHES "farebolt: scene 'Boot' \\(build index 0\\) was not loaded")
  message(FATAL_ERROR "the missing scene is not named on stderr: ${err}")
endif()
if(out MATCHES "7200 frames")
  message(FATAL_ERROR "the run played on: ${out}")
endif()
