/*
 * Tests the message box widget through its public calls. The helper Box builds a box with caption,
 * text, kind and buttons, and ResultAfter opens it without blocking, runs keys or clicks, and
 * reads the result after the box has closed. The cases check where the buttons stand, their order
 * and focus, and the result each answer gives. They also check the label's wrapping and literal
 * text, the icon for each kind, and the skin the form designer gives the box. The last case checks
 * that an installed MessagePrompt answers in the box's place and receives the error texts.
 */
#include "widgets/message_block.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

#include "support/window_waits.h"
#include "widgets/form_designer.h"
#include "widgets/language.h"
#include "widgets/message_icon.h"

namespace nv::widgets {
namespace {

namespace mb = platform::message_button;

// Builds the box without showing it, so the tests that read geometry see only the layout these
// setters produce.
std::unique_ptr<TFMessageBlock> Box(const QString& text, int kind, int buttons) {
  auto box = std::make_unique<TFMessageBlock>();
  box->setWindowTitle("Caption");
  box->SetMessage(text);
  box->SetKind(kind);
  box->AddButtons(buttons);
  return box;
}

// Looks a button up by object name; the result is null when the button set did not include it,
// which the tests use to prove a button is absent.
QPushButton* Button(TFMessageBlock& box, const char* name) { return box.findChild<QPushButton*>(name); }

// Shows the box without blocking, as exec() would, and returns its result
// after the keys or clicks.
int ResultAfter(TFMessageBlock& box, const std::function<void()>& act) {
  box.open();
  EXPECT_TRUE(WaitForWindowExposed(&box));
  act();
  // The action must have answered the box and so closed it; otherwise the result read next would
  // be no answer at all.
  EXPECT_FALSE(box.isVisible());
  return box.result();
}

TEST(MessageBlock, TheSaveQuestionShowsYesNoCancelFromTheLeftWithYesFirst) {
  auto box = Box("Save the changes?", 1, mb::kYes | mb::kNo | mb::kCancel);
  // Positions are measured from the client's right edge. Buttons 80 wide sit back to back: Yes
  // spans w-244 to w-164, where No begins, and Cancel ends 4 pixels short of the edge.
  const int w = box->Client()->width();
  struct Expected {
    const char* name;
    int left;
    const char* caption;
  };
  for (const Expected& e : {Expected{"BBYes", w - 244, "Yes"}, Expected{"BBNo", w - 164, "No"},
                            Expected{"BBCancel", w - 84, "Cancel"}}) {
    QPushButton* button = Button(*box, e.name);
    ASSERT_NE(button, nullptr) << e.name;
    EXPECT_EQ(button->x(), e.left) << e.name;
    EXPECT_EQ(button->width(), 80) << e.name;
    EXPECT_EQ(button->text(), e.caption);
    EXPECT_LE(button->geometry().bottom(), box->Client()->height()) << e.name;
  }
  EXPECT_EQ(Button(*box, "BBOk"), nullptr);
  box->open();
  ASSERT_TRUE(WaitForWindowExposed(box.get()));
  // Yes takes the focus on opening, and Tab walks the row from left to right.
  EXPECT_EQ(QApplication::focusWidget(), Button(*box, "BBYes"));
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), Button(*box, "BBNo"));
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), Button(*box, "BBCancel"));
}

