#pragma once

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QTimer>

#include <functional>
#include <utility>

// Runs `answer` on the first modal dialog that shows while it lives, once
// it is the active window (as a user meets it), in whichever event loop
// runs then (the dialog's own, mostly); with Every, on each one that shows. A dialog the answer leaves open (a failed assertion
// returned from it) is cancelled, so that the test goes on.
class ModalAnswer {
 public:
  enum class Times { First, Every };
  explicit ModalAnswer(std::function<void(QDialog&)> answer, Times times = Times::First)
      : answer_(std::move(answer)) {
    timer_.setInterval(5);
    QObject::connect(&timer_, &QTimer::timeout, [this, times] {
      auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
      if (dialog == nullptr || QApplication::activeWindow() != dialog) return;
      if (times == Times::First) timer_.stop();
      ++answered_;
      const QPointer<QDialog> alive(dialog);
      answer_(*dialog);
      if (alive && alive->isVisible()) alive->reject();
    });
    timer_.start();
  }
  bool Answered() const { return answered_ > 0; }
  // How many dialogs were answered.
  int Count() const { return answered_; }

 private:
  std::function<void(QDialog&)> answer_;
  QTimer timer_;
  int answered_ = 0;
};
