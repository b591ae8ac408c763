// Resumes the page's OpenAL audio contexts on the first user gesture that a browser accepts for it
// (a --js-library of the web build; engine/audio/OutputUnlock.h). The listeners stay until every
// context runs: a gesture the browser did not count (or a resume that failed) is retried at the next
// one. A context the game paused on purpose (alcDevicePauseSOFT: AL.paused) is left alone.
mergeInto(LibraryManager.library, {
  farebolt_audio_unlock_on_gesture__deps: ['$AL'],
  farebolt_audio_unlock_on_gesture: function() {
    if (typeof document == 'undefined') return;
    var events = ['pointerup', 'touchend', 'mousedown', 'click', 'keydown'];
    var suspended = function() {
      var found = [];
      for (var id in AL.contexts) {
        var context = AL.contexts[id];
        if (context && context.audioCtx && context.audioCtx.state == 'suspended') found.push(context.audioCtx);
      }
      return found;
    };
    var stop = function() {
      events.forEach(function(name) { document.removeEventListener(name, resume, true); });
    };
    var resume = function() {
      if (AL.paused) return;
      var waiting = suspended();
      if (!waiting.length) {
        stop();
        return;
      }
      waiting.forEach(function(audioCtx) {
        audioCtx.resume().then(function() {
          if (!suspended().length) stop();
        }, function() {});
      });
    };
    events.forEach(function(name) { document.addEventListener(name, resume, true); });
  },
});
