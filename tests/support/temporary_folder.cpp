// A temporary folder of the test program's own, made the TMPDIR of the
// program and of the tools it runs before any test starts, so that whatever
// its tests write under the temporary folder (through std::filesystem, Qt or
// the tools) goes when the program ends: the suite runs each test in a
// process of its own, and files left in /tmp would pile up run after run. A
// process the tests fork leaves the folder to the program that made it.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace {

class ProgramTemporaryFolder {
 public:
  ProgramTemporaryFolder() {
    std::string folder = (std::filesystem::temp_directory_path() / "nv-XXXXXX").string();
    if (::mkdtemp(folder.data()) == nullptr) {
      std::perror("cannot make the tests' temporary folder");
      std::exit(EXIT_FAILURE);
    }
    folder_ = folder;
    ::setenv("TMPDIR", folder_.c_str(), 1);
  }
  ~ProgramTemporaryFolder() {
    if (::getpid() != owner_) return;
    std::error_code error;
    std::filesystem::remove_all(folder_, error);
    if (error) std::fprintf(stderr, "cannot remove %s: %s\n", folder_.c_str(), error.message().c_str());
  }
  ProgramTemporaryFolder(const ProgramTemporaryFolder&) = delete;
  ProgramTemporaryFolder& operator=(const ProgramTemporaryFolder&) = delete;

 private:
  pid_t owner_ = ::getpid();
  std::string folder_;
};

const ProgramTemporaryFolder temporaryFolder;

}  // namespace
