/*
 * A dialog for an image's values: the picture's bytes and type, a width and height, and the centre
 * and stretch choices. Load reads a file through the chooser, keeps the raw bytes only when their
 * type is known and they decode, and takes the picture's own size. Each edit of the size fields or
 * the two boxes runs ApplySize, which resizes the preview and its one-pixel border frame inside
 * the scroll area; the preview then paints stretched, centred or at its corner. validate lets OK
 * through only when both sizes are above zero.
 */
#include "dialogs/image_input_dialog.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <fstream>
#include <iterator>
#include <vector>

#include "formats/picture_types.h"
#include "platform/format_text.h"
#include "platform/message_prompt.h"
#include "platform/qt/qt_picture.h"
#include "platform/regular_file.h"
#include "widgets/file_dialog_filter.h"
#include "widgets/language.h"
#include "widgets/message_block.h"
#include "widgets/typed_editor.h"

namespace nv::dialogs {
namespace {

// The language texts: the size message, the error caption, the unread file,
// the file without a picture, and the open dialog's filter of the formats
// the picture readers decode.
constexpr int kSizeText = 0;
constexpr int kErrorCaption = 1;
constexpr int kUnreadFile = 2;
constexpr int kNoPicture = 3;
constexpr int kPictureFilter = 4;

// The whole file as bytes, or nothing for a special file, a file that will not open, or a read
// error. Reaching the end sets only eofbit, so badbit is the one failure checked.
std::optional<std::vector<std::uint8_t>> ReadBytes(const std::string& path) {
  // A FIFO would keep the dialog waiting for a writer, a device reading on.
  if (nv::platform::IsSpecialFile(path)) return std::nullopt;
  std::ifstream file(path, std::ios::binary);
  if (!file) return std::nullopt;
  std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  if (file.bad()) return std::nullopt;
  return bytes;
}

}  // namespace

ImagePreview::ImagePreview(QWidget* parent) : QWidget(parent) { setObjectName(QStringLiteral("IImage")); }

void ImagePreview::SetPicture(const nv::platform::Picture& picture) {
  picture_ = picture;
  update();
}

void ImagePreview::SetLayout(bool center, bool stretch) {
  center_ = center;
  stretch_ = stretch;
  update();
}

void ImagePreview::paintEvent(QPaintEvent*) {
  // An empty picture, or one with a null image, leaves the widget unpainted.
  if (picture_.isEmpty()) return;
  const QImage& image = nv::platform::imageOf(picture_);
  if (image.isNull()) return;
  QPainter painter(this);
  // Stretch wins when both boxes are checked. Centring uses integer halves of the spare room,
  // which go negative when the image is larger: a 40-pixel-wide image in a 32-wide preview is
  // drawn at x = -4, cut equally on both sides.
  if (stretch_) {
    painter.drawImage(rect(), image);
  } else if (center_) {
    painter.drawImage((width() - image.width()) / 2, (height() - image.height()) / 2, image);
  } else {
    painter.drawImage(0, 0, image);
  }
}

TFDCImageInput::TFDCImageInput(nv::platform::IniFile* settings, FileChooser chooser, QWidget* parent)
    : DialogFrame({QStringLiteral("FDCImageInput"), {420, 360}, "ImageInputForm", BoundsMode::PositionSize, {}, 0},
                  settings, parent),
      chooser_(std::move(chooser)) {
  setWindowTitle(QStringLiteral("Image properties"));
  // Without a chooser, the default one opens a file dialog filtered by the language's picture
  // filter and gives nothing when it is cancelled.
  if (!chooser_)
    chooser_ = [this]() -> std::optional<std::string> {
      const QStringList filters = nv::widgets::FileDialogFilters(Language()->GetString(kPictureFilter).toStdString());
      const QString path = QFileDialog::getOpenFileName(this, {}, {}, filters.join(QStringLiteral(";;")));
      return path.isEmpty() ? std::nullopt : std::optional<std::string>(path.toStdString());
    };
  const auto field = [this](const char* name) {
    // An integer editor with its calculator; a text such as "1-2" that it
    // lets through reads as 0, which OK refuses.
    auto* edit = new nv::widgets::TECEditor(this);
    edit->SetEditType(nv::widgets::etInteger);
    // Both sizes start at 32 until SetValues or a load replaces them.
    edit->SetValue(32);
    edit->setObjectName(QString::fromLatin1(name));
    // Each keystroke resizes the preview at once.
    connect(edit, &QLineEdit::textChanged, this, [this] { ApplySize(); });
    return edit;
  };
  width_ = field("EWidth");
  height_ = field("EHeight");
  center_ = new QCheckBox(QStringLiteral("Center"), this);
  center_->setObjectName(QStringLiteral("CBCenter"));
  stretch_ = new QCheckBox(QStringLiteral("Stretch"), this);
  stretch_->setObjectName(QStringLiteral("CBStretch"));
  connect(center_, &QCheckBox::toggled, this, [this] { ApplySize(); });
  connect(stretch_, &QCheckBox::toggled, this, [this] { ApplySize(); });
  auto* load = new QPushButton(QStringLiteral("&Load"), this);
  load->setObjectName(QStringLiteral("BBLoad"));
  auto* clear = new QPushButton(QStringLiteral("&Clear"), this);
  clear->setObjectName(QStringLiteral("BBClear"));
  connect(load, &QPushButton::clicked, this, [this] {
    if (const std::optional<std::string> path = chooser_()) LoadFile(*path);
  });
  connect(clear, &QPushButton::clicked, this, [this] { Clear(); });

  scroll_ = new QScrollArea(this);
  scroll_->setObjectName(QStringLiteral("SPImage"));
  // The frame is made without a parent; setWidget gives it to the scroll area.
  frame_ = new QWidget;
  frame_->setObjectName(QStringLiteral("SImage"));
  frame_->setStyleSheet(QStringLiteral("#SImage { border: 1px solid black; }"));
  preview_ = new ImagePreview(frame_);
  // One pixel in from the frame's corner, inside its border; ApplySize makes the frame two pixels
  // larger each way.
  preview_->move(1, 1);
  scroll_->setWidget(frame_);

  auto* fields = new QGridLayout;
  auto* widthLabel = new QLabel(QStringLiteral("Width"), this);
  widthLabel->setObjectName(QStringLiteral("LWidth"));
  auto* heightLabel = new QLabel(QStringLiteral("Height"), this);
  heightLabel->setObjectName(QStringLiteral("LHeight"));
  fields->addWidget(widthLabel, 0, 0);
  fields->addWidget(width_, 0, 1);
  fields->addWidget(heightLabel, 1, 0);
  fields->addWidget(height_, 1, 1);
  fields->addWidget(center_, 2, 0, 1, 2);
  fields->addWidget(stretch_, 3, 0, 1, 2);
  fields->addWidget(load, 4, 0, 1, 2);
  fields->addWidget(clear, 5, 0, 1, 2);
  // The empty last row takes the spare height, holding the controls at the top.
  fields->setRowStretch(6, 1);
  auto* top = new QHBoxLayout;
  top->addLayout(fields);
  top->addWidget(scroll_, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(MakeOkButton(this));
  buttons->addWidget(MakeCancelButton(this));
  auto* column = new QVBoxLayout(this);
  column->addLayout(top, 1);
  column->addLayout(buttons);
  Translate();
  // Sizes the preview to the starting 32 by 32, in a 34 by 34 frame.
  ApplySize();
}

void TFDCImageInput::SetValues(const nv::document::ImageValues& values) {
  pictureType_ = values.PictureType;
  pictureBytes_ = values.Picture;
  // The bytes and type are kept as given; only the preview decodes them.
  preview_->SetPicture(nv::platform::decodePicture(pictureBytes_));
  width_->setText(QString::number(values.Width));
  height_->setText(QString::number(values.Height));
  center_->setChecked(values.Centre);
  stretch_->setChecked(values.Stretch);
  // Values equal to those already shown make the edits and boxes emit no change, so this call
  // keeps the preview in step anyway.
  ApplySize();
}

nv::document::ImageValues TFDCImageInput::GetValues() const {
  nv::document::ImageValues values;
  // With no bytes (cleared, or never loaded) the type is 0, whatever was stored.
  values.PictureType = pictureBytes_.empty() ? 0 : pictureType_;
  values.Picture = pictureBytes_;
  values.Width = Number(*width_);
  values.Height = Number(*height_);
  values.Stretch = stretch_->isChecked();
  values.Centre = center_->isChecked();
  return values;
}

// toInt gives 0 for any text that is not a whole number, such as an empty edit or "1-2".
int TFDCImageInput::Number(const QLineEdit& edit) const { return edit.text().toInt(); }

// The frame and the preview take the typed size; painting scales into it.
void TFDCImageInput::ApplySize() {
  // A negative number counts as 0, so no widget gets a negative size.
  const int width = std::max(Number(*width_), 0);
  const int height = std::max(Number(*height_), 0);
  preview_->resize(width, height);
  frame_->resize(width + 2, height + 2);
  preview_->SetLayout(center_->isChecked(), stretch_->isChecked());
}

bool TFDCImageInput::LoadFile(const std::string& path) {
  // Shows a warning with the given language text, formatted with the path, and returns false so
  // each failure can end the load in one line.
  const auto fail = [this, &path](int text) {
    nv::widgets::CurrentMessagePrompt().ShowMessageBlock(
        Language()->GetString(kErrorCaption).toStdString(),
        nv::platform::FormatText(Language()->GetString(text).toStdString(), path), nv::platform::message_kind::kWarning,
        nv::platform::message_button::kOk);
    return false;
  };
  std::optional<std::vector<std::uint8_t>> bytes = ReadBytes(path);
  if (!bytes) return fail(kUnreadFile);
  // Stored as it is read: a kind of picture the score keeps, whole.
  const std::optional<PictureType> type = PictureTypeOfBytes(*bytes);
  const nv::platform::Picture picture = type ? nv::platform::decodePicture(*bytes) : nv::platform::Picture();
  if (picture.isEmpty()) return fail(kNoPicture);
  pictureType_ = *type;
  pictureBytes_ = std::move(*bytes);
  preview_->SetPicture(picture);
  // Each setText resizes through textChanged; the final ApplySize covers a size equal to the typed
  // one.
  width_->setText(QString::number(picture.width()));
  height_->setText(QString::number(picture.height()));
  ApplySize();
  return true;
}

// Only the picture is forgotten: the typed size and the boxes stay, and the preview goes blank.
void TFDCImageInput::Clear() {
  pictureType_ = 0;
  pictureBytes_.clear();
  preview_->SetPicture({});
}

bool TFDCImageInput::validate() {
  // Both must be above zero, so a text that reads as 0 is refused here.
  if (Number(*width_) > 0 && Number(*height_) > 0) return true;
  // Caption and text stand the other way round from the other dialogs.
  nv::widgets::CurrentMessagePrompt().ShowMessageBlock(Language()->GetString(kErrorCaption).toStdString(),
                                                       Language()->GetString(kSizeText).toStdString(),
                                                       nv::platform::message_kind::kWarning,
                                                       nv::platform::message_button::kOk);
  return false;
}

}  // namespace nv::dialogs
