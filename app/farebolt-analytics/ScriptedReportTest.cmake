# The game's analytics end to end: a scripted win of the test level writes its events to the data
# folder's log, and farebolt-analytics reports the level as started once and completed once.
#   -DEXE=farebolt -DTOOL=farebolt-analytics -DREPLAY=file -DSCORE=the won run's score -DWORK=dir
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
execute_process(COMMAND ${EXE} --headless --seed 24301 --scene TestLevel --replay ${REPLAY} --data-dir ${WORK}/data
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "farebolt exited with ${status}\n${out}\n${err}")
endif()
execute_process(COMMAND ${TOOL} report ${WORK}/data --html ${WORK}/funnel.html
                RESULT_VARIABLE status OUTPUT_VARIABLE report ERROR_VARIABLE err)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "farebolt-analytics exited with ${status}\n${report}\n${err}")
endif()
# level 1: 1 start, 1 completion, no fail, 100 %, the run's score as median and best.
if(NOT report MATCHES "\n1 +1 +1 +0 +100\\.0% +${SCORE} +${SCORE} ")
  message(FATAL_ERROR "unexpected funnel:\n${report}")
endif()
file(READ ${WORK}/funnel.html page)
if(NOT page MATCHES "<svg ")
  message(FATAL_ERROR "the page has no chart")
endif()
