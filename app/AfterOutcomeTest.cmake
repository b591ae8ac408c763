# Playing on after the outcome, and a settings override, end to end on the test level's lost run:
#   at_outcome     the run stops in the step of the fail
#   played_on      --after-outcome 90: 90 steps more, the end line still the first outcome; the lose
#                  screen's instant restart has loaded the level again
#   no_restart     with --set GeneralSettings.instantRestart=false as well, the override is logged,
#                  the level is not loaded again, and the settings file is unchanged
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
play(no_restart --after-outcome 90 --set GeneralSettings.instantRestart=false)

math(EXPR expected "${at_outcome_frames} + 90")
foreach(name played_on no_restart)
  if(NOT ${name}_frames EQUAL expected)
    message(FATAL_ERROR "${name}: ${${name}_frames} frames, expected ${expected} (the fail at ${at_outcome_frames})")
  endif()
endforeach()
if(NOT played_on_loads EQUAL 1)
  message(FATAL_ERROR "played on: ${played_on_loads} level loads after the fail, expected the instant restart's one")
endif()
if(NOT no_restart_loads EQUAL 0)
  message(FATAL_ERROR "instantRestart=false: ${no_restart_loads} level loads after the fail")
endif()
if(NOT no_restart_log MATCHES "settings override: GeneralSettings.instantRestart=false in content/settings/GeneralSettings.json \\(was true")
  message(FATAL_ERROR "the override is not in the log:\n${no_restart_log}")
endif()
file(SHA256 ${settings} settings_after)
if(NOT settings_before STREQUAL settings_after)
  message(FATAL_ERROR "${settings} was written")
endif()
