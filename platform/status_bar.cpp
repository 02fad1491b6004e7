/*
 * Shows prompts, mode, tracking values, time and progress in labelled panes that are found by id.
 * BuildPanes recreates the panes whenever the preferences change or a progress bar comes or goes,
 * so code should look a pane up each time and not keep its pointer. The main bar registers itself
 * as the status and progress sink, while bars in dialogs use panes numbered from 0. The remembered
 * prompt and mode ids save rewriting a text already shown and are reset to -1 when the text no
 * longer comes from an id.
 */
#include "platform/status_bar.h"

#include <QBoxLayout>
#include <QEvent>
#include <QProgressBar>
#include <QStyle>
#include <algorithm>

#include "analysis/analysis_kind.h"
#include "core/date_time.h"
#include "platform/control_id.h"
#include "platform/qt_font.h"
#include "shell/command_strings.h"
#include "shell/preference_values.h"

namespace {

constexpr int kStatusBarPrompt = 17680;
constexpr int kPaneSlack = 4;  // pixels beyond a text's width
constexpr int kClockTimerId = 2;

// Without a line break indexOf gives -1, and left(-1) returns the whole text.
QString FirstLine(const QString& text) { return text.left(text.indexOf('\n')); }

QString PromptOf(int id) { return QString::fromStdString(GetPromptText(id)); }

}  // namespace

CStatusBar2::CStatusBar2(QWidget* owner) : QStatusBar(owner) {
  setProperty(kControlIdProperty, kBarId);
  setSizeGripEnabled(false);
  clock_.setObjectName(QString("timer %1").arg(kClockTimerId));
  clock_.setInterval(kClockPeriodMs);
  connect(&clock_, &QTimer::timeout, this, &CStatusBar2::ShowTime);
}

CStatusBar2::~CStatusBar2() {
  // Only the main bar owns the sinks; a dialog's bar must not disconnect them when it goes.
  if (MainStatusBar != this) return;
  MainStatusBar = nullptr;
  SetStatusSink(nullptr);
  SetProgressSink(nullptr);
}

void CStatusBar2::CreateMainPanes() {
  // Set before the panes are built, because BuildPanes asks the mode source only for the main bar.
  main_ = true;
  MainStatusBar = this;
  SetStatusSink(this);
  SetProgressSink(this);
  ApplyPreferences();
  SetShown(Prefs().statusBar != 0);
}

void CStatusBar2::ApplyPreferences() {
  // Comes before ShowTime, which writes into the clock pane made here.
  BuildPanes();
  if (Prefs().statusBarShowTime) {
    if (!clock_.isActive()) clock_.start();
  } else {
    clock_.stop();
  }
  ShowTime();
}

QLabel* CStatusBar2::AddPane(int paneId, int stretch) {
  auto* pane = WithControlId(new QLabel(this), paneId);
  pane->setTextFormat(Qt::PlainText);
  // Wrapping is decided as the pane is made, so lines_ must be set beforehand.
  pane->setWordWrap(lines_ > 1);
  addWidget(pane, stretch);
  panes_[paneId] = pane;
  return pane;
}

// Panes appear in the order they are added, so putting one in the middle means making them all
// again. The new panes start empty.
void CStatusBar2::BuildPanes() {
  for (const auto& [id, pane] : panes_) {
    removeWidget(pane);
    pane->deleteLater();
  }
  panes_.clear();
  AddPane(kModePane, 0);
  if (progress_) AddPane(kPercentPane, 0);
  // The progress bar follows the message pane wherever the layout puts it.
  AddPane(kMessagePane, 1)->installEventFilter(this);
  if (Prefs().statusBarTrack) AddPane(kTrackPane, 0)->setMinimumWidth(trackWidth_);
  if (Prefs().statusBarShowTime) AddPane(kClockPane, 0);
  // The new labels hold no text. Without this reset, asking for the same prompt again would count
  // as already shown and leave the pane blank.
  promptId_ = -1;
  modeId_ = -1;
  LayProgressOverMessage();
  if (main_) SetModePrompt(-1);
}

