// Writes pictures of engraved scores in the real main window into the folder
// named on the command line, in the interface language named after it (ENU
// or RUS): the piano bar and the chorale with two voices on a staff, entered
// at the cursor and opened from a MIDI file of one channel per staff;
// the print preview of a score whose last system is short; a score of many
// pages with slurs before Score > Add row, after it and after Undo; the
// chorales, the short score and the undone one printed to 600 DPI PDF files;
// and every score of the engraving corpus in the window and printed at 600
// DPI, with, where MuseScore 3 is installed (mscore3), its picture of the
// score beside the print (read from the real piece's MIDI file, or from
// the program's MusicXML export), one picture per score. Run it with QT_SCALE_FACTOR=2 for the pictures at twice
// the size.
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QTimer>
#include <QWidget>

#include <fstream>
#include <string>

#include "app/answering_dialogs.h"
#include "app/music_editor_page.h"
#include "app/process_services.h"
#include "app/program_module.h"
#include "app/startup_services.h"
#include "document/new_staff_setup.h"
#include "document/settings_file.h"
#include "formats/midi_fixtures.h"
#include "formats/musicxml_export.h"
#include "model/memory_stream.h"
#include "model/instrument.h"
#include "model/music_score.h"
#include "platform/asset_paths.h"
#include "platform/qt/qt_paged_target.h"
#include "platform/sound/test_midi_ports.h"
#include "render/engraving_corpus.h"
#include "render/slurred_score.h"
#include "render/two_voice_pieces.h"
#include "widgets/language.h"

