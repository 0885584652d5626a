#pragma once

namespace nv::platform {

// Runs `routine` now when the Qt application exists, else as soon as it is
// made: a service installed before the application still reaches it.
void atApplicationStart(void (*routine)());

}  // namespace nv::platform
