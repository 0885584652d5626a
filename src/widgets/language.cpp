/*
 * Keeps one program-wide TECLanguage that loads a language file from the assets folder and
 * translates every registered TECFormLanguage. Form components made before it exists wait in a
 * pending list and register once it is built. Texts come from the loaded image, or from the
 * built-in language file while none is loaded. A second TECLanguage never takes over: on the same
 * owner it throws, on another owner it warns and stays out of force.
 */
#include "widgets/language.h"

#include <QtGlobal>

#include <algorithm>
#include <fstream>

#include "platform/asset_paths.h"
#include "platform/message_prompt.h"
#include "widgets/builtin_language.h"
#include "widgets/language_property.h"
#include "widgets/message_block.h"

namespace nv::widgets {

namespace {

// Set only by the first TECLanguage built while none is current, and cleared when that one is
// destroyed.
TECLanguage* g_current = nullptr;

// Form components made while no TECLanguage existed.
std::vector<TECFormLanguage*>& Pending() {
  static std::vector<TECFormLanguage*> pending;
  return pending;
}

std::function<void(const std::string&)>& WarningSink() {
  // By default warnings go to Qt's warning log; SetWarningSink replaces this for every later load.
  static std::function<void(const std::string&)> sink = [](const std::string& text) {
    qWarning("%s", text.c_str());
  };
  return sink;
}

const platform::LanguageImage& BuiltinImage() {
  // Parsed once, on first use; only the image part of the parse result is kept.
  static const platform::LanguageImage image = platform::ParseLanguageFile(BuiltinLanguageFile()).image;
  return image;
}

std::string TextOf(const platform::LanguageImage& image, std::string_view formKey, int n) {
  const auto record = image.FindForm(formKey);
  // An unknown form key gives an empty string, not an error.
  return record ? image.GetString(*record, n) : std::string();
}

class BuiltinTexts : public platform::FormTexts {
 public:
  std::string GetString(std::string_view formKey, int n) const override {
    return TextOf(BuiltinImage(), formKey, n);
  }
};

// Asks the language in force at each call, so that a part that keeps the
// texts from before the program's language exists still speaks it.
class TextsInForce : public platform::FormTexts {
 public:
  std::string GetString(std::string_view formKey, int n) const override {
    if (TECLanguage* language = TECLanguage::Current()) return language->GetString(formKey, n);
    return builtin_.GetString(formKey, n);
  }

