/*
 * Edits a score's composition properties in a tabbed dialog with five sheets: General, Page, Print
 * settings, Drum Map and Signature. LoadFromProps keeps a copy of the properties in props_ and
 * fills the controls from it. The page lengths are not held by any form field: the length edits
 * and up-downs write straight into props_.Page, in millimetres, and redraw the sample. Props()
 * lays the controls' values over that copy, and validate checks the page before the dialog is
 * accepted. The updating_ flag stops the change handlers from running while the dialog writes its
 * own controls.
 */
#include "dialogs/composition_dialog.h"

#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScreen>
#include <QSpinBox>
#include <QVBoxLayout>

#include <cmath>

#include "dialogs/logic/page_sample.h"
#include "dialogs/logic/time_signature_rule.h"
#include "dialogs/time_signature_fields.h"
#include "document/score_document.h"
#include "model/paper_sizes.h"
#include "widgets/page_control.h"

namespace nv::dialogs {
namespace {

namespace ts = time_signature;
using nv::document::CompositionPage;
using nv::document::CompositionProps;
using nv::document::PageFault;

// Component names double as field keys. FormValues takes them as std::string, and Q converts them
// for FormFields.
const std::string kNumerator = "CBNumerator";
const std::string kDenominator = "CBDenumerator";
const std::string kSymbol = "GBSymbol";
const std::string kTempo = "UDTempo";
const std::string kScale = "TBScale";
const std::string kUnion = "RGUnion";
const std::string kUnionCount = "UDUnionCount";
const std::string kUpbeatNotes = "UDAufTaktNotes";
const std::string kUpbeatSize = "CBAuftaktSize";
const std::string kHorzAlign = "CBHorzAlign";
const std::string kVertAlign = "CBVertAlign";
const std::string kStartNumber = "UDStartNumber";
const std::string kNumbering = "RGNumeration";
const std::string kSpacing = "RGNoteInterval";
const std::string kDensity = "CBDensity";
const std::string kMeasureCount = "UDMeasureCount";
const std::string kMetric = "RGMetric";
const std::string kPaperSize = "CBPaperSize";
const std::string kOrientation = "RGOrientation";
const std::string kPrintEmpty = "CBPrintEmpty";
const std::string kPrintNumber = "CBPrintNumber";
const std::string kPrintLines = "CBPrintLines";

// The paper combo's default entry and the top to which a loaded paper size is clamped.
constexpr int kCustomPaper = static_cast<int>(TECPaperSize::Custom);
// One per sheet made below; a stored PageIndex outside 0 to 4 is ignored.
constexpr int kSheetCount = 5;
// Indexes in the "Join notes" radio: 0 none, 1 full bar, 2 by time signature, 3 custom division.
constexpr int kUnionByTime = 2;
constexpr int kUnionCustom = 3;
// The sample's fixed size. PageSampleOf fits the paper and margins into it, and the view is fixed
// to it.
constexpr QSize kSampleGroup{140, 110};

QString Q(const std::string& name) { return QString::fromStdString(name); }

// The joining choice of a union count, and back.
int UnionChoice(int count) {
  // Example: -1 picks 2, 0 and 1 pick themselves, and any other count (8, or even -5) picks the
  // custom choice.
  switch (count) {
    case -1: return kUnionByTime;
    case 0: return 0;
    case 1: return 1;
    default: return kUnionCustom;
  }
}

// The inverse of UnionChoice: only the custom choice takes the up-down's count, so 8 goes to
// choice 3, then to the spin's 8, then back to 8.
int UnionCount(int choice, int count) {
  switch (choice) {
    case 0: return 0;
    case 1: return 1;
    case kUnionByTime: return -1;
    default: return count;
  }
}

// Each sheet is parented to the page control. The code below addresses sheets by index in the
// order they are made here, with 1 for Page.
nv::widgets::TECTabSheet* Sheet(nv::widgets::TECPageControl* pages, const char* name, const char* caption) {
  auto* sheet = new nv::widgets::TECTabSheet(pages);
  sheet->setObjectName(QString::fromLatin1(name));
  sheet->SetCaption(QString::fromLatin1(caption));
  return sheet;
}

}  // namespace

// A page length: its edit, shown in the unit, and its up-down.
struct TFDCCompositionProperties::Length {
  // Used both to build the object names (E, UD and L plus this text) and as the lookup key for
  // Find.
  QString which;
  // A TECScorePage::vi value that selects the field of props_.Page through PageValue.
  int index = 0;
  QLineEdit* edit = nullptr;
  QSpinBox* upDown = nullptr;
  QLabel* label = nullptr;
};

// The page sample: the paper and its printable area.
class PageSampleView : public QWidget {
 public:
  explicit PageSampleView(TFDCCompositionProperties& dialog, QWidget* parent) : QWidget(parent), dialog_(dialog) {
    setFixedSize(kSampleGroup);
  }

