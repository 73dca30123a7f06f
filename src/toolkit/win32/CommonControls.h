#pragma once

namespace tk {

// Loads and sets up the common controls (tooltips, sliders, themed buttons) the
// first time a window needs them: the planet's first frame does not, so their
// DLL and its start-up wait until then. Cheap after the first call.
void useCommonControls();

}  // namespace tk
