/*
 * Checks how FailureMessage builds the text shown for a failure. It takes the reason's text from
 * the given form texts and fills it with the failure's own name, or else the caller's, then any
 * further values. Where the reason has no text, it falls back to "name: words", or the words alone
 * when there is no name. A Failure and the same failure wrapped in EFailure give the same message,
 * and any other exception is named with its what() text.
 */
#include "platform/failure.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace nv::platform {
namespace {

// The main window's reason texts of a made-up language: the cut file's, the
// unopened file's and the printer's; every other reason has none.
class ReasonTexts : public FormTexts {
 public:
  // Answers only the main-window key, so any other key or number yields an empty text.
  std::string GetString(std::string_view key, int n) const override {
    if (key != form_key::kMainWindow) return {};
    if (n == 42) return "CUT %s!";
    if (n == 46) return "SHUT %s:";
    if (n == 47) return "NO PRINTER.";
    if (n == 60) return "%s: %s BY %s, OVER %s (%s)";
    return {};
  }
};

TEST(FailureMessage, SaysTheReasonByTheLanguagesTextWithWhatItNames) {
  struct Case {
    const char* what;
    Failure failure;
    const char* name;
    const char* message;
  };
  // In the second case, the detail "Permission denied" follows the filled text after a space. In
  // the third, the text has no %s, so the name HP is dropped.
  const Case cases[] = {
      {"the caller's file in the text", {FailureReason::kFileCut, "Stream read error", {}, {}, {}}, "a.sfd",
       "CUT a.sfd!"},
      {"the failure's own name before the caller's",
       {FailureReason::kFileNotOpened, "Cannot open", "/x/b.sfd", "Permission denied", {}}, "b.sfd",
       "SHUT /x/b.sfd: Permission denied"},
      {"a text that names nothing stands as it is", {FailureReason::kNoPrinter, "No printer", "HP", {}, {}}, "",
       "NO PRINTER."},
      {"a reason without a text keeps its words, named",
       {FailureReason::kFileDamaged, "File is damage", {}, {}, {}}, "c.sfd", "c.sfd: File is damage"},
      {"no reason of the program's: the words, named", {FailureReason::kOwnWords, "Disk full", {}, {}, {}}, "d.sfd",
       "d.sfd: Disk full"},
      {"the further values after the name, in order",
       {FailureReason::kPictureOverFormat, "The picture would be", {}, {}, {"70000", "900", "GIF", "65535"}}, "p.gif",
       "p.gif: 70000 BY 900, OVER GIF (65535)"},
      {"and without a name, the words alone", {FailureReason::kOwnWords, "Disk full", {}, {}, {}}, "", "Disk full"},
  };
  const ReasonTexts texts;
  for (const Case& c : cases) {
    EXPECT_EQ(FailureMessage(c.failure, c.name, texts), c.message) << c.what;
    EXPECT_EQ(FailureMessage(EFailure(c.failure), c.name, texts), c.message) << c.what;
  }
}

TEST(FailureMessage, AnyOtherExceptionIsNamedWithItsWords) {
  EXPECT_EQ(FailureMessage(std::runtime_error("bad"), "e.sfd", ReasonTexts()), "e.sfd: bad");
}

}  // namespace
}  // namespace nv::platform