QLabel* CStatusBar2::Pane(int paneId) const {
  const auto found = panes_.find(paneId);
  return found == panes_.end() ? nullptr : found->second;
}

void CStatusBar2::ApplyFont(const FontSpec& font) {
  QFont made;
  CreateFontFromSpec(made, font, 0);
  setFont(made);
}

void CStatusBar2::SetShown(bool shown) {
  shown_ = shown;
  setVisible(shown);
}

void CStatusBar2::SetMessage(const QString& text) {
  if (locked_) return;
  // Dialog bars have no message pane; their prompts go to pane 0.
  if (QLabel* pane = Pane(main_ ? kMessagePane : 0)) pane->setText(FirstLine(text));
}

int CStatusBar2::ShowPrompt(int id) {
  const int previous = promptId_;
  // A hidden bar does not record the id, so the prompt can still be set once the bar is shown.
  if (!shown_ || id == promptId_) return previous;
  SetMessage(PromptOf(id));
  promptId_ = id;
  return previous;
}

void CStatusBar2::SetText(const QString& text) {
  if (!shown_ || locked_) return;
  SetMessage(text);
  promptId_ = -1;
}

QString CStatusBar2::Text() const {
  const QLabel* pane = Pane(main_ ? kMessagePane : 0);
  return shown_ && pane ? pane->text() : QString();
}

int CStatusBar2::SetModePrompt(int id) {
  const int previous = modeId_;
  // -1 is not compared with the id shown: the source is asked each time, since its answer can
  // change.
  if (id == -1) {
    SetModeText(modeSource ? QString::fromStdString(modeSource()) : QString());
    return previous;
  }
  if (id == modeId_) return previous;
  SetModeText(QString::fromUtf8(CommandPrompt(id).data(), CommandPrompt(id).size()));
  // Must follow SetModeText, which resets modeId_ to -1.
  modeId_ = id;
  return previous;
}

void CStatusBar2::SetModeText(const QString& text) {
  if (locked_) return;
  if (QLabel* pane = Pane(kModePane)) pane->setText(FirstLine(text));
  modeId_ = -1;
}

void CStatusBar2::SetPaneText(int paneId, const QString& text) {
  QLabel* pane = Pane(paneId);
  if (!pane) return;
  // A text 60 pixels wide sets the minimum to 64; a later one of 40 leaves it at 64.
  const int width = pane->fontMetrics().horizontalAdvance(text) + kPaneSlack;
  if (pane->minimumWidth() < width) pane->setMinimumWidth(width);
  // Widening during an analysis is not remembered, so ResizeStatusPane can return the pane to its
  // earlier width.
  if (paneId == kTrackPane && CurrentAnalysisKind == kNoAnalysis) trackWidth_ = pane->minimumWidth();
  pane->setText(text);
}

void CStatusBar2::ResizeStatusPane() {
  if (QLabel* pane = Pane(kTrackPane)) pane->setMinimumWidth(trackWidth_);
}

void CStatusBar2::ShowTime() {
  const std::tm now = LocalTimeNow();
  if (QLabel* pane = Pane(kClockPane)) pane->setText(QString::fromStdString(ClockText(now.tm_hour, now.tm_min)));
}

// Starts or restarts progress. A second call without EndProgress reuses the bar and sets it back
// to 0; while the status bar is hidden no progress bar is made.
void CStatusBar2::SetProgress(std::int64_t maximum) {
  if (!progress_ && shown_) {
    progress_ = WithControlId(new QProgressBar(this), kProgressId);
    progress_->setRange(0, 100);
    progress_->setTextVisible(false);
    // The progress bar has to exist by now, because BuildPanes adds the percentage pane only when
    // there is one.
    BuildPanes();
    progress_->show();
    ShowTime();
  }
  counter_.SetRange(0, maximum);
  if (progress_) progress_->setValue(0);
}

