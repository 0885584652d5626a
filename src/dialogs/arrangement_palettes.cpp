/*
 * Builds two settings palettes on DialogPalette: row alignment and note joining. Each is laid out
 * through its FormFields and keyed by the component names below. Enabling rules are lambdas that
 * the fields re-run on the form's values, and both palettes take them from the logic helpers
 * RowAlignmentEnabling and JoinEnabling. The getters and setters read and write the same keyed
 * fields. In the joining palette the custom button's face draws the current count, so the count's
 * up-down repaints that button.
 */
#include "dialogs/arrangement_palettes.h"

#include <QSpinBox>
#include <QWidget>

#include "dialogs/arrangement_faces.h"
#include "dialogs/form_fields.h"
#include "dialogs/logic/arrangement_enabling.h"

namespace nv::dialogs {
namespace {

const QString kActive = QStringLiteral("CBActive");
const QString kHorzAlign = QStringLiteral("CBHorzAlign");
const QString kDensity = QStringLiteral("CBNoteDensity");
const QString kInterval = QStringLiteral("GBNoteInterval");
const QString kMeasures = QStringLiteral("UDMeasureCount");
const QString kJoin = QStringLiteral("GBJoinNotes");
const QString kCount = QStringLiteral("UDCount");

// The up-downs' top: more bars or notes a group are of no use.
constexpr int kMaxCount = 100;

// FormValues is keyed by std::string while the fields use QString, hence the conversions. One call
// gives the enabling of every dependent control at once.
RowAlignmentEnabled RowEnabled(const FormValues& v) {
  return RowAlignmentEnabling(v.Bool(kActive.toStdString()), v.Int(kInterval.toStdString()));
}

// An owner-drawn button with its caption under it.
GlyphButton Drawn(int value, const char* name, const char* caption,
                  std::function<void(QPainter&, const QRect&, int)> paint) {
  GlyphButton button;
  button.value = value;
  button.name = QString::fromLatin1(name);
  button.caption = QString::fromLatin1(caption);
  button.paint = std::move(paint);
  return button;
}

// The group holds the pressed button's value, 0 to 3 as set in the constructor, which is read back
// here as a JoinButton.
JoinEnabled JoinEnabledOf(const FormValues& v) {
  return JoinEnabling(v.Bool(kActive.toStdString()), static_cast<JoinButton>(v.Int(kJoin.toStdString())));
}

}  // namespace

TFRowAligment::TFRowAligment(nv::platform::IniFile* settings, QWidget* parent)
    : DialogPalette(QStringLiteral("FRowAligment"), QStringLiteral("Row alignment style"), {310, 186},
                    "RowAlignmemtForm", settings, 214, 172, parent) {
  FormFields& f = Fields();
  f.SetColumns(2);
  f.AddCheck(kActive, QStringLiteral("Active"), true);
  f.AddCheck(kHorzAlign, QStringLiteral("Horzontal alignment"), false);
  // One column gives the note-interval group a row of its own; the checks and the up-down around
  // it share two columns.
  f.SetColumns(1);
  GlyphGroup kinds;
  kinds.buttonSize = {64, 30};
  const char* names[] = {"SBEvenly", "SBProportional", "SBPositional"};
  const char* captions[] = {"Evenly", "Proportional", "Positional"};
  // Each button's value is its index, and that is what kInterval holds: 0 evenly, 1 proportional,
  // 2 positional.
  for (int kind = 0; kind < 3; ++kind)
    kinds.buttons.push_back(Drawn(kind, names[kind], captions[kind], PaintRowAlignmentFace));
  f.AddGlyphGroup(kInterval, QStringLiteral(" Note interval "), kinds, 0);
  f.SetColumns(2);
  f.AddCheck(kDensity, QStringLiteral("Note density"), false);
  f.AddSpin(kMeasures, QStringLiteral("Measure count"), 1, kMaxCount, 1);
  // Each rule calls RowEnabled afresh, so every dependent control follows any change to Active or
  // to the interval.
  f.SetEnabledRule(kInterval, [](const FormValues& v) { return RowEnabled(v).group; });
  f.SetEnabledRule(kHorzAlign, [](const FormValues& v) { return RowEnabled(v).horizontal; });
  f.SetEnabledRule(kDensity, [](const FormValues& v) { return RowEnabled(v).noteDensity; });
  f.SetEnabledRule(kMeasures, [](const FormValues& v) { return RowEnabled(v).measureCount; });
}

void TFRowAligment::SetActive(bool active) { Fields().SetValue(kActive, active); }
void TFRowAligment::SetAlignKind(int kind) { Fields().SetValue(kInterval, kind); }
void TFRowAligment::SetNoteDensity(bool density) { Fields().SetValue(kDensity, density); }
void TFRowAligment::SetMeasureCount(int count) { Fields().SetValue(kMeasures, count); }
void TFRowAligment::SetHorzAlign(bool align) { Fields().SetValue(kHorzAlign, align); }
// std::get throws std::bad_variant_access if the field holds another type, so each getter names
// the type its field was added with.
bool TFRowAligment::GetActive() const { return std::get<bool>(Fields().Value(kActive)); }
int TFRowAligment::GetAlignKind() const { return std::get<int>(Fields().Value(kInterval)); }
bool TFRowAligment::GetNoteDensity() const { return std::get<bool>(Fields().Value(kDensity)); }
int TFRowAligment::GetMeasureCount() const { return std::get<int>(Fields().Value(kMeasures)); }
bool TFRowAligment::GetHorzAlign() const { return std::get<bool>(Fields().Value(kHorzAlign)); }

JoinNotesPalette::JoinNotesPalette(nv::platform::IniFile* settings, QWidget* parent)
    : DialogPalette(QStringLiteral("FBarUnion"), QStringLiteral(" Join notes style"), {310, 195}, "BarUnionForm",
                    settings, 222, 180, parent) {
  FormFields& f = Fields();
  f.AddCheck(kActive, QStringLiteral("Active"), true);
  GlyphGroup join;
  join.buttonSize = {64, 30};
  const char* names[] = {"SBNone", "SBFullBar", "SBByTimeSignature", "SBCustom"};
  const char* captions[] = {"None", "Full bar", "By Time Signature", "Custom devision"};
  for (int button = 0; button < 4; ++button)
    join.buttons.push_back(
        Drawn(button, names[button], captions[button], [this](QPainter& painter, const QRect& area, int value) {
          const int count = std::get<int>(Fields().Value(kCount));
          PaintJoinFace(painter, area, JoinCountOf(static_cast<JoinButton>(value), count));
        }));
  f.AddGlyphGroup(kJoin, QStringLiteral(" Join notes "), join, 0);
  // Minimum and start of 2, the least custom division.
  f.AddSpin(kCount, QStringLiteral("Count"), 2, kMaxCount, 2);
  f.SetEnabledRule(kJoin, [](const FormValues& v) { return JoinEnabledOf(v).group; });
  f.SetEnabledRule(kCount, [](const FormValues& v) { return JoinEnabledOf(v).count; });
  // The custom button shows the count.
  custom_ = f.Control(kJoin)->findChild<QWidget*>(QStringLiteral("SBCustom"));
  // Only the custom face depends on the count, so only it is repainted. Using custom_ as the
  // context object ends the connection if that button goes.
  connect(static_cast<QSpinBox*>(f.Control(kCount)), &QSpinBox::valueChanged, custom_, [this] { custom_->update(); });
}

void JoinNotesPalette::SetActive(bool active) { Fields().SetValue(kActive, active); }

// Example: 6 maps to the custom button and puts 6 in the up-down. -1 presses the time-signature
// button and leaves the up-down at its last custom count.
void JoinNotesPalette::SetUnionCount(int count) {
  const JoinButton button = JoinButtonOf(count);
  if (button == JoinButton::Custom) Fields().SetValue(kCount, count);
  Fields().SetValue(kJoin, static_cast<int>(button));
  // Repaints even when the count was already shown, since the spin then emits no change.
  custom_->update();
}

bool JoinNotesPalette::GetActive() const { return std::get<bool>(Fields().Value(kActive)); }

// The inverse of SetUnionCount: the pressed button and the up-down's count give back -1, 0, 1 or
// the custom count.
int JoinNotesPalette::GetUnionCount() const {
  return JoinCountOf(static_cast<JoinButton>(std::get<int>(Fields().Value(kJoin))),
                     std::get<int>(Fields().Value(kCount)));
}

}  // namespace nv::dialogs
