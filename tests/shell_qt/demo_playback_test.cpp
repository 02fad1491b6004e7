// Demos played on the real windows: commands they give, and the user's state
// given back afterwards.
#include "shell/qt/demo_playback.h"

#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>

#include "core/message_reporter.h"
#include "schematic/cct_draw.h"
#include "schematic/qt/model_library_window.h"
#include "schematic/qt/text_window.h"
#include "shell/command_router.h"
#include "shell/recent_files_list.h"
#include "shell/usage_statistics.h"
#include "tests/shell_qt/demo_test_fixture.h"

namespace {

using DemoPlaybackTest = DemoTestFixture;

constexpr int kNewSchematic = 11401, kNewText = 11402, kNewLibrary = 11403;

// File > New..., the choice and OK in the dialog.
DemoScript& ChooseNew(DemoScript& script, int choice) {
  return script.Op(36).Short(11400).Op(15).Short(2).Op(28).Short(choice).Op(28).Short(1).Op(15).Short(2);
}

// The texts of the key presses a widget receives.
class KeyLog : public QObject {
 public:
  QString typed;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::KeyPress) typed += static_cast<QKeyEvent*>(event)->text();
    return false;
  }
};

TEST_F(DemoPlaybackTest, AToolButtonStepGivesItsCommandAndTheDocumentsComeBack) {
  DemoScript script;
  script.Label(kTour).Op(27).Short(57601).Op(15).Short(1).Op(100);
  WriteDemo(script);
  Start(Example("divider.cir"));
  FileDocument* circuit = Frame().ActiveView()->Document();
  circuit->SetModified(true);
  const std::string title = circuit->Title();
  std::vector<int> trace;
  Commands().Main().Register(57601, AlwaysEnabled, [&trace](int id) { trace.push_back(id); });
  EXPECT_TRUE(Commands().IsEnabled(kTour));
  EXPECT_FALSE(Commands().IsEnabled(17821));  // not in the file
  ASSERT_TRUE(StartDemo(kTour));
  EXPECT_TRUE(Frame().Frames().empty());
  PlayToTheEnd();
  EXPECT_FALSE(DemoPlaying);
  EXPECT_EQ(trace, std::vector<int>{57601});
  ASSERT_EQ(Frame().Frames().size(), 1u);
  FileDocument* back = Frame().ActiveView()->Document();
  EXPECT_EQ(back->Title(), title);
  EXPECT_EQ(Frame().ActiveFrame()->windowTitle().toStdString(), Frame().ActiveView()->Title());
  EXPECT_TRUE(Frame().windowTitle().endsWith(Frame().ActiveFrame()->windowTitle()));
  EXPECT_TRUE(back->IsModified());
  // The copy it was set aside in is gone.
  for (const auto& entry : std::filesystem::directory_iterator(folder.Path("")))
    EXPECT_NE(entry.path().extension(), ".0") << entry.path();
}

TEST_F(DemoPlaybackTest, ADamagedFileIsReportedAndEverythingComesBack) {
  DemoScript script;
  script.Label(kTour).Op(34).Byte('x');  // a text running past the script
  WriteDemo(script);
  Start(Example("divider.cir"));
  ASSERT_TRUE(StartDemo(kTour));
  PlayToTheEnd();
  EXPECT_FALSE(DemoPlaying);
  ASSERT_FALSE(dialog.Messages().empty());
  EXPECT_EQ(dialog.Last().code, 15007);
  EXPECT_EQ(Frame().Frames().size(), 1u);
}

TEST_F(DemoPlaybackTest, ChosenThroughTheMenusCommandsComeFromTheirItems) {
  // One command of a menu-bar pop-up, one of the Help menu's Demos sub-menu.
  DemoScript script;
  script.Label(kTour).Op(36).Short(57601).Op(15).Short(1).Op(36).Short(17821).Op(15).Short(1).Op(100);
  WriteDemo(script);
  Start("");
  std::vector<int> trace;
  std::vector<int> chosen;  // the items the menus report as triggered
  for (const int id : {57601, 17821})
    Commands().Main().Register(id, AlwaysEnabled, [&trace](int command) { trace.push_back(command); });
  for (QAction* action : Frame().menuBar()->actions()) {
    QObject::connect(action->menu(), &QMenu::triggered,
                     [&chosen](QAction* item) { chosen.push_back(item->property("qvId").toInt()); });
  }
  ASSERT_TRUE(StartDemo(kTour));
  PlayToTheEnd();
  EXPECT_FALSE(DemoPlaying);
  EXPECT_EQ(trace, (std::vector<int>{57601, 17821}));
  EXPECT_EQ(chosen, (std::vector<int>{57601, 17821}));
  EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
}