 protected:
  // The rectangles are shrunk by one because a one-pixel pen draws a rectangle one pixel wider and
  // taller than its size.
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setPen(Qt::black);
    painter.setBrush(Qt::white);
    painter.drawRect(dialog_.SamplePaper().adjusted(0, 0, -1, -1));
    painter.setPen(Qt::blue);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(dialog_.SampleMargin().adjusted(0, 0, -1, -1));
  }

 private:
  // The view is a child inside the dialog, so the reference does not outlive the dialog.
  TFDCCompositionProperties& dialog_;
};

// The resolution converts pixel lengths. It takes the given value if positive, else the primary
// screen's logical resolution, else 96 when there is no screen.
TFDCCompositionProperties::TFDCCompositionProperties(const DrumMapServices& services, double pixelsPerInch)
    : DialogFrame({QStringLiteral("FDCCompositionProperties"), {560, 540}, "CompositionPropertiesForm",
                   BoundsMode::Position, QStringLiteral("CompositionProp"), 0},
                  services.Settings, services.Parent),
      pixelsPerInch_(pixelsPerInch > 0 ? pixelsPerInch
                                       : (QGuiApplication::primaryScreen() != nullptr
                                              ? QGuiApplication::primaryScreen()->logicalDotsPerInch()
                                              : 96.0)) {
  setWindowTitle(QStringLiteral("Composition properties"));
  pages_ = new nv::widgets::TECPageControl(this);
  pages_->setObjectName(QStringLiteral("PCProperties"));
  // One sheet at a time, its tabs along the bottom.
  nv::widgets::TECPageSetting single = pages_->PageSetting();
  single.doubleSheet = false;
  single.orientation = nv::widgets::PageOrientation::Top;
  pages_->SetPageSetting(single);
  pages_->SetSpiralVisible(false);

  // General.
  auto* general = Sheet(pages_, "TSGeneral", "General");
  general_ = new FormFields(general);
  FormFields& g = *general_;
  g.SetColumns(2);
  AddTimeSignatureFields(g, true);
  g.AddSpin(Q(kTempo), QStringLiteral("Tempo"), 1, 512, 60);
  // The label shows the scale as a percentage, from 80% to 160%.
  g.AddTrackBar(Q(kScale), QStringLiteral("Scale "), 80, 160, 100, [](int v) { return QStringLiteral("%1%").arg(v); });
  g.AddSpin(Q(kStartNumber), QStringLiteral("Start number"), 1, 100000, 1);
  g.AddRadio(Q(kUnion), QStringLiteral(" Join notes "),
             {QStringLiteral("None"), QStringLiteral("Full bar"), QStringLiteral("By Time Signature"),
              QStringLiteral("Custom devision")},
             kUnionByTime);
  g.AddSpin(Q(kUnionCount), QStringLiteral("Count"), 2, 64, 2);
  g.AddSpin(Q(kUpbeatNotes), QStringLiteral("Upbeat: notes count"), 0, 12, 0);
  g.AddCombo(Q(kUpbeatSize), QStringLiteral("Size"), std::vector<int>{2, 4, 8, 16}, NumberList({2, 4, 8, 16}), 4);
  g.AddCheck(Q(kHorzAlign), QStringLiteral("Alignment takts by horizontal"), false);
  g.AddCheck(Q(kVertAlign), QStringLiteral("Alignment rows by vertical"), false);
  g.AddRadio(Q(kNumbering), QStringLiteral(" Bar numeration "),
             {QStringLiteral("On each bar"), QStringLiteral("On first bar of row"), QStringLiteral("On first row of page")},
             0);
  g.AddRadio(Q(kSpacing), QStringLiteral(" Note interval "),
             {QStringLiteral("Evenly"), QStringLiteral("Proportional"), QStringLiteral("Positional")}, 0);
  g.AddCheck(Q(kDensity), QStringLiteral("Note Density"), false);
  g.AddSpin(Q(kMeasureCount), QStringLiteral("Measure count"), 1, 1000, 1);
  // The count is open only for a custom division, density only for evenly spaced notes (0), and
  // measure count only for positional spacing (2).
  g.SetEnabledRule(Q(kUnionCount), [](const FormValues& v) { return v.Int(kUnion) == kUnionCustom; });
  g.SetEnabledRule(Q(kDensity), [](const FormValues& v) { return v.Int(kSpacing) == 0; });
  g.SetEnabledRule(Q(kMeasureCount), [](const FormValues& v) { return v.Int(kSpacing) == 2; });
  // Any change on the General sheet re-checks which symbol buttons the time signature allows.
  g.SetOnChange([this] { SymbolRule(); });
  auto* generalLayout = new QVBoxLayout(general);
  generalLayout->addWidget(g.Area());

  // Page.
  auto* pageSheet = Sheet(pages_, "TSPage", "Page");
  page_ = new FormFields(pageSheet);
  FormFields& p = *page_;
  p.AddRadio(Q(kMetric), QStringLiteral(" Metric "), {QStringLiteral("MM"), QStringLiteral("Inches"), QStringLiteral("Pixels")},
             0, 3);
  QStringList papers;
  // PaperSizeName's text is taken with its explicit length rather than read up to a terminator.
  for (int i = 0; i < kPaperSizeCount; ++i)
    papers << QString::fromLatin1(PaperSizeName(static_cast<TECPaperSize>(i)).data(),
                                  static_cast<qsizetype>(PaperSizeName(static_cast<TECPaperSize>(i)).size()));
  p.AddCombo(Q(kPaperSize), QStringLiteral("Paper size"), papers, kCustomPaper);
  p.AddRadio(Q(kOrientation), {}, {QStringLiteral("Portrait"), QStringLiteral("Landscape")}, 0, 2);
  // Unit, paper and orientation changes all go through PageChanged, which rewrites props_.Page and
  // the length controls.
  p.SetOnChange([this] { PageChanged(); });
  auto* lengthsBox = new QWidget(pageSheet);
  auto* lengthsGrid = new QGridLayout(lengthsBox);
  lengthsGrid->setContentsMargins(0, 0, 0, 0);
  // Seven lengths, in grid row order. The last is labelled "Row interval" but keeps "Interval" for
  // its names and its lookup.
  const std::array<std::pair<const char*, int>, 7> lengthNames = {
      {{"Width", TECScorePage::viWidth},
       {"Length", TECScorePage::viHeight},
       {"Left", TECScorePage::viLeftMargin},
       {"Top", TECScorePage::viTopMargin},
       {"Right", TECScorePage::viRightMargin},
       {"Bottom", TECScorePage::viBottomMargin},
       {"Interval", TECScorePage::viInterval}}};
  for (std::size_t i = 0; i < lengthNames.size(); ++i) {
    auto length = std::make_unique<Length>();
    length->which = QString::fromLatin1(lengthNames[i].first);
    length->index = lengthNames[i].second;
    length->edit = new QLineEdit(lengthsBox);
    length->edit->setObjectName(QStringLiteral("E") + length->which);
    length->upDown = new QSpinBox(lengthsBox);
    length->upDown->setObjectName(QStringLiteral("UD") + length->which);
    // The same range as the clamp in ShowLengths, so any shown whole part fits.
    length->upDown->setRange(0, 10000);
    // Narrow enough that only the arrows show next to the edit.
    length->upDown->setFixedWidth(20);
    length->upDown->setButtonSymbols(QAbstractSpinBox::UpDownArrows);
    const int row = static_cast<int>(i);
    length->label = new QLabel(i == 6 ? QStringLiteral("Row interval") : length->which, lengthsBox);
    length->label->setObjectName(QStringLiteral("L") + length->which);
    lengthsGrid->addWidget(length->label, row, 0);
    lengthsGrid->addWidget(length->edit, row, 1);
    lengthsGrid->addWidget(length->upDown, row, 2);
    // The Length object stays where it is when its unique_ptr is moved into lengths_, so the
    // reference the lambdas capture stays valid.
    Length& held = *length;
    connect(held.edit, &QLineEdit::editingFinished, this, [this, &held] { LengthTyped(held); });
    connect(held.upDown, &QSpinBox::valueChanged, this, [this, &held](int position) { LengthStepped(held, position); });
    lengths_[i] = std::move(length);
  }
  sample_ = new PageSampleView(*this, pageSheet);
  sample_->setObjectName(QStringLiteral("GBSample"));
  auto* pageLayout = new QVBoxLayout(pageSheet);
  pageLayout->addWidget(p.Area());
  auto* pageRow = new QHBoxLayout;
  pageRow->addWidget(lengthsBox, 1);
  pageRow->addWidget(sample_, 0, Qt::AlignTop);
  pageLayout->addLayout(pageRow);
  pageLayout->addStretch(1);

  // Print settings.
  auto* printSheet = Sheet(pages_, "TSPrint", "Print settings");
  print_ = new FormFields(printSheet);
  print_->AddCheck(Q(kPrintEmpty), QStringLiteral("Print empty bars in the end of composition"), false);
  print_->AddCheck(Q(kPrintNumber), QStringLiteral("Print numbers of bars"), false);
  print_->AddCheck(Q(kPrintLines), QStringLiteral("Print empty lines in the end of composition"), false);
  print_->SetEnabledRule(Q(kPrintEmpty), [](const FormValues& v) { return v.Bool(kPrintLines); });
  auto* printLayout = new QVBoxLayout(printSheet);
  printLayout->addWidget(print_->Area());
  printLayout->addStretch(1);

  // Drum map.
  auto* drumSheet = Sheet(pages_, "TSDrumMap", "Drum Map");
  drums_ = new DrumMapGrid(drumSheet);
  drums_->setObjectName(QStringLiteral("SGDrumMap"));
  drums_->SetHeadPainter(HeadPainterOf(services));
  drums_->SetHeadChooser(DrumHeadChooser(services, this));
  auto* drumLayout = new QVBoxLayout(drumSheet);
  drumLayout->addWidget(drums_);

  // Signature.
  auto* signature = Sheet(pages_, "TSSignature", "Signature");
  author_ = new QLineEdit(signature);
  author_->setObjectName(QStringLiteral("EAuthor"));
  description_ = new QPlainTextEdit(signature);
  description_->setObjectName(QStringLiteral("MDescription"));
  copyright_ = new QLineEdit(signature);
  copyright_->setObjectName(QStringLiteral("ECopyright"));
  auto* signatureLayout = new QVBoxLayout(signature);
  const auto label = [signature](const char* name, const char* text) {
    auto* made = new QLabel(QString::fromLatin1(text), signature);
    made->setObjectName(QString::fromLatin1(name));
    return made;
  };
  signatureLayout->addWidget(label("LAuthor", "Author"));
  signatureLayout->addWidget(author_);
  signatureLayout->addWidget(label("LDescription", "Description"));
  signatureLayout->addWidget(description_, 1);
  signatureLayout->addWidget(label("LCopyright", "Copyright"));
  signatureLayout->addWidget(copyright_);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(MakeOkButton(this));
  buttons->addWidget(MakeCancelButton(this));
  buttons->addWidget(MakeHelpButton(this));
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(pages_, 1);
  layout->addLayout(buttons);

  // The first sheet is shown unless the stored PageIndex names another.
  pages_->SetActivePage(pages_->Pages(0));
  nv::widgets::TECPageControl* pages = pages_;
  SetSettingsKeys({{"PageIndex", "0",
                    [pages](const std::string& value) {
                      // Only a sheet that exists: a damaged value shows the first.
                      const int index = nv::platform::ParseIniInteger(value).value_or(0);
                      // Example: a stored "x" parses to 0 and shows the first sheet. A stored "7"
                      // is out of range and is skipped, which leaves the first sheet set above.
                      if (index >= 0 && index < kSheetCount) pages->SetActivePage(pages->Pages(index));
                    },
                    [pages] { return std::to_string(pages->IndexOf(pages->ActivePage())); }}});
  // Tabs are fitted after translation, since their captions may change length.
  Translate();
  for (int page = 0; page < pages_->PageCount(); ++page) pages_->Pages(page)->FitTabToCaption();
}

