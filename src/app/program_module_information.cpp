/*
 * Handles the program module's information side: it registers the help commands, opens the
 * references, about and tutorial windows, builds the start dialog and lets it pick MIDI ports, and
 * closes the splash screen when its timing says so. Windows load assets from the services' data
 * directory, or from the platform assets directory when that is empty. Links open through the
 * services' URL opener, or a desktop one when none is set. Port choices the port layer accepts are
 * saved to the settings; for refused ones the reason is returned instead.
 */
#include <optional>
#include <stdexcept>
#include <string>

#include "app/midi_device_messages.h"
#include "app/program_module.h"
#include "dialogs/about_windows.h"
#include "dialogs/page_windows.h"
#include "dialogs/tutorial_window.h"
#include "document/information_pages.h"
#include "document/settings_file.h"
#include "platform/asset_paths.h"
#include "widgets/command_actions.h"

namespace nv::app {

namespace {

std::filesystem::path DataDir(const ProgramServices& services) {
  return services.dataDir.empty() ? nv::platform::assetsDir() : services.dataDir;
}

nv::widgets::UrlOpener Opener(const ProgramServices& services) {
  return services.urlOpener ? services.urlOpener : nv::widgets::DesktopUrlOpener();
}

// Selects device `index` on `device`: the port layer's reason in the
// interface language when it cannot.
template <typename Device>
std::optional<std::string> TrySelect(Device& device, int index) {
  try {
    device.SetDeviceID(index);
    return std::nullopt;
  } catch (const EMidiDeviceError& error) {
    return midi_message::Reason(error.Code());
  }
}

}  // namespace

void TFProgramModule::AddInformationCommands() {
  // Each command ignores its CommandArgs, and the callback is moved into the command's Run so the
  // registry keeps it.
  auto add = [this](const char* id, const char* caption, std::function<void()> run) {
    nv::document::Command command;
    command.Id = id;
    command.Caption = caption;
    command.Run = [run = std::move(run)](const nv::document::CommandArgs&) { run(); };
    registry_.Add(std::move(command));
  };
  add("help.references", "References", [this] { ToggleReferences(); });
  add("help.tutorial", "Tutorial", [this] { ShowTutorial(); });
  add("help.about", "About...", [this] { ShowAbout(); });
}

void TFProgramModule::ShowNewsCommand() {
  // The news command is visible only when the settings ask for news and the services also provide
  // a news source.
  actions_->Action("help.news").setVisible(settings_.GetNews && static_cast<bool>(services_.news));
}

void TFProgramModule::ToggleReferences() {
  // While the window is open, a call closes it instead of opening a second one, which makes this a
  // toggle.
  if (references_) {
    references_->close();
    return;
  }
  // The settings INI is passed only when the services have settings; otherwise the window gets a
  // null pointer.
  references_ = new nv::dialogs::TFReferenceModule(DataDir(services_), InterfaceLanguage(),
                                                   services_.settings ? &services_.settings->Ini() : nullptr,
                                                   Opener(services_));
  references_->show();
}

QWidget* TFProgramModule::ShowAbout() {
  auto* about = new nv::dialogs::TFormAbout(nv::document::aboutPicturePath(DataDir(services_)), {},
                                            Opener(services_), this);
  about->show();
  return about;
}

void TFProgramModule::ShowTutorial() {
  // Playback stops before the modal tutorial runs. Its callback opens references only when none
  // are open, since toggling an open window would close it.
  StopAll();
  nv::dialogs::TFTutorialModule tutorial(services_.tutorialPlayer, [this] {
    if (!references_) ToggleReferences();
  }, this);
  tutorial.PlayTutorial(nv::document::tutorialPath(DataDir(services_)));
  tutorial.exec();
}

std::unique_ptr<nv::dialogs::TFStartModule> TFProgramModule::MakeStartDialog() {
  nv::document::ProgramOptions devices;
  nv::document::ListMidiDevices(*services_.ports, devices);
  // The current output and input IDs are filled in so the dialog starts from the present choice.
  devices.Output = MOScore.GetDeviceID();
  devices.Input = MIScore.GetDeviceID();
  nv::dialogs::StartHost& host = *this;
  return std::make_unique<nv::dialogs::TFStartModule>(devices, InterfaceLanguage(), host, this);
}

void TFProgramModule::ShowStartDialog() {
  if (!settings_.StartModule) return;
  // Written first: a dialog that cannot show is not tried at every start.
  settings_.StartModule = false;
  MakeStartDialog()->exec();
}

std::optional<std::string> TFProgramModule::SelectInput(int index) {
  std::optional<std::string> reason = TrySelect(MIScore, index);
  // The saved setting is read back from the device after selection, not copied from index.
  if (!reason) settings_.InputDevice = MIScore.GetDeviceID();
  return reason;
}

std::optional<std::string> TFProgramModule::SelectOutput(int index) {
  std::optional<std::string> reason = TrySelect(MOScore, index);
  if (!reason) settings_.OutputDevice = MOScore.GetDeviceID();
  return reason;
}

void TFProgramModule::SetLanguage(const QString& code) { SetInterfaceLanguage(code); }

void TFProgramModule::CloseSplashWhenDue() {
  nv::dialogs::TFLogoModule* splash = nv::dialogs::TFLogoModule::Current();
  if (splash == nullptr) return;
  const std::int64_t now = (services_.uptime ? *services_.uptime : nv::document::UptimeClock::System()).NowMs();
  if (splashTiming_.CloseDue(now, splash->isVisible())) splash->close();
}

}  // namespace nv::app
