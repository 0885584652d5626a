#pragma once

namespace nv::platform {

// Releases the upper vector registers before the application delivers each
// event (see releaseUpperVectorRegisters), so that what Qt painted for one
// event costs nothing to the work of the next: the save, the layout, an edit.
// Installed before the application exists, it starts with it.
void installVectorRegisterRelease();

}  // namespace nv::platform
