/*
 * Checks how document views keep undo steps, modes and drags, how walks over the window list reach
 * those views, and how child windows and frame rectangles are handled. StubView logs what it is
 * told in `events` and `applied`, so the tests compare text instead of looking at a screen. A view
 * joins the shared WindowList by being constructed, which is how ForEachWindow reaches views that
 * a test does not hand to it. The analysis state and the list insert mode are shared too, and the
 * tests that change them put them back so that later tests start from the same state.
 */
#include <gtest/gtest.h>

#include <memory>

#include "core/linked_list.h"
#include "shell/frame_geometry.h"
#include "shell/frame_state.h"
#include "tests/shell/stub_views.h"

namespace {

TEST(DocumentView, UndoAndRedoTexts) {
  StubView view(kCircuitView);
  // The tab splits the label from its shortcut, and the ampersand in the enabled texts marks the
  // mnemonic, so both belong to the expected string.
  EXPECT_EQ(view.UndoMenuText(), "Can't Undo\tCtrl+Z");
  EXPECT_EQ(view.RedoMenuText(), "Can't Redo\tCtrl+Y");
  view.AddUndoStep(1, "Move");
  view.AddUndoStep(2, "Delete");
  EXPECT_TRUE(view.Undo());
  EXPECT_EQ(view.UndoMenuText(), "&Undo Move\tCtrl+Z");
  EXPECT_EQ(view.RedoMenuText(), "&Redo Delete\tCtrl+Y");
  EXPECT_TRUE(view.Undo());
  // Both steps are already undone, so this call returns false and adds nothing to `applied`, which
  // ends with three entries after four undo and redo attempts that succeeded or ran out.
  EXPECT_FALSE(view.Undo());
  EXPECT_EQ(view.UndoMenuText(), "Can't Undo\tCtrl+Z");
  EXPECT_EQ(view.RedoMenuText(), "&Redo Move\tCtrl+Y");
  EXPECT_TRUE(view.Redo());
  // A new step drops the step that could be redone.
  view.AddUndoStep(3, "Add Line");
  EXPECT_EQ(view.RedoMenuText(), "Can't Redo\tCtrl+Y");
  EXPECT_EQ(view.UndoMenuText(), "&Undo Add Line\tCtrl+Z");
  EXPECT_EQ(view.applied, (std::vector<std::string>{"undo Delete", "undo Move", "redo Move"}));
  view.PopUndoStep(true);
  // Popping removes "Add Line" altogether: Undo falls back to "Move", and Redo stays disabled
  // because a popped step does not become one that can be redone.
  EXPECT_EQ(view.UndoMenuText(), "&Undo Move\tCtrl+Z");
  EXPECT_EQ(view.RedoMenuText(), "Can't Redo\tCtrl+Y");
  view.ClearUndo();
  EXPECT_EQ(view.CurrentUndoStep(), nullptr);
}

// A step the view refuses (an analysis holds the circuit) stays where it was,
// so Undo and Redo stay in step with what the document holds.
TEST(DocumentView, ARefusedStepKeepsTheUndoPosition) {
  StubView view(kCircuitView);
  view.AddUndoStep(1, "Move");
  view.refuseUndo = true;
  EXPECT_FALSE(view.Undo());
  EXPECT_EQ(view.UndoMenuText(), "&Undo Move\tCtrl+Z");
  view.refuseUndo = false;
  EXPECT_TRUE(view.Undo());
  view.refuseUndo = true;
  // The refusal flag covers Redo as well. The refused calls leave no trace in `applied`, so the
  // list at the end holds just the two steps that went through.
  EXPECT_FALSE(view.Redo());
  EXPECT_EQ(view.RedoMenuText(), "&Redo Move\tCtrl+Y");
  view.refuseUndo = false;
  EXPECT_TRUE(view.Redo());
  EXPECT_EQ(view.applied, (std::vector<std::string>{"undo Move", "redo Move"}));
}

TEST(DocumentView, NoStepsWhileSuspendedOrWithoutAWindow) {
  StubView view(kCircuitView);
  view.undoSuspended = true;
  view.AddUndoStep(1, "Move");
  // Suspension is lifted before the window is marked closed, so the second AddUndoStep is blocked
  // by the closed window alone. The one nullptr check then covers both reasons.
  view.undoSuspended = false;
  view.open = false;
  view.AddUndoStep(1, "Move");
  EXPECT_EQ(view.CurrentUndoStep(), nullptr);
}

TEST(DocumentView, EscapeSelectsAndSpaceGoesBack) {
  StubView view(kCircuitView);
  view.OnModeCommand(kToggleSelectMode);
  EXPECT_EQ(view.Mode(), kModeSelect);  // no mode before: Select
  view.OnModeCommand(17564);
  // 27 is the key code of Escape. Escape acts like a change to Select and remembers 17564 as the
  // previous mode, which the next toggle returns to.
  view.OnEscapeKey(27);
  EXPECT_EQ(view.Mode(), kModeSelect);
  EXPECT_EQ(view.PreviousMode(), 17564);
  view.OnModeCommand(kToggleSelectMode);
  EXPECT_EQ(view.Mode(), 17564);
  view.OnModeCommand(kToggleSelectMode);
  EXPECT_EQ(view.Mode(), kModeSelect);
  view.OnModeCommand(kModeCursor);  // the plot views handle it
  view.OnModeCommand(kModeGraphicsPopup);
  EXPECT_EQ(view.Mode(), kModeSelect);
  view.OnEscapeKey('A');
  // The five changes are Select, 17564, Select by Escape, 17564 and Select again. The cursor and
  // popup commands and the 'A' key add none.
  EXPECT_EQ(view.modeChanges, 5);
}

TEST(DocumentView, GraphicObjectsByMode) {
  struct Case {
    int mode;
    int kind;
    int flags;
  };
  const Case cases[] = {
      {17568, 0x100, 7},    {17569, 0x200, 0x8007}, {17570, 0x300, 0x8007}, {17571, 0x400, 0x8007},
      {17572, 0x500, 7},    {17575, 0x600, 7},      {17586, 0xC00, 7},
  };
  for (const Case& c : cases) {
    // A fresh view for each case keeps the drag begun by one mode from affecting the next.
    StubView view(kPlotView);
    view.StartGraphicObject(c.mode, {10, 20});
    EXPECT_EQ(view.Tracker().kind, c.kind) << c.mode;
    EXPECT_EQ(view.Tracker().flags, c.flags) << c.mode;
    // The rectangle starts at the pressed point, so left is its x (10) and bottom its y (20).
    EXPECT_EQ(view.Tracker().rect.left, 10);
    EXPECT_EQ(view.Tracker().rect.bottom, 20);
    EXPECT_EQ(view.Tracker().collectPoints, c.mode == 17586);
    EXPECT_EQ(view.dragState, kDragRubberBand);
  }
  StubView view(kPlotView);
  // Select draws no object, so no drag begins.
  view.StartGraphicObject(kModeSelect, {1, 1});
  EXPECT_EQ(view.dragState, kDragIdle);
  view.dragState = kDragSelection;
  view.StartGraphicObject(17586, {1, 1});
  EXPECT_EQ(view.Tracker().kind, 0);  // no polygon while a drag runs
}

TEST(DocumentView, ModeRulesDuringAnalysis) {
  StubView circuit(kCircuitView);
  circuit.modeList = {kModeSelect, 17564, kModeInfo};
  EXPECT_TRUE(circuit.IsModeEnabled(17564));
  EXPECT_FALSE(circuit.IsModeEnabled(17569));
  // Setting a kind other than kNoAnalysis makes the view behave as if an analysis were running.
  // Help is then allowed although it is not in `modeList`, while 17564 is refused although it is.
  CurrentAnalysisKind = 0;
  EXPECT_TRUE(circuit.IsModeEnabled(kModeHelp));
  EXPECT_FALSE(circuit.IsModeEnabled(17564));
  // Dynamic DC mode lets 17564 through again, but not every listed mode: kModeInfo stays disabled.
  AnalysisRun.DynamicDcMode = 1;
  EXPECT_TRUE(circuit.IsModeEnabled(17564));
  EXPECT_FALSE(circuit.IsModeEnabled(kModeInfo));
  // These globals outlive the test. The checks above are EXPECT rather than ASSERT, so a failed
  // one still lets this reset run.
  AnalysisRun = AnalysisRunState();
  CurrentAnalysisKind = kNoAnalysis;
}

TEST(DocumentView, PrintBackgrounds) {
  struct Case {
    bool printing, colour, windowBlack;
    int slot, result, mapped;
  };
  const Case cases[] = {
      {false, true, true, 64, 0, 64}, {true, false, false, 74, 1, 74}, {true, false, true, 64, 1, 0},
      {true, true, false, 64, 1, 0},  {true, true, true, 64, 1, 15},
  };
  for (const Case& c : cases) {
    // MapPrintBackground rewrites the slot it is given, so each case works on a copy. The result
    // is 1 in the printing cases even where the slot stays as it was: 74 remains 74, whereas 64
    // becomes 0, or 15 when both colour and windowBlack are set.
    int slot = c.slot;
    EXPECT_EQ(MapPrintBackground(c.printing, c.colour, c.windowBlack, slot), c.result);
    EXPECT_EQ(slot, c.mapped);
  }
  StubView view(kCircuitView);
  view.backgroundSlot = 3;
  EXPECT_EQ(view.BackgroundSlot(true), 3);
  EXPECT_EQ(view.BackgroundSlot(false), 15);
}

TEST(WindowWalks, HidingKeepsThePlacementsOfCircuitAndTextFramesOnly) {
  StubView circuit(kCircuitView), text(kTextView), plot(kPlotView), kept(kCircuitView);
  const WindowPlacement placed{WindowPlacement::kRecordLength, 0, 1, 0, 0, 0, 0, Rect{1, 2, 3, 4}};
  for (StubView* view : {&circuit, &text, &plot, &kept}) view->placement = placed;
  // With this flag the view passed in is the one spared. The plot is hidden like the others, but
  // its placement is not remembered.
  ForEachWindow(&kept, kWalkHideOthers);
  EXPECT_EQ(circuit.rememberedPlacement.normal.right, 3);
  EXPECT_EQ(text.rememberedPlacement.normal.bottom, 4);
  EXPECT_FALSE(plot.rememberedPlacement.IsSaved());
  EXPECT_FALSE(kept.rememberedPlacement.IsSaved());
  EXPECT_EQ(plot.events, "hide ");
  EXPECT_EQ(kept.events, "");
}

TEST(WindowWalks, FlagsInTheirOrder) {
  StubView circuit(kCircuitView), text(kTextView), group(kPlotView), quiet(kPlotView);
  group.flags |= kViewCloseGroupB;
  quiet.flags = 0;  // takes no part in walks
  // Flags joined with | carry no order, so the order in `events` is the walk's own. The group B
  // view closes with an empty log, which shows that closing comes before invalidating and showing.
  ForEachWindow(nullptr, kWalkMarkModified | kWalkRedraw | kWalkInvalidate | kWalkShow | kWalkCloseGroupB);
  EXPECT_EQ(circuit.events, "rebuild redraw 132152 invalidate show ");
  EXPECT_TRUE(circuit.document.IsModified());
  EXPECT_EQ(text.events, "invalidate show ");
  EXPECT_FALSE(group.open);
  EXPECT_EQ(group.events, "");
  EXPECT_EQ(quiet.events, "");
  // Here the view passed in is the one acted on, the reverse of kWalkHideOthers: the circuit's log
  // does not grow.
  ForEachWindow(&text, kWalkRedrawFrame);
  EXPECT_EQ(text.events, "invalidate show frame ");
  EXPECT_EQ(circuit.events, "rebuild redraw 132152 invalidate show ");
  ForEachWindow(nullptr, kWalkCloseAll);
  // Closed views leave the list. The count also relies on views from earlier tests having left it
  // when they were destroyed.
  EXPECT_EQ(WindowList::Get().Count(), 1);  // only the view that takes no part
}

TEST(WindowWalks, TheListInsertModeAndAutoSave) {
  // In mode 1 a later view goes ahead of an earlier one, so `first` is built second. Mode 0
  // appends, and setting it back also protects later tests.
  SetListInsertMode(1);
  StubView second(kTextView, "/d/b.ckt");
  StubView first(kCircuitView, "/d/a.cir");
  SetListInsertMode(0);
  StubView untitled(kCircuitView), plot(kPlotView);
  EXPECT_EQ(WindowList::Get().Views(), (std::vector<DocumentView*>{&first, &second, &untitled, &plot}));
  first.document.SaveToPath();  // named now
  second.document.SaveToPath();
  for (StubView* view : {&first, &second, &untitled}) view->document.SetModified(true);
  second.document.SetModified(false);
  // Taking a difference keeps the two SaveToPath calls above out of the result. Of the three text
  // and circuit views only `first` is both named and modified, so one save is expected.
  const int before = first.document.saves + second.document.saves;
  SaveModifiedWindows();
  EXPECT_EQ(first.document.saves + second.document.saves - before, 1);
  EXPECT_EQ(untitled.document.saves, 0);
}

// A child window held in memory. Closing it only clears `open`, so the object survives for
// ReopenAt, which always succeeds and stores the placement it was given for the test to read.
class StubChild : public ChildWindow {
 public:
  explicit StubChild(std::string title) : title_(std::move(title)) {}
  bool IsOpen() const override { return open; }
  std::string Title() const override { return title_; }
  WindowPlacement Placement() const override { return placement; }
  void CloseWindow() override { open = false; }
  bool ReopenAt(const WindowPlacement& at) override {
    open = true;
    placement = at;
    return true;
  }
  bool open = true;
  WindowPlacement placement;

