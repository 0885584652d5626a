#pragma once

class QPushButton;
class QWidget;

namespace nv::dialogs {

// The dialogs' "&Ok" (BOk, the default button) and "Ca&ncel" (BCancel)
// with their glyphs drawn in code; the caller wires them.
QPushButton* NewOkButton(QWidget* parent);
QPushButton* NewCancelButton(QWidget* parent);

// Keeps the button's right edge at `right` and makes it as wide as its
// caption in the language in force needs, never narrower than `designedWidth`.
void FitButtonToCaption(QPushButton& button, int right, int designedWidth);

}  // namespace nv::dialogs
