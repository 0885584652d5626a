#pragma once

#include <QObject>

#include "document/command_registry.h"

namespace nv::widgets {

// One refresh of the commands' states for each input the application
// handles: from a key, click or wheel turn until it has been handled the
// registry holds its refreshes, and a queued call releases them as one. A
// refresh still held when the next input comes is done before it, so that
// every input meets the states its predecessor left. It must go before the
// registry.
class RefreshPerInput : public QObject {
 public:
  explicit RefreshPerInput(nv::document::CommandRegistry& registry);
  ~RefreshPerInput() override;

  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  nv::document::CommandRegistry& registry_;
};

}  // namespace nv::widgets
