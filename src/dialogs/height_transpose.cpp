/*
 * Builds the transposition palette's spin box and sign button on the frame's client area and
 * passes each change of the steps to the select handler. SetPitch and SetDirection change the box
 * with its signals blocked, so they report nothing.
 */
#include "dialogs/height_transpose.h"

#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>

#include "dialogs/logic/transpose_range.h"

namespace nv::dialogs {

TFHeightTranspose::TFHeightTranspose(QWidget* parent)
    : PaletteFrame(QStringLiteral("FHeightTranspose"), QStringLiteral("Pitch"), {117, 38}, parent) {
  upDown_ = new QSpinBox(Client());
  upDown_->setObjectName(QStringLiteral("UDPitch"));
  const transpose::Range range;
  upDown_->setRange(range.min, range.max);
  upDown_->setGeometry(6, 8, 72, 22);
  sign_ = new QPushButton(QStringLiteral("+/-"), Client());
  sign_->setObjectName(QStringLiteral("BSign"));
  sign_->setGeometry(84, 8, 27, 22);
  connect(sign_, &QPushButton::clicked, this, [this] {
    // setValue emits valueChanged, so a negation reaches the select handler like a typed change;
    // the box's current bounds go to Negated along with the steps.
    upDown_->setValue(transpose::Negated(upDown_->value(), {upDown_->minimum(), upDown_->maximum()}));
  });
  connect(upDown_, &QSpinBox::valueChanged, this, [this](int steps) {
    if (onSelect_) onSelect_(*this, steps);
  });
}

void TFHeightTranspose::SetPitch(int steps) {
  const QSignalBlocker blocker(upDown_);
  upDown_->setValue(steps);
}

void TFHeightTranspose::SetDirection(bool up) {
  const transpose::Range range = transpose::RangeFor(up);
  const QSignalBlocker blocker(upDown_);
  // setRange pulls a value outside the new bounds into them, and the blocker keeps that from being
  // reported too.
  upDown_->setRange(range.min, range.max);
}

int TFHeightTranspose::Pitch() const { return upDown_->value(); }

}  // namespace nv::dialogs