TFDCCompositionProperties::~TFDCCompositionProperties() = default;

// A linear search over the seven lengths; it returns nullptr for a name not among them.
TFDCCompositionProperties::Length* TFDCCompositionProperties::Find(const QString& which) const {
  for (const auto& length : lengths_)
    if (length->which == which) return length.get();
  return nullptr;
}

QLineEdit* TFDCCompositionProperties::LengthEdit(const QString& which) const {
  Length* length = Find(which);
  return length != nullptr ? length->edit : nullptr;
}

QSpinBox* TFDCCompositionProperties::LengthUpDown(const QString& which) const {
  Length* length = Find(which);
  return length != nullptr ? length->upDown : nullptr;
}

// Returns a reference so callers write into props_.Page in place. Any index not listed falls to
// the row interval.
double& TFDCCompositionProperties::PageValue(int index) {
  CompositionPage& page = props_.Page;
  switch (index) {
    case TECScorePage::viWidth: return page.Width;
    case TECScorePage::viHeight: return page.Length;
    case TECScorePage::viLeftMargin: return page.Left;
    case TECScorePage::viTopMargin: return page.Top;
    case TECScorePage::viRightMargin: return page.Right;
    case TECScorePage::viBottomMargin: return page.Bottom;
    default: return page.Interval;
  }
}

