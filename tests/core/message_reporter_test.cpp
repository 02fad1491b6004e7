#include "core/message_reporter.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <string_view>

#include "core/error_location.h"
#include "core/heap_string.h"
#include "core/legacy_text.h"
#include "core/message_args.h"
#include "core/message_context.h"
#include "core/message_sinks.h"
#include "core/option_bits.h"

namespace {

// Stand-ins for the objects of the circuit and window layers; the reporter only
// passes their addresses to the context.
alignas(8) char objects[8];
const auto* const kPartR1 = reinterpret_cast<const CircuitObject*>(&objects[0]);
const auto* const kWire = reinterpret_cast<const CircuitObject*>(&objects[1]);
const auto* const kStatement = reinterpret_cast<const GridText*>(&objects[2]);
const auto* const kView = reinterpret_cast<const CDraw*>(&objects[3]);
const auto* const kFrame = reinterpret_cast<const CMDIFrame*>(&objects[4]);
const auto kHandle = reinterpret_cast<WindowHandle>(&objects[5]);
const auto* const kActive = &objects[6];

// The letters of a spec against the argument types of a call, checked where
// the call is compiled: a call for which ArgumentsFit is false does not build.
using message_spec::ArgumentsFit;
static_assert(ArgumentsFit<const CircuitObject*, int, std::string>("NE"));
static_assert(ArgumentsFit<std::nullptr_t, int>("NE"), "a null part");
static_assert(ArgumentsFit<const CDraw*, char[4], int, std::string_view>("dtE"));
static_assert(ArgumentsFit<const CircuitObject*>("NE"), "arguments missing at the end count as empty");
static_assert(ArgumentsFit<char[4], char[3], int, double>("MME") == false, "M takes two texts twice");
static_assert(ArgumentsFit<char[4], char[3], char[4], char[3], int, double>("MME"));
static_assert(ArgumentsFit<int, int, int>("OE") && ArgumentsFit<int*, WindowHandle, int>("CDE"));
static_assert(!ArgumentsFit<int, int>("NE"), "a number where the part belongs");
static_assert(!ArgumentsFit<const CircuitObject*, const char*>("NE"), "a text where the message number belongs");
static_assert(!ArgumentsFit<int, int>("tE"), "a number where the text belongs");
static_assert(!ArgumentsFit<const GridText*, int>("dE"), "a statement where the view belongs");
static_assert(!ArgumentsFit<const CDraw*, int>("pE"), "a view where the frame belongs");
static_assert(ArgumentsFit<MessageArg, int>("tE"), "a prepared argument stands for what it holds");

class FakeContext : public MessageContext {
 public:
  bool batch = false;
  std::map<int, ScopeNameAndFile> scopes;
  std::optional<SensitivityCase> sensitivity;
  std::vector<std::pair<const CircuitObject*, const GridText*>> jumps;
  std::vector<int> beeps;

  bool BatchRunActive() const override { return batch; }
  std::optional<ScopeNameAndFile> ScopeEntry(int index) const override {
    const auto entry = scopes.find(index);
    if (entry == scopes.end()) return std::nullopt;
    return entry->second;
  }
  std::optional<std::string> PartName(const CircuitObject* part) const override {
    if (part == kPartR1) return "R1";
    return std::nullopt;
  }
  int PartScope(const CircuitObject* part) const override { return part == kPartR1 ? 3 : -1; }
  TextLineInfo TextLine(const GridText* line) const override {
    if (line != kStatement) return {};
    return {".MODEL Q1 NPN(BF=100", "/w/amp.cir", 4};
  }
  std::string ViewDocumentFile(const CDraw* view) const override { return view == kView ? "/w/AMP.CIR" : ""; }
  std::string FrameDocumentFile(const CMDIFrame* frame) const override {
    return frame == kFrame ? "/w/frame.txt" : "";
  }
  MessageParent ActiveWindow() const override { return {MessageParent::Kind::kWindow, kActive}; }
  void SetErrorJumpTarget(const CircuitObject* part, const GridText* line) override { jumps.emplace_back(part, line); }
  void PlayBeep(int sound) override { beeps.push_back(sound); }
  std::optional<SensitivityCase> CurrentSensitivityCase() const override { return sensitivity; }
  std::string BatchCircuitName(const MessageParent&) const override { return "AMP"; }
};

class MessageReporterTest : public testing::Test {
 protected:
  void SetUp() override {
    SetMessageContext(&context);
    SetMessageDialog(&dialog);
  }
  void TearDown() override {
    SetMessageContext(nullptr);
    SetMessageDialog(nullptr);
    SetMessageLog(nullptr);
    SetLimitsReport(nullptr);
    SetBatchLog(nullptr);
    ClearMessageArgs();
    ClearErrorLocation();
    OptionBits = 0;
  }
  FakeContext context;
  CapturingMessageDialog dialog;
};

}  // namespace

