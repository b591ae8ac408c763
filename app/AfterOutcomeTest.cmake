# Playing on after the outcome, and a settings override, end to end on the test level's lost run:
#   at_outcome     the run stops in the step of the fail
#   played_on      --after-outcome 90: 90 steps more, the end line still the first outcome; the shipped
#                  settings keep the failed level up for its lose screen (no load after the fail)
#   forever        --after-outcome as large as a step count goes: the run plays on to its --frames
#   restart        with --set GeneralSettings.instantRestart=true as well, the override is logged,
#                  the instant restart loads the level again, and the settings file is unchanged
#   -DEXE=farebolt -DREPLAY=lost recording -DSOURCE=checkout -DWORK=dir
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
set(settings ${SOURCE}/content/settings/GeneralSettings.json)
file(SHA256 ${settings} settings_before)

function(play name)
  execute_process(COMMAND ${EXE} --headless --seed 24301 --scene TestLevel --replay ${REPLAY}
                          --events ${WORK}/${name}.jsonl --data-dir ${WORK}/${name}-data ${ARGN}
                  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${name}: exit status ${status}\n${out}${err}")
  endif()
  string(REGEX MATCH "farebolt: ([0-9]+) frames" found "${out}")
  set(${name}_frames ${CMAKE_MATCH_1} PARENT_SCOPE)
  set(${name}_log "${out}${err}" PARENT_SCOPE)
  file(STRINGS ${WORK}/${name}.jsonl lines)
  list(GET lines -1 last)
  string(JSON state GET "${last}" end state)
  if(NOT state STREQUAL "Fail")
    message(FATAL_ERROR "${name}: the end line is not the first outcome: ${last}")
  endif()
  # Level loads after the fail's line.
  set(after_fail FALSE)
  set(loads 0)
  foreach(line IN LISTS lines)
    if(line MATCHES "\"signal\":\"LevelFailSignal\"")
      set(after_fail TRUE)
    elseif(after_fail AND line MATCHES "\"signal\":\"LevelLoadSignal\"")
      math(EXPR loads "${loads} + 1")
    endif()
  endforeach()
  set(${name}_loads ${loads} PARENT_SCOPE)
endfunction()

play(at_outcome)
play(played_on --after-outcome 90)
play(restart --after-outcome 90 --set GeneralSettings.instantRestart=true)

math(EXPR forever_budget "${at_outcome_frames} + 30")
play(forever --after-outcome 9223372036854775807 --frames ${forever_budget})
if(NOT forever_frames EQUAL forever_budget)
  message(FATAL_ERROR "forever: ${forever_frames} frames, expected the whole --frames ${forever_budget}")
endif()

math(EXPR expected "${at_outcome_frames} + 90")
foreach(name played_on restart)
  if(NOT ${name}_frames EQUAL expected)
    message(FATAL_ERROR "${name}: ${${name}_frames} frames, expected ${expected} (the fail at ${at_outcome_frames})")
  endif()
endforeach()
if(NOT played_on_loads EQUAL 0)
  message(FATAL_ERROR "played on: ${played_on_loads} level loads after the fail, expected none (the lose screen)")
endif()
if(NOT restart_loads EQUAL 1)
  message(FATAL_ERROR "instantRestart=true: ${restart_loads} level loads after the fail, expected the restart's one")
endif()
if(NOT restart_log MATCHES "settings override: GeneralSettings.instantRestart=true in content/settings/GeneralSettings.json \\(was false")
  message(FATAL_ERROR "the override is not in the log:\n${restart_log}")
endif()
file(SHA256 ${settings} settings_after)
if(NOT settings_before STREQUAL settings_after)
  message(FATAL_ERROR "${settings} was written")
endif()
