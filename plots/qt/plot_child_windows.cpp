/*
 * Keeps the performance and histogram windows of one analysis in a shared Session, as two lists
 * whose entries pair a record with its window while that is open. OpenPlotChildWindows fills the
 * lists from the stored records, the menu commands add, delete and toggle entries, and
 * ClosePlotChildWindows closes the windows, writes the records back and drops the session. Changes
 * made by commands or in the windows go through Session::Changed, which refreshes the stored
 * records before it reports the modification. Windows reach the session only through weak
 * pointers, because a window may be deleted after the session has gone.
 */
#include "plots/qt/plot_child_windows.h"

#include <QPointer>
#include <memory>

#include "analysis/analysis_view.h"
#include "analysis/run_state.h"
#include "circuit/performance_windows.h"
#include "platform/list_select_dialog.h"
#include "platform/widget_placement.h"
#include "plots/qt/analysis_window.h"
#include "plots/qt/histogram_color_page.h"
#include "plots/qt/histogram_window.h"
#include "plots/qt/limits_window.h"
#include "plots/qt/performance_window.h"
#include "shell/command_ids.h"
#include "shell/command_router.h"
#include "shell/qt/document_frame.h"
#include "shell/qt/main_frame.h"
#include "shell/window_list.h"

namespace {

constexpr std::size_t kMenuTitleLimit = 40;
constexpr std::size_t kMenuTitleShown = 35;
constexpr int kNewWindowMode = 2;

struct Session;
// Null outside an analysis. Held by shared_ptr so that window callbacks can watch it weakly and do
// nothing once it is reset.
std::shared_ptr<Session> session;

// One window of a list: its record, and its window while it is open.
template <class Window, class Record>
class Entry : public ChildWindow {
 public:
  // The parameter hides the member of the same name and has been moved from by the time the body
  // runs, so the placement is read through this->record.
  Entry(Session& owner, Record record) : record(std::move(record)), owner_(owner) {
    kept = true;
    savedPlacement = this->record.head.placement;
  }

  bool IsOpen() const override { return window != nullptr; }
  std::string Title() const override;
  WindowPlacement Placement() const override {
    return window != nullptr && window->Frame() != nullptr ? PlacementOf(*window->Frame()) : savedPlacement;
  }
  // The window goes; its record stays with the placement.
  void CloseWindow() override {
    // The order matters here. The window's state is stored while the pointer is still set, and
    // savedPlacement goes in afterwards so that StoreTo cannot overwrite it. Both callbacks are
    // cleared before the frame closes; otherwise the closing callback would take this entry out of
    // its list while the method is still running on it.
    if (window == nullptr) return;
    Window* closing = window;
    TakeWindowState();
    record.head.placement = savedPlacement;
    closing->changed = nullptr;
    closing->closing = nullptr;
    window = nullptr;
    if (CMDIFrame* frame = closing->Frame()) frame->CloseWithoutQuestion();
  }
  // An unsaved placement opens the window maximized. A saved one opens it unmaximized and is then
  // applied to the frame, which exists only after Open.
  bool ReopenAt(const WindowPlacement& placement) override {
    kept = false;
    if (!Open(!placement.IsSaved())) return false;
    if (placement.IsSaved() && window->Frame() != nullptr) ApplyPlacement(*window->Frame(), placement);
    return true;
  }

  // Makes the window and shows it (maximized when asked); false when the
  // main window is gone.
  bool Open(bool maximized);
  // Does nothing for a closed window, whose record already holds what CloseWindow stored.
  void TakeWindowState() {
    if (window != nullptr) window->StoreTo(record);
  }

  Window* window = nullptr;
  Record record;

 private:
  // The entry sits in a list that is a member of this Session, so the reference stays valid for as
  // long as the entry is listed.
  Session& owner_;
};

using PerformanceEntry = Entry<PerformanceWindow, PerformancePlotWindow>;
using HistogramEntry = Entry<HistogramWindow, MonteCarloWindow>;

struct Session {
  AnalysisView* analysis = nullptr;
  PerformanceWindowLists* records = nullptr;
  std::function<void()> modified;
  // Index into the per-kind record arrays, kept within 0 to 2 by OpenPlotChildWindows.
  int kind = 0;
  ChildWindowList performance, histograms;