TEST_F(MessageReporterTest, SilentCodesShowNothingAfterTheArgumentsAreConsumed) {
  EXPECT_EQ(ReportMessage("E", 0), 0);
  EXPECT_EQ(ReportMessage("dNE", kView, kPartR1, 15055), 0);
  EXPECT_EQ(ReportMessage("OE", 10, 20, 15056), 0);
  EXPECT_EQ(ReportMessage("MMSE", "Model:", "Q1", "Lot #:", "2", 4, 15057), 0);
  EXPECT_EQ(ReportMessage("dLtE", kView, 2, "R1 1 2 1k", 15055), 0);
  EXPECT_EQ(ReportMessage("BOCF", "Caption", 1, 2, nullptr, "text", 15055), 1)
      << "with F the code is no letter's argument";
  EXPECT_EQ(dialog.Messages().size(), 1u);
  EXPECT_TRUE(context.jumps.size() == 1);
}

TEST_F(MessageReporterTest, ScopedPartNameAndItsFile) {
  context.scopes[3] = {"X1", "/lib/sub.cir"};
  EXPECT_EQ(ReportMessage("dNE", kView, kPartR1, 15002), 1);
  const ComposedMessage& m = dialog.Last();
  EXPECT_EQ(m.text, "Insufficient memory.\nPart:\tX1.R1\nFile:\t/lib/sub.cir");
  EXPECT_EQ(m.workText, "Insufficient memory.");
  EXPECT_EQ(m.caption, "QV7 Error");
  EXPECT_EQ(m.style, 16);
  EXPECT_EQ(m.beep, 16);
  EXPECT_EQ(m.code, 15002);
  EXPECT_EQ(m.severity, "Error");
  EXPECT_EQ(m.parent.window, kView);
  EXPECT_EQ(m.documentFile, "/w/AMP.CIR");
  EXPECT_TRUE(m.rows.empty());
  ASSERT_EQ(context.jumps.size(), 1u);
  EXPECT_EQ(context.jumps[0].first, kPartR1);
}

TEST_F(MessageReporterTest, PartOutsideAScopeAndDocumentFile) {
  ReportMessage("dNE", kView, kPartR1, 15002);
  EXPECT_EQ(dialog.Last().text, "Insufficient memory.\nPart:\tR1\nFile:\t/w/AMP.CIR");
  context.scopes[3] = {"", "/lib/top.cir"};
  ReportMessage("NE", kPartR1, 15002);
  EXPECT_EQ(dialog.Last().text, "Insufficient memory.\nPart:\tR1\nFile:\t/lib/top.cir");
}

TEST_F(MessageReporterTest, ObjectWithoutPartAttributeGivesNoPartRow) {
  ReportMessage("NE", kWire, 15002);
  EXPECT_EQ(dialog.Last().text, "Insufficient memory.\n");
  ReportMessage("NE", nullptr, 15002);
  EXPECT_EQ(dialog.Last().text, "Insufficient memory.\n");
}

TEST_F(MessageReporterTest, StatementRowsAndOneFileRowForAFileNamedTwice) {
  ReportMessage("dTE", kView, kStatement, 15002);
  EXPECT_EQ(dialog.Last().text, "Insufficient memory.\nText:\t.MODEL Q1 NPN(BF=100\nFile:\t/w/amp.cir");
  ReportMessage("dME", kView, "File:", "/w/amp.cir", 15002);
  const ComposedMessage& m = dialog.Last();
  EXPECT_TRUE(m.detailsInList);
  ASSERT_EQ(m.rows.size(), 1u) << "the document's file equals the caller's File: row without case";
  EXPECT_EQ(m.rows[0].value, "/w/amp.cir");
  EXPECT_EQ(m.text, "Insufficient memory.\n");
}

TEST_F(MessageReporterTest, TextRowFromLetterT) {
  ReportMessage("dLtE", kView, 7, "R1 1 2 1k", 15002);
  EXPECT_EQ(dialog.Last().text, "Insufficient memory.\nText:\tR1 1 2 1k\nFile:\t/w/AMP.CIR");
}

TEST_F(MessageReporterTest, ListedRowsAndTheirLimit) {
  ReportMessage("pMMME", kFrame, "Model:", "Q1", "Parameter:", "BF", "Lot #:", "3", 15002);
  const ComposedMessage& m = dialog.Last();
  ASSERT_EQ(m.rows.size(), 4u);
  EXPECT_EQ(m.rows[0].label, "Model:");
  EXPECT_EQ(m.rows[2].value, "3");
  EXPECT_EQ(m.rows[3].label, "File:");
  EXPECT_EQ(m.rows[3].value, "/w/frame.txt");
  ReportMessage("MMMMMMMMMMMME", "1", "a", "2", "a", "3", "a", "4", "a", "5", "a", "6", "a", "7", "a", "8", "a", "9",
                "a", "10", "a", "11", "a", "12", "a", 15002);
  EXPECT_EQ(dialog.Last().rows.size(), kMaxDetailRows);
  EXPECT_EQ(dialog.Last().rows.back().label, "10");
}