 private:
  std::string title_;
};

TEST(ChildWindows, ToggleReopensWhereTheWindowWas) {
  ChildWindowList list;
  auto made = std::make_unique<StubChild>("3D 1");
  // The list takes ownership below, so this raw pointer is valid only while the list keeps the
  // entry.
  StubChild* window = made.get();
  window->placement.normal = Rect{5, 6, 300, 200};
  window->placement.length = WindowPlacement::kRecordLength;
  list.Add(std::move(made));
  EXPECT_EQ(list.ToggleNth(0), 0);
  EXPECT_FALSE(window->open);
  EXPECT_TRUE(window->kept);
  // Wiping the window's own placement proves that the 300 checked below comes from what was kept
  // when it was closed.
  window->placement = {};
  EXPECT_EQ(list.ToggleNth(0), 0);
  EXPECT_TRUE(window->open);
  EXPECT_EQ(window->placement.normal.right, 300);
  // Index 3 is past the single entry, and the result 1 reports that nothing was toggled.
  EXPECT_EQ(list.ToggleNth(3), 1);
}

TEST(ChildWindows, DeletingTakesTheChosenFromLastToFirst) {
  ChildWindowList list;
  for (const char* title : {"a", "b", "c", "d"}) list.Add(std::make_unique<StubChild>(title));
  static_cast<StubChild*>(list.At(1))->open = false;
  static_cast<StubChild*>(list.At(3))->open = false;
  std::vector<std::string> shown;
  std::vector<std::string> order;
  list.CloseWindowsDialog(
      [&](const std::vector<std::string>& titles) {
        shown = titles;
        return std::vector<int>{0, 1, 2, 3};
      },
      [&](ChildWindow& window) { order.push_back("close " + window.Title()); });
  EXPECT_EQ(shown, (std::vector<std::string>{"a", "b", "c", "d"}));
  // Closed entries b and d are removed without the callback, while open a and c go to the callback
  // and keep their entries. Going from last to first keeps the chosen indexes valid: removing b
  // first would shift c to 1 and d to 2.
  EXPECT_EQ(order, (std::vector<std::string>{"close c", "close a"}));
  ASSERT_EQ(list.Count(), 2);
  EXPECT_EQ(list.At(0)->Title(), "a");
  EXPECT_EQ(list.At(1)->Title(), "c");
  list.CloseWindowsDialog([](const std::vector<std::string>&) { return std::vector<int>{}; },
                          [&](ChildWindow&) { order.push_back("cancelled"); });
  EXPECT_EQ(list.Count(), 2);
}

TEST(FrameGeometry, OverlapWatchTileAndClamp) {
  const Rect client{0, 0, 800, 600};
  const OverlapLayout overlap = ArrangeOverlap(client);
  EXPECT_EQ(overlap.front.left, 400);
  EXPECT_EQ(overlap.front.bottom, 300);
  EXPECT_EQ(overlap.back.right, 800);
  const WatchLayout watch = ArrangeWatch(client);
  EXPECT_EQ(watch.watch.top, 450);
  // The watch pane starts at three quarters of the height, 600 * 3 / 4 = 450, where the circuit
  // pane ends. The analysis pane runs on down to 600.
  EXPECT_EQ(watch.watch.bottom, 600);
  EXPECT_EQ(watch.circuit.right, 400);
  EXPECT_EQ(watch.circuit.bottom, 450);
  EXPECT_EQ(watch.analysis.left, 400);
  EXPECT_EQ(watch.analysis.bottom, 600);
  const std::vector<Rect> tiles = TileVertical(Rect{0, 0, 100, 50}, 3);
  ASSERT_EQ(tiles.size(), 3u);
  // 100 / 3 leaves a remainder: the second tile starts at 33, and the last one ends at 100 rather
  // than 99, leaving no gap at the edge.
  EXPECT_EQ(tiles[1].left, 33);
  EXPECT_EQ(tiles[2].right, 100);
  EXPECT_TRUE(TileVertical(client, 0).empty());
  // A rectangle that fits is moved, not cut: its width of 300 puts left at 800 - 300 = 500, and
  // its height of 200 is kept from top 0. One larger than the client is shrunk to it, as the next
  // case shows.
  const Rect clamped = ClampRectToClient(Rect{700, -20, 1000, 180}, client);
  EXPECT_EQ(clamped.left, 500);
  EXPECT_EQ(clamped.top, 0);
  EXPECT_EQ(clamped.bottom, 200);
  const Rect shrunk = ClampRectToClient(Rect{-50, 0, 1000, 900}, client);
  EXPECT_EQ(shrunk.left, 0);
  EXPECT_EQ(shrunk.right, 800);
  EXPECT_EQ(shrunk.bottom, 600);
}

}  // namespace
