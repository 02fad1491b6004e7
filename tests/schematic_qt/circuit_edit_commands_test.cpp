// The circuit window's Edit commands through the command router on the
// offscreen platform: the clipboard text of selected grid texts, Paste and
// its undo, the Step and Mirror dialogs bound to their settings, and the Bill
// of Materials shown in a text window.

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <filesystem>
#include <functional>

#include "platform/control_id.h"
#include "platform/dialog_base.h"
#include "schematic/qt/circuit_view_widget.h"
#include "schematic/qt/circuit_window.h"
#include "schematic/qt/text_edit_widget.h"
#include "schematic/qt/region_copy_dialog.h"
#include "schematic/qt/text_window.h"
#include "schematic/region_commands.h"
#include "schematic/text_editor.h"
#include "schematic/text_find.h"
#include "shell/command_router.h"
#include "shell/file_types.h"
#include "tests/shell_qt/main_window_fixture.h"
#include "circuit/attribute_kind.h"
#include "circuit/grid_text.h"
#include "circuit/part_attributes.h"
#include "circuit/selection.h"
#include "platform/column_menu.h"
#include "schematic/cir_clipboard.h"
#include "schematic/flag_commands.h"
#include "schematic/qt/circuit_editor_hooks.h"
#include "schematic/qt/in_place_edit_widget.h"
#include "shell/qt/document_frame.h"
#include "shell/qt/tool_button_drop_down.h"
#include "shell/qt/window_tool_bar.h"

namespace {

// Each test opens a main window with the example circuit, sends command ids through the router,
// and reads the effect back from the view, its object list, the clipboard, the settings or the
// frame. Modal dialogs and popups hold the test inside the call that opens them, so the reaction
// is queued beforehand with a zero timer and runs while they are open. The fixture clears the Step
// and Mirror settings, which outlive a window, so that a test starts from zeros whatever ran
// before it.
constexpr int kBillOfMaterials = 18506;

// Works on the modal dialog once it is open.
void WithModalDialog(std::function<void(QWidget&)> act) {
  // The timer fires when an event loop next runs, which is the dialog's own loop, so this must be
  // called before the dispatch that opens the dialog. Whatever act captures by reference has to
  // live until that dispatch returns.
  QTimer::singleShot(0, [act = std::move(act)] {
    // With no modal dialog open, act is skipped silently and its checks do not run; a test shows
    // that it ran by what it leaves behind, such as changed settings.
    if (QWidget* dialog = QApplication::activeModalWidget()) act(*dialog);
  });
}

// The id must belong to a push button of the dialog, since the result is used without a null
// check.
void Click(QWidget& dialog, int id) { FindControlAs<QPushButton>(&dialog, id)->click(); }

class CircuitEditCommands : public MainWindowFixture {
 protected:
  void SetUp() override {
    MainWindowFixture::SetUp();
    // Both window kinds are registered before a document is created; the text kind is there for
    // the Bill of Materials, which opens in a text window.
    RegisterCircuitWindows();
    RegisterTextWindows();
    Start();
    view = dynamic_cast<CircuitWindowView*>(CreateDocument(kFileTypeCircuit, Example("rc_lowpass.cir")));
    ASSERT_NE(view, nullptr);
    QApplication::processEvents();
    // The dialog tests rely on these zeros: direction 0 and count 0 are the stored values whose
    // display they check.
    StepSettings() = {};
    MirrorSettings() = {};
  }
  // Counts the circuit's objects only; grid texts are kept in a list of their own and do not show
  // up here.
  int Objects() const { return view->Circuit().objects.Count(); }