TEST_F(MessageReporterTest, AppendedRowsCutLongValues) {
  const std::string value(70, 'v');
  ReportMessage("nME", "Model:", value, 15002);
  EXPECT_EQ(dialog.Last().text, "Insufficient memory.\n\nModel:\t" + std::string(60, 'v') + "...");
  ReportMessage("MnE", "Model:", std::string(60, 'w'), 15002);
  EXPECT_EQ(dialog.Last().text, "Insufficient memory.\n\nModel:\t" + std::string(60, 'w'))
      << "n counts after the last letter";
}

TEST_F(MessageReporterTest, CutsFallBetweenCharacters) {
  // Greek letters take two bytes each in UTF-8.
  ReportMessage("BnME", "Σφάλμα ή μοντέλα σχήμα", "Μοντέλο:", std::string(40, 'x') + "ΩΩΩΩΩΩΩΩΩΩΩΩΩΩΩΩΩΩ",
                15002);
  const ComposedMessage& m = dialog.Last();
  EXPECT_EQ(m.caption, "Σφάλμα ή μοντέλ") << "the 29th byte would split a letter";
  EXPECT_TRUE(IsUtf8Text(m.caption));
  EXPECT_EQ(m.text, "Insufficient memory.\n\nΜοντέλο:\t" + std::string(40, 'x') + "ΩΩΩΩΩΩΩΩΩΩ...");
}

TEST_F(MessageReporterTest, ErrnoCodeNamesThePendingFile) {
  SetMessageFileName("/w/A.CIR");
  ReportMessage("E", 16002);
  EXPECT_EQ(dialog.Last().text, "No such file or directory /w/A.CIR\n");
  EXPECT_EQ(dialog.Last().caption, "QV7 Error");
}

TEST_F(MessageReporterTest, EndOfFileMessageIsFilledWithTheName) {
  SetMessageFileName("/w/%d%s.cir");
  ReportMessage("E", 15007, "ignored");
  const ComposedMessage& m = dialog.Last();
  EXPECT_EQ(m.text, "Error in loading file /w/%d%s.cir.\n");
  EXPECT_EQ(m.severity, "Error");
  EXPECT_EQ(m.caption, "QV7 Error");
  EXPECT_EQ(PendingMessageArg(0), "");
}

TEST_F(MessageReporterTest, PendingTextIsShownLiterally) {
  SetPendingMessage(15022, "%s%n");
  ReportMessage("E", 15060, "value");
  EXPECT_EQ(dialog.Last().text, "File not found '%s%n'.\n");
  EXPECT_EQ(dialog.Last().code, 15022) << "help belongs to the pending message's code";
  EXPECT_EQ(dialog.Last().caption, "QV7 Error");
}

TEST_F(MessageReporterTest, MessageValuesFillTheTableText) {
  ReportMessage("E", 13510, "/w/b.cir");
  EXPECT_EQ(dialog.Last().text, "That file name is already in use.\n/w/b.cir.\n");
  ReportMessage("E", 13510, HeapString("/w/c.cir"));
  EXPECT_EQ(dialog.Last().text, "That file name is already in use.\n/w/c.cir.\n");
  ReportMessage("E", 13510);
  EXPECT_EQ(dialog.Last().text, "That file name is already in use.\n.\n") << "a missing value prints empty";
}

TEST_F(MessageReporterTest, FreeFormatWithSeverityCaptionAndPosition) {
  ReportMessage("sF", 'W', "Value %d of %s", 5, "R2");
  EXPECT_EQ(dialog.Last().text, "Value 5 of R2\n");
  EXPECT_EQ(dialog.Last().caption, "QV7 Warning");
  EXPECT_EQ(dialog.Last().style, 0x1030);
  EXPECT_TRUE(context.jumps.empty()) << "warnings set no jump target";
  ReportMessage("ASBOF", 0x24, "A caption longer than twenty-nine", -10, 25, "Can't Find LABEL %s", "L1");
  const ComposedMessage& m = dialog.Last();
  EXPECT_EQ(m.text, "Can't Find LABEL L1\n");
  EXPECT_EQ(m.caption, "A caption longer than twenty-");
  EXPECT_EQ(m.style, 0x24);
  EXPECT_EQ(m.positionX, -10);
  EXPECT_EQ(m.positionY, 25);
  EXPECT_EQ(m.parent.window, kActive);
  ReportMessage("F", "plain");
  EXPECT_EQ(dialog.Last().caption, "Quarvel");
  EXPECT_EQ(dialog.Last().style, 0);
}

