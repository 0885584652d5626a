#include "dialogs/choice_palette.h"

#include <QPainter>

#include "dialogs/music_face.h"
#include "widgets/char_button.h"

namespace nv::dialogs {

ChoicePalette::ChoicePalette(const QString& formName, const QString& caption, QSize clientSize,
                             const std::vector<Choice>& choices, const ChoiceGrid& grid, QWidget* parent)
    : PaletteFrame(formName, caption, clientSize, parent) {
  SetChoices(choices, grid);
}

void ChoicePalette::SetChoices(const std::vector<Choice>& choices, const ChoiceGrid& grid) {
  while (buttons_.size() > choices.size()) {
    delete buttons_.back();
    buttons_.pop_back();
  }
  values_.resize(choices.size());
  int next = 0;
  for (std::size_t i = 0; i < choices.size(); ++i) {
    const Choice& choice = choices[i];
    const QPoint cell = choice.cell.value_or(QPoint(next % grid.columns, next / grid.columns));
    next = cell.y() * grid.columns + cell.x() + 1;
    nv::widgets::TECCharButton* button = nullptr;
    if (i < buttons_.size()) {
      button = buttons_[i];
      button->SetDown(false);
    } else {
      // Joined to the group before it joins the form: every button comes up,
      // so telling each sibling of each new member (a thousand in a library's
      // drop-down) would change nothing and cost the square of their number.
      button = new nv::widgets::TECCharButton;
      button->SetGroupIndex(1);
      button->SetAllowAllUp(true);
      button->setParent(Client());
      connect(button, &QAbstractButton::clicked, this, [this, i] { Choose(values_[i]); });
      buttons_.push_back(button);
    }
    button->setObjectName(choice.name);
    if (button->toolTip() != choice.hint) button->setToolTip(choice.hint);
    button->setGeometry(QRect(grid.origin + QPoint(cell.x() * grid.button.width(), cell.y() * grid.button.height()),
                              grid.button));
    // A palette's choices share one kind of face, so a reused button only
    // takes the new one.
    if (choice.glyph != 0) {
      button->setFont(MusicFont(choice.glyphSize));
      button->SetChar(choice.glyph);
      button->SetPos(choice.glyphAt.x(), choice.glyphAt.y());
    } else if (choice.paint) {
      button->SetCustomDraw(true);
      button->SetOnDrawCharButton(choice.paint);
      button->update();
    } else {
      button->setText(choice.caption);
    }
    values_[i] = choice.value;
  }
}

void ChoicePalette::SetCurrent(int value) {
  for (std::size_t i = 0; i < buttons_.size(); ++i)
    if (values_[i] == value) {
      buttons_[i]->SetDown(true);
      return;
    }
  for (auto* button : buttons_) button->SetDown(false);
}

std::optional<int> ChoicePalette::Current() const {
  for (std::size_t i = 0; i < buttons_.size(); ++i)
    if (buttons_[i]->Down()) return values_[i];
  return std::nullopt;
}

nv::widgets::TECCharButton* ChoicePalette::ButtonOf(int value) const {
  for (std::size_t i = 0; i < buttons_.size(); ++i)
    if (values_[i] == value) return buttons_[i];
  return nullptr;
}

void ChoicePalette::Choose(int value) {
  if (onSelect_) onSelect_(*this, value);
  close();
}

}  // namespace nv::dialogs