TEST(MessageBlock, AnswersByButtonEnterAndEscape) {
  {
    auto box = Box("Save?", 1, mb::kYes | mb::kNo | mb::kCancel);
    // Clicking No gives 7, Return on the focused Yes gives 6, and Escape gives 2.
    EXPECT_EQ(ResultAfter(*box, [&] { QTest::mouseClick(Button(*box, "BBNo"), Qt::LeftButton); }), 7);
  }
  {
    auto box = Box("Save?", 1, mb::kYes | mb::kNo | mb::kCancel);
    EXPECT_EQ(ResultAfter(*box, [&] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return); }), 6);
  }
  {
    auto box = Box("Save?", 1, mb::kYes | mb::kNo | mb::kCancel);
    EXPECT_EQ(ResultAfter(*box, [&] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape); }), 2);
  }
  {
    auto box = Box("No buttons at all", 0, 0);
    EXPECT_TRUE(box->findChildren<QPushButton*>().isEmpty());
    // Even with no buttons at all, Escape sent to the box itself closes it with 2.
    EXPECT_EQ(ResultAfter(*box, [&] { QTest::keyClick(box.get(), Qt::Key_Escape); }), 2);
  }
  for (const char* name : {"BBClose", "BBCancel", "BBOk", "BBYes"}) {
    auto box = Box("All", 0, 0x76);
    // With the button set 0x76, Ok answers 1 and Yes answers 6, while both Close and Cancel answer
    // 2.
    const int expected = std::string(name) == "BBOk" ? 1 : std::string(name) == "BBYes" ? 6 : 2;
    EXPECT_EQ(ResultAfter(*box, [&] { QTest::mouseClick(Button(*box, name), Qt::LeftButton); }), expected) << name;
  }
}

TEST(MessageBlock, AllButtonsReadYesNoOkCancelCloseFromTheLeft) {
  auto box = Box("All", 0, 0x76);
  auto buttons = box->findChildren<QPushButton*>();
  // Sorting by x reads the captions in screen order, whatever order the buttons were created in.
  std::ranges::sort(buttons, {}, [](QPushButton* b) { return b->x(); });
  QStringList captions;
  for (auto* button : buttons) captions << button->text();
  EXPECT_EQ(captions, (QStringList{"Yes", "No", "Ok", "Cancel", "Close"}));
  EXPECT_GE(buttons.front()->x(), 20);
}

TEST(MessageBlock, OneLineGivesTheMinimumFormAndLongTextsWrap) {
  auto one = Box("Short", 0, 0);
  // One line and no buttons give a client 96 high and at least 194 wide, with the label 20 pixels
  // from the top.
  EXPECT_EQ(one->Client()->height(), 96);
  EXPECT_GE(one->Client()->width(), 194);
  auto* label = one->findChild<QLabel*>("MMessageBlock");
  EXPECT_EQ(label->y(), 20);

  const QString sentence = "The quick brown fox jumps over the lazy dog, again and again; ";
  // 50, 51 and 101 characters lie on either side of the limits that pick the wrap width. Up to 50
  // characters wrap at 200 pixels, up to 100 at 300, and longer texts at 400; so 51 characters may
  // run 300 wide.
  for (const int characters : {50, 51, 101}) {
    const QString text = (sentence + sentence).left(characters);
    auto box = Box(text, 0, 0);
    auto* message = box->findChild<QLabel*>("MMessageBlock");
    const int wrap = characters > 100 ? 400 : characters > 50 ? 300 : 200;
    const QStringList lines = message->text().split('\n');
    for (const QString& line : lines) EXPECT_LE(message->fontMetrics().horizontalAdvance(line), wrap) << characters;
    // Wrapping only breaks lines: joining them again with spaces and folding the whitespace gives
    // back the text.
    EXPECT_EQ(QString(lines.join(' ')).simplified(), text.simplified()) << characters;
    EXPECT_GE(message->width(), message->fontMetrics().horizontalAdvance(message->text().split('\n').first()));
    // The client is exactly 80 pixels wider than the label.
    EXPECT_EQ(box->Client()->width(), message->width() + 80);
  }
}

TEST(MessageBlock, TextIsShownLiterallyAndOkIsNotTranslated) {
  auto box = Box("a<b>c & <i>d</i>", 0, mb::kOk);
  auto* message = box->findChild<QLabel*>("MMessageBlock");
  // Markup is not interpreted: the label holds the characters as given, in plain-text format, and
  // the Ok caption stays as written.
  EXPECT_EQ(message->text(), "a<b>c & <i>d</i>");
  EXPECT_EQ(message->textFormat(), Qt::PlainText);
  EXPECT_EQ(Button(*box, "BBOk")->text(), "Ok");
}