TEST_F(DemoPlaybackTest, TheHelpMenuOffersTheDemosTheFileHolds) {
  DemoScript script;
  script.Label(kTour).Op(100).Label(17829).Op(100);
  WriteDemo(script);
  Start("");
  QMenu* demos = nullptr;
  for (QAction* action : Frame().menuBar()->actions()) {
    if (action->text() != "&Help") continue;
    for (QAction* item : action->menu()->actions())
      if (item->menu() && item->text() == "&Demos") demos = item->menu();
  }
  ASSERT_NE(demos, nullptr);
  emit demos->aboutToShow();
  std::vector<int> enabled;
  int items = 0;
  for (QAction* item : demos->actions()) {
    if (item->isSeparator()) continue;
    ++items;
    if (item->isEnabled()) enabled.push_back(item->property("qvId").toInt());
  }
  EXPECT_EQ(items, 19);
  EXPECT_EQ(enabled, (std::vector<int>{kTour, 17829}));
}

TEST_F(DemoPlaybackTest, TheDemoGoesOnInsideTheDialogsItOpens) {
  // File > New..., SPICE / Text and OK in the dialog, then a look at what
  // was made.
  constexpr int kLook = 4243;
  DemoScript script;
  ChooseNew(script.Label(kTour), kNewText);
  script.Op(34).Text("* typed\n").Op(56).Short(kLook).Op(15).Short(1).Op(100);
  WriteDemo(script);
  Start("");
  int type = 0;
  std::string title;
  Commands().Main().Register(kLook, AlwaysEnabled, [&](int) {
    FramedView* view = Frame().ActiveView();
    type = view ? view->Type() : 0;
    title = view ? view->Title() : std::string();
  });
  // What the user's work counted before: the demo adds to none of it.
  const auto counts = [] {
    std::vector<int> all;
    for (const UsageRow& row : UsageTable()) all.push_back(row.count);
    return all;
  };
  const std::vector<int> usedBefore = counts();
  const std::string recentBefore = RecentFilesList().Name(0);
  // The user's own preference and the user's first two untitled texts: the
  // demo names its text from 1 again, and both come back afterwards.
  Prefs().autoSaveMinutes = 33;
  for (int i = 0; i < 2; ++i) MakeUntitledName(kFileTypeText);
  ASSERT_TRUE(StartDemo(kTour));
  PlayToTheEnd();
  EXPECT_FALSE(DemoPlaying);
  EXPECT_EQ(type, kTextView);
  EXPECT_EQ(title, "circuit1.ckt");
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  EXPECT_EQ(counts(), usedBefore);
  EXPECT_EQ(RecentFilesList().Name(0), recentBefore);
  EXPECT_EQ(Prefs().autoSaveMinutes, 33);
  EXPECT_TRUE(MakeUntitledName(kFileTypeText).ends_with("circuit3.ckt"));
}

TEST_F(DemoPlaybackTest, ADemoStartedByARunningOneLeavesTheUsersStateAside) {
  constexpr int kOther = 17821;
  DemoScript script;
  script.Label(kTour).Op(56).Short(kOther).Op(15).Short(2).Op(100);
  script.Label(kOther).Op(15).Short(1).Op(100);
  WriteDemo(script);
  Start(Example("divider.cir"));
  Frame().ActiveView()->Document()->SetModified(true);
  Prefs().autoSaveMinutes = 33;
  ASSERT_TRUE(StartDemo(kTour));
  PlayToTheEnd();
  EXPECT_FALSE(DemoPlaying);
  ASSERT_EQ(Frame().Frames().size(), 1u);
  EXPECT_TRUE(Frame().ActiveView()->Document()->IsModified());
  EXPECT_EQ(Prefs().autoSaveMinutes, 33);
}

TEST_F(DemoPlaybackTest, ANewLibraryLetsTheDemoGoOn) {
  constexpr int kLook = 4248;
  DemoScript script;
  ChooseNew(script.Label(kTour), kNewLibrary).Op(56).Short(kLook).Op(15).Short(1).Op(100);
  WriteDemo(script);
  RegisterModelLibraryWindows();
  Start("");
  std::string title;
  Commands().Main().Register(kLook, AlwaysEnabled, [&](int) {
    FramedView* view = Frame().ActiveView();
    title = view && view->Type() == kLibraryView ? view->Title() : std::string();
  });
  ASSERT_TRUE(StartDemo(kTour));
  PlayToTheEnd();
  EXPECT_FALSE(DemoPlaying);
  EXPECT_EQ(title, "lib1.lbr");
  EXPECT_TRUE(dialog.Messages().empty());
}

TEST_F(DemoPlaybackTest, TheCircuitsTextAreaIsTypedIntoOnlyWhenItDoesNotHoldTheText) {
  constexpr int kLook = 4249;
  DemoScript script;
  ChooseNew(script.Label(kTour), kNewText);
  for (int i = 0; i < 2; ++i) script.Op(8).Short(0).Op(34).Text("R1 1 0 1k\n").Op(15).Short(1);
  script.Op(56).Short(kLook).Op(15).Short(1).Op(100);
  WriteDemo(script);
  RegisterTextWindows();
  Start("");
  std::string text;
  Commands().Main().Register(kLook, AlwaysEnabled, [&](int) {
    if (auto* circuit = dynamic_cast<CCTDraw*>(Frame().ActiveView())) text = circuit->TextArea().CopyText();
  });
  ASSERT_TRUE(StartDemo(kTour));
  PlayToTheEnd();
  EXPECT_FALSE(DemoPlaying);
  EXPECT_EQ(text, "R1 1 0 1k\r\n");
}

