/*
 * Keeps an orientation dial and a spin box in step and reports each user change of angle. Turning
 * the dial sets the spin box, and the spin box's handler wraps the value, moves the dial and calls
 * the select handler. SetAngle writes both controls while the spin box's signals are blocked, so
 * an angle set from code is never reported.
 */
#include "dialogs/text_angle_palette.h"

#include <QSignalBlocker>
#include <QSpinBox>

#include "dialogs/logic/angle_dial.h"
#include "dialogs/orientation_dial.h"
#include "widgets/language.h"

namespace nv::dialogs {

namespace {

// The palette's text of the dial's caption.
constexpr int kDialText = 0;

}  // namespace

TextAnglePalette::TextAnglePalette(QWidget* parent)
    : PaletteFrame(QStringLiteral("FTextRotate"), QStringLiteral("Orientation"), {144, 166}, parent) {
  dial_ = new TOrientation(Client());
  dial_->setObjectName(QStringLiteral("Orientation"));
  dial_->setGeometry(6, 6, 126, 126);
  dial_->SetText(Language()->GetString(kDialText));
  upDown_ = new QSpinBox(Client());
  upDown_->setObjectName(QStringLiteral("UDAngle"));
  // The range is one step wider than 0..359 at each end, so that stepping past an end reaches
  // OnUpDown, where WrapStep can turn it into the other end.
  upDown_->setRange(-1, 360);
  upDown_->setGeometry(6, 138, 126, 22);
  connect(upDown_, &QSpinBox::valueChanged, this, &TextAnglePalette::OnUpDown);
  dial_->SetOnChange([this](TOrientation& dial) { upDown_->setValue(dial.Angle()); });
}

void TextAnglePalette::SetAngle(int degrees) {
  const int angle = dial::NormalizeAngle(degrees);
  // The block stops valueChanged from reaching OnUpDown, so setting the angle from code never
  // calls the select handler.
  const QSignalBlocker blocker(upDown_);
  upDown_->setValue(angle);
  dial_->SetAngle(angle);
}

int TextAnglePalette::Angle() const { return dial_->Angle(); }

void TextAnglePalette::OnUpDown(int position) {
  const int wrapped = dial::WrapStep(position);
  // A wrapped value such as 360 becoming 0 is written back. That write re-enters OnUpDown with an
  // in-range value, which moves the dial and reports. Returning here keeps the angle from being
  // reported twice.
  if (wrapped != position) {
    upDown_->setValue(wrapped);  // reports through its own change
    return;
  }
  dial_->SetAngle(position);
  if (onSelect_) onSelect_(*this, position);
}

}  // namespace nv::dialogs