TEST(MessageBlock, TheKindChoosesTheIcon) {
  struct Case {
    int kind;
    bool warning, question;
  };
  // Kind 0 shows the warning icon, kinds 1 and 2 show the question icon, and kind 3 shows neither.
  for (const Case& c : {Case{0, true, false}, Case{1, false, true}, Case{2, false, true}, Case{3, false, false}}) {
    auto box = Box("Icon", c.kind, mb::kOk);
    EXPECT_EQ(box->findChild<MessageIcon*>("IWarning")->isVisibleTo(box.get()), c.warning) << c.kind;
    EXPECT_EQ(box->findChild<MessageIcon*>("IQuestion")->isVisibleTo(box.get()), c.question) << c.kind;
  }
}

// The box wears the small skin, the one of the palettes: a caption of 16
// pixels and of the caption buttons only the close box; its controls stand
// below the caption, inside the borders.
TEST(MessageBlock, WearsTheSmallSkinWithOnlyTheCloseBox) {
  auto box = Box("Skinned", 0, mb::kOk | mb::kCancel);
  const TECFormDesigner* designer = TECFormDesigner::Of(box.get());
  ASSERT_NE(designer, nullptr);
  EXPECT_EQ(designer->CaptionSetting().height, 16);
  EXPECT_TRUE(box->windowFlags() & Qt::FramelessWindowHint);
  const SkinLayout& layout = designer->Layout();
  std::vector<SkinButtonStyle> shown;
  for (int i = 0; i < static_cast<int>(layout.buttons.size()); ++i)
    if (layout.ButtonVisible(i)) shown.push_back(layout.buttons[static_cast<std::size_t>(i)].style);
  EXPECT_EQ(shown, std::vector<SkinButtonStyle>{SkinButtonStyle::Close});
  const QMargins margins = box->contentsMargins();
  EXPECT_EQ(margins.top(), 16);
  EXPECT_GT(margins.left(), 0);
  // The client fills the box exactly inside the content margins, so the 16-pixel caption lies
  // above it.
  EXPECT_EQ(box->Client()->geometry(), box->rect().marginsRemoved(margins));
  // The button belongs to the box's own window.
  EXPECT_EQ(Button(*box, "BBOk")->window(), box.get());
}

class AnsweringPrompt : public platform::MessagePrompt {
 public:
  // Records what it was asked and answers No without showing anything.
  int ShowMessageBlock(std::string_view caption, std::string_view text, int, int buttons) override {
    caption_ = caption;
    text_ = text;
    buttons_ = buttons;
    return platform::message_result::kNo;
  }
  std::string caption_, text_;
  int buttons_ = 0;
};

TEST(MessageBlock, AnInstalledPromptAnswersInTheBoxsPlace) {
  AnsweringPrompt prompt;
  InstallMessagePrompt(&prompt);
  // The prompt's answer comes back unchanged, with kNo reading as 7, and the button set reaches
  // the prompt as given.
  EXPECT_EQ(ShowMessageBlock("Close", "Save?", 1, 0x34), 7);
  EXPECT_EQ(prompt.buttons_, 0x34);
  ShowErrorMessage("/tmp/x.sfd: No space left on device");
  // The prompt object lives only until the end of this test, so it is removed before the checks;
  // the fields read below were captured during the error call.
  InstallMessagePrompt(nullptr);
  // Without a language file the built-in English texts are in force.
  EXPECT_EQ(prompt.caption_, "Error");
  EXPECT_EQ(prompt.text_, "The operation could not be completed.\n/tmp/x.sfd: No space left on device");
}

}  // namespace
}  // namespace nv::widgets