  // The records of the kind follow the lists.
  void Sync() {
    // Rebuilds the stored records from scratch in list order, so a removed entry simply vanishes:
    // A, B, C without B is written as A, C. Open windows store their state first. The static casts
    // hold because each list receives only its own entry type. Without records to write to there
    // is nothing to do.
    if (records == nullptr) return;
    auto& performanceRecords = records->performance[static_cast<std::size_t>(kind)];
    performanceRecords.clear();
    for (int i = 0; i < performance.Count(); ++i) {
      auto* entry = static_cast<PerformanceEntry*>(performance.At(i));
      entry->TakeWindowState();
      performanceRecords.push_back(entry->record);
    }
    auto& histogramRecords = records->monteCarlo[static_cast<std::size_t>(kind)];
    histogramRecords.clear();
    for (int i = 0; i < histograms.Count(); ++i) {
      auto* entry = static_cast<HistogramEntry*>(histograms.At(i));
      entry->TakeWindowState();
      histogramRecords.push_back(entry->record);
    }
  }
  // Sync comes first so that whoever modified notifies finds the records up to date.
  void Changed() {
    Sync();
    if (modified) modified();
  }
  // Lets the shared code in Entry::Open find the list that belongs to its own entry type.
  template <class EntryType>
  ChildWindowList& ListOf();
};

template <>
ChildWindowList& Session::ListOf<PerformanceEntry>() {
  return performance;
}
template <>
ChildWindowList& Session::ListOf<HistogramEntry>() {
  return histograms;
}

// A closed window has no live view to ask, so a temporary one is loaded with the record just to
// form the title.
std::string TitleOfRecord(AnalysisView& analysis, const PerformancePlotWindow& record) {
  PerformancePlotView view(analysis);
  view.Load(record);
  return view.FrameTitle();
}

// With autoTitle set and the expression V(OUT), the title is "Monte Carlo:V(OUT)"; otherwise the
// record's own title follows the prefix.
std::string TitleOfRecord(AnalysisView&, const MonteCarloWindow& record) {
  return "Monte Carlo:" + (record.head.autoTitle ? record.expression.text : record.head.title);
}

template <class Window, class Record>
std::string Entry<Window, Record>::Title() const {
  return window != nullptr ? window->Title() : TitleOfRecord(*owner_.analysis, record);
}

// A window the user closes drops its entry and record (the window is
// deleted after its frame has gone, maybe after the analysis).
template <class Window, class Record>
bool Entry<Window, Record>::Open(bool maximized) {
  CMainFrame* main = MainFrame();
  if (main == nullptr || owner_.analysis == nullptr) return false;
  auto made = std::make_unique<Window>(*owner_.analysis, record);
  Window* w = made.get();
  // The window may outlive the session, so its callbacks hold only this weak pointer and lock it
  // before they touch anything else.
  std::weak_ptr<Session> alive = session;
  w->changed = [alive] {
    if (const auto s = alive.lock()) s->Changed();
  };
  // The lock is tested before this is used, since the entries go with the session. The window
  // pointer is cleared before Remove, and after Remove only the local s is used, because the entry
  // may no longer exist.
  w->closing = [alive, this] {
    const auto s = alive.lock();
    if (!s) return;
    window = nullptr;
    s->ListOf<Entry>().Remove(this);
    s->Changed();
  };
  // The limits window would stand over the new window.
  if (CAnalysisLimitsWindow* limits = LimitsWindow()) limits->close();
  // Ownership passes to the frame here; the entry keeps only the raw pointer, which CloseWindow or
  // the closing callback clears.
  main->AddDocumentFrame(std::move(made), maximized);
  window = w;
  w->Prepare();
  return true;
}

bool NoRun() { return AnalysisRun.Running == 0 && AnalysisRun.Paused == 0; }
bool SessionOpen() { return session != nullptr && CurrentAnalysisWindow() != nullptr; }

// SessionOpen stands first because the later terms dereference session. HasRunsToCompare adds a
// condition that histograms do not have.
bool AddPerformanceAllowed(int) {
  return SessionOpen() && NoRun() && session->performance.Count() < kMaxPlotChildWindows &&
         HasRunsToCompare(*session->analysis);
}

bool AddHistogramAllowed(int) {
  return SessionOpen() && NoRun() && session->histograms.Count() < kMaxPlotChildWindows;
}

// A new window shown maximized, then its sheet; Cancel takes the window and
// its record away again.
template <class EntryType, class Record>
void AddWindow(ChildWindowList& list, Record record) {
  // The raw pointer stays usable after the move because the list now owns the same object.
  auto entry = std::make_unique<EntryType>(*session, std::move(record));
  EntryType* added = entry.get();
  added->kept = false;
  list.Add(std::move(entry));
  if (added->Open(true) && !added->window->ShowProperties(kNewWindowMode)) added->CloseWindow();
  // One test covers both failures: an Open that returned false, and a cancelled sheet whose window
  // was closed just above.
  if (!added->IsOpen()) list.Remove(added);
  session->Changed();
}

// A performance window starts with one plot on the current call.
void AddPerformanceWindow() {
  PerformancePlotWindow record;
  record.head.kind = session->kind;
  // The view is only a scratch object that fills the record with one plot; the visible window is
  // made later, from that record.
  PerformancePlotView view(*session->analysis);
  view.AddPlot();
  view.Store(record);
  AddWindow<PerformanceEntry>(session->performance, std::move(record));
}

// The first callback turns the dialog's answer into list positions, empty on Cancel. The second
// closes a window before removing its entry, since CloseWindow detaches the callbacks and so keeps
// the entry from being removed twice. Records are synchronized once, after the whole batch.
void DeleteWindows(ChildWindowList& list, const QString& caption, int command) {
  list.CloseWindowsDialog(
      [&caption, command](const std::vector<std::string>& titles) {
        CListSelectDialog dialog(command, MainFrame());
        dialog.caption = caption;
        dialog.items = titles;
        return dialog.DoModal() == kIdOk ? dialog.Results() : std::vector<int>{};
      },
      [&list](ChildWindow& window) {
        window.CloseWindow();
        list.Remove(&window);
      });
  session->Changed();
}

template <class EntryType>
std::vector<std::string> TitlesOf(ChildWindowList& list) {
  std::vector<std::string> titles;
  for (int i = 0; i < list.Count(); ++i) titles.push_back(list.At(i)->Title());
  return titles;
}

// The cast is unchecked, so EntryType must be the type stored in the given list.
template <class EntryType, class Window>
std::vector<Window*> OpenWindowsOf(ChildWindowList& list) {
  std::vector<Window*> open;
  for (int i = 0; i < list.Count(); ++i)
    if (auto* entry = static_cast<EntryType*>(list.At(i)); entry->window != nullptr) open.push_back(entry->window);
  return open;
}

// The active histogram, else the first open one.
HistogramWindow* ActiveHistogram() {
  CMainFrame* main = MainFrame();
  // The active view can be of another type, so the cast may give null, and the search then falls
  // back to the list.
  if (auto* active = main != nullptr ? dynamic_cast<HistogramWindow*>(main->ActiveView()) : nullptr) return active;
  const std::vector<HistogramWindow*> open = OpenHistogramWindows();
  return open.empty() ? nullptr : open.front();
}

}  // namespace

