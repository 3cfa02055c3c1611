// Under node, the program sees the environment of the process that started it (the tests
// read CHIPFALL_CHECK_WAKES, TMPDIR and the like).
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
  if (typeof process === 'object' && process.env) {
    for (var name in process.env) ENV[name] = process.env[name];
  }
});
