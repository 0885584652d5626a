/*
 * Makes an owned TFMusicEditor a notebook tab: each document call forwards to the editor, and the
 * editor's window title is kept equal to its caption.
 */
#include "app/music_editor_page.h"

namespace nv::app {

MusicEditorPage::MusicEditorPage(const nv::editor::MusicEditorServices& services)
    : editor_(std::make_unique<nv::editor::TFMusicEditor>(services)) {
  ShowCaption();
  // The caption is shown again on each StateChanged. The editor is the connection's context, so
  // the connection goes with the editor.
  QObject::connect(editor_.get(), &nv::editor::TFMusicEditor::StateChanged, editor_.get(), [this] { ShowCaption(); });
}

void MusicEditorPage::ShowCaption() { editor_->setWindowTitle(editor_->Caption()); }

std::string MusicEditorPage::LoadFile(const std::string& path) {
  // The editor's QString result reaches DocumentPage callers as a std::string.
  return editor_->OpenDocument(path).toStdString();
}

std::string MusicEditorPage::ReloadFile() { return editor_->ReloadDocument().toStdString(); }

bool MusicEditorPage::Save() { return editor_->Save(); }

bool MusicEditorPage::SaveAs() { return editor_->SaveAs(); }

bool MusicEditorPage::QuerySave() { return editor_->QuerySave(); }

bool MusicEditorPage::Play() { return editor_->StartPlayback(); }

void MusicEditorPage::Stop() { editor_->StopPlayback(); }

}  // namespace nv::app
