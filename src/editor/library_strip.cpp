/*
 * Builds and refreshes a tool page's row of template buttons plus the narrow All button, using the
 * layout that LayOutStrip computes for the strip's kind. The constructor places the All button.
 * SetEntries asks the layout which buttons fit before the limit, keeps one Entry per shown button,
 * grows or shrinks the button pool from the back, and positions and labels each button. Template
 * clicks report the button's index through OnClick and the All button reports through OnAll;
 * SetLead changes the reserved left area before the next SetEntries.
 */
#include "editor/library_strip.h"

#include <QPainter>

#include <algorithm>

#include "widgets/char_button.h"

namespace nv::editor {

using nv::dialogs::LibraryStripKind;

namespace {

constexpr int kAllWidth = 16;
constexpr int kGap = 2;

}  // namespace

LibraryStrip::LibraryStrip(LibraryStripKind kind, const QString& allName, const QString& allHint, int lead,
                           QWidget* parent)
    : QWidget(parent), kind_(kind), lead_(lead), all_(new nv::widgets::TECCharButton(this)) {
  const nv::dialogs::StripSpec& spec = nv::dialogs::StripSpecOf(kind);
  all_->setObjectName(allName);
  all_->setToolTip(allHint);
  all_->setText(QStringLiteral("\u00BB"));
  all_->SetFlat(true);
  all_->SetBlackBorder(true);
  const int top = spec.Rows.front();
  // Chords put the All button right after the lead. Other kinds start it at StartX, and SetEntries
  // later moves it past the last column. It spans from the first row's top to the bottom of the
  // last row's button.
  all_->setGeometry(kind == LibraryStripKind::Chords ? lead_ + kGap : StartX(), top, kAllWidth,
                    spec.Rows.back() + spec.Button.height - top);
  connect(all_, &QAbstractButton::clicked, this, [this] {
    if (OnAll) OnAll();
  });
}

int LibraryStrip::StartX() const {
  // Chords leave room for the All button before the templates: with lead 40 the templates start at
  // 40+2+16+2 = 60, and other kinds start at 42.
  return kind_ == LibraryStripKind::Chords ? lead_ + kGap + kAllWidth + kGap : lead_ + kGap;
}

bool LibraryStrip::SetLead(int lead) {
  if (lead == lead_) return false;
  lead_ = lead;
  // Only the chord strip's All button depends on the lead; the other kinds reposition it in the
  // next SetEntries.
  if (kind_ == LibraryStripKind::Chords) all_->move(lead_ + kGap, all_->y());
  return true;
}

void LibraryStrip::SetEntries(int count, const std::function<Entry(std::size_t index)>& entry, int limit) {
  const nv::dialogs::StripLayout layout = nv::dialogs::LayOutStrip(kind_, StartX(), limit, count);
  const std::size_t shown = layout.Buttons.size();
  entries_.resize(shown);
  // Entries are stored before any button is created or moved, because the symbol painters read
  // entries_ by index.
  for (std::size_t i = 0; i < shown; ++i) entries_[i] = entry(i);
  while (buttons_.size() > shown) {
    delete buttons_.back();
    buttons_.pop_back();
  }
  while (buttons_.size() < shown) {
    // Buttons are removed only from the back, so the index each button captures always matches its
    // position in buttons_ and entries_.
    const int index = static_cast<int>(buttons_.size());
    auto* button = new nv::widgets::TECCharButton(this);
    button->setObjectName(QString("CBLibrary%1").arg(index));
    button->SetFlat(true);
    // Every button has the one-pixel frame; the symbols' is dark grey.
    button->SetBlackBorder(true);
    if (kind_ == LibraryStripKind::Symbols) {
      button->SetBorderColor(0x404042);
      button->SetCustomDraw(true);
      button->SetOnDrawCharButton([this, button, index](QPainter& painter, const QRect& area) {
        const Entry& entry = entries_[static_cast<std::size_t>(index)];
        if (entry.Paint) entry.Paint(painter, area, button->Hot() && !button->Down());
      });
    }
    if (kind_ != LibraryStripKind::Chords) {
      button->SetGroupIndex(1);
      button->SetAllowAllUp(true);
    }
    if (kind_ == LibraryStripKind::Terms) button->setFont(QFont("Arial Narrow", 8));
    connect(button, &QAbstractButton::clicked, this, [this, index] {
      if (OnClick) OnClick(index);
    });
    buttons_.push_back(button);
  }
  for (std::size_t i = 0; i < shown; ++i) {
    const nv::platform::Rect& box = layout.Buttons[i];
    buttons_[i]->setGeometry(box.left, box.top, box.width(), box.height());
    buttons_[i]->setText(kind_ == LibraryStripKind::Symbols ? QString() : entries_[i].Caption);
    const QString hint = kind_ == LibraryStripKind::Terms ? QString() : entries_[i].Hint;
    if (buttons_[i]->toolTip() != hint) buttons_[i]->setToolTip(hint);
    buttons_[i]->show();
    buttons_[i]->update();
  }
  if (kind_ != LibraryStripKind::Chords) all_->move(layout.NextColumnX, all_->y());
  const nv::dialogs::StripSpec& spec = nv::dialogs::StripSpecOf(kind_);
  int right = all_->geometry().right();
  if (!layout.Buttons.empty()) right = std::max(right, layout.Buttons.back().right);
  // The minimum width reaches past whichever lies further right, the All button or the last
  // template, and the height leaves four pixels below the last row.
  setMinimumSize(right + kGap, spec.Rows.back() + spec.Button.height + 4);
}

void LibraryStrip::SetDownIndex(int index) {
  // An index of -1, or one past the end, releases every button.
  for (std::size_t i = 0; i < buttons_.size(); ++i) buttons_[i]->SetDown(static_cast<int>(i) == index);
}

}  // namespace nv::editor
