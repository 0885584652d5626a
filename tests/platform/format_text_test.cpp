/*
 * Checks placeholder filling in FormatText and FormatTextWith, and the error box that
 * ShowErrorMessage builds from two main-window texts. It uses fake texts and a prompt that records
 * its call.
 */
#include "platform/format_text.h"

#include <gtest/gtest.h>

#include "platform/form_texts.h"
#include "platform/message_prompt.h"

namespace nv::platform {
namespace {

// Only the first %s is replaced, and the inserted text is not scanned again. Without a
// placeholder, the argument is appended after a space.
TEST(FormatText, ReplacesTheFirstPlaceholderAndLeavesEveryOtherPercent) {
  EXPECT_EQ(FormatText("%d %s %", "a.sfd"), "%d a.sfd %");
  EXPECT_EQ(FormatText("Save %s?", "%s%n"), "Save %s%n?");
  EXPECT_EQ(FormatText("%s and %s", "x"), "x and %s");
  EXPECT_EQ(FormatText("No placeholder", "a.sfd"), "No placeholder a.sfd");
}

// Arguments fill placeholders left to right; surplus arguments are dropped and surplus
// placeholders stay. Without a placeholder, only the first argument is appended.
TEST(FormatTextWith, PutsEachArgumentIntoItsPlaceholderInOrder) {
  EXPECT_EQ(FormatTextWith("%s: %s x %s pixels", {"a.gif", "70000", "900"}), "a.gif: 70000 x 900 pixels");
  // A file name holding "%s" takes no later argument.
  EXPECT_EQ(FormatTextWith("%s is %s", {"50%s.bmp", "large"}), "50%s.bmp is large");
  EXPECT_EQ(FormatTextWith("%s and %s", {"x"}), "x and %s");
  EXPECT_EQ(FormatTextWith("%s", {"x", "y"}), "x");
  EXPECT_EQ(FormatTextWith("No placeholder", {"a.sfd", "2"}), "No placeholder a.sfd");
  EXPECT_EQ(FormatTextWith("%s", {}), "%s");
}

class FixedTexts : public FormTexts {
 public:
  std::string GetString(std::string_view key, int n) const override {
    if (key != form_key::kMainWindow) return {};
    return n == 7 ? "The operation failed." : n == 21 ? "Error" : "";
  }
};

// Keeps the last call's arguments and answers OK without showing anything.
class RecordingPrompt : public MessagePrompt {
 public:
  int ShowMessageBlock(std::string_view caption, std::string_view text, int kind, int buttons) override {
    caption_ = caption;
    text_ = text;
    kind_ = kind;
    buttons_ = buttons;
    return message_result::kOk;
  }
  std::string caption_, text_;
  int kind_ = -1, buttons_ = -1;
};

// Text 21 is the caption and text 7 the body. A reason, when given, follows on its own line, and
// the box is a warning with an OK button.
TEST(ShowErrorMessage, ShowsTheGenericErrorWithTheReasonOnItsOwnLine) {
  RecordingPrompt prompt;
  ShowErrorMessage(prompt, FixedTexts(), "/tmp/a.sfd: Permission denied");
  EXPECT_EQ(prompt.caption_, "Error");
  EXPECT_EQ(prompt.text_, "The operation failed.\n/tmp/a.sfd: Permission denied");
  EXPECT_EQ(prompt.kind_, message_kind::kWarning);
  EXPECT_EQ(prompt.buttons_, message_button::kOk);
  ShowErrorMessage(prompt, FixedTexts());
  EXPECT_EQ(prompt.text_, "The operation failed.");
}

}  // namespace
}  // namespace nv::platform
