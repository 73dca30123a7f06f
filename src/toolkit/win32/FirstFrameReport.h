#pragma once
// Start-up measurement: when ORVELLE_FIRST_FRAME_FILE names a file, the first
// picture a process puts on screen appends the wall-clock time to it, in
// microseconds since 1970, so a benchmark can time "started" to "on screen"
// from outside with the same clock.

namespace tk {

// Call right after a picture reached the screen; only the first call of the
// process writes.
void reportFirstFrame();

}  // namespace tk
