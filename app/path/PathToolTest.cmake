# Runs farebolt-path (${EXE}) over the committed scene ${SCENE} in a scratch folder ${WORK}:
#   route        prints exactly ${EXPECTED}
#   round trip   connectors writes an arched route into the scene; clear restores the first route
#   game pieces  a scene of the track builders' pieces (BlockSection) gives the same route
#   nodes, distribute, follow   what each prints
#   errors       a missing scene, a directory, broken JSON, a scene without a Path and one with content
#                errors exit 1 naming the problem; bad arguments exit 2 with the usage
file(READ ${EXPECTED} expected)

function(run_tool expected_status out_var)
  execute_process(COMMAND ${EXE} ${ARGN} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT status EQUAL expected_status)
    message(FATAL_ERROR "farebolt-path ${ARGN}: exit status ${status}, expected ${expected_status}\n${out}${err}")
  endif()
  set(${out_var} "${out}" PARENT_SCOPE)
  set(${out_var}_err "${err}" PARENT_SCOPE)
endfunction()

run_tool(0 route route ${SCENE})
if(NOT route STREQUAL expected)
  message(FATAL_ERROR "route output differs from ${EXPECTED}:\n${route}")
endif()

file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
set(copy ${WORK}/scene.json)
file(COPY_FILE ${SCENE} ${copy})
run_tool(0 done connectors ${copy})
file(READ ${copy} written)
if(NOT written MATCHES "Node \\[Procedural\\]")
  message(FATAL_ERROR "connectors wrote no connector node:\n${written}")
endif()
run_tool(0 arched route ${copy})
# The arch over the seam rises towards 3 above the nodes.
if(NOT arched MATCHES "\n[-0-9.]+ 2\\.[0-9]+ [0-9.]+\n")
  message(FATAL_ERROR "no arched point in the route after connectors:\n${arched}")
endif()
run_tool(0 done clear ${copy})
file(READ ${copy} cleared)
if(cleared MATCHES "Node \\[Procedural\\]")
  message(FATAL_ERROR "clear left a connector node:\n${cleared}")
endif()
run_tool(0 restored route ${copy})
if(NOT restored STREQUAL expected)
  message(FATAL_ERROR "the route after clear differs from the first one:\n${restored}")
endif()

# The track builders' pieces are blocks too: the route is the same.
file(READ ${SCENE} scene_text)
string(REPLACE "\"type\": \"Block\"" "\"type\": \"BlockSection\"" pieces_text "${scene_text}")
file(WRITE ${WORK}/pieces.json "${pieces_text}")
run_tool(0 pieces route ${WORK}/pieces.json)
if(NOT pieces STREQUAL expected)
  message(FATAL_ERROR "the route of BlockSection pieces differs from the Block route:\n${pieces}")
endif()

run_tool(0 nodes nodes ${SCENE})
set(expected_nodes "0 NodeComplex corner trigger - block \"Block A\" node \"A0\"
1 NodeComplex corner trigger - block \"Block A\" node \"A1\"
2 NodeComplex corner trigger 1 block \"Block B\" node \"B0\"
")
if(NOT nodes STREQUAL expected_nodes)
  message(FATAL_ERROR "nodes printed:\n${nodes}")
endif()

run_tool(0 distributed distribute ${SCENE})
if(NOT distributed MATCHES "\nnormals\n" OR NOT distributed MATCHES "\ndistribution [0-9.]+\n$")
  message(FATAL_ERROR "distribute printed no route:\n${distributed}")
endif()

# The runner walks at 5 units a second from z 0: block B is announced on the way, node B0's trigger
# fires, and the walk ends before z 16 (the last node never becomes a point).
run_tool(0 walk follow ${SCENE} --frames 1000)
if(NOT walk MATCHES "^frame 1 position 0\\.000000 0\\.000000 0\\.083333 relative "
   OR NOT walk MATCHES "\nblock Block B\nframe" OR NOT walk MATCHES "\ntrigger 1 B0\n"
   OR NOT walk MATCHES "\nend\nframe [0-9]+ [^\n]*\n$")
  message(FATAL_ERROR "follow printed:\n${walk}")
endif()
run_tool(0 short follow ${SCENE} --frames 3 --dt 0.5 --speed 1)
string(REGEX MATCHALL "frame [0-9]+" short_frames "${short}")
if(NOT short_frames STREQUAL "frame 1;frame 2;frame 3" OR NOT short MATCHES "frame 1 position 0\\.000000 0\\.000000 0\\.500000")
  message(FATAL_ERROR "follow --frames 3 --dt 0.5 --speed 1 printed:\n${short}")
endif()

run_tool(1 missing route ${WORK}/missing.json)
if(NOT missing_err MATCHES "cannot open scene")
  message(FATAL_ERROR "no message for a missing scene: ${missing_err}")
endif()
file(WRITE ${WORK}/empty.json "{\"objects\": [{\"name\": \"Lonely\"}]}")
run_tool(1 nopath route ${WORK}/empty.json)
if(NOT nopath_err MATCHES "no Path in scene")
  message(FATAL_ERROR "no message for a scene without a Path: ${nopath_err}")
endif()
run_tool(1 folder route ${WORK})
if(NOT folder_err MATCHES "is a directory")
  message(FATAL_ERROR "no message for a directory: ${folder_err}")
endif()
file(WRITE ${WORK}/broken.json "{\"objects\": [\n  {\"name\": Lonely}\n]}")
run_tool(1 broken route ${WORK}/broken.json)
if(NOT broken_err MATCHES "broken\\.json' is not valid JSON: parse error at line 2, column [0-9]+")
  message(FATAL_ERROR "no line and column for broken JSON: ${broken_err}")
endif()
string(REPLACE "\"resolution\": 4" "\"resolution\": 99999999999" big_text "${scene_text}")
file(WRITE ${WORK}/big.json "${big_text}")
run_tool(1 big route ${WORK}/big.json)
if(NOT big_err MATCHES "resolution: integer out of the 32-bit range" OR NOT big_err MATCHES "1 content error")
  message(FATAL_ERROR "no message for an integer too big for its field: ${big_err}")
endif()
string(REPLACE "{\"type\": \"PlayerAim\"}" "{\"type\": \"NoSuchComponent\"}" unknown_text "${scene_text}")
file(WRITE ${WORK}/unknown.json "${unknown_text}")
run_tool(1 unknown_component route ${WORK}/unknown.json)
if(NOT unknown_component STREQUAL expected OR NOT unknown_component_err MATCHES "content error")
  message(FATAL_ERROR "a scene with content errors: the route, then exit 1 naming them; got: ${unknown_component_err}")
endif()
run_tool(2 badargs route)
if(NOT badargs_err MATCHES "usage: ")
  message(FATAL_ERROR "no usage for bad arguments: ${badargs_err}")
endif()
run_tool(2 unknown reroute ${SCENE})
run_tool(2 follow_option_elsewhere route ${SCENE} --frames 3)
run_tool(2 bad_dt follow ${SCENE} --dt 0)
if(NOT bad_dt_err MATCHES "--dt needs a number of seconds above 0")
  message(FATAL_ERROR "no message for a bad --dt: ${bad_dt_err}")
endif()
