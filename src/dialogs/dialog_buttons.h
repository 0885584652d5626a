#pragma once

class QAbstractButton;
class QPushButton;
class QWidget;

namespace nv::dialogs {

// The dialogs' "&Ok" (BOk, the default button) and "Ca&ncel" (BCancel)
// with their glyphs drawn in code; the caller wires them.
QPushButton* NewOkButton(QWidget* parent);
QPushButton* NewCancelButton(QWidget* parent);

// The width the button's caption in the language in force needs (a push
// button's size hint, a char button's caption width), never narrower than
// `designedWidth`.
int CaptionFitWidth(const QAbstractButton& button, int designedWidth);
// Keeps the button's right edge at `right` and makes it CaptionFitWidth wide.
void FitButtonToCaption(QAbstractButton& button, int right, int designedWidth);

}  // namespace nv::dialogs
