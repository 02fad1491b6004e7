/*
 * Drives the designer sheet without a real window: a test writes into a page's control records,
 * calls the handler a dialog would call, and compares the control texts, the stage rows and the
 * design behind them. The fixture's Open has to come first, because the page accessors go through
 * the sheet it creates, and the implementation and options pages must be shown before their
 * controls mean anything. Successive openings within one test share nothing but the settings file
 * in the test's folder, which is how saving and reloading are checked. The tests after the
 * fixture's own cover the command's refusal, the mask picture and the list of opamp models, partly
 * through process-wide state that they put back.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "analysis/analysis_kind.h"
#include "core/message_context.h"
#include "core/message_sinks.h"
#include "core/program_folders.h"
#include "filter/designer_sheet.h"
#include "filter/mask_picture.h"
#include "filter/opamp_models.h"
#include "shell/frame_state.h"
#include "shell/recording_draw_context.h"

namespace filter {
namespace {

using namespace design_ids;
using namespace impl_ids;
using namespace options_ids;

// A designer sheet whose settings file lies in a folder of its own, with its
// messages captured and its preview and plot requests counted.
class DesignerPages : public ::testing::Test {
 protected:
  // The folder carries the test's name, so tests do not meet in one directory. It is emptied
  // before use because a settings file left by an interrupted run would otherwise be read by the
  // first Open. The library folder list is process-wide, so its old value is kept for TearDown.
  void SetUp() override {
    previous_ = SetMessageDialog(&messages_);
    folder_ = std::filesystem::temp_directory_path() /
              (std::string("designer_pages_") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_ / "lib");
    savedLibraries_ = GetFolderList(kLibraryFolders);
    SetFolderList(kLibraryFolders, (folder_ / "lib").string());
  }
  // The dialog has to be put back here because messages_ is a member and dies with the fixture,
  // which would leave the process-wide pointer dangling. The sheet outlives this call and goes
  // with the fixture's members.
  void TearDown() override {
    SetFolderList(kLibraryFolders, savedLibraries_);
    SetMessageDialog(previous_);
    std::filesystem::remove_all(folder_);
  }
  // A sheet opened and its first page shown, as the designer command does.
  DesignerSheet& Open(Variant variant = Variant::kActive) {
    // A second Open in a test destroys the former sheet, so references taken from it, such as its
    // rows or controls, must not be used afterwards. previewCloses and the captured messages carry
    // on across openings.
    sheet_ = std::make_unique<DesignerSheet>(variant);
    // The path has to be known before Open, which loads the settings stored there. Each variant
    // has a file name of its own.
    sheet_->SetSettingsPath((folder_ / std::string(variant == Variant::kActive ? "Active.flt" : "Passive.flt")).string());
    sheet_->closePreview = [this] { ++previewCloses; };
    sheet_->opampModelNames = [] { return std::vector<std::string>{"$IDEAL", "OA741_1"}; };
    sheet_->Open();
    // Just the design page is created at this point; the other two wait for ShowImpl and
    // ShowOptions, as pages of a property sheet do.
    sheet_->designPage.Init();
    return *sheet_;
  }
  PageControls& Design() { return sheet_->designPage.controls; }
  PageControls& Impl() { return sheet_->implPage.controls; }
  PageControls& Options() { return sheet_->optionsPage.controls; }
  // Creation happens once per sheet, activation at each call. Activation is what brings the page
  // up to date with changes made on the design page in between.
  void ShowImpl() {
    if (!sheet_->implPage.Created()) sheet_->implPage.Init();
    sheet_->implPage.OnSetActive();
  }
  void ShowOptions() {
    if (!sheet_->optionsPage.Created()) sheet_->optionsPage.Init();
    sheet_->optionsPage.OnSetActive();
  }
  // The user types into an edit and leaves it.
  void Enter(PageControls& controls, int id, const std::string& text) {
    // Typing changes the control alone; OnEditDone is what checks the text and stores it. The page
    // is found by comparing addresses, so the argument must be the reference from Design() or
    // Impl(). Controls of the options page match neither and get the text without a handler call.
    controls.Type(id, text);
    if (&controls == &Design()) sheet_->designPage.OnEditDone(id);
    if (&controls == &Impl()) sheet_->implPage.OnEditDone(id);
  }
  // Besides returning the texts, opening the menu makes its row the target of the next
  // OnTopologyCommand, so some tests call this for that effect and drop the result. Rows count
  // from 0.
  std::vector<std::string> MenuTexts(int row = 0) {
    std::vector<std::string> texts;
    for (const TopologyMenuItem& item : sheet_->implPage.ShowStageTableMenu(row)) texts.push_back(item.text);
    return texts;
  }
  // Codes come in the order shown and cover the whole test, so comparing with a one-element vector
  // also proves that no second message appeared.
  std::vector<int> MessageCodes() const {
    std::vector<int> codes;
    for (const ComposedMessage& m : messages_.Messages()) codes.push_back(m.code);
    return codes;
  }
  // Read in binary so that line ends are compared as stored. A file that cannot be opened gives an
  // empty string, not an error.
  static std::string Bytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

  std::filesystem::path folder_;
  std::unique_ptr<DesignerSheet> sheet_;
  int previewCloses = 0;

 private:
  CapturingMessageDialog messages_;
  MessageDialog* previous_ = nullptr;
  std::string savedLibraries_;
};

// Order 4 makes two second-order stages. The expected Q values are those of a fourth-order
// Butterworth, 1/(2 cos 67.5°) = 1.306563 and 1/(2 cos 22.5°) = 0.541196, with the higher one
// listed first. A dot stands in the fn column because such stages have no transmission zero.
TEST_F(DesignerPages, DefaultsShowTheOrdersAndTheStagesOfTheDefaultLowPass) {
  Open();
  const std::vector<std::string> orders = {"4", "3", "2", "2", "3"};
  for (int r = 0; r < 5; ++r) EXPECT_EQ(Design().Text(kFirstOrder + r), orders[static_cast<std::size_t>(r)]) << r;
  const std::vector<StageListRow>& rows = sheet_->designPage.stages.rows;
  ASSERT_EQ(rows.size(), 2u);
  const double q[] = {1.306563, 0.541196};
  for (std::size_t row = 0; row < rows.size(); ++row) {
    EXPECT_EQ(rows[row].stage, std::to_string(row + 1));
    EXPECT_EQ(rows[row].f0, "1000");
    EXPECT_NEAR(std::atof(rows[row].q0.c_str()), q[row], 1e-6);
    EXPECT_EQ(rows[row].fn, ".");
  }
  EXPECT_TRUE(MessageCodes().empty());
}

// Choosing Delay has to move the mode radio by itself, since mode 1 is not offered for that type,
// and has to swap the visible requirement group. The circuit menu follows too: Sallen-Key is
// missing and MFB, the default for delay stages, heads the list.
TEST_F(DesignerPages, DelayForcesModeTwoAndItsResponses) {
  Open();
  sheet_->designPage.OnClick(kDelayType);
  EXPECT_TRUE(Design().Checked(kMode2));
  EXPECT_FALSE(Design().Get(kMode1).enabled);
  EXPECT_FALSE(Design().Get(kFirstResponse + 3).enabled);
  EXPECT_FALSE(Design().Get(kFirstResponse + 4).enabled);
  EXPECT_TRUE(Design().Get(kFirstResponse + 2).enabled);
  EXPECT_EQ(sheet_->design.settings.type, kDelay);
  EXPECT_TRUE(Design().Get(16282).visible) << "the Delay group is shown";
  EXPECT_FALSE(Design().Get(16242).visible) << "the Low-Pass group is hidden";
  ShowImpl();
  EXPECT_EQ(MenuTexts(), (std::vector<std::string>{"MFB", "Tow-Thomas", "Fleischer-Tow", "Acker-Mossberg", "DABP",
                                                   "Tow-Thomas 2"}));
}

TEST_F(DesignerPages, RippleEditsFollowTheResponse) {
  Open();
  // With the default response the six ripple edits show 10·log10(2) = 3.0103, the half-power
  // figure, and are locked. What they show is not the stored ripple.
  const int ripples[] = {16241, 16271, 16252, 16262, 16222, 16232};
  for (const int id : ripples) {
    EXPECT_EQ(Design().Text(id), "3.010299956639812") << id;
    EXPECT_FALSE(Design().Get(id).enabled) << id;
  }
  // The ripple goes straight into the design, past the control, so the 0.5 seen below can have
  // come there only through the click on the response.
  sheet_->design.settings.lowHighMode2.ripple = 0.5;
  sheet_->designPage.OnClick(kFirstResponse + kChebyshev);
  EXPECT_EQ(Design().Text(16222), "0.5");
  EXPECT_TRUE(Design().Get(16222).enabled);
  EXPECT_EQ(sheet_->design.settings.response, kChebyshev);
}

TEST_F(DesignerPages, EntriesOutsideTheirRangesShowTheStoredValue) {
  Open();
  // Mode 2 makes the order an input; in mode 1 it follows from the band edges.
  sheet_->designPage.OnClick(kMode2);
  struct Case {
    int id;
    const char* entry;
    const char* shown;
  };
  const Case cases[] = {
      {16223, "40", "2"},      // orders 2 to 32
      {16223, "1", "2"},
      {16220, "500", "0"},     // gains -100 to 100
      {16221, "abc", "1000"},  // a text that does not parse
      {16221, "0", "1000"},    // frequencies from 1e-6
  };
  // The cases run on one sheet, so each also relies on the one before having changed nothing:
  // 16221 must still hold 1000 after "abc" when "0" is tried. A refused entry is replaced
  // silently, which the empty message list at the end confirms.
  for (const Case& c : cases) {
    Enter(Design(), c.id, c.entry);
    EXPECT_EQ(Design().Text(c.id), c.shown) << c.id << " " << c.entry;
  }
  EXPECT_EQ(sheet_->design.settings.lowHighMode2.order, 2);
  Enter(Design(), 16223, "5");
  EXPECT_EQ(sheet_->design.settings.lowHighMode2.order, 5);
  EXPECT_TRUE(MessageCodes().empty());
}

TEST_F(DesignerPages, AnEditedStageCellDrivesTheNextDesign) {
  Open();
  StageListBinding& stages = sheet_->designPage.stages;
  // Column 1 holds f0 here, and the kinds mark column 0 as fixed and the other three as text. The
  // calls below therefore address column 1 of row 0, the first stage.
  const StageColumns columns{-1, -1, 1, 2, 3};
  const int kinds[] = {kCellFixed, kCellText, kCellText, kCellText};
  ASSERT_TRUE(StageCellEditable(stages.view, columns, kinds, 1, 0));
  StoreStageValue(stages.view, columns, kinds, 1, 0, 1200);
  // The handler must run after the cell is stored, so that the edited frequency reaches design.f0,
  // where the next design takes it from. The other stage keeps its 1000.
  sheet_->designPage.OnStageEdited();
  EXPECT_EQ(stages.rows[0].f0, "1200");
  EXPECT_EQ(stages.rows[1].f0, "1000");
  EXPECT_EQ(sheet_->design.f0[0], 1200);
  // Stages are computed anew from the requirement, so the hand-entered 1200 is lost and both the
  // requirement and the cell read 900.
  Enter(Design(), 16242, "900");
  EXPECT_EQ(stages.rows[0].f0, "900") << "a change of the requirement refills the table";
}

// Order 5 gives two second-order stages and one of first order, three rows in all. A first-order
// stage has no Q, hence the dot in the last row, while row 1 still shows a number.
TEST_F(DesignerPages, AnOddLowPassListsItsFirstOrderStageLast) {
  Open();
  sheet_->designPage.OnClick(kMode2);
  Enter(Design(), 16223, "5");
  const std::vector<StageListRow>& rows = sheet_->designPage.stages.rows;
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[2].q0, ".");
  EXPECT_EQ(rows[2].fn, ".");
  EXPECT_NE(rows[1].q0, ".");
}

TEST_F(DesignerPages, AFailingRequirementFallsBackToTheLastGoodOne) {
  Open();
  // With both edges at 1000 there is no room for a transition band, so no order can meet the
  // requirement. The sheet reports it once and returns to the previous edge of 2000, in the edit
  // as well as in the settings, and the two stages stay listed.
  Enter(Design(), 16244, "1000");  // Fs = Fc
  EXPECT_EQ(MessageCodes(), std::vector<int>{13633});
  EXPECT_EQ(Design().Text(16244), "2000");
  EXPECT_EQ(sheet_->design.settings.lowPassMode1.stopbandEdge, 2000);
  EXPECT_EQ(sheet_->designPage.stages.rows.size(), 2u);
}

TEST_F(DesignerPages, EllipticLowPassTopologies) {
  Open();
  // MFB is not among the circuits offered for an elliptic low-pass, so this plants a choice that
  // cannot stand. By the time the implementation page is shown it must have become Sallen-Key, the
  // first entry of the menu, in the design and in the table.
  sheet_->design.settings.topology[kLowPass][kElliptic][0] = kMfb;
  sheet_->designPage.OnClick(kFirstResponse + kElliptic);
  ShowImpl();
  EXPECT_EQ(MenuTexts(), (std::vector<std::string>{"Sallen-Key", "Fleischer-Tow", "Tow-Thomas 2"}));
  EXPECT_EQ(sheet_->design.settings.topology[kLowPass][kElliptic][0], kSallenKey);
  EXPECT_EQ(sheet_->implPage.stages.rows[0].circuit, "Sallen-Key");
}

TEST_F(DesignerPages, SameCircuitAppliesAChoiceToEveryRow) {
  Open();
  sheet_->designPage.OnClick(kMode2);
  Enter(Design(), 16223, "6");
  ShowImpl();
  ASSERT_EQ(sheet_->implPage.stages.rows.size(), 3u);
  EXPECT_TRUE(Impl().Checked(kSameCircuit));
  // Opened for its effect on the target row. The row is the middle one, so the change of rows 0
  // and 2 comes from the ticked box.
  MenuTexts(1);
  sheet_->implPage.OnTopologyCommand(kFirstTopologyCommand + kMfb);
  for (const StageListRow& row : sheet_->implPage.stages.rows) EXPECT_EQ(row.circuit, "MFB");
  // Check sets the box and OnClick tells the page about it; both are needed, as with a real click.
  // From here a choice touches its own row, so row 2 changes and row 1 keeps MFB.
  Impl().Check(kSameCircuit, false);
  sheet_->implPage.OnClick(kSameCircuit);
  MenuTexts(2);
  sheet_->implPage.OnTopologyCommand(kFirstTopologyCommand + kTowThomas);
  EXPECT_EQ(sheet_->implPage.stages.rows[1].circuit, "MFB");
  EXPECT_EQ(sheet_->implPage.stages.rows[2].circuit, "Tow-Thomas");
  EXPECT_EQ(sheet_->design.settings.topology[kLowPass][kButterworth][2], kTowThomas);
}

TEST_F(DesignerPages, GainColumnAndGainAdjustAvailability) {
  Open();
  ShowImpl();
  for (const StageListRow& row : sheet_->implPage.stages.rows) EXPECT_EQ(row.gain, "0");
  struct Case {
    int typeId;
    bool enabled;
  };
  const Case cases[] = {{16200, false}, {16201, false}, {16204, false}, {16203, true}};
  for (const Case& c : cases) {
    sheet_->designPage.OnClick(c.typeId);
    // Availability is worked out when the page is activated, so without this call the box would
    // still reflect the previous type. The loop ends on 16203, and the checks after it see that
    // type.
    sheet_->implPage.OnSetActive();
    EXPECT_EQ(Impl().Get(kGainAdjust).enabled, c.enabled) << c.typeId;
  }
  EXPECT_FALSE(Impl().Get(kOddHighPass).enabled);
  EXPECT_EQ(Impl().Get(kOpampModel).items, (std::vector<std::string>{"$IDEAL", "OA741_1"}));
  EXPECT_EQ(Impl().Get(kOpampModel).selected, 0);
  // A combo box changes both its index and its text before it notifies, so the test sets both
  // before calling the handler.
  Impl()[kOpampModel].selected = 1;
  Impl().Type(kOpampModel, "OA741_1");
  sheet_->implPage.OnSelectionChanged(kOpampModel);
  EXPECT_EQ(sheet_->design.settings.opampModel, "OA741_1");
}

TEST_F(DesignerPages, ImpedanceScaleAndSourceLoadRefuseWhatIsNotAPositiveValue) {
  Open(Variant::kPassive);
  ShowImpl();
  // Zero, a negative number and a text that does not parse are refused alike, and the defaults 1
  // and 50 return. The 75 afterwards shows that the edit still takes a valid value.
  for (const char* entry : {"0", "-2", "abc"}) {
    Enter(Impl(), kImpedanceScale, entry);
    EXPECT_EQ(Impl().Text(kImpedanceScale), "1") << entry;
    Enter(Impl(), kSourceLoad, entry);
    EXPECT_EQ(Impl().Text(kSourceLoad), "50") << entry;
  }
  Enter(Impl(), kSourceLoad, "75");
  EXPECT_EQ(sheet_->design.settings.sourceLoadResistor, 75);
}

TEST_F(DesignerPages, OptionsEnableStatesPreviewAndMacroName) {
  Open();
  ShowOptions();
  const std::string library = (folder_ / "lib").string();
  // The automatic name ends in the two band edges, 1000 and 2000, and lies in the first library
  // folder, which is the one SetUp made.
  EXPECT_EQ(sheet_->design.macroName, library + "/L_B_S_1000_2000.MAC");
  EXPECT_EQ(Options().Text(kMacroName), sheet_->design.macroName);
  EXPECT_FALSE(Options().Get(kMacroName).enabled) << "Auto is ticked";
  EXPECT_TRUE(Options().Get(kAutoName).enabled);
  sheet_->optionsPage.OnClick(kAsCircuit);
  EXPECT_FALSE(Options().Get(kMacroName).enabled);
  EXPECT_FALSE(Options().Get(kAutoName).enabled);
  EXPECT_EQ(previewCloses, 0);
  // Unticking the view asks for the preview to be closed exactly once; the click on kAsCircuit
  // before it must not have done so.
  Options().Check(kViewCircuit, false);
  sheet_->optionsPage.OnClick(kViewCircuit);
  EXPECT_EQ(previewCloses, 1);
  EXPECT_EQ(sheet_->design.viewCircuit, 0);
  // The decimal point of 1.5k becomes a p, giving 1p5k, so the only dot in the file name is the
  // one before MAC.
  Enter(Design(), 16244, "1.5k");
  EXPECT_EQ(sheet_->ComposeAutoMacroName(), library + "/L_B_S_1000_1p5k.MAC");
}

TEST_F(DesignerPages, DefaultKeepsViewCirAndTheValueFiles) {
  Open();
  // Both pages are created before the reset, since the last check reads a control text of the
  // implementation page.
  ShowImpl();
  ShowOptions();
  sheet_->design.viewCircuit = 0;
  sheet_->design.resistors.path = "/x/E24.res";
  sheet_->design.resistors.exact = 0;
  sheet_->design.settings.topology[kLowPass][kButterworth][0] = kMfb;
  // The changed width belongs to a type that is no longer current after the reset. That it returns
  // to 100 shows that the requirements of other types are reset as well.
  sheet_->designPage.OnClick(16202);
  Enter(Design(), 16253, "300");
  sheet_->ResetDesign();
  EXPECT_EQ(sheet_->design.settings.type, kLowPass);
  EXPECT_TRUE(Design().Checked(16200));
  EXPECT_EQ(sheet_->design.settings.bandPassMode1.passbandWidth, 100);
  EXPECT_EQ(Design().Text(16253), "100");
  EXPECT_EQ(sheet_->design.settings.topology[kLowPass][kButterworth][0], kSallenKey);
  EXPECT_EQ(sheet_->design.viewCircuit, 0);
  EXPECT_EQ(sheet_->design.resistors.path, "/x/E24.res");
  EXPECT_EQ(Impl().Text(16298), "E24.res");
}

TEST_F(DesignerPages, CancelWritesNothingAndOkWritesTheSettings) {
  const std::filesystem::path file = folder_ / "Active.flt";
  Open();
  sheet_->designPage.OnClick(16201);
  sheet_->Cancel();
  EXPECT_FALSE(std::filesystem::exists(file));
  EXPECT_EQ(previewCloses, 1);

  // The temporary stream closes at the end of this statement, so the bytes are on disk before the
  // write time is taken. Comparing time as well as content can reveal a rewrite with identical
  // bytes.
  std::ofstream(file, std::ios::binary) << "[Main]\nFileType=Active.flt\n";
  const auto written = std::filesystem::last_write_time(file);
  Open();
  sheet_->designPage.OnClick(16201);
  sheet_->Cancel();
  EXPECT_EQ(Bytes(file), "[Main]\nFileType=Active.flt\n");
  EXPECT_EQ(std::filesystem::last_write_time(file), written);

  Open();
  sheet_->designPage.OnClick(16201);
  EXPECT_EQ(sheet_->Ok(), 0);
  EXPECT_NE(Bytes(file).find("Type=High-Pass"), std::string::npos);
  Open();
  EXPECT_EQ(sheet_->design.settings.type, kHighPass) << "the next opening finds the last design";
  EXPECT_TRUE(Design().Checked(16201));
}

TEST_F(DesignerPages, OkReportsASettingsFileThatCannotBeWritten) {
  Open();
  // The path is changed after the opening, to a folder that does not exist, so loading is
  // unaffected and saving alone fails.
  sheet_->SetSettingsPath((folder_ / "missing" / "Active.flt").string());
  EXPECT_NE(sheet_->Ok(), 0);
  EXPECT_EQ(MessageCodes().size(), 1u);
}

TEST_F(DesignerPages, ThePassiveSheetHidesWhatItCannotBuild) {
  Open(Variant::kPassive);
  for (const int id : {16207, 16208, 16209, 16204}) EXPECT_FALSE(Design().Get(id).visible) << id;
  EXPECT_TRUE(Design().Get(16206).visible);
  EXPECT_EQ(Design().Text(kFirstOrder), "4");
  EXPECT_EQ(std::string(sheet_->Caption()), "Passive Filter Designer");
}

// A new user's road: Chebyshev, Fs 1500, stage 2 as MFB, E24 resistors, OK;
// the next opening finds that design.
TEST_F(DesignerPages, TheLastDesignComesBackAtTheNextOpening) {
  Open();
  sheet_->designPage.OnClick(kFirstResponse + kChebyshev);
  // The order is noted before the edge moves from 2000 to 1500. A narrower transition needs a
  // higher order, so the text has to change.
  const std::string before = Design().Text(kFirstOrder + kChebyshev);
  Enter(Design(), 16244, "1500");
  EXPECT_NE(Design().Text(kFirstOrder + kChebyshev), before) << "the orders follow the stopband edge";
  ShowImpl();
  // With the box still ticked MFB would go to row 0 too, and the second opening expects Sallen-Key
  // there.
  Impl().Check(kSameCircuit, false);
  sheet_->implPage.OnClick(kSameCircuit);
  ASSERT_GE(sheet_->implPage.stages.rows.size(), 2u);
  sheet_->implPage.ShowStageTableMenu(1);
  sheet_->implPage.OnTopologyCommand(kFirstTopologyCommand + kMfb);
  const std::string e24 = std::string(QUARVEL_PROGRAM_DIR) + "/library/E24.res";
  std::vector<int> asked;
  // The chooser is set on this sheet alone. The sheet of the second opening does not get it, so
  // its value file has to come from the saved settings.
  sheet_->chooseValueFile = [&](const ValueFileChoice& choice) -> std::optional<std::string> {
    asked.push_back(choice.filterId);
    return e24;
  };
  Impl().Check(kResistorIds.exact, false);
  sheet_->implPage.OnClick(kResistorIds.exact);
  EXPECT_EQ(asked, std::vector<int>{10139});
  EXPECT_EQ(Impl().Text(kResistorIds.fileName), "E24.res");
  EXPECT_TRUE(Impl().Get(kResistorIds.fileName).enabled);
  EXPECT_EQ(sheet_->Ok(), 0);

  Open();
  ShowImpl();
  EXPECT_TRUE(Design().Checked(kFirstResponse + kChebyshev));
  EXPECT_EQ(Design().Text(16244), "1500");
  EXPECT_EQ(sheet_->implPage.stages.rows[1].circuit, "MFB");
  EXPECT_EQ(sheet_->implPage.stages.rows[0].circuit, "Sallen-Key");
  EXPECT_FALSE(Impl().Checked(kResistorIds.exact));
  EXPECT_EQ(Impl().Text(kResistorIds.fileName), "E24.res");
  EXPECT_FALSE(sheet_->design.resistors.Values().empty()) << "the value file is read at the opening";
  EXPECT_TRUE(MessageCodes().empty());
}

// Each condition is tried alone, with the other back at its idle value. Both are globals and must
// be reset at the end, or later tests in the process would find the designer refused.
TEST(DesignerCommand, RefusedDuringAnAnalysisAndWithThePathWindowOpen) {
  EXPECT_TRUE(FilterDesignerMayOpen());
  CurrentAnalysisKind = kAcAnalysis;
  EXPECT_FALSE(FilterDesignerMayOpen());
  CurrentAnalysisKind = kNoAnalysis;
  DigitalPathOpen = true;
  EXPECT_FALSE(FilterDesignerMayOpen());
  DigitalPathOpen = false;
}

// The polygons a painting drew.
std::vector<std::vector<DrawPoint>> Polygons(const RecordingDrawContext& dc) {
  std::vector<std::vector<DrawPoint>> polygons;
  for (const DrawRecord& record : dc.Records())
    if (record.primitive == "Polygon") polygons.push_back(record.points);
  return polygons;
}

TEST(MaskPicture, TheLowPassMaskOfA160By120Control) {
  RecordingDrawContext dc;
  PaintMaskPicture(dc, 160, 120, kLowPass, 1);
  const auto polygons = Polygons(dc);
  ASSERT_EQ(polygons.size(), 1u);
  // The y axis grows downwards. The first four corners run along the upper limit, 15 up to x = 105
  // and 68 from there to the right edge; the other four come back along the lower one, which drops
  // at x = 55.
  EXPECT_EQ(polygons[0], (std::vector<DrawPoint>{{5, 15}, {105, 15}, {105, 68}, {154, 68}, {154, 88}, {55, 88}, {55, 36},
                                                 {5, 36}}));
  bool labelled = false;
  for (const DrawRecord& record : dc.Records()) labelled = labelled || (record.primitive == "TextOut" && record.text == "R");
  EXPECT_TRUE(labelled);
}

TEST(MaskPicture, EachTypeHasItsPolygonInsideTheFrameAndDelayOrModeTwoNone) {
  struct Case {
    int type, mode;
    std::size_t corners;
  };
  const Case cases[] = {{kLowPass, 1, 8}, {kHighPass, 1, 8}, {kBandPass, 1, 12}, {kNotch, 1, 12},
                        {kDelay, 2, 0},   {kLowPass, 2, 0},  {kNotch, 2, 0}};
  for (const Case& c : cases) {
    // The corners must scale with the width: the right limit width - 6 is 154 for 160 and 315 for
    // 321. Types with one band edge have 8 corners, those with two have 12, and without a mask
    // nothing but the background is filled.
    for (const int width : {160, 321}) {
      RecordingDrawContext dc;
      PaintMaskPicture(dc, width, 120, c.type, c.mode);
      const auto polygons = Polygons(dc);
      ASSERT_EQ(polygons.size(), c.corners ? 1u : 0u) << c.type << " " << c.mode;
      if (c.corners == 0) {
        ASSERT_EQ(dc.Records().size(), 1u);
        EXPECT_EQ(dc.Records()[0].primitive, "FillRect");
        continue;
      }
      ASSERT_EQ(polygons[0].size(), c.corners);
      for (const DrawPoint& p : polygons[0]) {
        EXPECT_GE(p.x, 5);
        EXPECT_LE(p.x, width - 6);
        EXPECT_GE(p.y, 5);
        EXPECT_LE(p.y, 88);
      }
    }
  }
}

}  // namespace
}  // namespace filter

namespace filter {
namespace {

TEST(OpampModels, TheImplementationPageListsTheLibrariesOpampModels) {
  const std::string saved = GetFolderList(kLibraryFolders);
  SetFolderList(kLibraryFolders, std::string(QUARVEL_PROGRAM_DIR) + "/library");
  const std::vector<std::string> names = LibraryOpampModelNames();
  // The process-wide folder list is put back before the results are judged. The two names then
  // show one model that must be listed and a diode that must not.
  SetFolderList(kLibraryFolders, saved);
  EXPECT_NE(std::find(names.begin(), names.end(), "OA741_1"), names.end());
  EXPECT_EQ(std::find(names.begin(), names.end(), "1N4148"), names.end()) << "only opamp models";
}

}  // namespace
}  // namespace filter
