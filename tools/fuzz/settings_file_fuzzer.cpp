// Feeds arbitrary text to the settings file's readers: what they read,
// saved over the same file and read again, is the same
// (settings_exercise.h).
#include <cstdlib>

#include "settings_exercise.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (!settings_exercise::ExerciseSettingsFile(settings_exercise::Bytes(data, data + size)).empty()) std::abort();
  return 0;
}