  CircuitWindowView* view = nullptr;
};

TEST_F(CircuitEditCommands, SelectAllCopyPutsTheGridTextOnTheClipboardAndPasteUndoesAsOneStep) {
  const int before = Objects();
  ASSERT_TRUE(Commands().Dispatch(kCmdSelectAll));
  ASSERT_TRUE(Commands().Dispatch(kCmdEditCopy));
  // Only the grid text reaches the clipboard as text, with a line break before it. The objects
  // must travel another way, because the paste below brings them back as well.
  EXPECT_EQ(QGuiApplication::clipboard()->text(), "\nOUT");
  ASSERT_TRUE(Commands().Dispatch(kCmdEditPaste));
  EXPECT_EQ(Objects(), 2 * before);
  EXPECT_EQ(view->UndoMenuText(), "&Undo Paste\tCtrl+Z");
  // A single Undo has to remove every pasted object, not just the last one, and a single Redo has
  // to restore them all.
  ASSERT_TRUE(Commands().Dispatch(kCmdUndo));
  EXPECT_EQ(Objects(), before);
  ASSERT_TRUE(Commands().Dispatch(kCmdRedo));
  EXPECT_EQ(Objects(), 2 * before);
}

TEST_F(CircuitEditCommands, StepThroughItsDialogCopiesTheBoxBothWays) {
  const int before = Objects();
  EXPECT_FALSE(Commands().IsEnabled(kCmdStepBox)) << "no box yet";
  ASSERT_TRUE(Commands().Dispatch(kCmdSelectAll));
  ASSERT_TRUE(Commands().IsEnabled(kCmdStepBox));
  WithModalDialog([](QWidget& dialog) {
    EXPECT_EQ(dialog.windowTitle(), "Step Box");
    // The dialog turns stored zeros into usable choices, so these two checks depend on the reset
    // in SetUp.
    EXPECT_TRUE(FindControlAs<QRadioButton>(&dialog, kRegionHorizontal)->isChecked()) << "direction 0 shows as horizontal";
    EXPECT_EQ(FindControlAs<QLineEdit>(&dialog, kRegionCountEdit)->text(), "1") << "count 0 shows as 1";
    FindControlAs<QRadioButton>(&dialog, kRegionBoth)->setChecked(true);
    FindControlAs<QLineEdit>(&dialog, kRegionCountEdit)->setText("2");
    FindControlAs<QCheckBox>(&dialog, kRegionCopyTextsBox)->setChecked(true);
    // OK is what writes the controls back to StepSettings, where the checks after the dispatch
    // find them.
    Click(dialog, kIdOk);
  });
  ASSERT_TRUE(Commands().Dispatch(kCmdStepBox));
  // Count 2 in both directions gives the original plus two copies along each axis: (2 + 1) * (2 +
  // 1) = 9 times the objects.
  EXPECT_EQ(Objects(), 9 * before) << "a 3 x 3 block of copies";
  EXPECT_EQ(StepSettings().direction, kRegionBoth);
  EXPECT_EQ(StepSettings().count, 2);
  EXPECT_EQ(StepSettings().copyTexts, 1);
  ASSERT_TRUE(Commands().Dispatch(kCmdUndo));
  EXPECT_EQ(Objects(), before);
}

TEST_F(CircuitEditCommands, MirrorsDialogHasNoCountAndCancelKeepsItsSettings) {
  ASSERT_TRUE(Commands().Dispatch(kCmdSelectAll));
  const int before = Objects();
  WithModalDialog([](QWidget& dialog) {
    EXPECT_EQ(dialog.windowTitle(), "Mirror");
    // Mirror shares its control ids with the Step dialog, so looking for the count and "both"
    // controls by those ids shows that they were left out.
    EXPECT_EQ(FindControl(&dialog, kRegionCountEdit), nullptr);
    EXPECT_EQ(FindControl(&dialog, kRegionBoth), nullptr);
    // The direction is changed before Cancel so that there is something to discard; the stored
    // direction must still be 0 afterwards.
    FindControlAs<QRadioButton>(&dialog, kRegionVertical)->setChecked(true);
    Click(dialog, kIdCancel);
  });
  ASSERT_TRUE(Commands().Dispatch(kCmdMirror));
  EXPECT_EQ(Objects(), before);
  EXPECT_EQ(MirrorSettings().direction, 0);
}

TEST_F(CircuitEditCommands, TheBillOfMaterialsIsWrittenBesideTheCircuitAndShown) {
  ASSERT_TRUE(Commands().IsEnabled(kBillOfMaterials));
  ASSERT_TRUE(Commands().Dispatch(kBillOfMaterials));
  const std::string path = folder.Path("rc_lowpass.bom");
  ASSERT_TRUE(std::filesystem::exists(path));
  // The command must also bring the new window to the front: were the circuit still the active
  // view, this cast would give null.
  auto* shown = dynamic_cast<TextWindowView*>(Frame().ActiveView());
  ASSERT_NE(shown, nullptr);
  EXPECT_TRUE(shown->TextArea().Text().starts_with("Bill of Materials")) << shown->TextArea().CopyText();
}

TEST_F(CircuitEditCommands, EditCommandsAndTheirButtonsGreyOutWithNothingToActOn) {
  CToolBar2& bar = view->Frame()->ToolBar();
  // Returns the router's answer and, on the way, checks that a visible button agrees with it. A
  // command without a visible button is judged by the router alone.
  const auto offered = [&bar](int command) {
    // Refreshed first, so that the button is compared in its current state and not in the one
    // before the last selection change.
    bar.UpdateCommandStates();
    QToolButton* button = bar.Button(command);
    if (button != nullptr && button->isVisibleTo(&bar)) {
      EXPECT_EQ(button->isEnabled(), Commands().IsEnabled(command)) << "the button follows the rule of " << command;
    }
    return Commands().IsEnabled(command);
  };
  // Clears the selection of objects and grid texts alike, as either would give Cut, Copy and Clear
  // something to act on.
  SelectObjects(view->Circuit(), kSelectObjects | kSelectGridTexts, false);
  FreeClipboardLists();
  EXPECT_FALSE(offered(kCmdEditCut));
  EXPECT_FALSE(offered(kCmdEditCopy));
  EXPECT_FALSE(offered(kCmdEditClear));
  EXPECT_TRUE(offered(kCmdSelectAll));
  EXPECT_FALSE(Commands().Dispatch(kCmdEditCut)) << "a greyed command does not run from a key either";
  ASSERT_TRUE(Commands().Dispatch(kCmdSelectAll));
  EXPECT_TRUE(offered(kCmdEditCut));
  EXPECT_TRUE(offered(kCmdEditClear));
  ASSERT_TRUE(Commands().Dispatch(kCmdEditCopy));
  EXPECT_TRUE(offered(kCmdEditPaste));
}

TEST_F(CircuitEditCommands, TheMenuEditCommandsActOnTheOpenInPlaceEdit) {
  CircuitObject* part = nullptr;
  for (CircuitObject& object : view->Circuit().objects) {
    // The loop does not stop at the first match, so the last part with a value is used; which one
    // it is does not matter to the test.
    if (object.IsPart() && FindPartAttribute(&object, kAttrValue) != nullptr) part = &object;
  }
  ASSERT_NE(part, nullptr);
  Attribute& value = *FindPartAttribute(part, kAttrValue);
  // A copy of its own, because the edit later rewrites the attribute that View() looks into.
  const std::string before(value.value.View());
  const int objects = Objects();
  // StartInPlaceEdit is handed no part or attribute, so both have to be set on the view before the
  // call.
  view->currentPart = part;
  view->currentAttribute = &value;
  // The cast holds because this fixture leaves the view's own hooks in place; a test that installs
  // others could not use it.
  auto& hooks = static_cast<CircuitEditorHooks&>(view->Hooks());
  ASSERT_TRUE(hooks.StartInPlaceEdit(*view, {}));
  InPlaceEditBox* box = hooks.InPlaceBox();
  ASSERT_NE(box, nullptr);
  EXPECT_FALSE(Commands().IsEnabled(kCmdEditCut)) << "no text selected in the box";
  ASSERT_TRUE(Commands().Dispatch(kCmdSelectAll));
  EXPECT_TRUE(box->hasSelectedText());
  ASSERT_TRUE(Commands().Dispatch(kCmdEditCut));
  EXPECT_EQ(box->text(), "");
  EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), before);
  EXPECT_FALSE(IsForeignClipboardText(before)) << "the box's text is the program's own, no grid text to paste";
  // This is the focus loss Qt reports when a popup opens. It is sent by hand, so no real menu is
  // needed.
  QFocusEvent menuOpens(QEvent::FocusOut, Qt::PopupFocusReason);
  QApplication::sendEvent(box, &menuOpens);
  EXPECT_TRUE(hooks.InPlaceEditActive()) << "a menu opening over the box keeps the edit";
  // Cut left the box empty, so the first Paste restores the value and the second appends to it: 1k
  // would become 1k1k.
  ASSERT_TRUE(Commands().Dispatch(kCmdEditPaste));
  ASSERT_TRUE(Commands().Dispatch(kCmdEditPaste));
  EXPECT_EQ(box->text().toStdString(), before + before);
  box->selectAll();
  // The key goes straight to the box and not through the router, which makes it a second way of
  // copying that needs its own check.
  QTest::keyClick(box, Qt::Key_C, Qt::ControlModifier);
  EXPECT_FALSE(IsForeignClipboardText(before + before)) << "nor the text the box's own key copies";
  // Return ends the edit and stores the text in the attribute, which is compared next.
  QTest::keyClick(box, Qt::Key_Return);
  EXPECT_FALSE(hooks.InPlaceEditActive());
  EXPECT_EQ(value.value.View(), before + before);
  EXPECT_EQ(Objects(), objects) << "Cut and Paste left the drawing alone";
  QApplication::processEvents();
}

