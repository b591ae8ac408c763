#pragma once
// engine::audio::UnlockOutputOnGesture(): called once the system output's OpenAL context exists.
// A desktop sound device plays from the start and this does nothing. A browser starts every audio
// context suspended until the page sees a user gesture, and a phone's browser counts only some
// events as one (a touch's end, a click, a key; not a touch's start): the web build resumes the
// page's OpenAL contexts at each such event until they run (audio/web/output-unlock.js). Sounds
// played before that keep their timing (the world's clock drives them) and are heard from then on.
namespace engine::audio {

void UnlockOutputOnGesture();

}  // namespace engine::audio
