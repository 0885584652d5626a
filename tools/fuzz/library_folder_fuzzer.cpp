// Feeds arbitrary library folders to the library store as the program reads
// it at start: saved and read again, it holds the same, and nothing around
// the folder is listed, changed or removed (library_folder_exercise.h).
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "library_folder_exercise.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("library-folder-fuzz-" + std::to_string(::getpid()));
  const library_folder_exercise::Bytes bytes(data, data + size);
  if (const std::string failure = library_folder_exercise::ExerciseLibraryFolder(bytes, folder); !failure.empty()) {
    std::fprintf(stderr, "library folder: %s\n", failure.c_str());
    std::abort();
  }
  return 0;
}
