/*
 * Builds the program settings dialog as a form whose fields sit on four tab sheets of a page
 * control, and turns the edited fields back into a ProgramOptions. The constructor gives each
 * sheet its own FormFields, fills the Devices, Record and General sheets from the given options,
 * and attaches visibility and enabled rules. The General rules go through SettingsRules, so what
 * is shown follows the boxes as they are ticked. Options() starts from a copy of the opening
 * options and overwrites only what the pages edit. The active page is saved and restored through
 * the settings key PageIndex.
 */
#include "dialogs/settings_dialog.h"

#include <QVBoxLayout>

#include <vector>

#include "dialogs/file_option_dialogs.h"
#include "dialogs/logic/settings_rules.h"
#include "platform/ini_file.h"
#include "widgets/page_control.h"

namespace nv::dialogs {

namespace {

using nv::document::ProgramOptions;

// Keeps the order of the names, so a combo index equals an index into the source vector, which is
// how the Input and Output indices line up.
QStringList Names(const std::vector<std::string>& names) {
  QStringList list;
  for (const std::string& name : names) list << QString::fromStdString(name);
  return list;
}

// The five music-font note buttons of a note-value group, by their names.
GlyphGroup NoteValueButtons(const std::vector<const char*>& names) {
  // The three lists are matched by position: the first note value gets the first glyph, the first
  // name and the "1/4 Note" hint, so all three must stay five long and in the same order.
  return NoteButtons({{kNoteValues[0], ':'}, {kNoteValues[1], ';'}, {kNoteValues[2], '<'}, {kNoteValues[3], '='},
                      {kNoteValues[4], '>'}},
                     names, {"1/4 Note", "1/8 Note", "1/16 Note", "1/32 Note", "1/64 Note"});
}

// The note value of the pressed button, or `kept` when none is pressed.
int NoteValue(int pressed, int kept) { return pressed != 0 ? pressed : kept; }

// The rules' view of the General page's boxes.
SettingsControlStates States(const FormValues& values) {
  // Only the four flags the rules read are copied; every other option keeps its default here, so a
  // rule that starts reading another option would see that default, not the form's box.
  ProgramOptions options;
  options.SaveBackUp = values.Bool("CBSaveBackup");
  options.LimitBackUp = values.Bool("CBCount");
  options.AutoSave = values.Bool("CBAutoSave");
  options.GetNews = values.Bool("CBGetNews");
  return SettingsRules(options);
}

}  // namespace

// given_ keeps the opening options so that Options() can return unchanged every value no page
// edits.
TFSettingsModule::TFSettingsModule(const ProgramOptions& options, nv::platform::IniFile* settings, QWidget* parent)
    : FormDialog({QStringLiteral("FSettingsModule"), {480, 560}, "SettingsForm", BoundsMode::Position,
                  QStringLiteral("ProgSettings"), 0},
                 settings, parent),
      given_(options) {
  setWindowTitle(QStringLiteral("Settings"));
  // The fields stand on the pages; the form's own area stays empty.
  Fields().Area()->hide();
  // Parented to the dialog, so Qt deletes it with the form.
  pages_ = new nv::widgets::TECPageControl(this);
  pages_->setObjectName(QStringLiteral("PCSettings"));
  // One sheet at a time with the tabs on top, instead of the control's default page setting.
  nv::widgets::TECPageSetting single = pages_->PageSetting();
  single.doubleSheet = false;
  single.orientation = nv::widgets::PageOrientation::Top;
  pages_->SetPageSetting(single);
  pages_->SetSpiralVisible(false);
  // The pages take the room the form's stretch under its fields would.
  auto* box = static_cast<QVBoxLayout*>(layout());
  // Walks backward because takeAt shifts later items down; going forward would skip the item after
  // each removed spacer.
  for (int i = box->count() - 1; i >= 0; --i)
    if (box->itemAt(i)->spacerItem() != nullptr) delete box->takeAt(i);
  // Inserted first with stretch 1, so the pages take all spare height the removed spacer used to
  // take.
  box->insertWidget(0, pages_, 1);

  // The loop index is both the sheet's position and its fields_ slot, and later code reaches them
  // as kKeys, kDevices, kRecord and kGeneral, so this order must match those constants.
  const struct {
    const char* name;
    const char* caption;
  } sheets[kPageCount] = {{"TSKeys", "Keys"}, {"TSDevices", "Devices"}, {"TSRecord", "Record"}, {"TSGeneral", "General"}};
  for (int page = 0; page < kPageCount; ++page) {
    auto* sheet = new nv::widgets::TECTabSheet(pages_);
    sheet->setObjectName(QString::fromLatin1(sheets[page].name));
    sheet->SetCaption(QString::fromLatin1(sheets[page].caption));
    // Each sheet owns its fields' widget tree, so fields_ holds one FormFields per page for
    // PageFields and Options to read.
    fields_[page] = new FormFields(sheet);
    auto* sheetLayout = new QVBoxLayout(sheet);
    sheetLayout->addWidget(fields_[page]->Area());
    sheetLayout->addStretch(1);
  }
  // The key grid is not in use: its page is never shown.
  pages_->Pages(kKeys)->SetTabVisible(false);
  // Both the tab and the sheet are hidden; hiding only the tab would still leave the sheet
  // reachable as a page.
  pages_->Pages(kKeys)->SetSheetVisible(false);

  FormFields& devices = *fields_[kDevices];
  // The combo's start index is the device in force; Options() reads the index back into Input.
  devices.AddCombo(QStringLiteral("LBInput"), QStringLiteral("Input"), Names(options.InputNames), options.Input);
  devices.AddCombo(QStringLiteral("LBOutput"), QStringLiteral("Output"), Names(options.OutputNames), options.Output);

  FormFields& record = *fields_[kRecord];
  // The group starts on the stored note value; Options() keeps that value when no button ends up
  // pressed.
  record.AddGlyphGroup(QStringLiteral("GBQuantize"), QStringLiteral("Quantize"), NoteValueButtons({"CBQuantize4", "CBQuantize8", "CBQuantize16", "CBQuantize32", "CBQuantize64"}),
                       options.Quantize);
  record.BeginGroup(QStringLiteral("GBMetronome"), QStringLiteral(" Metronome "));
  record.AddGlyphGroup(QStringLiteral("GBDuration"), QStringLiteral("Duration"), NoteValueButtons({"CBDuration4", "CBDuration8", "CBDuration16", "CBDuration32", "CBDuration64"}),
                       options.Duration);
  record.AddCheck(QStringLiteral("CBAccent"), QStringLiteral("Accent first beat"), options.AccentFirst);
  record.AddSpin(QStringLiteral("UDFirstVelocity"), QStringLiteral("First velocity"), 0, 127, options.FirstVelocity);
  record.AddSpin(QStringLiteral("UDOtherVelocity"), QStringLiteral("Other velocity"), 0, 127, options.OtherVelocity);
  // Kept hidden, as designed: the metronome plays on the output in force.
  const int outputCount = static_cast<int>(options.OutputNames.size());
  // The range follows the output count, for example 0 to 3 with three outputs; Options() never
  // reads this spin, so its value is not stored.
  record.AddSpin(QStringLiteral("UDPort"), QStringLiteral("Port"), 0, outputCount, 0);
  // Channel 1 to 16, starting on 10; like the port it is hidden and not read back.
  record.AddSpin(QStringLiteral("UDChannel"), QStringLiteral("Channel"), 1, 16, 10);
  record.EndGroup();
  // Both rules ignore the values and return false, so these two fields stay hidden whatever the
  // other boxes hold.
  record.SetVisibleRule(QStringLiteral("UDPort"), [](const FormValues&) { return false; });
  record.SetVisibleRule(QStringLiteral("UDChannel"), [](const FormValues&) { return false; });

  FormFields& general = *fields_[kGeneral];
  general.BeginGroup(QStringLiteral("GBSave"), QStringLiteral(" Save "));
  general.AddCheck(QStringLiteral("CBSaveBackup"), QStringLiteral("Save backup files"), options.SaveBackUp);
  general.AddCheck(QStringLiteral("CBCount"), QStringLiteral("Count"), options.LimitBackUp);
  // No caption; the spin sits beside the Count box and keeps 1 to 999 backups.
  general.AddSpin(QStringLiteral("UDCount"), QString(), 1, 999, options.CountBackUp);
  general.AddCheck(QStringLiteral("CBAutoSave"), QStringLiteral("Autosave files"), options.AutoSave);
  // IntervalAutosave is an index into these five entries, not a number of minutes.
  general.AddCombo(QStringLiteral("CBInterval"), QStringLiteral("Interval"),
                   {QStringLiteral(" 5 min"), QStringLiteral("10 min"), QStringLiteral("20 min"),
                    QStringLiteral("30 min"), QStringLiteral(" 1 hour")},
                   options.IntervalAutosave);
  general.BeginGroup(QStringLiteral("GBEffects"), QStringLiteral(" Effects "));
  general.AddCheck(QStringLiteral("CBPlayMouse"), QStringLiteral("Play on \"add note\""), options.PlayMouse);
  general.AddCheck(QStringLiteral("CBPlayKeyboard"), QStringLiteral("Play using piano work"), options.PlayKeyboard);
  general.AddCheck(QStringLiteral("CBPlayGuitar"), QStringLiteral("Play using guitar work"), options.PlayGuitar);
  general.AddCheck(QStringLiteral("CBPlayMIDI"), QStringLiteral("Play using MIDI device work"), options.PlayMIDI);
  general.AddCheck(QStringLiteral("CBShowNoteHint"), QStringLiteral("Display note hint in during addition functions"),
                   options.ShowNoteHint);
  general.AddCheck(QStringLiteral("CBShowPianoNote"), QStringLiteral("Display note as it plays on piano"),
                   options.ShowPianoNote);
  general.BeginGroup(QStringLiteral("GBCalculate"), QStringLiteral(" Calculate "));
  general.AddCheck(QStringLiteral("CBAutoEffect"), QStringLiteral("Auto calculate effects symbols"), options.AutoEffect);
  general.AddCheck(QStringLiteral("CBAutoVelocity"), QStringLiteral("Auto calculate dynamic symbols"),
                   options.AutoVelocity);
  general.EndGroup();
  general.AddCheck(QStringLiteral("CBGetNews"), QStringLiteral("Get news"), options.GetNews);
  general.AddCheck(QStringLiteral("CBOptimization"), QStringLiteral("Paint optimization"), options.Optimization);
  general.AddCheck(QStringLiteral("CBNews"), QStringLiteral("Display News at Startup"), options.News);
  // Each rule rebuilds the whole rules state from the current values, so ticking Save backup
  // re-evaluates Count and its spin together.
  general.SetVisibleRule(QStringLiteral("CBCount"), [](const FormValues& v) { return States(v).BackupCountVisible; });
  general.SetVisibleRule(QStringLiteral("UDCount"), [](const FormValues& v) { return States(v).BackupCountVisible; });
  general.SetEnabledRule(QStringLiteral("UDCount"), [](const FormValues& v) { return States(v).BackupCountEnabled; });
  general.SetVisibleRule(QStringLiteral("CBInterval"), [](const FormValues& v) { return States(v).IntervalVisible; });
  // News at startup depends on the rules' view of the four flags, which includes Get news.
  general.SetEnabledRule(QStringLiteral("CBNews"), [](const FormValues& v) { return States(v).NewsAtStartupEnabled; });
  // Runs the rules once over the values just given.
  general.SetValues({});

  // Devices is the page shown when no stored index is loaded.
  pages_->SetActivePage(pages_->Pages(kDevices));
  // The lambdas capture this pointer copy rather than the dialog.
  nv::widgets::TECPageControl* pages = pages_;
  // The entry gives the key name, its default as text, a loader that applies a stored value and a
  // saver that reads the active page back.
  SetSettingsKeys({{"PageIndex", std::to_string(kDevices),
                    [pages](const std::string& value) {
                      // Text that does not parse as an integer falls back to the Devices page.
                      const int stored = nv::platform::ParseIniInteger(value).value_or(kDevices);
                      // The stored index is passed with the page count, the hidden Keys page and
                      // the Devices fallback, and the helper's result picks the sheet.
                      pages->SetActivePage(pages->Pages(SettingsPageIndex(stored, kPageCount, kKeys, kDevices)));
                    },
                    [pages] { return std::to_string(pages->IndexOf(pages->ActivePage())); }}});
  Translate();
  // Runs after Translate, so each tab is sized to its translated caption.
  for (int page = 0; page < kPageCount; ++page) pages_->Pages(page)->FitTabToCaption();
}

// No range check: page must be one of the four page constants.
FormFields& TFSettingsModule::PageFields(Page page) const { return *fields_[page]; }

ProgramOptions TFSettingsModule::Options() const {
  ProgramOptions options = given_;
  const FormValues devices = fields_[kDevices]->Values();
  options.Input = devices.Int("LBInput");
  options.Output = devices.Int("LBOutput");
  const FormValues record = fields_[kRecord]->Values();
  // A group with no button pressed yields 0, which NoteValue turns back into the opening Quantize
  // value.
  options.Quantize = NoteValue(record.Int("GBQuantize"), given_.Quantize);
  options.Duration = NoteValue(record.Int("GBDuration"), given_.Duration);
  options.AccentFirst = record.Bool("CBAccent");
  options.FirstVelocity = record.Int("UDFirstVelocity");
  options.OtherVelocity = record.Int("UDOtherVelocity");
  const FormValues general = fields_[kGeneral]->Values();
  options.SaveBackUp = general.Bool("CBSaveBackup");
  // Read even while the Count box is hidden by its rule, so the stored flag follows the box's last
  // state.
  options.LimitBackUp = general.Bool("CBCount");
  options.CountBackUp = general.Int("UDCount");
  options.AutoSave = general.Bool("CBAutoSave");
  // A stored interval outside the list selects no item and stays.
  if (general.Int("CBInterval") >= 0) options.IntervalAutosave = general.Int("CBInterval");
  options.PlayMouse = general.Bool("CBPlayMouse");
  options.PlayKeyboard = general.Bool("CBPlayKeyboard");
  options.PlayGuitar = general.Bool("CBPlayGuitar");
  options.PlayMIDI = general.Bool("CBPlayMIDI");
  options.ShowNoteHint = general.Bool("CBShowNoteHint");
  options.ShowPianoNote = general.Bool("CBShowPianoNote");
  options.AutoEffect = general.Bool("CBAutoEffect");
  options.AutoVelocity = general.Bool("CBAutoVelocity");
  options.GetNews = general.Bool("CBGetNews");
  options.Optimization = general.Bool("CBOptimization");
  options.News = general.Bool("CBNews");
  return options;
}

}  // namespace nv::dialogs
