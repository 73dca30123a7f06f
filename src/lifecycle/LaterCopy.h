#pragma once
// One planet per user: a copy started while another runs hands over to it.

// Claims the first copy's place, and returns when this copy is the first. When
// another copy holds it, this copy leaves the "unhide" request for it, rings
// it and ends here, without a window of its own.
void handOverToRunningCopy();
// The running copy, rung by a later one: it acts on the request at once
// rather than at its settings timer's next tick, and brings the planet to the
// front of its level.
void laterCopyStarted();
