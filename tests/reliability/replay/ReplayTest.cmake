# Deterministic replay: two runs of the same level with the same seed and pointer recording give the
# same events log, byte for byte, the same sound (the --audio-out files are equal), and the same digest
# of the final world and stored values, and that digest is the one checked in beside the recording.
#   -DEXE=farebolt -DLEVEL=N -DREPLAY=file.txt -DEXPECTED=file.hash -DSTATE=Complete|Fail -DWORK=dir
#   [-DSIGNAL=name]  a signal the run must have fired (the board ride's start, say)
#   [-DMULTIPLIER=M] the multiplier of the last compartment to arrive, the one boarded (the train
#                    stops sending compartments when the commuter reaches the platform)
#   [-DWINDOW=xvfb-run]  the second run plays in a window under a private X server, at the screen size
#                    the recording was made on: the window steps as headless does, so nothing may differ.
#                    It does not wait for real time (--steps-per-frame 15: every drawn frame takes the
#                    most steps a frame may take), so it runs as fast as the software GL draws.
# A change to the game that moves anything changes the digest: run tools/update-replays.sh and say
# why in the commit message.
file(REMOVE_RECURSE ${WORK})
foreach(run 1 2)
  file(MAKE_DIRECTORY ${WORK}/data${run})
  set(launcher "")
  set(mode --headless)
  if(run EQUAL 2 AND WINDOW)
    file(STRINGS ${REPLAY} screen REGEX "^screen " LIMIT_COUNT 1)
    string(REGEX MATCH "^screen ([0-9]+) ([0-9]+)" screen "${screen}")
    set(launcher ${WINDOW} -a -s "-screen 0 1280x2048x24")
    set(mode --window ${CMAKE_MATCH_1}x${CMAKE_MATCH_2} --steps-per-frame 15)
  endif()
  execute_process(
    COMMAND ${launcher} ${EXE} ${mode} --seed 24301 --level ${LEVEL} --replay ${REPLAY}
            --events ${WORK}/events${run}.jsonl --audio-out ${WORK}/sound${run}.wav --hash --data-dir ${WORK}/data${run}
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
if(WINDOW AND err2 MATCHES "running headless")
  message(FATAL_ERROR "the window run had no window:\n${err2}")
endif()
file(SHA256 ${WORK}/sound1.wav sound1)
file(SHA256 ${WORK}/sound2.wav sound2)
if(NOT sound1 STREQUAL sound2)
  message(FATAL_ERROR "the two runs' sound differs (${WORK}/sound1.wav, sound2.wav)")
endif()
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