namespace {

PageSample SampleOf(const CompositionPage& page) {
  return PageSampleOf({page.Width, page.Length, page.Left, page.Top, page.Right, page.Bottom}, page.Landscape,
                      kSampleGroup.width(), kSampleGroup.height());
}

QRect ToQRect(const SampleRect& r) { return {r.left, r.top, r.width, r.height}; }

}  // namespace

// Recomputed from props_ on every paint, so the sample follows each length change once it is
// repainted.
QRect TFDCCompositionProperties::SamplePaper() const { return ToQRect(SampleOf(props_.Page).paper); }
QRect TFDCCompositionProperties::SampleMargin() const { return ToQRect(SampleOf(props_.Page).margin); }

void TFDCCompositionProperties::ShowLengths() {
  // setValue on an up-down emits valueChanged, so without the flag each shown length would
  // re-enter LengthStepped and write itself back.
  updating_ = true;
  // Width and length can be edited only for a custom paper; a named paper fixes them.
  const bool custom = props_.Page.PaperSize == kCustomPaper;
  for (const auto& length : lengths_) {
    const double mm = PageValue(length->index);
    length->edit->setText(QString::fromStdString(FormatLength(mm, unit_, pixelsPerInch_)));
    const double shown = ToUnit(mm, unit_, pixelsPerInch_);
    // The whole part: a click then moves the value by one and keeps its fraction.
    length->upDown->setValue(std::isfinite(shown) ? static_cast<int>(std::clamp(shown, 0.0, 10000.0)) : 0);
    const bool side = length->index == TECScorePage::viWidth || length->index == TECScorePage::viHeight;
    length->edit->setEnabled(!side || custom);
    length->upDown->setEnabled(!side || custom);
    // Digits and, but for pixels, the decimal separator.
    const QString pattern = unit_ == LengthUnit::Pixels ? QStringLiteral("[0-9 ]*p?") : QStringLiteral("[0-9 .,]*(mm|in|m|i)?");
    // The validator is parented to the edit, so it is freed with the edit.
    length->edit->setValidator(new QRegularExpressionValidator(QRegularExpression(pattern), length->edit));
  }
  updating_ = false;
  sample_->update();
}