TEST_F(CircuitEditCommands, TheGoToFlagButtonDropsDownTheFlagsInColumns) {
  CToolBar2& bar = view->Frame()->ToolBar();
  QToolButton* button = bar.Button(kCmdGoToFlag);
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->popupMode(), QToolButton::MenuButtonPopup);
  EXPECT_GT(button->width(), bar.Button(bar.ShownCommands().front())->width()) << "room for the arrow";
  // The wider button takes its room at the top and in the columns at the left
  // (shown here whatever the screen's width).
  for (ToolBarButton& entry : view->Frame()->ToolBarButtons()) entry.shown = 1;
  for (bool top : {true, false}) {
    view->Frame()->RebuildToolBar(top);
    // Fetched again because the tool bar has just been rebuilt; the pointer from before is not
    // used any more.
    button = bar.Button(kCmdGoToFlag);
    std::vector<QRect> placed;
    for (int command : bar.ShownCommands()) {
      QToolButton* shown = bar.Button(command);
      if (!shown->isVisibleTo(&bar)) continue;
      // Each visible button is compared with all those placed before it, so every pair is checked
      // once.
      for (const QRect& other : placed) EXPECT_FALSE(other.intersects(shown->geometry())) << command << " top " << top;
      placed.push_back(shown->geometry());
    }
  }
  for (int i = 0; i < 25; ++i) {
    GridText* flag = view->Circuit().gridTexts.AddNew(kGridTextListId);
    flag->text = "F" + std::to_string(i);
    flag->textFlags = kGridTextFlag;
    // The flags F0 to F24 stand in one row from x = 40 to x = 1000, so a late one lies far to the
    // right.
    flag->x = 40 * (i + 1);
    flag->y = 300;
  }
  const std::vector<GridText*> flags = ListFlags(view->Circuit());
  ASSERT_EQ(flags.size(), 25U);
  std::string chosen;
  int columns = 0;
  // The drop-down stays open inside OpenToolButtonDropDown until an item is clicked, so the
  // captured locals are still alive when this runs.
  QTimer::singleShot(0, [&] {
    auto* menu = dynamic_cast<ColumnMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    columns = menu->ColumnCount();
    // Column and row count from zero: with twenty flags to a column, column 1 and row 2 give 1 *
    // 20 + 2 = 22, the flag F22 at x = 920.
    chosen = menu->Item(1, 2)->text().toStdString();
    menu->Item(1, 2)->click();
  });
  const int pane = view->GetActivePane();
  const auto scrolled = [&] { return view->PaneView(pane).scrollX[static_cast<std::size_t>(pane)]; };
  // Read before the drop-down opens, since choosing the flag scrolls the pane.
  const int before = scrolled();
  ASSERT_TRUE(OpenToolButtonDropDown(*button, kCmdGoToFlag));
  EXPECT_EQ(columns, 2) << "twenty flags to a column";
  EXPECT_EQ(chosen, "F22");
  EXPECT_GT(scrolled(), before) << "the pane moved right towards the flag";
}

