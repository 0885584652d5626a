#pragma once

#include <QWidget>

#include <vector>

#include "widgets/item_collection.h"
#include "widgets/logic/status_animation.h"

class QPainter;

namespace nv::widgets {

// Draws frame `frame` of an animated status panel into `box`: a sheet
// leaving a printer, a pulsing play triangle, a blinking red dot.
void DrawStatusFrame(QPainter& painter, StatusPanel panel, int frame, const QRect& box);

// One panel as the language file names it ("SBMain.panels[1].text"): its
// text, which the panel shows as its hint.
class StatusPanelText : public QObject {
  Q_OBJECT
  Q_PROPERTY(QString text MEMBER text)

 public:
  using QObject::QObject;
  QString text;
};

// The main window's status bar: five sunken panels 110, 40, 40, 40 and 50
// pixels wide; the middle three show their animation while printing,
// playing or recording and stay empty otherwise.
class StatusPanels : public QWidget, public ECItemCollection {
  Q_OBJECT
 public:
  explicit StatusPanels(QWidget* parent = nullptr);

  // "panels": the panels' texts, one per panel.
  QObject* CollectionItem(const QString& name, int index) override;
  QString PanelText(int index) const;

  void SetStates(bool printing, bool playing, bool recording);
  // The main timer's tick: running panels move on by one frame.
  void Tick();
  const StatusAnimation& Animation() const { return animation_; }
  QRect PanelRect(int index) const;

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  bool event(QEvent* event) override;

 private:
  StatusAnimation animation_;
  std::vector<StatusPanelText*> texts_;
};

}  // namespace nv::widgets
