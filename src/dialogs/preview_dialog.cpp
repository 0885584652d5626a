/*
 * Implements a print preview dialog that shows its own PreviewCopy of a score document in a
 * ScoreControl. Above the view, a tool bar holds a zoom combo box, page navigation and print
 * actions, and a Close button. Navigation actions set the copy's active page. UpdatePageActions
 * then enables or disables the four page actions from the active page and page count, and repaints
 * the view. The same refresh also runs on the copy's ActivePageChanged notice and on each show.
 */
#include "dialogs/preview_dialog.h"

#include <QAction>
#include <QComboBox>
#include <QPushButton>
#include <QToolBar>
#include <QVBoxLayout>

#include <stdexcept>
#include <string>

#include "dialogs/logic/page_ranges.h"
#include "document/preview_copy.h"
#include "widgets/combo_box.h"
#include "widgets/score_control.h"

namespace nv::dialogs {
namespace {

// Entries 0 and 1 select fitted zooms. Every later entry must be a whole number followed by a
// single '%', because ZoomChosen parses it that way.
const char* const kZoomItems[] = {"By width", "By height", "50%", "75%", "100%", "150%", "200%"};
// The position of "100%" in kZoomItems, which is selected at start.
constexpr int kHundredPercent = 4;
// The constructor reads actions_ by position, so this order fixes which action is actions_[0]
// (first page) up to actions_[5].
constexpr const char* kActions[][2] = {{"AFirstPage", "First page"}, {"APriorPage", "Previous page"},
                                       {"ANextPage", "Next page"},   {"ALastPage", "Last page"},
                                       {"APrint", "Print"},          {"APrintSettings", "Print settings"}};

}  // namespace

TFDCPreview::TFDCPreview(const nv::document::ScoreDocument& source, nv::platform::IniFile* settings, bool canPrint,
                         PrintRoutine print, QWidget* parent)
    : DialogFrame({QStringLiteral("FDCPreview"), {900, 700}, "PreviewForm", BoundsMode::PositionSize, {}, 0}, settings,
                  parent),
      copy_(std::make_unique<nv::document::PreviewCopy>(source)) {
  setWindowTitle(QStringLiteral("Preview"));
  setSizeGripEnabled(true);
  auto* bar = new QToolBar(this);
  bar->setObjectName(QStringLiteral("TBPreview"));
  zoom_ = new nv::widgets::TECComboBox(bar);
  zoom_->setObjectName(QStringLiteral("CBScale"));
  zoom_->setToolTip(QStringLiteral("Zoom"));
  for (const char* item : kZoomItems) zoom_->addItem(QString::fromLatin1(item));
  zoom_->setCurrentIndex(kHundredPercent);
  bar->addWidget(zoom_);
  for (const auto& [name, caption] : kActions) {
    auto* action = bar->addAction(QString::fromLatin1(caption));
    action->setObjectName(QString::fromLatin1(name));
    actions_.push_back(action);
  }
  auto* close = new QPushButton(QStringLiteral("&Close"), bar);
  close->setObjectName(QStringLiteral("SBClose"));
  close->setToolTip(QStringLiteral("Close preview"));
  bar->addWidget(close);
  connect(close, &QPushButton::clicked, this, &QDialog::reject);

  view_ = new nv::widgets::ScoreControl(copy_->Document(), this);
  view_->setObjectName(QStringLiteral("MSPreview"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->addWidget(bar);
  column->addWidget(view_, 1);

  // Wraps a page-target function in a slot. The target is evaluated at trigger time, so previous
  // and next are counted from the page that is active at that moment.
  const auto page = [this](std::function<int()> target) {
    return [this, target = std::move(target)] {
      copy_->SetActivePage(target());
      UpdatePageActions();
    };
  };
  connect(actions_[0], &QAction::triggered, this, page([] { return 0; }));
  connect(actions_[1], &QAction::triggered, this, page([this] { return copy_->ActivePage() - 1; }));
  connect(actions_[2], &QAction::triggered, this, page([this] { return copy_->ActivePage() + 1; }));
  connect(actions_[3], &QAction::triggered, this, page([this] { return copy_->PageCount() - 1; }));
  // Print is available only when printing is allowed and a print routine was supplied; the slot
  // checks the routine again before calling it.
  actions_[4]->setEnabled(canPrint && print);
  connect(actions_[4], &QAction::triggered, this, [this, print = std::move(print)] {
    if (print) print(copy_->Document());
  });
  connect(zoom_, &QComboBox::activated, this, &TFDCPreview::ZoomChosen);
  // The subscription keeps the page actions in step when the active page changes by any means, not
  // only through these actions.
  subscriptions_.push_back(copy_->Document().Notices().ActivePageChanged.Subscribe([this] { UpdatePageActions(); }));
  Translate();
  // The tool bar keeps the width of all its tools in the language in force,
  // and the window keeps the bar's: no tool, Close included, waits in the
  // bar's overflow.
  bar->ensurePolished();
  // The minimum width is taken after Translate, because translated captions change the bar's size
  // hint.
  bar->setMinimumWidth(bar->sizeHint().width());
  UpdatePageActions();
}

// The view goes before the copy it shows.
TFDCPreview::~TFDCPreview() {
  // Subscriptions are dropped first, so no notice can call UpdatePageActions while the view and
  // the copy are being torn down.
  subscriptions_.clear();
  delete view_;
}

// Looks an action up by its object name, for example "ANextPage". An unknown name throws
// std::invalid_argument instead of returning a null reference.
QAction& TFDCPreview::Action(const char* name) const {
  for (QAction* action : actions_)
    if (action->objectName() == QLatin1String(name)) return *action;
  throw std::invalid_argument(std::string("The preview has no action ") + name);
}

void TFDCPreview::UpdatePageActions() {
  const PageActionStates states = PageActionsFor(copy_->ActivePage(), copy_->PageCount());
  actions_[0]->setEnabled(states.First);
  actions_[1]->setEnabled(states.Previous);
  actions_[2]->setEnabled(states.Next);
  actions_[3]->setEnabled(states.Last);
  view_->update();
}

void TFDCPreview::showEvent(QShowEvent* event) {
  DialogFrame::showEvent(event);
  UpdatePageActions();
}

void TFDCPreview::ZoomChosen(int index) {
  // Entry 0 fits the page width and entry 1 fits the page height. Any other entry is read as a
  // percentage.
  if (index == 0) {
    copy_->ZoomToPageWidth();
  } else if (index == 1) {
    copy_->ZoomToPageHeight();
  } else {
    // Chopping the trailing '%' leaves the number, so "150%" becomes 150.
    QString text = zoom_->itemText(index);
    text.chop(1);
    copy_->SetZoom(text.toInt());
  }
  view_->update();
}

}  // namespace nv::dialogs
