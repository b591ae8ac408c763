# The power-up and the gloves end to end: runs farebolt on the test level with a replayed pointer and
# an events log, then reads the log's signal lines in order:
#   - three close-call "+10" popups, each after a PowerupProgressSignal (other events may come
#     between them), and the ride's
#     PowerupStartSignal right before the third popup;
#   - a "+5" popup right after the ride has started (a commuter knocked away, no glove thrown);
#   - gloves collected (GloveCollectSignal with its "+2") and spent: a GloveMoveSignal, then a
#     GlovePunchSignal and its "+5";
#   - the level complete.
#   -DEXE=farebolt -DSCENE=name -DREPLAY=file -DWORK=dir
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
execute_process(
  COMMAND ${EXE} --headless --seed 24301 --scene ${SCENE} --replay ${REPLAY} --events ${WORK}/events.jsonl
          --data-dir ${WORK}/data
  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "farebolt exited with ${status}\n${out}\n${err}")
endif()
file(STRINGS ${WORK}/events.jsonl lines)

# The story of the run, one word per signal that matters here.
set(story "")
foreach(line IN LISTS lines)
  string(JSON signal ERROR_VARIABLE noSignal GET "${line}" signal)
  if(noSignal)
    continue()
  endif()
  if(signal STREQUAL "GamePopupSignal")
    string(JSON message GET "${line}" fields Message)
    string(REPLACE " " "_" message "${message}")
    list(APPEND story "popup:${message}")
  elseif(signal STREQUAL "FareboltSignals.PowerupProgressSignal")
    list(APPEND story "progress")
  elseif(signal MATCHES "^FareboltSignals\\.(PowerupStart|PowerupEnd|GloveCollect|GloveMove|GlovePunch)Signal$")
    list(APPEND story "${CMAKE_MATCH_1}")
  elseif(signal STREQUAL "LevelCompleteSignal" OR signal STREQUAL "LevelFailSignal")
    list(APPEND story "${signal}")
  endif()
endforeach()
list(JOIN story " " told)

function(expect pattern what)
  if(NOT told MATCHES "${pattern}")
    message(FATAL_ERROR "the events log does not show ${what}\nstory: ${told}\n${out}\n${err}")
  endif()
endfunction()

# (a glove thrown between two of them is fine: the count is kept)
expect("progress popup:\\+10 .*progress popup:\\+10 .*progress PowerupStart popup:\\+10"
       "three close calls giving the power-up")
# Two gloves are still carried, yet the commuter in the path is knocked away, not punched: the ride
# pauses the punches.
expect("PowerupStart popup:\\+10 popup:\\+5" "a commuter knocked away during the ride, no glove thrown")
expect("GloveCollect popup:\\+2 GloveCollect popup:\\+2" "gloves picked up")
expect("GloveMove GlovePunch popup:\\+5" "a glove thrown and landing on a commuter")
expect("LevelCompleteSignal$" "the level complete at the end")
message(STATUS "${told}")