void CStatusBar2::SetPercent(std::int64_t position) {
  if (!shown_ || !progress_) return;
  const std::string shown = counter_.Advance(position);
  // An empty text leaves both the bar and the percentage as they are.
  if (shown.empty()) return;
  // The bar's range ends at 100, so a count of 104 is drawn as 100.
  progress_->setValue(std::min(counter_.Shown(), 100));
  if (QLabel* pane = Pane(kPercentPane)) pane->setText(QString::fromStdString(shown));
}

void CStatusBar2::EndProgress() {
  if (!progress_) return;
  delete progress_;
  // Cleared before the rebuild, so that BuildPanes omits the percentage pane and does not touch
  // the deleted bar.
  progress_ = nullptr;
  BuildPanes();
  ShowTime();
}

void CStatusBar2::LayProgressOverMessage() {
  if (!progress_) return;
  // The progress bar is outside the layout but has the same parent as the message pane, so the
  // pane's geometry fits it unchanged.
  if (const QLabel* message = Pane(kMessagePane)) progress_->setGeometry(message->geometry());
  // Panes made after the progress bar would otherwise lie on top of it.
  progress_->raise();
}

bool CStatusBar2::eventFilter(QObject* watched, QEvent* event) {
  // The filter sits on the message pane alone and only watches; the event goes on to the base
  // class.
  if (event->type() == QEvent::Resize || event->type() == QEvent::Move) LayProgressOverMessage();
  return QStatusBar::eventFilter(watched, event);
}

void CStatusBar2::enterEvent(QEnterEvent* event) {
  QStatusBar::enterEvent(event);
  // Hovering over a dialog's bar also shows the prompt in the main bar.
  if (MainStatusBar && MainStatusBar->isVisible()) MainStatusBar->ShowPrompt(kStatusBarPrompt);
}

CStatusBar2* CStatusBar2::CreateInDialog(QWidget& owner, int paneCount, int lines, bool growOwner) {
  // A bar already there is reused as it is, and the requested panes and lines are ignored. Only
  // direct children count, so a bar inside a nested widget is not taken.
  if (auto* existing = owner.findChild<CStatusBar2*>(QString(), Qt::FindDirectChildrenOnly)) {
    if (!existing->shown_) existing->SetShown(true);
    return existing;
  }
  auto* bar = new CStatusBar2(&owner);
  bar->lines_ = std::max(lines, 1);
  for (int pane = 0; pane < std::max(paneCount, 1); ++pane) bar->AddPane(pane, pane == 0 ? 1 : 0);
  const int lineHeight = bar->fontMetrics().height();
  // At least the bar's own height around its panes, so that no descender
  // of the prompt is cut off.
  bar->setMinimumHeight(std::max(bar->lines_ * lineHeight + 2 * bar->style()->pixelMetric(QStyle::PM_DefaultFrameWidth),
                                 bar->sizeHint().height()));
  // A layout makes room for the bar itself, so growth_ stays 0 and Remove leaves the owner's size
  // alone.
  if (auto* layout = qobject_cast<QBoxLayout*>(owner.layout())) {
    layout->addWidget(bar);
  } else {
    // With an owner 200 high and a bar of 22, growing gives 222 and puts the bar at 200. Without
    // growing, the bar covers the owner's last 22 pixels, from 178.
    bar->growth_ = growOwner ? bar->minimumHeight() : 0;
    owner.resize(owner.width(), owner.height() + bar->growth_);
    bar->setGeometry(0, owner.height() - bar->minimumHeight(), owner.width(), bar->minimumHeight());
  }
  bar->SetShown(true);
  return bar;
}

void CStatusBar2::Remove() {
  SetShown(false);
  if (QWidget* owner = parentWidget(); owner && growth_ > 0) owner->resize(owner->width(), owner->height() - growth_);
}
