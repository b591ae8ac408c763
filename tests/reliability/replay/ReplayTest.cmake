# Deterministic replay: two headless runs of the same level with the same seed and pointer recording
# give the same events log, byte for byte, and the same digest of the final world and stored values,
# and that digest is the one checked in beside the recording.
#   -DEXE=farebolt -DLEVEL=N -DREPLAY=file.txt -DEXPECTED=file.hash -DSTATE=Complete|Fail -DWORK=dir
#   [-DSIGNAL=name]  a signal the run must have fired (the board ride's start, say)
#   [-DMULTIPLIER=M] the multiplier of the last compartment to arrive, the one boarded (the train
#                    stops sending compartments when the commuter reaches the platform)
# A change to the game that moves anything changes the digest: run tools/update-replays.sh and say
# why in the commit message.
file(REMOVE_RECURSE ${WORK})
foreach(run 1 2)
  file(MAKE_DIRECTORY ${WORK}/data${run})
  execute_process(
    COMMAND ${EXE} --headless --seed 24301 --level ${LEVEL} --replay ${REPLAY} --events ${WORK}/events${run}.jsonl
            --hash --data-dir ${WORK}/data${run}
    OUTPUT_VARIABLE out${run} ERROR_VARIABLE err${run} RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "run ${run} exited with ${status}:\n${out${run}}\n${err${run}}")
  endif()
  string(REGEX MATCH "farebolt: hash ([0-9a-f]+)" found "${out${run}}")
  if(NOT found)
    message(FATAL_ERROR "run ${run} printed no hash:\n${out${run}}")
  endif()
  set(hash${run} ${CMAKE_MATCH_1})
  if(NOT out${run} MATCHES "farebolt: ${STATE},")
    message(FATAL_ERROR "run ${run} did not end ${STATE}:\n${out${run}}")
  endif()
endforeach()
file(READ ${WORK}/events1.jsonl events1)
file(READ ${WORK}/events2.jsonl events2)
if(NOT events1 STREQUAL events2)
  message(FATAL_ERROR "the two runs' events logs differ (${WORK}/events1.jsonl, events2.jsonl)")
endif()
if(NOT hash1 STREQUAL hash2)
  message(FATAL_ERROR "the two runs' digests differ: ${hash1} and ${hash2}")
endif()
if(SIGNAL AND NOT events1 MATCHES "\"signal\":\"${SIGNAL}\"")
  message(FATAL_ERROR "the run fired no ${SIGNAL}")
endif()
if(MULTIPLIER)
  string(REGEX MATCHALL "\"ActiveMultiplier\":[0-9.]+" arrivals "${events1}")
  list(POP_BACK arrivals last)
  if(NOT last MATCHES "\"ActiveMultiplier\":${MULTIPLIER}(\\.0)?$")
    message(FATAL_ERROR "the last compartment to arrive was not the x${MULTIPLIER} one (${last})")
  endif()
endif()
file(READ ${EXPECTED} expected)
string(STRIP "${expected}" expected)
if(NOT hash1 STREQUAL expected)
  message(FATAL_ERROR "digest ${hash1}, but ${EXPECTED} holds ${expected}: the game plays this recording "
                      "differently now (tools/update-replays.sh records it again)")
endif()
message(STATUS "replay of level ${LEVEL}: ${STATE}, digest ${hash1} twice")
