#pragma once
// The status bar of the main window and of dialogs. The main bar has, left to
// right, the mode pane, the percentage pane while a progress bar exists, the
// message pane (which stretches, with the progress bar laid over it), the
// tracking pane ("Status Bar Track") and the clock ("Status Bar Show Time").
// It is the status and progress sink of the headless layers, so file reads
// and run loops reach it. Dialog and sheet bars show control prompts.

#include <QLabel>
#include <QStatusBar>
#include <QTimer>
#include <functional>
#include <map>
#include <string>

#include "core/font_record.h"
#include "core/progress_sink.h"
#include "core/status_sink.h"
#include "shell/status_texts.h"

class QProgressBar;

class CStatusBar2 : public QStatusBar, public StatusSink, public ProgressSink {
 public:
  static constexpr int kBarId = 59393;
  static constexpr int kClockPane = 59143;
  static constexpr int kModePane = 59144;
  static constexpr int kTrackPane = 59145;
  static constexpr int kMessagePane = 59146;
  static constexpr int kPercentPane = 59147;
  static constexpr int kProgressId = 790;
  static constexpr int kClockPeriodMs = 2000;

  explicit CStatusBar2(QWidget* owner);
  ~CStatusBar2() override;

  // The main window's bar: panes from the preferences, clock, and the sinks
  // of the headless layers. Shown as the "Status Bar" preference says.
  void CreateMainPanes();
  // Builds the panes again from "Status Bar Track" and "Status Bar Show
  // Time" and starts or stops the clock; run when they change.
  void ApplyPreferences();

  // The font of every pane: a stored font record.
  void ApplyFont(const FontSpec& font);

  bool IsVisible() const { return shown_; }
  void SetShown(bool shown);
  // While locked the message and mode panes keep their texts.
  void SetLocked(bool locked) { locked_ = locked; }

  // The prompt of an id in the message pane, when it differs from the one
  // shown; returns the id shown before.
  int ShowPrompt(int id);
  // The message pane's text (up to its first line break); forgets the prompt.
  void SetText(const QString& text);
  QString Text() const;
  // The mode pane: a string's text when it differs from the one shown (-1
  // asks the mode source); returns the id shown before.
  int SetModePrompt(int id);
  void SetModeText(const QString& text);
  // What the mode pane shows for -1: the main window reads its active frame.
  // The main bar asks it again whenever its panes are built.
  std::function<std::string()> modeSource;
  // A pane's text; the pane widens to fit (never narrows). The tracking
  // pane's width is remembered while no analysis is active.
  void SetPaneText(int paneId, const QString& text);
  // Gives the tracking pane its remembered width again.
  void ResizeStatusPane();
  // The clock pane shows the local time now.
  void ShowTime();

  // The pane of an id, null when the bar has none.
  QLabel* Pane(int paneId) const;
  bool HasPane(int paneId) const { return Pane(paneId) != nullptr; }
  QProgressBar* ProgressBar() const { return progress_; }
  const QTimer& ClockTimer() const { return clock_; }

  // StatusSink and ProgressSink.
  void ShowStatusText(std::string_view text) override { SetText(QString::fromUtf8(text.data(), text.size())); }
  void SetProgress(std::int64_t maximum) override;
  void SetPercent(std::int64_t position) override;
  void EndProgress() override;

  // A bar at the bottom of a dialog or sheet for control prompts: panes, text
  // lines (more than one wraps the words), and whether the owner grows by the
  // bar's height.
  static CStatusBar2* CreateInDialog(QWidget& owner, int paneCount, int lines, bool growOwner);
  static CStatusBar2* CreateDefault(QWidget& owner) { return CreateInDialog(owner, 1, 1, true); }
  // Hides a dialog bar and makes its owner as much shorter.
  void Remove();

 protected:
  void enterEvent(QEnterEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildPanes();
  QLabel* AddPane(int paneId, int stretch);
  void LayProgressOverMessage();
  void SetMessage(const QString& text);

  bool main_ = false;
  bool shown_ = true;
  bool locked_ = false;
  int lines_ = 1;
  int growth_ = 0;
  int promptId_ = -1;
  int modeId_ = -1;
  int trackWidth_ = 0;
  std::map<int, QLabel*> panes_;
  QProgressBar* progress_ = nullptr;
  ProgressCounter counter_;
  QTimer clock_;
};

// The main window's status bar, null before it exists; every bar's hover
// shows "The Status Bar" in it.
inline CStatusBar2* MainStatusBar = nullptr;