void OpenPlotChildWindows(AnalysisView& analysis, PerformanceWindowLists* records, std::function<void()> modified) {
  // This replaces an earlier session without writing its records back, so ClosePlotChildWindows
  // has to run first.
  session = std::make_shared<Session>();
  session->analysis = &analysis;
  session->records = records;
  session->modified = std::move(modified);
  // The kind indexes the record arrays, so a value outside them is pulled in: -1 becomes 0 and 5
  // becomes 2.
  session->kind = std::clamp(analysis.analysisKind, 0, 2);
  if (records == nullptr) return;
  const auto k = static_cast<std::size_t>(session->kind);
  // Each entry takes its own copy of the record, so Sync can later clear and refill the source
  // vector. No window is opened here.
  for (const PerformancePlotWindow& record : records->performance[k])
    session->performance.Add(std::make_unique<PerformanceEntry>(*session, record));
  for (const MonteCarloWindow& record : records->monteCarlo[k])
    session->histograms.Add(std::make_unique<HistogramEntry>(*session, record));
}

void ClosePlotChildWindows() {
  if (!session) return;
  // Sync has to run while the lists still hold their entries, hence before the reset. It is called
  // directly instead of Changed, so leaving the analysis does not report a modification.
  session->performance.CloseAll();
  session->histograms.CloseAll();
  session->Sync();
  session.reset();
}