TEST_F(DemoPlaybackTest, AComponentIsChosenFromTheComponentMenuWhenNoPaletteShowsIt) {
  constexpr int kLater = 4250;
  DemoScript script;
  ChooseNew(script.Label(kTour), kNewSchematic).Op(46).Text("Resistor").Op(15).Short(2);
  script.Op(56).Short(kLater).Op(15).Short(1).Op(100);
  WriteDemo(script);
  Start("");
  int later = 0;
  Commands().Main().Register(kLater, AlwaysEnabled, [&later](int) { ++later; });
  ASSERT_TRUE(StartDemo(kTour));
  PlayToTheEnd();
  EXPECT_FALSE(DemoPlaying);
  EXPECT_EQ(later, 1);
  EXPECT_TRUE(dialog.Messages().empty());
}

TEST_F(DemoPlaybackTest, AMessageOfTheProgramInterruptsTheDemoButItsOwnDoesNot) {
  constexpr int kFails = 4244, kLater = 4245;
  DemoScript script;
  script.Label(kTour).Op(12).Byte(1).Text("").Text("Welcome").Short(0).Short(0).Op(15).Short(1);
  script.Op(56).Short(kLater).Op(15).Short(1).Op(56).Short(kFails).Op(15).Short(2).Op(56).Short(kLater).Op(100);
  WriteDemo(script);
  Start("");
  int later = 0;
  Commands().Main().Register(kFails, AlwaysEnabled, [](int) { ReportMessage("E", 15002); });
  Commands().Main().Register(kLater, AlwaysEnabled, [&later](int) { ++later; });
  ASSERT_TRUE(StartDemo(kTour));
  PlayToTheEnd();
  EXPECT_FALSE(DemoPlaying);
  EXPECT_EQ(later, 1);  // the step after the failure never came
  ASSERT_EQ(dialog.Messages().size(), 2u);
  EXPECT_EQ(dialog.Messages()[0].workText.substr(0, 7), "Welcome");
  EXPECT_EQ(dialog.Messages()[0].caption, "Quarvel 7.0 Demo");
  EXPECT_EQ(dialog.Messages()[1].code, 15002);
}

TEST_F(DemoPlaybackTest, TypedTextGoesToTheNewViewWhenNoWindowIsActive) {
  // A new text window, then no window active (as when a dialog closes with
  // no window manager to pass the activation on): the main window takes it
  // back, and the keys go to the view that has its focus.
  constexpr int kLeaveActive = 4247;
  DemoScript script;
  ChooseNew(script.Label(kTour), kNewText);
  script.Op(56).Short(kLeaveActive).Op(15).Short(1).Op(34).Text("R1 1 0 1k").Op(15).Short(1).Op(100);
  WriteDemo(script);
  Start("");
  KeyLog log;
  Commands().Main().Register(kLeaveActive, AlwaysEnabled, [this, &log](int) {
    QWidget* view = Frame().ActiveFrame()->ViewWidget();
    view->installEventFilter(&log);
    view->setFocus();
    QApplication::setActiveWindow(nullptr);
  });
  ASSERT_TRUE(StartDemo(kTour));
  PlayToTheEnd();
  EXPECT_FALSE(DemoPlaying);
  EXPECT_EQ(log.typed.toStdString(), "R1 1 0 1k");
}

TEST_F(DemoPlaybackTest, AnInterruptedDemoClosesTheMessageItStoppedInWithoutTouchingItAgain) {
  // The demo stops while a modal box of the program is open: the first of
  // its two Esc presses closes and destroys the box, and the presses queued
  // after it for the box go nowhere.
  constexpr int kAsk = 4246;
  DemoScript script;
  script.Label(kTour).Op(56).Short(kAsk).Op(15).Short(4).Op(45);  // a return with nothing to return to
  WriteDemo(script);
  Start("");
  bool closedByTheDemo = false;
  Commands().Main().Register(kAsk, AlwaysEnabled, [this, &closedByTheDemo](int) {
    QDialog box(&Frame());
    QLineEdit field(&box);
    box.show();
    QApplication::setActiveWindow(&box);  // the offscreen platform activates none by itself
    field.setFocus();
    box.exec();
    closedByTheDemo = DemoPlaying;
  });
  ASSERT_TRUE(StartDemo(kTour));
  PlayToTheEnd();
  EXPECT_FALSE(DemoPlaying);
  EXPECT_TRUE(closedByTheDemo);
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

}  // namespace