// The typed text is read in the current unit, stored in millimetres, and then shown again so that
// every length is formatted the same way.
void TFDCCompositionProperties::LengthTyped(Length& length) {
  if (updating_) return;
  PageValue(length.index) = ParseLength(length.edit->text().toStdString(), unit_, pixelsPerInch_);
  ShowLengths();
}

// With inches shown and 12.7 in the edit, the up-down holds 12; stepping to 13 gives 13.7, stored
// back in millimetres.
void TFDCCompositionProperties::LengthStepped(Length& length, int position) {
  if (updating_) return;
  const double shown = ToUnit(PageValue(length.index), unit_, pixelsPerInch_);
  PageValue(length.index) = FromUnit(WithWholePart(shown, position), unit_, pixelsPerInch_);
  ShowLengths();
}

void TFDCCompositionProperties::PageChanged() {
  // Skipped while LoadFromProps sets the page fields, so a half-loaded form cannot swap or resize
  // the page.
  if (updating_) return;
  const FormValues v = page_->Values();
  unit_ = static_cast<LengthUnit>(std::clamp(v.Int(kMetric), 0, 2));
  const bool landscape = v.Int(kOrientation) == 1;
  const int paper = v.Int(kPaperSize);
  CompositionPage& page = props_.Page;
  // Orientation is handled before paper, so a newly chosen paper takes the sides of the new
  // orientation. Going to landscape turns 210 x 297 into 297 x 210.
  if (landscape != page.Landscape) {
    std::swap(page.Width, page.Length);
    page.Landscape = landscape;
  }
  // A negative index means no paper is selected, and the current paper is kept. A paper without
  // known dimensions changes the size index only.
  if (paper != page.PaperSize && paper >= 0) {
    page.PaperSize = paper;
    if (const auto size = PaperDimensions(static_cast<TECPaperSize>(paper))) {
      // The table's dimensions are scaled by a tenth into the page's lengths, with the sides
      // swapped for landscape.
      page.Width = (landscape ? size->Height : size->Width) / 10;
      page.Length = (landscape ? size->Width : size->Height) / 10;
    }
  }
  ShowLengths();
}

