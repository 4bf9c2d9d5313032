// Helpers that SDL 2.26's browser code calls but Debian's emscripten 3.1.6
// does not define yet.
mergeInto(LibraryManager.library, {
  // SDL's audio opens its AudioContext and asks for it to be resumed on the
  // first key, click or touch: browsers keep audio silent until then.
  $autoResumeAudioContext: function(ctx) {
    var events = ['keydown', 'mousedown', 'touchstart'];
    function resume() {
      if (ctx.state !== 'suspended') return;
      ctx.resume();
      events.forEach(function(e) { document.removeEventListener(e, resume, true); });
    }
    events.forEach(function(e) { document.addEventListener(e, resume, true); });
  },
});
