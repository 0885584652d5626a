/*
 * Extends a line edit with a typed value and an optional button at its right edge. The button is a
 * drop-down list, an ellipsis that calls onEditButtonClick, an up/down stepper, or a calculator,
 * calendar or time pop-up held in over_. UpdateDropDown rebuilds what active_ points at whenever
 * the type, style, button width or today function change. DropDown shows active_ and installs an
 * application-wide event filter; CloseUp hides it, removes the filter and hands the chosen text to
 * Accepted. lastAccepted_ keeps the last committed text, so focusOutEvent can report uncommitted
 * typing.
 */
#include "widgets/typed_editor.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QScreen>
#include <QStyle>
#include <QStyleOption>
#include <QTimer>
#include <QTime>
#include <qdrawutil.h>

#include "widgets/beeper.h"
#include "widgets/calendar_grid.h"
#include "widgets/logic/dropdown_place.h"
#include "widgets/over_editor.h"
#include "widgets/popup_list_box.h"
#include "widgets/screen_point.h"

namespace nv::widgets {

namespace {

// The character a key event types, 0 when it types none or several.
char TypedChar(const QKeyEvent& event) {
  const QString text = event.text();
  if (text.size() != 1) return 0;
  const char16_t c = text[0].unicode();
  // Characters outside ASCII come back as 0x7f, which is at least 32, so keyPressEvent still puts
  // them through the type's character check.
  return c < 128 ? static_cast<char>(c) : '\x7f';
}

bool IsEnter(int key) { return key == Qt::Key_Return || key == Qt::Key_Enter; }

// A solid triangle with a 6-pixel base and its tip 3 pixels away, pointing up or down; shift moves
// it one pixel right and down for a pressed look.
void Arrow(QPainter& painter, const QRect& box, bool up, int shift) {
  const QPoint c = box.center() + QPoint(shift, shift);
  const int d = up ? -1 : 1;
  const QPoint points[] = {{c.x() - 3, c.y() - d}, {c.x() + 3, c.y() - d}, {c.x(), c.y() + 2 * d}};
  painter.setPen(Qt::NoPen);
  painter.setBrush(Qt::black);
  painter.drawPolygon(points, 3);
}

}  // namespace

TECEditor::TECEditor(QWidget* parent, const FormatSettings& settings, Beeper* beeper,
                     const TickClock& clock)
    : QLineEdit(parent),
      settings_(settings),
      beeper_(beeper ? beeper : &Beeper::System()),
      clock_(clock),
      buttonWidth_(QApplication::style()->pixelMetric(QStyle::PM_ScrollBarExtent)),
      today_(SystemToday),
      repeat_(clock, RepeatTimer::kViewArmMs, RepeatTimer::kViewRepeatMs) {
  UpdateDropDown();
  setText("0");
}

TECEditor::~TECEditor() {
  qApp->removeEventFilter(this);
  over_.reset();
  delete listBox_;
}

// The pop-up is dropped and overKind_ reset, so UpdateDropDown sees a changed kind and builds a
// fresh pop-up with the new today function.
void TECEditor::SetToday(std::function<Date()> today) {
  today_ = std::move(today);
  over_.reset();
  overKind_ = PopupKind::None;
  UpdateDropDown();
}

// A new type replaces the text with its default: today's date, the current time, or "0" for
// numbers. String and boolean types keep their text, and setting the same type touches nothing.
void TECEditor::SetEditType(TEditType type) {
  if (type == type_) return;
  type_ = type;
  const ValueText values(settings_);
  switch (type) {
    case etDate: setText(QString::fromStdString(values.FormatDate(today_()))); break;
    case etTime: {
      const QTime now = QTime::currentTime();
      setText(QString::fromStdString(values.FormatTime({now.hour(), now.minute(), now.second()})));
      break;
    }
    case etInteger:
    case etReal:
    case etCurrency: setText("0"); break;
    case etString:
    case etBoolean: break;
  }
  UpdateDropDown();
}

void TECEditor::SetEditStyle(TEditStyle style) {
  if (style == style_) return;
  style_ = style;
  UpdateDropDown();
}

void TECEditor::SetButtonWidth(int width) {
  if (width == buttonWidth_) return;
  buttonWidth_ = width;
  UpdateDropDown();
}

// Both drop-down styles give the list button and the ellipsis style gives the ellipsis; every
// other style gives none here.
ButtonKind TECEditor::Kind() const {
  switch (style_) {
    case esDropDown:
    case esDropDownList: return ButtonKind::List;
    case esEllipsis: return ButtonKind::Ellipsis;
    default: break;
  }
  return ButtonKind::None;
}

// A list button rules out a typed pop-up; otherwise the type chooses one through PopupFor.
PopupKind TECEditor::WantedPopup() const {
  return Kind() == ButtonKind::List ? PopupKind::None : PopupFor(type_);
}

bool TECEditor::AcceptsTyped(char c) const {
  return style_ != esDropDownList && AcceptsChar(type_, c, settings_);
}

bool TECEditor::ShowsButton() const { return Kind() != ButtonKind::None || over_ != nullptr; }

// The button is a full-height strip at the right edge: a 120-pixel field with a 17-pixel button
// has it from x 103.
QRect TECEditor::ButtonRect() const {
  const QRect client = rect();
  if (Kind() == ButtonKind::TrackBar) return client;
  return {client.width() - buttonWidth_, 0, buttonWidth_, client.height()};
}

void TECEditor::UpdateDropDown() {
  // active_ is cleared first, so with neither a list nor a pop-up there is nothing to drop down.
  active_ = nullptr;
  if (Kind() == ButtonKind::List) {
    if (!listBox_) {
      listBox_ = new PopupListBox(this, clock_);
      listBox_->onCloseUp = [this](bool inside) { CloseUp(inside); };
    }
    active_ = listBox_;
  }
  const PopupKind wanted = WantedPopup();
  // The pop-up is rebuilt only when its kind changes; an unchanged kind keeps the existing one.
  if (wanted != overKind_) {
    over_.reset();
    overKind_ = wanted;
    switch (wanted) {
      case PopupKind::Calculator: over_ = std::make_unique<TECOverCalculator>(*this, *beeper_, settings_); break;
      case PopupKind::Calendar: over_ = std::make_unique<TECOverCalendar>(*this, settings_, today_); break;
      case PopupKind::Time: over_ = std::make_unique<TECOverTime>(*this, settings_); break;
      case PopupKind::None: break;
    }
    if (over_) {
      // A pop-up sets the button width from its glyph: a 16-pixel glyph gives 22.
      buttonWidth_ = over_->GetGlyph().width() + 6;
      over_->SetOnChange([this] { PopupChanged(); });
      over_->SetOnAccept([this](bool accept) { CloseUp(accept); });
    }
  }
  if (over_ && Kind() != ButtonKind::List) {
    TEcPopupWindow* popup = over_->CreatePopup();
    popup->onCloseUp = [this](bool inside) { CloseUp(inside); };
    active_ = popup;
  }
  // The right text margin keeps typed text from running under the button.
  UpdateMargins();
  update();
}

void TECEditor::UpdateMargins() {
  setTextMargins(0, 0, ShowsButton() && Kind() != ButtonKind::TrackBar ? buttonWidth_ + 2 : 0, 0);
}

EditorValue TECEditor::GetValue() const {
  const ValueText values(settings_);
  const std::string current = text().toStdString();
  switch (type_) {
    case etInteger: return values.ParseInteger(current);
    case etReal:
    case etCurrency: return values.ParseReal(current);
    case etDate: return values.ParseDate(current);
    case etTime: return values.ParseTime(current);
    case etString:
    case etBoolean: break;
  }
  return current;
}

// The held alternative chooses the format, and a real number is written as currency only for the
// currency type. The last branch takes what remains as a time of day.
void TECEditor::SetValue(const EditorValue& value) {
  const ValueText values(settings_);
  std::string written;
  if (const int* i = std::get_if<int>(&value)) written = std::to_string(*i);
  else if (const double* d = std::get_if<double>(&value))
    written = type_ == etCurrency ? values.FormatCurrency(*d) : values.FormatReal(*d);
  else if (const std::string* s = std::get_if<std::string>(&value)) written = *s;
  else if (const Date* date = std::get_if<Date>(&value)) written = values.FormatDate(*date);
  else written = values.FormatTime(std::get<TimeOfDay>(value));
  setText(QString::fromStdString(written));
  // Recording the written text keeps a later focus-out from reporting this value as an edit.
  lastAccepted_ = text();
}

void TECEditor::LoadPopup() {
  if (over_) over_->SetText(text());
}

// updating_ is raised while the pop-up's text is copied in, so any CloseUp reached meanwhile
// returns at once.
void TECEditor::PopupChanged() {
  updating_ = true;
  setText(over_->GetText());
  updating_ = false;
}

// Nothing happens while already open or with nothing to show; a list with no items also stays
// closed.
void TECEditor::DropDown() {
  if (listVisible_ || !active_) return;
  const bool list = active_ == listBox_;
  if (list) {
    if (list_.isEmpty()) return;
    listBox_->setFont(font());
    listBox_->SetItems(list_);
    // The current text is preselected when it is one of the items, and the list is at least as
    // wide as the field.
    listBox_->SetItemIndex(list_.indexOf(text()));
    listBox_->resize(std::max(width(), listBox_->NeededWidth()), listBox_->height());
  } else {
    LoadPopup();
  }
  // The field's screen place comes from ScreenPoint. Without a screen, PlaceDropDown fits the
  // drop-down into a 65536-pixel square at the origin.
  const QPoint origin = ScreenPoint(*this, QPoint(0, 0));
  QScreen* screen = this->screen();
  const QRect area = screen ? screen->availableGeometry() : QRect(0, 0, 1 << 16, 1 << 16);
  int x = 0, y = 0;
  PlaceDropDown({origin.x(), origin.y(), width(), height()}, active_->width(), active_->height(),
                {area.x(), area.y(), area.width(), area.height()}, x, y);
  active_->ShowAt({x, y});
  listVisible_ = true;
  // The application-wide filter lets eventFilter close the drop-down on a press elsewhere or on
  // deactivation.
  qApp->installEventFilter(this);
  update();
}

// Returns at once when closed or while PopupChanged is copying text. Hiding and removing the
// filter come before Accepted, and DropDownClosed follows each close that passes the first check.
void TECEditor::CloseUp(bool accept) {
  if (!listVisible_ || updating_) return;
  tracking_ = false;
  pressed_ = false;
  QString candidate;
  bool hasCandidate = true;
  if (active_ == listBox_) {
    candidate = listBox_->SelectedText();
  } else if (over_) {
    // A pop-up with nothing to take (the calculator's error) gives nothing.
    hasCandidate = over_->GetValue().has_value();
    candidate = over_->GetText();
  }
  active_->hide();
  listVisible_ = false;
  qApp->removeEventFilter(this);
  update();
  if (accept && hasCandidate) Accepted(candidate);
  DropDownClosed();
}

// A list choice needs MayModify, then is written, reported and recorded even when it equals the
// text. A pop-up's text is written and reported only when it differs, and only the calculator
// reports and records an unchanged result.
void TECEditor::Accepted(const QString& candidate) {
  if (active_ == listBox_) {
    if (!MayModify()) return;
    setText(candidate);
    if (onChangeData) onChangeData();
    lastAccepted_ = text();
    return;
  }
  if (candidate != text()) {
    setText(candidate);
    if (onChangeData) onChangeData();
  } else if (overKind_ == PopupKind::Calculator) {
    if (onChangeData) onChangeData();
    lastAccepted_ = text();
  }
}

void TECEditor::EllipsisClicked() {
  if (onEditButtonClick) onEditButtonClick();
}

// While the drop-down is open, Enter accepts, Escape cancels, and every other key is forwarded to
// it and consumed. Alt+Up or Alt+Down clicks the ellipsis, steps an armed up/down button, or
// toggles the drop-down. Returning false lets a closed field edit normally.
bool TECEditor::HandleDropDownKey(QKeyEvent& event) {
  const bool alt = event.modifiers() & Qt::AltModifier;
  if (listVisible_ && !alt && (IsEnter(event.key()) || event.key() == Qt::Key_Escape)) {
    CloseUp(IsEnter(event.key()));
    return true;
  }
  if (alt && (event.key() == Qt::Key_Up || event.key() == Qt::Key_Down)) {
    const ButtonKind kind = Kind();
    if (kind == ButtonKind::Ellipsis) EllipsisClicked();
    else if (kind == ButtonKind::UpDown) {
      if (repeat_.Armed()) StepUpDown(event.key() == Qt::Key_Up ? 1 : -1);
    } else if (active_) {
      listVisible_ ? CloseUp(true) : DropDown();
    }
    return true;
  }
  if (listVisible_) {
    active_->ForwardKey(event);
    return true;
  }
  return false;
}

bool TECEditor::event(QEvent* event) {
  // Tab and Shift+Tab leave the field as usual; the drop-down keys come first.
  if (event->type() == QEvent::ShortcutOverride && listVisible_) event->accept();
  // Accepting ShortcutOverride delivers the key to keyPressEvent instead of to a matching
  // shortcut.
  return QLineEdit::event(event);
}

// Checks run in order: drop-down keys, Ctrl+Enter on an ellipsis, deletion where the text may not
// change, then deletion and clipboard edits in a self-painted field. Enter, Escape and typed
// characters follow, and only a key that passes them all reaches the line edit.
void TECEditor::keyPressEvent(QKeyEvent* event) {
  if (ShowsButton() && HandleDropDownKey(*event)) return;
  if (Kind() == ButtonKind::Ellipsis && IsEnter(event->key()) &&
      (event->modifiers() & Qt::ControlModifier)) {
    EllipsisClicked();
    return;
  }
  if (!MayModify() && (event->key() == Qt::Key_Delete || event->key() == Qt::Key_Backspace)) {
    if (!PaintsOwnText()) Beep().Beep();
    return;
  }
  if (PaintsOwnText() && (event->key() == Qt::Key_Delete || event->key() == Qt::Key_Backspace ||
                          event->matches(QKeySequence::Paste) || event->matches(QKeySequence::Cut))) {
    Beep().Beep();
    return;
  }
  if (IsEnter(event->key())) {
    // Enter toggles between a full selection and a caret at the end: with "123" all selected, it
    // leaves the caret after the 3.
    if (selectionStart() == 0 && selectedText().size() == text().size()) {
      deselect();
      end(false);
    } else {
      selectAll();
    }
    return;
  }
  // Escape with no drop-down open belongs to the form: it closes the dialog.
  if (event->key() == Qt::Key_Escape) {
    event->ignore();
    return;
  }
  const char typed = TypedChar(*event);
  // Only printable characters typed without Ctrl are checked, so navigation keys and Ctrl
  // shortcuts such as copy pass on to the line edit.
  if (typed >= 32 && !(event->modifiers() & Qt::ControlModifier) &&
      (!MayModify() || !AcceptsTyped(typed))) {
    Beep().Beep();
    return;
  }
  QLineEdit::keyPressEvent(event);
  update();
}

void TECEditor::focusInEvent(QFocusEvent* event) {
  focused_ = true;
  QLineEdit::focusInEvent(event);
  update();
}

void TECEditor::focusOutEvent(QFocusEvent* event) {
  focused_ = false;
  CloseUp(false);
  QLineEdit::focusOutEvent(event);
  // The drop-down closes unaccepted first; text that differs from lastAccepted_ is then reported
  // as a change.
  if (text() != lastAccepted_ && onChangeData) onChangeData();
  update();
}

bool TECEditor::OnButton(const QPoint& point) const {
  return ShowsButton() && ButtonRect().contains(point);
}

// With a button shown, any left press closes an open drop-down unaccepted. A press on the button
// starts tracking. An up/down button steps at once and then on a 10 ms poll, while a list or
// pop-up opens on the press and an ellipsis waits for the release.
void TECEditor::mousePressEvent(QMouseEvent* event) {
  const QPoint at = event->position().toPoint();
  if (event->button() == Qt::LeftButton && ShowsButton()) {
    if (listVisible_) {
      CloseUp(false);
    } else if (OnButton(at)) {
      tracking_ = true;
      pressed_ = true;
      // With a 21-pixel height the button's centre row is 10, so rows 0 to 10 count as the upper
      // half.
      upperHalf_ = at.y() < ButtonRect().center().y() + 1;
      update(ButtonRect());
      if (Kind() == ButtonKind::UpDown) {
        repeat_.Press();
        PollRepeat();
        if (!repeatTicks_) {
          repeatTicks_ = new QTimer(this);
          connect(repeatTicks_, &QTimer::timeout, this, &TECEditor::PollRepeat);
        }
        repeatTicks_->start(10);
      } else if (Kind() != ButtonKind::Ellipsis) {
        DropDown();
      }
      return;
    }
  }
  QLineEdit::mousePressEvent(event);
}

// repeat_ decides from its clock how many steps are due, so one late tick can step several times.
void TECEditor::PollRepeat() {
  for (int n = repeat_.DueSteps(); n > 0; --n) StepUpDown(upperHalf_ ? 1 : -1);
}

void TECEditor::mouseMoveEvent(QMouseEvent* event) {
  if (tracking_) {
    const bool inside = OnButton(event->position().toPoint());
    if (inside != pressed_) {
      pressed_ = inside;
      update(ButtonRect());
    }
    // While the pointer drags from the button over the open list, a synthetic press is sent to the
    // list at the pointer so its selection follows.
    if (listVisible_ && active_ == listBox_) {
      const QPoint inList = listBox_->mapFromGlobal(event->globalPosition().toPoint());
      if (listBox_->rect().contains(inList)) {
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(inList), event->globalPosition(),
                          Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(listBox_, &press);
      }
    }
    return;
  }
  QLineEdit::mouseMoveEvent(event);
}

void TECEditor::mouseReleaseEvent(QMouseEvent* event) {
  if (tracking_) {
    const bool wasPressed = pressed_;
    tracking_ = false;
    pressed_ = false;
    repeat_.Release();
    if (repeatTicks_) repeatTicks_->stop();
    update(ButtonRect());
    if (event->button() == Qt::LeftButton && Kind() == ButtonKind::Ellipsis && wasPressed)
      EllipsisClicked();
    // A drag from the button into the open list chooses where it ends.
    if (listVisible_ && active_ == listBox_ &&
        listBox_->rect().contains(listBox_->mapFromGlobal(event->globalPosition().toPoint())))
      CloseUp(true);
    return;
  }
  QLineEdit::mouseReleaseEvent(event);
}

void TECEditor::mouseDoubleClickEvent(QMouseEvent* event) {
  if (OnButton(event->position().toPoint())) return;
  QLineEdit::mouseDoubleClickEvent(event);
}

// Ignored wheel events pass to the parent, so scrolling never changes the value.
void TECEditor::wheelEvent(QWheelEvent* event) { event->ignore(); }

bool TECEditor::eventFilter(QObject* watched, QEvent* event) {
  // A press anywhere but on the field and its drop-down closes it unaccepted.
  if (listVisible_ && event->type() == QEvent::MouseButtonPress && watched->isWidgetType()) {
    auto* widget = static_cast<QWidget*>(watched);
    // Presses inside the drop-down's own window or on the field itself are left to those widgets.
    if (widget->window() != active_ && widget != this) CloseUp(false);
  } else if (listVisible_ && event->type() == QEvent::ApplicationDeactivate) {
    CloseUp(false);
  }
  return QLineEdit::eventFilter(watched, event);
}

// An editable self-painted field draws its own frame and its text area left of the button, then
// the button. The area takes the highlight colour while focused and closed.
void TECEditor::paintEvent(QPaintEvent* event) {
  if (PaintsOwnText() && !isReadOnly()) {
    QPainter painter(this);
    QStyleOptionFrame frame;
    initStyleOption(&frame);
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &frame, &painter, this);
    const int w = width() - buttonWidth_;
    const QRect box(1, 1, w - 1, height() - 2);
    const bool highlight = focused_ && !listVisible_;
    painter.fillRect(box, highlight ? palette().color(QPalette::Highlight)
                                    : palette().color(QPalette::Base));
    painter.setPen(highlight ? palette().color(QPalette::HighlightedText)
                             : palette().color(QPalette::Text));
    const Qt::Alignment align = alignment() & Qt::AlignRight ? Qt::AlignRight : Qt::AlignLeft;
    painter.drawText(box.adjusted(2, 0, -3, 0), align | Qt::AlignVCenter, text());
    if (highlight) {
      QStyleOptionFocusRect focus;
      focus.initFrom(this);
      focus.rect = box;
      style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
    }
    PaintButton(painter);
    return;
  }
  QLineEdit::paintEvent(event);
  if (isReadOnly() || !ShowsButton()) return;
  QPainter painter(this);
  PaintButton(painter);
}