void PreparePlotChildWindows() {
  if (!session) return;
  for (PerformanceWindow* window : OpenPerformanceWindows()) window->Prepare();
  for (HistogramWindow* window : OpenHistogramWindows()) window->Prepare();
}

std::vector<std::string> PerformanceWindowTitles() {
  return session ? TitlesOf<PerformanceEntry>(session->performance) : std::vector<std::string>{};
}

std::vector<std::string> HistogramWindowTitles() {
  return session ? TitlesOf<HistogramEntry>(session->histograms) : std::vector<std::string>{};
}

std::string ShortMenuTitle(const std::string& title) {
  // A title of 40 characters stays whole; one of 41 becomes 35 + 3 = 38.
  return title.size() > kMenuTitleLimit ? title.substr(0, kMenuTitleShown) + "..." : title;
}

std::vector<PerformanceWindow*> OpenPerformanceWindows() {
  return session ? OpenWindowsOf<PerformanceEntry, PerformanceWindow>(session->performance)
                 : std::vector<PerformanceWindow*>{};
}

std::vector<HistogramWindow*> OpenHistogramWindows() {
  return session ? OpenWindowsOf<HistogramEntry, HistogramWindow>(session->histograms) : std::vector<HistogramWindow*>{};
}

// The handlers use session without testing it, so they must run only when their enabling function
// has returned true.
void RegisterPlotChildWindowCommands() {
  RegisterHistogramColorDefaults();
  CommandTable& table = Commands().Main();
  table.Register(cmd::kAddPerformance, AddPerformanceAllowed, [](int) { AddPerformanceWindow(); });
  table.Register(cmd::kAddMonteCarlo, AddHistogramAllowed, [](int) {
    AddWindow<HistogramEntry>(session->histograms, NewHistogramRecord(*session->analysis));
  });
  // A pointer to member names the list without needing a session. The commands are registered
  // once, and the list is looked up in whichever session is current when they run.
  const auto deleteAllowed = [](ChildWindowList Session::*list) {
    return [list](int) { return SessionOpen() && NoRun() && ((*session).*list).Count() > 0; };
  };
  table.Register(cmd::kDeletePerformance, deleteAllowed(&Session::performance), [](int id) {
    DeleteWindows(session->performance, QObject::tr("Delete Performance Window"), id);
  });
  table.Register(cmd::kDeleteMonteCarlo, deleteAllowed(&Session::histograms), [](int id) {
    DeleteWindows(session->histograms, QObject::tr("Delete Monte Carlo Window"), id);
  });
  // The command's distance from first is the position in the list: first + 2 means the third
  // window and is enabled from three entries on. Unlike Add and Delete, toggling is also allowed
  // during a run.
  const auto toggle = [](ChildWindowList Session::*list, int first) {
    return std::pair{[list, first](int id) { return SessionOpen() && id - first < ((*session).*list).Count(); },
                     [list, first](int id) {
                       ((*session).*list).ToggleNth(id - first);
                       session->Changed();
                     }};
  };
  // The range is inclusive, so with a limit of 10 it ends at first + 9.
  const auto [performanceOn, performanceToggle] = toggle(&Session::performance, cmd::kFirstPerformanceWindow);
  table.Register(cmd::kFirstPerformanceWindow, cmd::kFirstPerformanceWindow + kMaxPlotChildWindows - 1, performanceOn,
                 performanceToggle);
  const auto [histogramOn, histogramToggle] = toggle(&Session::histograms, cmd::kFirstMonteCarloWindow);
  table.Register(cmd::kFirstMonteCarloWindow, cmd::kFirstMonteCarloWindow + kMaxPlotChildWindows - 1, histogramOn,
                 histogramToggle);
  // The enabling function has already found a histogram, so the handler can use the result of
  // ActiveHistogram directly.
  table.Register(
      cmd::kMonteCarloStatistics, [](int) { return SessionOpen() && NoRun() && ActiveHistogram() != nullptr; },
      [](int) { ActiveHistogram()->ShowStatistics(); });
}
