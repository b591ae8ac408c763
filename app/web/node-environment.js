// farebolt-node sees the shell's environment (FAREBOLT_CONTENT_DIR and the like): emscripten's C
// library otherwise starts from a fixed set of variables.
Module['preRun'] = (Module['preRun'] || []).concat([function () {
  Object.assign(ENV, process.env);
}]);
