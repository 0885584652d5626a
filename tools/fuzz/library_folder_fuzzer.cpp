// Feeds arbitrary library folders to the library store as the program reads
// it at start: saved and read again, it holds the same
// (library_folder_exercise.h).
#include <unistd.h>

#include <cstdlib>

#include "library_folder_exercise.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("library-folder-fuzz-" + std::to_string(::getpid()));
  const library_folder_exercise::Bytes bytes(data, data + size);
  if (!library_folder_exercise::ExerciseLibraryFolder(bytes, folder).empty()) std::abort();
  return 0;
}