void TECEditor::PaintButton(QPainter& painter) {
  const QRect r = ButtonRect();
  const int p = pressed_ ? 1 : 0;
  const ButtonKind kind = Kind();
  if (kind == ButtonKind::TrackBar) return;
  if (kind == ButtonKind::UpDown) {
    // An odd height gives the spare row to the lower half: 21 pixels split into 10 and 11.
    const QRect upper(r.x(), r.y(), r.width(), r.height() / 2);
    const QRect lower(r.x(), r.y() + r.height() / 2, r.width(), r.height() - r.height() / 2);
    const bool upPressed = pressed_ && upperHalf_;
    const bool downPressed = pressed_ && !upperHalf_;
    qDrawWinButton(&painter, upper, palette(), upPressed, &palette().brush(QPalette::Button));
    qDrawWinButton(&painter, lower, palette(), downPressed, &palette().brush(QPalette::Button));
    Arrow(painter, upper, true, upPressed ? 1 : 0);
    Arrow(painter, lower, false, downPressed ? 1 : 0);
    return;
  }
  qDrawWinButton(&painter, r, palette(), pressed_, &palette().brush(QPalette::Button));
  if (kind == ButtonKind::List) {
    Arrow(painter, r, false, p);
  } else if (kind == ButtonKind::Ellipsis) {
    // Dots are d pixels square, 1 up to a width of 7 and width/8 beyond; a 17-pixel button gives
    // 2-pixel dots 4 pixels apart.
    const int d = buttonWidth_ <= 7 ? 1 : buttonWidth_ / 8;
    const int x = r.left() + r.width() / 2 + p - 1;
    const int y = r.top() + r.height() / 2 + p - 1;
    for (int dx : {-2 * d, 0, 2 * d}) painter.fillRect(x + dx - d / 2, y, d, d, Qt::black);
  } else if (over_) {
    const QPixmap glyph = over_->GetGlyph();
    QRect target;
    // On each axis, a glyph smaller than the button less 2 pixels is centred; otherwise it fills
    // the button inset by one pixel on that axis.
    if (glyph.width() < r.width() - 2) {
      const int left = r.left() + r.width() / 2 + p - glyph.width() / 2;
      target.setLeft(left);
      target.setWidth(glyph.width());
    } else {
      target.setLeft(r.left() + p + 1);
      target.setRight(r.right() + p - 1);
    }
    if (glyph.height() < r.height() - 2) {
      const int top = r.top() + r.height() / 2 + p - glyph.height() / 2;
      target.setTop(top);
      target.setHeight(glyph.height());
    } else {
      target.setTop(r.top() + p + 1);
      target.setBottom(r.bottom() - p - 1);
    }
    painter.drawPixmap(target, glyph);
  }
}

}  // namespace nv::widgets