namespace {

using namespace two_voice_pieces;

// Lets the window lay out and paint what changed, its timers included.
void Settle() {
  QElapsedTimer clock;
  clock.start();
  while (clock.elapsed() < 400) QApplication::processEvents(QEventLoop::AllEvents, 20);
}

void Shot(QWidget& widget, const QDir& folder, const QString& name) {
  Settle();
  widget.grab().save(folder.filePath(name + ".png"));
}

// Every page of the active score, one picture each.
void ShotPages(nv::app::TFProgramModule& window, const QDir& folder, const QString& name) {
  TECMusicScore& score = window.ActiveEditor()->Document().Score();
  const int active = score.GetActivePage();
  for (int p = 0; p < score.PageCount(); ++p) {
    score.SetActivePage(p);
    window.ActiveEditor()->Widget().update();
    Shot(window, folder, name + "_page" + QString::number(p + 1));
  }
  score.SetActivePage(active);
}

// A new composition as the New dialog sets it up, then the piece's voices
// entered at the cursor in `way`.
TECMusicScore& NewPiece(nv::app::TFProgramModule& window, AnsweringMainDialogs& dialogs, const Piece& piece, Way way,
                        int tone, int repeats) {
  nv::document::NewStaffSetup setup;
  setup.Rows.clear();
  for (std::size_t r = 0; r < piece.Staves.size(); ++r)
    setup.Rows.push_back({way == Way::VoicesFirst ? 1 : 0, r > 0 ? kBassClef : 0, tone});
  setup.Name = "Piano";
  setup.Title = {piece.Name};
  dialogs.newComposition = setup;
  window.Commands().Run("file.new");
  TECMusicScore& score = window.ActiveEditor()->Document().Score();
  for (std::size_t r = 0; r < piece.Staves.size(); ++r) {
    const auto repeated = [&](const std::vector<std::vector<Written>>& bars) {
      std::vector<std::vector<Written>> all;
      for (int i = 0; i < repeats; ++i) all.insert(all.end(), bars.begin(), bars.end());
      return all;
    };
    EnterVoice(score, static_cast<int>(r), repeated(piece.Staves[r].Upper), 0);
    if (way == Way::CountRaisedAfter) score.CurrentInstrument()->GetRow(static_cast<int>(r))->SetVoiceMode(1);
    EnterVoice(score, static_cast<int>(r), repeated(piece.Staves[r].Lower), way == Way::AutomaticVoice ? 0 : 1);
  }
  score.LayoutScore(0, false);
  return score;
}

// The piece as a MIDI file of one channel per staff, both voices on it,
// spelled in a key of `fifths` (0 or -1: the flat is B).
void WriteMidi(const Piece& piece, int fifths, const QString& path) {
  constexpr int kSemitones[] = {0, 2, 4, 5, 7, 9, 11};
  std::vector<std::vector<midi_fixtures::FileNote>> parts;
  for (const StaffBars& staff : piece.Staves) {
    std::vector<midi_fixtures::FileNote>& part = parts.emplace_back();
    for (const auto* voice : {&staff.Upper, &staff.Lower}) {
      int tick = 0;
      for (const std::vector<Written>& bar : *voice)
        for (const Written& n : bar) {
          const int key = 12 * (n.Octave + 1) + kSemitones[n.Step - 1] - (fifths < 0 && n.Step == 7 ? 1 : 0);
          // 32 a quarter in the model, 480 in the file.
          part.push_back({key, tick, tick + n.Value * 15});
          tick += n.Value * 15;
        }
    }
  }
  midi_fixtures::WriteFile(path.toStdString(), midi_fixtures::NotesFile(parts, fifths));
}

// The modal window a command opens, pictured once it has painted, then closed.
void ShotModal(nv::app::TFProgramModule& window, const char* command, const QDir& folder, const QString& name) {
  QTimer::singleShot(1500, [&folder, name] {
    QWidget* modal = QApplication::activeModalWidget();
    if (modal == nullptr) return;
    Shot(*modal, folder, name);
    modal->close();
  });
  window.Commands().Run(command);
}

// Prints the active score to `name`.pdf at 600 DPI and waits for the print.
void Print(nv::app::TFProgramModule& window, QString* target, const QDir& folder, const QString& name) {
  *target = folder.filePath(name + ".pdf");
  window.Commands().Run("file.print");
  while (window.Printing()) QApplication::processEvents(QEventLoop::AllEvents, 50);
}

// Runs a program to its end; false when it cannot start or fails.
bool RunProgram(const QString& program, const QStringList& arguments) {
  QProcess process;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert("QT_QPA_PLATFORM", "offscreen");
  environment.remove("QT_SCALE_FACTOR");
  process.setProcessEnvironment(environment);
  process.start(program, arguments);
  return process.waitForFinished(120000) && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

// The first page of a PDF file at `dpi`, or a null image.
QImage PdfPage(const QString& pdf, int dpi) {
  const QString stem = pdf.chopped(4) + "_page";
  if (!RunProgram("pdftoppm", {"-r", QString::number(dpi), "-png", "-singlefile", pdf, stem})) return {};
  return QImage(stem + ".png");
}

// The part of a page that holds ink, with a margin, on white.
QImage Inked(const QImage& picture) {
  QImage page(picture.size(), QImage::Format_RGB32);
  page.fill(Qt::white);
  QPainter(&page).drawImage(0, 0, picture);
  QRect ink;
  for (int y = 0; y < page.height(); ++y)
    for (int x = 0; x < page.width(); ++x)
      if (qGray(page.pixel(x, y)) < 200) ink |= QRect(x, y, 1, 1);
  return ink.isEmpty() ? page : page.copy(ink.adjusted(-20, -20, 20, 20));
}

// Our printed music over MuseScore's music of the same score, each cut to
// its ink and drawn at one width.
void Beside(const QImage& ours, const QImage& theirs, const QString& file) {
  constexpr int kWidth = 1600;
  const QImage top = Inked(ours).scaledToWidth(kWidth, Qt::SmoothTransformation);
  const QImage bottom = theirs.isNull() ? QImage() : Inked(theirs).scaledToWidth(kWidth, Qt::SmoothTransformation);
  QImage both(kWidth, top.height() + 20 + bottom.height(), QImage::Format_RGB32);
  both.fill(Qt::white);
  QPainter painter(&both);
  painter.drawImage(0, 0, top);
  painter.fillRect(0, top.height() + 9, kWidth, 2, Qt::gray);
  if (!bottom.isNull()) painter.drawImage(0, top.height() + 20, bottom);
  painter.end();
  both.save(file);
}

// Every score of the corpus through the window: entered at the cursor into
// a new composition of its rows, or opened from its MIDI file; pictured in
// the window, printed at 600 DPI, and beside MuseScore 3's page of the
// real piece's MIDI file, or of our MusicXML export of the others, where
// mscore3 is installed (ours above, MuseScore's under it).
void ShotCorpus(nv::app::TFProgramModule& window, AnsweringMainDialogs& dialogs, QString* pdf, const QDir& folder) {
  const QString mscore = QStandardPaths::findExecutable("mscore3");
  for (const engraving_corpus::Piece& piece : engraving_corpus::Pieces()) {
    const QString name = QString::fromLatin1(piece.Name);
    QString midi;
    if (!piece.File.empty()) {
      midi = QDir(RENDER_CORPUS_DIR).filePath(QString::fromStdString(piece.File));
      window.OpenDocument(midi.toStdString(), false);
    } else if (piece.OpenedFromMidi()) {
      midi = folder.filePath(name + ".mid");
      midi_fixtures::WriteFile(midi.toStdString(), engraving_corpus::WrittenMidi(piece));
      window.OpenDocument(midi.toStdString(), false);
    } else {
      nv::document::NewStaffSetup setup;
      setup.Rows.clear();
      for (const engraving_corpus::Staff& staff : piece.Staves) setup.Rows.push_back({staff.Voices - 1, staff.Clef, 0});
      setup.Name = "";
      setup.Title = {piece.Name};
      dialogs.newComposition = setup;
      window.Commands().Run("file.new");
      TECMusicScore& score = window.ActiveEditor()->Document().Score();
      engraving_corpus::EnterPiece(score, piece);
      score.LayoutScore(0, false);
    }
    Shot(window, folder, name + "_window");
    Print(window, pdf, folder, name);
    const QImage ours = PdfPage(*pdf, 200);
    QImage theirs;
    if (!mscore.isEmpty()) {
      // MuseScore reads a real piece's MIDI file as we do; the others from
      // our MusicXML export.
      QString file = midi;
      if (piece.File.empty()) {
        MemoryStream xml;
        ExportMusicXml(window.ActiveEditor()->Document().Score(), xml);
        file = folder.filePath(name + ".musicxml");
        std::ofstream(file.toStdString(), std::ios::binary)
            .write(reinterpret_cast<const char*>(xml.Data().data()), static_cast<std::streamsize>(xml.Data().size()));
      }
      const QString png = folder.filePath(name + "_mscore.png");
      // MuseScore numbers the pages it writes: name_mscore-1.png.
      if (RunProgram(mscore, {"-r", "200", "-o", png, file})) theirs = QImage(folder.filePath(name + "_mscore-1.png"));
    }
    Beside(ours, theirs, folder.filePath(name + "_beside.png"));
  }
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  if (argc < 3) return 2;
  nv::app::InstallProcessServices();
  const QDir folder(QString::fromLocal8Bit(argv[1]));
  const QString settingsFolder = QDir::temp().filePath("notavistra-engraving-shots");
  QDir(settingsFolder).removeRecursively();
  QDir().mkpath(settingsFolder);
  nv::document::SettingsFile settings(QDir(settingsFolder).filePath("ProgramSetting.ini").toStdString());
  AnsweringMainDialogs dialogs;
  QString pdf;
  nv::app::ProgramServices services;
  services.settings = &settings;
  services.dialogs = &dialogs;
  // A library folder of its own, seeded from the shipped libraries: MIDI
  // files open with the shipped drum map, as for a user.
  services.libraryFolder = QDir(settingsFolder).filePath("library").toStdString();
  services.loadMusicFont = nv::app::LoadMusicFont;
  services.ports = std::make_unique<nv::platform::TestMidiPorts>(
      nv::platform::TestMidiPorts::Mode::Null, std::vector<std::string>{"Synth"}, std::vector<std::string>{});
  services.printTarget = [&pdf](const QString&) -> std::unique_ptr<nv::platform::PagedTarget> {
    return nv::platform::QtPagedTarget::pdfFile(pdf, 600);
  };
  nv::app::TFProgramModule window(std::move(services));
  nv::widgets::TECLanguage::Current()->SetFileLocation(nv::platform::assetsDir(), "notavistra");
  window.SetInterfaceLanguage(QString::fromLatin1(argv[2]));
  window.resize(1000, 700);
  window.show();
  Settle();

  const Piece& piano = kPieces[0];
  const Piece& chorale = kPieces[1];
  // F major: one flat.
  NewPiece(window, dialogs, piano, Way::CountRaisedAfter, 41, 1);
  Shot(window, folder, "piano_entered");
  WriteMidi(piano, -1, folder.filePath("piano.mid"));
  window.OpenDocument(folder.filePath("piano.mid").toStdString(), false);
  Shot(window, folder, "piano_midi");

  NewPiece(window, dialogs, chorale, Way::VoicesFirst, 0, 1);
  Shot(window, folder, "chorale_entered");
  Print(window, &pdf, folder, "chorale_entered");
  NewPiece(window, dialogs, chorale, Way::AutomaticVoice, 0, 1);
  Shot(window, folder, "chorale_automatic");
  WriteMidi(chorale, 0, folder.filePath("chorale.mid"));
  window.OpenDocument(folder.filePath("chorale.mid").toStdString(), false);
  Shot(window, folder, "chorale_midi");
  Print(window, &pdf, folder, "chorale_midi");

  // Five piano bars: the last system holds fewer bars than the others.
  NewPiece(window, dialogs, piano, Way::VoicesFirst, 41, 5);
  Shot(window, folder, "short_last_system");
  ShotModal(window, "file.preview", folder, "short_last_system_preview");
  Print(window, &pdf, folder, "short_last_system");

  // Many pages with slurs across systems: Add row, then Undo.
  const QString slurred = folder.filePath("slurred.sfd");
  slurred_score::MakeSlurredScore()->SaveToFile(slurred.toStdString());
  window.OpenDocument(slurred.toStdString(), false);
  ShotPages(window, folder, "slurred_before");
  window.Commands().Run("row.add");
  ShotPages(window, folder, "slurred_added");
  window.Commands().Run("edit.undo");
  ShotPages(window, folder, "slurred_undone");
  Print(window, &pdf, folder, "slurred_undone");

  ShotCorpus(window, dialogs, &pdf, folder);
  return 0;
}
