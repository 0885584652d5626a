/*
 * Builds the dialogs' OK and Cancel push buttons, whose tick and cross glyphs are painted at run
 * time into 16×16 pixmaps, and widens buttons to fit their translated captions. Callers connect
 * the buttons' signals themselves.
 */
#include "dialogs/dialog_buttons.h"

#include <QPainter>
#include <QPixmap>
#include <QPushButton>

#include <algorithm>

#include "widgets/char_button.h"

namespace nv::dialogs {
namespace {

// The OK tick and the Cancel cross of the bit-map buttons.
QPixmap ButtonGlyph(bool ok) {
  // The pixmap is cleared to transparent first, so only the strokes cover the button face and the
  // corners around the glyph stay see-through.
  QPixmap pixmap(16, 16);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  if (ok) {
    painter.setPen(QPen(QColor(0, 128, 0), 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPolyline(QPolygonF({QPointF(3, 8.5), QPointF(6.5, 12), QPointF(13, 4)}));
  } else {
    painter.setPen(QPen(QColor(192, 0, 0), 2.5, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(4, 4), QPointF(12, 12));
    painter.drawLine(QPointF(12, 4), QPointF(4, 12));
  }
  return pixmap;
}

}  // namespace

QPushButton* NewOkButton(QWidget* parent) {
  auto* button = new QPushButton(ButtonGlyph(true), QStringLiteral("&Ok"), parent);
  button->setObjectName(QStringLiteral("BOk"));
  // Being the default button, OK is the one pressed by Enter.
  button->setDefault(true);
  return button;
}

QPushButton* NewCancelButton(QWidget* parent) {
  auto* button = new QPushButton(ButtonGlyph(false), QStringLiteral("Ca&ncel"), parent);
  button->setObjectName(QStringLiteral("BCancel"));
  return button;
}

int CaptionFitWidth(const QAbstractButton& button, int designedWidth) {
  // qobject_cast gives null for any button that is not a char button, and then the push button's
  // size hint is used instead.
  const auto* charButton = qobject_cast<const nv::widgets::TECCharButton*>(&button);
  return std::max(designedWidth, charButton != nullptr ? charButton->CaptionWidth() : button.sizeHint().width());
}

void FitButtonToCaption(QAbstractButton& button, int right, int designedWidth) {
  const int width = CaptionFitWidth(button, designedWidth);
  // Only x and width change. For example, right 300, designed 75 and a caption that needs 90 give
  // x 210 and width 90, while y and height stay as they were.
  button.setGeometry(right - width, button.y(), width, button.height());
}

}  // namespace nv::dialogs
