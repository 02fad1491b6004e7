// The attribute dialog on a circuit view: the definitions read again when it
// opens, so the text area's models, .define statements and the libraries'
// subcircuits reach its panes.

#include <gtest/gtest.h>

#include <string>

#include "core/message_context.h"
#include "core/message_sinks.h"
#include "core/program_folders.h"
#include "schematic/attribute_dialog_controller.h"
#include "schematic/cir_attribute_host.h"
#include "schematic/cir_draw.h"
#include "schematic/text_edit_host.h"
#include "shell/preferences_file.h"
#include "tests/core/temp_folder.h"
#include "attribute_dialog_fixture.h"
#include "attribute_parts.h"
#include "tests/schematic/recording_text_edit_host.h"

namespace {

constexpr int kDiodeKind = 5;
constexpr int kSubcktKind = 49;
constexpr int kStimKind = 117;

// Here the controller works on a real CCirDraw through CirAttributeHost, and only the dialog's
// window and the text area's window are recorders. The temporary folder serves as the library
// folder and also holds the circuit's own path.
class AttributeHostTest : public ::testing::Test {
 protected:
  void SetUp() override {
    previousDialog = SetMessageDialog(&messages);
    // The models are continued on "+" lines, so a test can tell a statement copied as it stands
    // from one written anew.
    library = folder.Write("parts.lib", "* parts\n.SUBCKT AMP IN OUT\nR1 IN OUT 1K\n.ENDS AMP\n"
                                        ".MODEL DA D (IS=1N N=1.5\n+ RS=1)\n.MODEL DB D (IS=2N N=1.9\n+ RS=2)\n");
    // This library holds no definitions itself and only leads to parts.lib, so the source line has
    // to name parts.lib.
    folder.Write("NOM.LIB", ".LIB \"parts.lib\"\n");
    SetFolderList(kLibraryFolders, folder.Path().string() + "/");
    view.TextArea().AttachWindow(&textHost);
    view.RestoreIdentity((folder.Path() / "host.cir").string(), false, false);
  }
  void TearDown() override {
    // The dialog goes first, while the message sink and the folders it was opened with are still
    // in place.
    dialog.reset();
    SetMessageDialog(previousDialog);
    ResetFolderPaths();
  }
  AttributeDialogController& Open(CircuitObject& part) {
    dialog = std::make_unique<AttributeDialogController>(host, part, 2, false);
    dialog->Open(window);
    return *dialog;
  }

