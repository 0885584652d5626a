/*
 * Builds three small FormDialog forms on FormFields. The tempo form has a beat-note button row and
 * a range-checked integer. The MIDI import form has a track layout choice and a quantize note row.
 * The export form has pixel format, quality, scale, page checks and a page range. Each constructor
 * adds fields by name and then calls Translate, and the import and export forms also tie fields to
 * settings keys. Typed getters and setters go through the shared name constants, and range_ keeps
 * the export form's from and to pages consistent.
 */
#include "dialogs/file_option_dialogs.h"

#include <QLabel>
#include <QSpinBox>

#include <string>

#include "dialogs/logic/form_values.h"
#include "dialogs/music_face.h"

namespace nv::dialogs {
namespace {

// The tempo field accepts 1 to 512 inclusive; a new form shows 120.
constexpr int kLowestTempo = 1;
constexpr int kHighestTempo = 512;
constexpr int kDefaultTempo = 120;
// Until the page count is set, stored pages are kept as they are.
constexpr int kMostPages = 9999;

// Field names are also the widgets' object names, and S turns them into the keys FormValues uses.
const QString kBeat = QStringLiteral("GBBeatNote");
const QString kTempo = QStringLiteral("ETempo");
const QString kTracks = QStringLiteral("RGTracks");
const QString kQuantize = QStringLiteral("GBQuantize");
const QString kPixelFormat = QStringLiteral("RGPixelFormat");
const QString kQuality = QStringLiteral("TBQuality");
const QString kScale = QStringLiteral("TBScale");
const QString kDoublePage = QStringLiteral("CBDoublePage");
const QString kByPages = QStringLiteral("CBByPages");
const QString kPageRange = QStringLiteral("RGPageRange");
const QString kFromPage = QStringLiteral("UDFromPage");
const QString kToPage = QStringLiteral("UDToPage");

// The note values of each group in button order; the setters ignore a value not in these lists.
const std::vector<int> kBeatValues = {128, 64, 32, 16, 8};
const std::vector<int> kQuantizeValues = {32, 16, 8, 4, 2};

std::optional<int> TempoOf(const QString& text) {
  bool ok = false;
  // Surrounding spaces are ignored; anything else that isn't a whole number, an empty field
  // included, gives nullopt.
  const int tempo = text.trimmed().toInt(&ok);
  return ok ? std::optional<int>(tempo) : std::nullopt;
}

std::string S(const QString& name) { return name.toStdString(); }

}  // namespace

GlyphGroup NoteButtons(const std::vector<std::pair<int, std::uint8_t>>& notes, const std::vector<const char*>& names,
                       const std::vector<const char*>& hints) {
  GlyphGroup group;
  group.font = MusicFont(13);
  group.buttonSize = {28, 36};
  // The notes stand on one line, the tallest centred in its button, its
  // flags clear of the top edge.
  std::string glyphs;
  for (const auto& note : notes) glyphs += static_cast<char>(note.second);
  const QPoint glyphAt = CentredMusicChars(group.font, glyphs, 8, group.buttonSize.height());
  // names and hints are indexed alongside notes, so each needs at least as many entries as notes.
  for (std::size_t i = 0; i < notes.size(); ++i) {
    GlyphButton button;
    button.value = notes[i].first;
    button.glyph = notes[i].second;
    button.name = QString::fromLatin1(names[i]);
    button.hint = QString::fromLatin1(hints[i]);
    button.glyphAt = glyphAt;
    group.buttons.push_back(std::move(button));
  }
  return group;
}

TFDCTempoInput::TFDCTempoInput(nv::platform::IniFile* settings, QWidget* parent)
    : FormDialog({QStringLiteral("FDCTempoInput"), {188, 96}, "TempoInputForm", BoundsMode::Position, {}, 0},
                 settings, parent) {
  setWindowTitle(QStringLiteral("Tempo"));
  // The beat row starts on 32, the third button, the one hinted 1/4 Note.
  Fields().AddGlyphGroup(kBeat, {},
                         NoteButtons({{128, ','}, {64, '.'}, {32, ':'}, {16, ';'}, {8, '<'}},
                                     {"CBNote", "CBNote2", "CBNote4", "CBNote8", "CBNote16"},
                                     {"Note", "1/2 Note", "1/4 Note", "1/8 Note", "1/16 Note"}),
                         32);
  // The rule makes RefusedLabel name this field while its text isn't a whole number from 1 to 512.
  Fields().AddInteger(kTempo, QStringLiteral("Tempo"), kDefaultTempo, [](const QString& text) {
    const std::optional<int> tempo = TempoOf(text);
    return tempo && *tempo >= kLowestTempo && *tempo <= kHighestTempo;
  });
  Translate();
}

void TFDCTempoInput::SetBeatNote(int value) {
  // A value not among the beat buttons leaves the current choice.
  if (GroupIndexOf(kBeatValues, value) >= 0) Fields().SetValue(kBeat, value);
}

int TFDCTempoInput::GetBeatNote() const { return Values().Int(S(kBeat)); }
void TFDCTempoInput::SetTempo(int tempo) { Fields().SetValue(kTempo, std::to_string(tempo)); }
// A tempo that doesn't parse reads as 0, below the accepted range.
int TFDCTempoInput::GetTempo() const { return TempoOf(QString::fromStdString(Values().Text(S(kTempo)))).value_or(0); }

TFImportMIDI::TFImportMIDI(nv::platform::IniFile* settings, QWidget* parent)
    : FormDialog({QStringLiteral("FImportMIDI"), {260, 190}, "ImportMIDIForm", BoundsMode::Position, {}, 0}, settings,
                 parent) {
  setWindowTitle(QStringLiteral("Import MIDI"));
  Fields().AddRadio(kTracks, {}, {QStringLiteral("Tracks on one sheet"), QStringLiteral("Tracks on separate sheet")}, 0);
  // Quantize starts on 8, the third button, hinted 1/16 Note.
  Fields().AddGlyphGroup(kQuantize, QStringLiteral("Quantize"),
                         NoteButtons({{32, ':'}, {16, ';'}, {8, '<'}, {4, '='}, {2, '>'}},
                                     {"CBQuarter", "CBEighth", "CBSixteenth", "CBThirtySecond", "CBSixtyFourth"},
                                     {"1/4 Note", "1/8 Note", "1/16 Note", "1/32 Note", "1/64 Note"}),
                         8);
  Translate();
  FormFields* fields = &Fields();
  // Each key has a default text, a loader and a saver. ImportMIDI keeps whether tracks go on
  // separate sheets as a bool, and Quantize keeps the note value. A stored quantize value outside
  // the list is ignored.
  SetSettingsKeys({{"ImportMIDI", "0",
                    [fields](const std::string& stored) {
                      // Radio index 1 is the separate-sheet choice.
                      fields->SetValue(kTracks, std::get<bool>(FromSetting(stored, false)) ? 1 : 0);
                    },
                    [fields] { return SettingOf(std::get<int>(fields->Value(kTracks)) == 1); }},
                   {"Quantize", "8",
                    [fields](const std::string& stored) {
                      const int value = std::get<int>(FromSetting(stored, 0));
                      if (GroupIndexOf(kQuantizeValues, value) >= 0) fields->SetValue(kQuantize, value);
                    },
                    [fields] { return SettingOf(fields->Value(kQuantize)); }}});
}

bool TFImportMIDI::GetTracksOnSeparateSheets() const { return Values().Int(S(kTracks)) == 1; }
void TFImportMIDI::SetTracksOnSeparateSheets(bool separate) { Fields().SetValue(kTracks, separate ? 1 : 0); }

void TFImportMIDI::SetQuantizeDuration(int duration) {
  if (GroupIndexOf(kQuantizeValues, duration) >= 0) Fields().SetValue(kQuantize, duration);
}

int TFImportMIDI::GetQuantizeDuration() const {
  const int value = Values().Int(S(kQuantize));
  // Anything not among the quantize values gives 2, the shortest step.
  return GroupIndexOf(kQuantizeValues, value) >= 0 && value != 0 ? value : 2;
}

TFExportSetting::TFExportSetting(nv::platform::IniFile* settings, QWidget* parent)
    : FormDialog({QStringLiteral("FExportSetting"), {320, 400}, "ExportSetting", BoundsMode::Position, {}, 0}, settings,
                 parent) {
  setWindowTitle(QStringLiteral("Export options"));
  FormFields& f = Fields();
  // With two items in 2 columns, perColumn is 1, so the choices sit side by side; the initial 1
  // picks 24 bit.
  f.AddRadio(kPixelFormat, QStringLiteral(" Pixel format "), {QStringLiteral(" 8 bit"), QStringLiteral("24 bit")}, 1, 2);
  f.AddTrackBar(kQuality, QStringLiteral("Quality"), 20, 100, 30);
  // The scale label carries a percent sign, e.g. 100%.
  f.AddTrackBar(kScale, QStringLiteral("Scale "), 25, 200, 100, [](int v) { return QString::number(v) + '%'; });
  // Two columns put both checks on one row; the SetColumns(1) after them closes that row.
  f.SetColumns(2);
  f.AddCheck(kDoublePage, QStringLiteral("Double page"), false);
  f.AddCheck(kByPages, QStringLiteral("Every page in file"), false);
  f.SetColumns(1);
  f.AddRadio(kPageRange, QStringLiteral(" Page range "), {QStringLiteral("All"), QStringLiteral("Pages from")}, 0, 2);
  f.SetColumns(2);
  // Both spins allow up to kMostPages until SetPageCount narrows them.
  f.AddSpin(kFromPage, QStringLiteral("From"), 1, kMostPages, 1);
  f.AddSpin(kToPage, QStringLiteral("To"), 1, kMostPages, 1);
  f.SetColumns(1);
  // The page spins are enabled only while the second range option, Pages from, is chosen.
  f.SetEnabledRule(kFromPage, [](const FormValues& v) { return v.Int(S(kPageRange)) == 1; });
  f.SetEnabledRule(kToPage, [](const FormValues& v) { return v.Int(S(kPageRange)) == 1; });
  // PagesChanged runs after a user change to any field, not only the page spins, and changes
  // nothing while the spins agree with range_.
  f.SetOnChange([this] { PagesChanged(); });
  Translate();
  // Each settings key is paired with the field whose value it stores.
  KeepInSettings({{"PixelFormat", kPixelFormat},
                  {"Quality", kQuality},
                  {"DoublePage", kDoublePage},
                  {"ByPages", kByPages},
                  {"PageRange", kPageRange},
                  {"FromPage", kFromPage},
                  {"ToPage", kToPage},
                  {"Scale", kScale}});
}

void TFExportSetting::SetFormatOptions(int bits) {
  const auto show = [this](const QString& name, bool visible) {
    // Hiding a field hides its label too, when it has one.
    Fields().Control(name)->setVisible(visible);
    if (QLabel* label = Fields().Label(name)) label->setVisible(visible);
  };
  // bits is a mask: passing only kQualityBit shows quality and hides pixel format.
  show(kQuality, (bits & kQualityBit) != 0);
  show(kPixelFormat, (bits & kPixelFormatBit) != 0);
}

void TFExportSetting::SetPageCount(int count) {
  // Order matters. range_ takes the count first and the spin maximums follow it. QSpinBox clamps
  // its value to a lower maximum, and the clamped values then pass through range_ and are written
  // back.
  range_.SetPageCount(count);
  for (const QString& name : {kFromPage, kToPage})
    static_cast<QSpinBox*>(Fields().Control(name))->setMaximum(range_.PageCount());
  range_.SetFrom(GetFromPage());
  range_.SetTo(GetToPage());
  SetValues({{S(kFromPage), range_.From()}, {S(kToPage), range_.To()}});
}

void TFExportSetting::SetPageChecksVisible(bool visible) {
  Fields().Control(kDoublePage)->setVisible(visible);
  Fields().Control(kByPages)->setVisible(visible);
}

// Whichever end the user moved past the other drags the other along.
void TFExportSetting::PagesChanged() {
  const int from = GetFromPage();
  const int to = GetToPage();
  // Only the end that differs from range_ is passed on, the from page first; range_ then settles
  // both ends.
  if (from != range_.From())
    range_.SetFrom(from);
  else if (to != range_.To())
    range_.SetTo(to);
  // The spins are rewritten only when range_ moved an end.
  if (range_.From() != from || range_.To() != to)
    SetValues({{S(kFromPage), range_.From()}, {S(kToPage), range_.To()}});
}

void TFExportSetting::SetFromPage(int page) {
  // SetValue writes with the spin's signals blocked, so PagesChanged is called here by hand.
  Fields().SetValue(kFromPage, page);
  PagesChanged();
}

void TFExportSetting::SetToPage(int page) {
  Fields().SetValue(kToPage, page);
  PagesChanged();
}

int TFExportSetting::GetPixelFormat() const { return Values().Int(S(kPixelFormat)); }
int TFExportSetting::GetQuality() const { return Values().Int(S(kQuality)); }
int TFExportSetting::GetScale() const { return Values().Int(S(kScale)); }
bool TFExportSetting::GetDoublePage() const { return Values().Bool(S(kDoublePage)); }
bool TFExportSetting::GetEveryPageInFile() const { return Values().Bool(S(kByPages)); }
int TFExportSetting::GetPageRange() const { return Values().Int(S(kPageRange)); }
int TFExportSetting::GetFromPage() const { return Values().Int(S(kFromPage)); }
int TFExportSetting::GetToPage() const { return Values().Int(S(kToPage)); }

}  // namespace nv::dialogs