TEST_F(MessageReporterTest, QuestionStyleReturnsTheButtonPressed) {
  const std::vector<int> ids = [] {
    std::vector<int> result;
    for (const ButtonSpec& button : ButtonsOfStyle(6)) result.push_back(button.id);
    return result;
  }();
  EXPECT_EQ(ids, (std::vector<int>{6, 32, 7, 33, 2}));
  dialog.SetAnswer(kButtonYesToAll);
  int showAgain = -1;
  EXPECT_EQ(ReportMessage("PSCE", reinterpret_cast<const CWnd*>(kActive), 0x26, &showAgain, 13510, "x"), 32);
  EXPECT_EQ(dialog.Last().style, 0x26);
  EXPECT_EQ(dialog.Last().showAgain, &showAgain);
  EXPECT_EQ(ButtonsOfStyle(7).size(), 0u);
}

TEST_F(MessageReporterTest, ParentsFromLetters) {
  ReportMessage("DE", kHandle, 15002);
  EXPECT_EQ(dialog.Last().parent.kind, MessageParent::Kind::kHandle);
  EXPECT_EQ(dialog.Last().parent.window, kHandle);
  ReportMessage("E", 15002);
  EXPECT_EQ(dialog.Last().parent.window, kActive) << "the active window when none was given";
}

TEST_F(MessageReporterTest, BatchRunWritesTheBatchLogInsteadOfADialog) {
  context.batch = true;
  StringTextSink batchLog;
  SetBatchLog(&batchLog);
  context.scopes[3] = {"X1", "/lib/sub.cir"};
  EXPECT_EQ(ReportMessage("NE", kPartR1, 15002), 0);
  EXPECT_TRUE(dialog.Messages().empty());
  EXPECT_EQ(batchLog.Text(), "AMP QV7 Error\n\tInsufficient memory.\n\tPart:\tX1.R1\n\tFile:\t/lib/sub.cir\n");
}

TEST_F(MessageReporterTest, MessageLogCopyDropsFileLines) {
  StringTextSink log;
  SetMessageLog(&log);
  ReportMessage("dtE", kView, "V1 1 0", 15002);
  EXPECT_EQ(log.Text(), "QV7 Error, Insufficient memory.\nText:\tV1 1 0\n");
  EXPECT_EQ(dialog.Last().text, "Insufficient memory.\nText:\tV1 1 0");
  log.SetOpen(false);
  ReportMessage("E", 15002);
  EXPECT_EQ(log.Text(), "QV7 Error, Insufficient memory.\nText:\tV1 1 0\n") << "a closed log gets nothing";
}

TEST_F(MessageReporterTest, LimitsReportTakesTheLinesWithoutADialog) {
  StringTextSink report;
  SetLimitsReport(&report);
  EXPECT_EQ(ReportMessage("sF", 'W', "BF=%g out of range", 1e9), 0);
  EXPECT_EQ(report.Text(), "\tBF=1e+09 out of range\n");
  EXPECT_TRUE(dialog.Messages().empty());
}

TEST_F(MessageReporterTest, BeepOnlyWithTheOption) {
  ReportMessage("E", 15002);
  EXPECT_TRUE(context.beeps.empty());
  OptionBits = kOptionBeepWithMessages;
  ReportMessage("E", 15002);
  ReportMessage("F", "no severity, no sound");
  EXPECT_EQ(context.beeps, std::vector<int>{16});
}

TEST_F(MessageReporterTest, PendingErrorLocationGoesWithTheNextMessage) {
  SetErrorLocation({ErrorLocationKind::kFileLine, 0, "/w/x.stm", 12, kErrorInTextFile, false});
  SetErrorLocation({ErrorLocationKind::kFileLine, 0, "/w/other.stm", 3, kErrorInTextFile, false});
  ReportMessage("E", 15002);
  ASSERT_TRUE(dialog.Last().errorLocation);
  EXPECT_EQ(dialog.Last().errorLocation->fileName, "/w/x.stm") << "a set location is not overwritten";
  EXPECT_EQ(dialog.Last().errorLocation->line, 12);
  ReportMessage("E", 15002);
  EXPECT_FALSE(dialog.Last().errorLocation) << "a location is shown once";
  SetErrorLocation({ErrorLocationKind::kFileLine, 0, "/w/other.stm", 3, kErrorInTextFile, false});
  EXPECT_EQ(PendingErrorLocation().fileName, "/w/other.stm");
}
