// Open on a path that names no regular file: a FIFO, a socket, a device,
// or a link to one. Each is refused at once by name, and the window goes on.
#include <QTest>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "dialogs/image_input_dialog.h"
#include "document/file_paths.h"
#include "platform/format_text.h"
#include "program_module_fixture.h"
#include "widgets/language.h"

namespace {

namespace nk = nv::platform::form_key;

// Opens every FIFO of the folder for writing after a while, so that a
// reader waiting on one gets its end of file and the test fails instead of
// hanging.
class FifoWaker {
 public:
  explicit FifoWaker(fs::path folder) : folder_(std::move(folder)), thread_([this] { Run(); }) {}
  ~FifoWaker() {
    done_ = true;
    thread_.join();
  }

 private:
  void Run() {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    while (!done_ && std::chrono::steady_clock::now() < until) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    while (!done_) {
      for (const auto& entry : fs::directory_iterator(folder_))
        if (entry.is_fifo())
          if (const int fd = ::open(entry.path().c_str(), O_WRONLY | O_NONBLOCK); fd >= 0) ::close(fd);
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
  }

  fs::path folder_;
  std::atomic<bool> done_ = false;
  std::thread thread_;
};

// A listening socket bound at `path`, closed with the object. It is bound
// at a short name and then moved there: a socket address holds no more than
// 107 bytes of path.
class BoundSocket {
 public:
  explicit BoundSocket(const fs::path& path) : fd_(::socket(AF_UNIX, SOCK_STREAM, 0)) {
    const fs::path bound = fs::temp_directory_path() / "socket";
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    bound.string().copy(address.sun_path, sizeof address.sun_path - 1);
    EXPECT_EQ(::bind(fd_, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0) << bound;
    fs::rename(bound, path);
  }
  ~BoundSocket() { ::close(fd_); }

 private:
  int fd_;
};

class SpecialFilesTest : public ProgramModuleTest {
 protected:
  void SetUp() override {
    ProgramModuleTest::SetUp();
    ASSERT_EQ(::mkfifo((root_ / "pipe.sfd").c_str(), 0600), 0);
    ASSERT_EQ(::mkfifo((root_ / "pipe.mid").c_str(), 0600), 0);
    fs::create_symlink(root_ / "pipe.sfd", root_ / "link-to-pipe.sfd");
    fs::create_symlink("/dev/zero", root_ / "zero.sfd");
    fs::create_symlink("/dev/zero", root_ / "zero.mid");
  }
};

TEST_F(SpecialFilesTest, OpenRefusesEachAtOnceByNameAndARegularScoreStillOpens) {
  const BoundSocket socket(root_ / "socket.sfd");
  WriteScore(root_ / "plain.sfd");
  const FifoWaker waker(root_);
  nv::app::TFProgramModule window(Services());
  const std::string refused = nv::widgets::LanguageTexts().GetString(nk::kMainWindow, 27);
  for (const char* name : {"pipe.sfd", "pipe.mid", "link-to-pipe.sfd", "zero.sfd", "zero.mid", "socket.sfd"}) {
    SCOPED_TRACE(name);
    const std::string path = (root_ / name).string();
    prompt_.shown.clear();
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(window.OpenDocument(path, false), nullptr);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
    ASSERT_EQ(prompt_.shown.size(), 1u);
    // Named as the window names every file it opens: links followed.
    const std::string named = nv::platform::FormatText(refused, nv::document::CanonicalPath(path));
    EXPECT_NE(prompt_.shown[0].find(named), std::string::npos) << prompt_.shown[0];
    EXPECT_TRUE(window.Documents().empty());
  }
  EXPECT_EQ(dialogs_.asked.midiImport, 0) << "the MIDI options are not asked for a pipe";
  prompt_.shown.clear();
  EXPECT_NE(window.OpenDocument((root_ / "plain.sfd").string(), false), nullptr);
  EXPECT_EQ(window.Documents().size(), 1u);
  EXPECT_TRUE(prompt_.shown.empty());
}

TEST_F(SpecialFilesTest, ThePictureDialogRefusesAPipeByName) {
  const FifoWaker waker(root_);
  nv::dialogs::TFDCImageInput dialog(nullptr);
  const std::string path = (root_ / "pipe.sfd").string();
  const auto start = std::chrono::steady_clock::now();
  EXPECT_FALSE(dialog.LoadFile(path));
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
  ASSERT_EQ(prompt_.shown.size(), 1u);
  EXPECT_NE(prompt_.shown[0].find(path), std::string::npos) << prompt_.shown[0];
}

}  // namespace