 private:
  BuiltinTexts builtin_;
};

std::string ExecutableName() {
  std::error_code error;
  return std::filesystem::read_symlink("/proc/self/exe", error).filename().string();
}

}  // namespace

TECLanguage::TECLanguage(QObject* owner)
    : QObject(owner), folder_(platform::assetsDir()), executableName_(ExecutableName()) {
  // A second language component is not made current: on the same form it throws, on another form
  // it only warns.
  if (g_current) {
    if (g_current->parent() == owner)
      throw ECLanguageException("Component TECLanguage already exists on that form");
    const QString ownerName = g_current->parent() ? g_current->parent()->objectName() : QString();
    ShowMessageBlock(QString(), "Component TECLanguage already exists on the form " + ownerName,
                     platform::message_kind::kWarning, platform::message_button::kOk);
    return;
  }
  g_current = this;
  // Each pending form is registered now, so it may be translated at once when autoLoad_ is on.
  for (TECFormLanguage* form : Pending()) RegisterForm(form);
  Pending().clear();
}

TECLanguage::~TECLanguage() {
  if (g_current == this) g_current = nullptr;
}

TECLanguage* TECLanguage::Current() { return g_current; }

QString TECLanguage::Language() {
  // The code is taken before loading. With an empty code, LoadLanguageFile stores "ENU", but this
  // call still returns the empty value.
  const QString stored = language_;
  if (!loaded_) LoadLanguageFile();
  return stored;
}

void TECLanguage::SetLanguage(const QString& code) {
  // The comparison ignores case, so "enu" after "ENU" neither reloads nor emits OnLanguageChange.
  if (code.compare(language_, Qt::CaseInsensitive) == 0) return;
  ApplyLanguage(code);
  Q_EMIT OnLanguageChange(this);
}

void TECLanguage::ApplyLanguage(const QString& code) {
  language_ = code;
  LoadLanguageFile();
  // A window may close while another translates; translate those still registered.
  const auto forms = forms_;
  for (TECFormLanguage* form : forms)
    if (std::ranges::find(forms_, form) != forms_.end()) form->Translate();
}

std::filesystem::path TECLanguage::LanguageFilePath(const QString& code) const {
  return folder_ / platform::LanguageFileName(executableName_, code.toStdString());
}

void TECLanguage::SetFileLocation(std::filesystem::path folder, std::string executableName) {
  folder_ = std::move(folder);
  executableName_ = std::move(executableName);
}

bool TECLanguage::LoadLanguageFile() {
  // An empty code becomes "ENU" and is stored, not only used for this load.
  if (language_.isEmpty()) language_ = QStringLiteral("ENU");
  const auto path = LanguageFilePath(language_);
  std::error_code error;
  // A missing file sends no warning and keeps the image loaded before, if any.
  if (!std::filesystem::is_regular_file(path, error)) {
    lastLoad_ = LoadResult::Missing;
    return false;
  }
  // Set before reading, so every failure below reports Refused.
  lastLoad_ = LoadResult::Refused;
  // Read whole into a new block; the image in force stays until this one checks out.
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  // Opened at the end, so tellg gives the size. A file that will not open gets an empty buffer,
  // and the failed stream is caught just below.
  std::vector<std::uint8_t> bytes(in.is_open() ? static_cast<std::size_t>(in.tellg()) : 0);
  in.seekg(0);
  in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  if (!in) {
    WarningSink()("language file " + path.string() + " is not used: it cannot be read");
    return false;
  }
  auto file = platform::ParseLanguageFile(bytes);
  if (file.status != platform::LanguageFile::Status::Ok) {
    WarningSink()(platform::DescribeLanguageFileProblem(file, path.string()));
    return false;
  }
  // loaded_ changes only here, after a successful parse.
  loaded_ = std::move(file.image);
  lastLoad_ = LoadResult::Loaded;
  return true;
}

std::optional<std::uint32_t> TECLanguage::FindForm(std::string_view key) const { return Image().FindForm(key); }

const platform::LanguageImage& TECLanguage::Image() const { return loaded_ ? *loaded_ : BuiltinImage(); }

void TECLanguage::RegisterForm(QObject* component) {
  auto* form = qobject_cast<TECFormLanguage*>(component);
  if (!form) return;
  // With autoLoad_ off the form is listed but stays untranslated until ApplyLanguage runs.
  if (!loaded_ && autoLoad_) LoadLanguageFile();
  forms_.push_back(form);
  if (autoLoad_) form->Translate();
}

void TECLanguage::UnregisterForm(QObject* component) {
  // Removes one occurrence; a form not listed is ignored.
  if (const auto at = std::ranges::find(forms_, component); at != forms_.end()) forms_.erase(at);
}

std::string TECLanguage::GetString(std::string_view formKey, int n) const { return TextOf(Image(), formKey, n); }

void TECLanguage::SetWarningSink(std::function<void(const std::string&)> sink) { WarningSink() = std::move(sink); }

TECFormLanguage::TECFormLanguage(QObject* owner) : QObject(owner), owner_(owner) {
  if (!owner) throw ECLanguageException("Owner is not defined or wrong");
  if (TECLanguage* language = TECLanguage::Current())
    language->RegisterForm(this);
  else
    Pending().push_back(this);
}

TECFormLanguage::~TECFormLanguage() {
  // The form leaves whichever list holds it: the current language's list, or the pending list when
  // none exists.
  if (TECLanguage* language = TECLanguage::Current())
    language->UnregisterForm(this);
  else if (const auto at = std::ranges::find(Pending(), this); at != Pending().end())
    Pending().erase(at);
}

void TECFormLanguage::SetLanguage(const QString& code) {
  if (code.compare(language_, Qt::CaseInsensitive) == 0) return;
  language_ = code;
  Translate();
}

std::string TECFormLanguage::FormKey() const {
  // An empty formName_ falls back to the owner's object name.
  return (formName_.isEmpty() ? owner_->objectName() : formName_).toStdString();
}

void TECFormLanguage::Translate() {
  TECLanguage* language = TECLanguage::Current();
  if (!language) return;
  const auto record = language->FindForm(FormKey());
  if (!record) return;
  // Only an empty code stops translation here; the texts themselves come from the program
  // language's image.
  if (language_.isEmpty()) return;
  const auto& entries = language->Image().Entries(*record).entries;
  // Built once over all entries and shared by every ApplyLanguageEntry call below.
  const FormObjects objects(*owner_, entries);
  for (const auto& entry : entries) ApplyLanguageEntry(owner_, entry, objects);
}

QString TECFormLanguage::GetString(int n) const {
  return QString::fromStdString(LanguageTexts().GetString(FormKey(), n));
}

const platform::FormTexts& LanguageTexts() {
  static const TextsInForce texts;
  return texts;
}

std::optional<std::string> EntryText(std::string_view formKey, std::string_view path) {
  TECLanguage* language = TECLanguage::Current();
  if (!language) return std::nullopt;
  const auto record = language->FindForm(formKey);
  if (!record) return std::nullopt;
  // The first entry whose path matches exactly wins; without a language, a known form or a match,
  // the result is nullopt.
  for (const auto& entry : language->Image().Entries(*record).entries)
    if (entry.path == path) return entry.text;
  return std::nullopt;
}

}  // namespace nv::widgets