void TFDCCompositionProperties::SymbolRule() {
  const FormValues v = general_->Values();
  EnableSymbolButtons(*general_, v.Int(kNumerator), v.Int(kDenominator));
}

void TFDCCompositionProperties::LoadFromProps(const CompositionProps& props) {
  props_ = props;
  unit_ = static_cast<LengthUnit>(std::clamp(props.Metrix, 0, 2));
  // The start number is stored zero-based and shown one-based, at least 1: a stored 0 shows 1, and
  // a stored -5 also shows 1.
  const int startNumber = std::max(props.StartBarNumber + 1, 1);
  // What the lists show of the signature (1/1 as 4/4).
  const ts::Preset shown = ts::PresetFor(ts::Code(props.Numerator, props.Denominator));
  general_->SetValues({{kNumerator, shown.numerator},
                       {kDenominator, shown.denominator},
                       {kSymbol, props.SizeStyle == 1 || props.SizeStyle == 2 ? props.SizeStyle : 0},
                       {kTempo, props.Tempo},
                       {kScale, props.Scale},
                       {kUnion, UnionChoice(props.UnionCount)},
                       {kUnionCount, UnionChoice(props.UnionCount) == kUnionCustom ? props.UnionCount : 2},
                       {kUpbeatNotes, props.AufTaktNotes},
                       {kUpbeatSize, props.AufTaktSize},
                       {kHorzAlign, props.HorzAlign},
                       {kVertAlign, props.VertAlign},
                       {kStartNumber, startNumber},
                       {kNumbering, std::clamp(props.NumberStyle, 0, 2)},
                       {kSpacing, std::clamp(props.NoteInterval, 0, 2)},
                       {kDensity, props.Density},
                       {kMeasureCount, std::max(props.MeasureCount, 1)}});
  // Applies the symbol enabling to the loaded signature pair.
  SymbolRule();
  // The flag keeps PageChanged from rewriting props_.Page while unit, paper and orientation are
  // set one after another.
  updating_ = true;
  page_->SetValues({{kMetric, static_cast<int>(unit_)},
                    {kPaperSize, std::clamp(props.Page.PaperSize, 0, kCustomPaper)},
                    {kOrientation, props.Page.Landscape ? 1 : 0}});
  updating_ = false;
  // Shows the loaded lengths in the loaded unit once the page fields are set.
  ShowLengths();
  print_->SetValues({{kPrintEmpty, props.PrintEmpty}, {kPrintNumber, props.PrintNumber}, {kPrintLines, props.PrintLines}});
  nv::library::DrumMapFile map;
  // Rows whose pitch lies outside the drum map's range are dropped.
  for (const nv::document::DrumMapRow& row : props.Drums)
    if (row.Pitch >= nv::library::DrumMapFile::kFirstPitch && row.Pitch <= nv::library::DrumMapFile::kLastPitch)
      map.Entry(row.Pitch) = {row.Name, row.Head, row.Pos, row.Use};
  drums_->SetEntries(map);
  author_->setText(QString::fromStdString(props.Author));
  copyright_->setText(QString::fromStdString(props.Copyright));
  QStringList lines;
  for (const std::string& line : props.Description) lines << QString::fromStdString(line);
  description_->setPlainText(lines.join(QLatin1Char('\n')));
}