  // Members are constructed in the order of their declaration, so standing above the view this
  // resets the preferences before the CCirDraw is built. Moving it below would change that order.
  struct PreferenceDefaults {
    PreferenceDefaults() { ResetPreferences(false); }
  } defaults;
  TempFolder folder;
  std::string library;
  CapturingMessageDialog messages;
  MessageDialog* previousDialog = nullptr;
  RecordingTextEditHost textHost;
  AttributeParts parts;
  CCirDraw view;
  CirAttributeHost host{view};
  RecordingAttributeWindow window;
  std::unique_ptr<AttributeDialogController> dialog;
};

// Each Open reads the definitions again, so three parts opened in turn show three sources: a model
// and a .define from the text area, and a subcircuit from the library. The command "clk" finds
// CLK, so case does not matter.
TEST_F(AttributeHostTest, TheTextAreasModelAndDefineAndALibrarySubcircuitReachThePanes) {
  view.TextArea().SetText(".MODEL DX D (IS=3F)\n.define CLK 0ns 1 10ns 0\n");
  CircuitObject& d1 = parts.Add(view.Circuit(), parts.Component(kDiodeKind, "Diode"), 10, 10,
                                {{"PART", "D1"}, {"MODEL", "DX"}});
  Open(d1);
  ASSERT_TRUE(dialog->Model().Loaded()) << messages.Last().text;
  EXPECT_EQ(dialog->Model().ParamText(1), "3F") << "IS of the text area's statement";
  EXPECT_EQ(dialog->SourceLine(), "Source:Local text area of " + view.Title());

  CircuitObject& u1 = parts.Add(view.Circuit(), parts.Component(kStimKind, "Stim", 1), 20, 10,
                                {{"PART", "U1"}, {"COMMAND", "clk"}});
  Open(u1);
  EXPECT_EQ(dialog->PaneText(), ".define CLK 0ns 1 10ns 0");

  ComponentEntry& amp = parts.Component(kSubcktKind, "AMP");
  amp.pins[0].text = "IN";
  amp.pins[1].text = "OUT";
  CircuitObject& x1 = parts.Add(view.Circuit(), amp, 30, 10, {{"PART", "X1"}, {"NAME", "AMP"}});
  Open(x1);
  // The file's lines end in a line feed alone, while the pane joins them with a carriage return
  // and a line feed.
  EXPECT_NE(dialog->PaneText().find(".SUBCKT AMP IN OUT\r\nR1 IN OUT 1K\r\n.ENDS AMP"), std::string::npos)
      << dialog->PaneText();
  EXPECT_EQ(dialog->SourceLine(), "Source:Global library located at " + library);
}

// A stimulus defined in an included file shows that file's statement; an
// edit goes into the circuit's own text and leaves the file as it was.
TEST_F(AttributeHostTest, AStimulusOfAnIncludedFileShowsItAndAnEditStaysInTheCircuit) {
  const std::string clocks = "* clocks\n.define CLK 0ns 1\n+ 10ns 0\n";
  const std::string included = folder.Write("clocks.inc", clocks);
  view.TextArea().SetText(".INCLUDE \"clocks.inc\"\n");
  CircuitObject& u1 = parts.Add(view.Circuit(), parts.Component(kStimKind, "Stim", 1), 20, 10,
                                {{"PART", "U1"}, {"COMMAND", "CLK"}});
  Open(u1);
  // The continuation line belongs to the statement and is shown with it; the comment line above is
  // not.
  EXPECT_EQ(dialog->PaneText(), ".define CLK 0ns 1\r\n+ 10ns 0");
  EXPECT_EQ(dialog->SourceLine(), "Source:Global library located at " + included);

  dialog->EditPane(".define CLK 0ns 0 10ns 1");
  ASSERT_TRUE(dialog->Ok());
  // The edited statement is added after the .INCLUDE line, which stays in place.
  EXPECT_EQ(view.TextArea().Text(), ".INCLUDE \"clocks.inc\"\r\n.define CLK 0ns 0 10ns 1\r\n");
  EXPECT_EQ(TempFolder::Read(included), clocks);
}

// A library model chosen from the list and edited: the text area gets the
// library's name and the edited statement once, and a later edit replaces
// that statement where it stands.
TEST_F(AttributeHostTest, AnEditedLibraryModelIsCopiedOnceAndThenEditedInPlace) {
  CircuitObject& d1 = parts.Add(view.Circuit(), parts.Component(kDiodeKind, "Diode"), 10, 10,
                                {{"PART", "D1"}, {"MODEL", "DA"}});
  Open(d1);
  ASSERT_TRUE(dialog->Model().FromLibrary()) << dialog->SourceLine();
  dialog->ChooseModel("DB");
  // Parameter 1 is IS. DB's 2N becomes 5N while N and RS keep the library's values, and the
  // statement is written on one line without its "+" continuation. DA, which the part named at
  // first, is not copied.
  dialog->LeaveParam(1, "5N");
  ASSERT_TRUE(dialog->Ok()) << messages.Last().text;
  const std::string copied = "*** From file " + library + "\r\n";
  EXPECT_EQ(view.TextArea().Text(), copied + ".MODEL DB D (IS=5N N=1.9 RS=2)\r\n");

  // The name DB now leads to the copy in the text area and no longer to the library. That is why
  // the second edit replaces the statement, and the line naming the library file is not added
  // again.
  Open(d1);
  EXPECT_EQ(dialog->SourceLine(), "Source:Local text area of " + view.Title());
  dialog->LeaveParam(1, "7N");
  ASSERT_TRUE(dialog->Ok()) << messages.Last().text;
  EXPECT_EQ(view.TextArea().Text(), copied + ".MODEL DB D (IS=7N N=1.9 RS=2)\r\n");
}

}  // namespace