TEST_F(CircuitEditCommands, TheGraphicsButtonOffersTheDrawingModesAndTakesTheChosenOne) {
  QToolButton* button = view->Frame()->ToolBar().Button(kModeGraphicsPopup);
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->popupMode(), QToolButton::MenuButtonPopup);
  EXPECT_FALSE(Commands().IsChecked(kModeGraphicsPopup));
  QStringList texts;
  QTimer::singleShot(0, [&] {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    for (QAction* action : menu->actions()) texts << action->text();
    for (QAction* action : menu->actions())
      if (action->text() == "&Rectangle") menu->setActiveAction(action);
    // Return triggers the action made active just above and closes the menu, so the texts are
    // collected before it.
    QTest::keyClick(menu, Qt::Key_Return);
  });
  // The press on the picture opens the menu as the arrow does.
  QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(4, button->height() / 2));
  EXPECT_EQ(texts, QStringList({"&Line", "&Ellipse", "&Rectangle", "&Diamond", "&Arc", "&Pie", "Pic&ture"}));
  EXPECT_EQ(view->Mode(), kModeRectangle);
  EXPECT_TRUE(Commands().IsChecked(kModeGraphicsPopup)) << "the button shows a drawing mode is chosen";
}

}  // namespace

// Replace belongs to the text area: a schematic has nothing to replace, so
// it is offered only while the text area has the keyboard, and there it
// opens the Replace dialog.
TEST_F(CircuitEditCommands, ReplaceIsOfferedOnlyWhileTheTextAreaHasTheKeyboard) {
  CircuitViewWidget* widget = view->ViewWidget();
  ASSERT_FALSE(widget->TextAreaHasFocus());
  EXPECT_FALSE(Commands().IsEnabled(kReplaceDialog));
  // The area must be visible before it can take the keyboard. The command is a toggle, so sending
  // it with the area already shown would hide it.
  if (!widget->TextArea().isVisible()) {
    ASSERT_TRUE(Commands().Dispatch(kCmdToggleTextArea));
  }
  widget->FocusTextArea();
  QApplication::processEvents();
  ASSERT_TRUE(widget->TextAreaHasFocus());
  EXPECT_TRUE(Commands().IsEnabled(kReplaceDialog));
  // Stays 0 if no dialog of the expected class opens, which makes the last check fail.
  int shown = 0;
  WithModalDialog([&shown](QWidget& dialog) {
    if (auto* replace = dynamic_cast<CDialog2*>(&dialog)) shown = replace->TemplateId();
    // Closing the dialog lets the dispatch return; otherwise the test would wait in it forever.
    dynamic_cast<QDialog&>(dialog).reject();
  });
  EXPECT_TRUE(Commands().Dispatch(kReplaceDialog));
  // The command and the dialog template share one number, so the same constant serves for both.
  EXPECT_EQ(shown, kReplaceDialog);
}