CompositionProps TFDCCompositionProperties::Props() const {
  // Starts from the loaded copy, so the page lengths and any fields the dialog does not show carry
  // through.
  CompositionProps props = props_;
  const FormValues g = general_->Values();
  props.Metrix = static_cast<int>(unit_);
  props.Numerator = g.Int(kNumerator);
  props.Denominator = g.Int(kDenominator);
  // The symbol only where the pair allows it, whatever button is down.
  props.SizeStyle = ts::SymbolFor(props.Numerator, props.Denominator, g.Int(kSymbol) == 1, g.Int(kSymbol) == 2);
  props.Tempo = g.Int(kTempo);
  props.Scale = g.Int(kScale);
  props.UnionCount = UnionCount(g.Int(kUnion), g.Int(kUnionCount));
  props.AufTaktNotes = g.Int(kUpbeatNotes);
  props.AufTaktSize = g.Int(kUpbeatSize);
  props.HorzAlign = g.Bool(kHorzAlign);
  props.VertAlign = g.Bool(kVertAlign);
  // Back to the zero-based start number that LoadFromProps turned into a one-based one.
  props.StartBarNumber = g.Int(kStartNumber) - 1;
  props.NumberStyle = g.Int(kNumbering);
  props.NoteInterval = g.Int(kSpacing);
  props.Density = g.Bool(kDensity);
  props.MeasureCount = g.Int(kMeasureCount);
  const FormValues p = print_->Values();
  props.PrintEmpty = p.Bool(kPrintEmpty);
  props.PrintNumber = p.Bool(kPrintNumber);
  props.PrintLines = p.Bool(kPrintLines);
  props.Drums.clear();
  const nv::library::DrumMapFile map = drums_->Entries();
  for (int pitch = nv::library::DrumMapFile::kFirstPitch; pitch <= nv::library::DrumMapFile::kLastPitch; ++pitch) {
    const nv::library::DrumMapEntry& entry = map.Entry(pitch);
    // Only pitches with a name become rows; an unnamed entry is dropped.
    if (!entry.Name.empty()) props.Drums.push_back({pitch, entry.Name, entry.Head, entry.Pos, entry.Use});
  }
  props.Author = author_->text().toStdString();
  props.Copyright = copyright_->text().toStdString();
  props.Description.clear();
  // An empty text gives no lines rather than one empty line, since splitting an empty string
  // yields a single empty string.
  if (!description_->toPlainText().isEmpty())
    for (const QString& line : description_->toPlainText().split(QLatin1Char('\n')))
      props.Description.push_back(line.toStdString());
  return props;
}

// Returns false to keep the dialog open, with the Page sheet shown and the faulty fields named.
bool TFDCCompositionProperties::validate() {
  // A length being typed counts.
  for (const auto& length : lengths_)
    if (length->edit->hasFocus()) LengthTyped(*length);
  const std::optional<PageFault> fault = nv::document::CheckPage(props_.Page);
  if (!fault) return true;
  // Every page fault concerns lengths on the Page sheet, index 1.
  pages_->SetActivePage(pages_->Pages(1));
  // The refusal names the fields by the labels the user sees.
  const auto shown = [this](const char* which) { return Find(QString::fromLatin1(which))->label->text(); };
  const auto both = [&shown](const char* first, const char* second) {
    return shown(first) + QStringLiteral(", ") + shown(second);
  };
  switch (*fault) {
    case PageFault::Width: rejectInput(shown("Width")); break;
    case PageFault::Length: rejectInput(shown("Length")); break;
    case PageFault::HorizontalMargins: rejectInput(both("Left", "Right")); break;
    case PageFault::VerticalMargins: rejectInput(both("Top", "Bottom")); break;
  }
  return false;
}

// Reads the score's properties into a modal dialog. They are written back only when the dialog is
// accepted, which is also the only case that returns true.
bool EditCompositionProperties(nv::document::ScoreDocument& document, const DrumMapServices& services) {
  TFDCCompositionProperties dialog(services);
  dialog.LoadFromProps(nv::document::ReadCompositionProps(document.Score()));
  if (dialog.exec() != QDialog::Accepted) return false;
  nv::document::ApplyCompositionProps(document.Score(), dialog.Props());
  return true;
}

}  // namespace nv::dialogs
