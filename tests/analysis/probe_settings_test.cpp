#include "analysis/probe_settings.h"

#include <gtest/gtest.h>

#include <string>

#include "analysis/analysis_kind.h"
#include "core/section_file.h"
#include "tests/core/temp_folder.h"

namespace {

class ProbeSettingsTest : public ::testing::Test {
 protected:
  ProbeSettingsTest() { ResetProbeDefaults(); }
  ~ProbeSettingsTest() override { ResetProbeDefaults(); }

  std::string Written() {
    const std::string name = folder.File("qvrl.dat");
    SectionFile file;
    EXPECT_EQ(file.OpenReplace(name), 0);
    EXPECT_EQ(ProbeSection(file), 0);
    EXPECT_EQ(file.Close(), 0);
    return TempFolder::Read(name);
  }
  // Reads a preferences file through the section table, as the shell does.
  void Read(std::string_view bytes) {
    SectionFile file;
    ASSERT_EQ(file.OpenRead(folder.Write("in.dat", bytes)), 0);
    const SectionRow table[] = {{"Probe", ProbeSection}};
    EXPECT_EQ(file.ProcessSections(table), 0);
    file.Close();
  }

  TempFolder folder;
};

TEST_F(ProbeSettingsTest, BuiltInDefaults) {
  struct Row {
    int kind;
    int selectionCount;
    std::array<int, 7> horizontal;  // selections, scale, firsts, lasts
    std::array<int, 7> vertical;
  };
  const Row rows[] = {
      {kTransientAnalysis, 1, {16031, 0, 2, 16020, 0, 16031, 0}, {16008, 0, 2, 16008, 0, 16019, 0}},
      {kAcAnalysis, 2, {16047, 16048, 1, 16043, 16048, 16047, 16053}, {16032, 16038, 2, 16032, 16037, 16036, 16042}},
      {kDcAnalysis, 1, {16057, 0, 2, 16057, 0, 16060, 0}, {16054, 0, 2, 16054, 0, 16056, 0}},
  };
  const auto flat = [](const ProbeAxis& a) {
    return std::array<int, 7>{a.selection[0], a.selection[1], a.scale, a.first[0], a.first[1], a.last[0], a.last[1]};
  };
  for (const Row& row : rows) {
    const ProbeSettings& s = ProbeSettingsOf(row.kind);
    EXPECT_EQ(s.trace, 16005) << row.kind;
    EXPECT_EQ(s.save, 16007) << row.kind;
    EXPECT_EQ(s.selectionCount, row.selectionCount) << row.kind;
    EXPECT_EQ(s.separate, 0) << row.kind;
    EXPECT_EQ(flat(s.horizontal), row.horizontal) << row.kind;
    EXPECT_EQ(flat(s.vertical), row.vertical) << row.kind;
    EXPECT_EQ(s.graphGroup, 1) << row.kind;
  }
  // By default a click plots V against T, DB(V) against F, V against the sweep.
  EXPECT_EQ(ProbeVariableLetter(kTransientAnalysis, ProbeSettingsOf(0).vertical.selection[0]), 'V');
  EXPECT_EQ(ProbeVariableLetter(kTransientAnalysis, ProbeSettingsOf(0).horizontal.selection[0]), 'T');
  EXPECT_EQ(ProbeFunctionName(ProbeSettingsOf(1).vertical.selection[1]), "DB");
  EXPECT_EQ(ProbeVariableLetter(kAcAnalysis, ProbeSettingsOf(1).horizontal.selection[0]), 'F');
}

TEST_F(ProbeSettingsTest, SectionBlocksPerKind) {
  ProbeSettingsOf(kAcAnalysis).trace = kProbeOneTrace;
  ProbeSettingsOf(kAcAnalysis).separate = 1;
  ProbeSettingsOf(kDcAnalysis).save = kProbeSaveAll;
  ProbeSettingsOf(kDcAnalysis).graphGroup = 4;
  EXPECT_EQ(Written(),
            "Analysis=Transient\nTrace=Many\nSave=VandI\nSeparate=False\nGraph Group=1\n"
            "\n[Probe]\nAnalysis=AC\nTrace=One\nSave=VandI\nSeparate=True\nGraph Group=1\n"
            "\n[Probe]\nAnalysis=DC\nTrace=Many\nSave=All\nSeparate=False\nGraph Group=4\n");
}

TEST_F(ProbeSettingsTest, ReadingSelectsTheKindByItsAnalysisKey) {
  Read("[Probe]\nTrace=One\nAnalysis=Transient\nTRACE=oNe\nSave=all\nSeparate=TRUE\nGraph Group=3\nScale=1\n"
       "[Probe]\nanalysis=ac\nTrace=Single\nSave=All\n"
       "[Probe]\nAnalysis=Noise\nTrace=One\n");
  const ProbeSettings& tran = ProbeSettingsOf(kTransientAnalysis);
  EXPECT_EQ(tran.trace, kProbeOneTrace) << "One in any case";
  EXPECT_EQ(tran.save, kProbeSaveAll);
  EXPECT_EQ(tran.separate, 1);
  EXPECT_EQ(tran.graphGroup, 3);
  EXPECT_EQ(tran.vertical.scale, kProbeScaleLinear) << "unknown keys change nothing";
  const ProbeSettings& ac = ProbeSettingsOf(kAcAnalysis);
  EXPECT_EQ(ac.trace, kProbeManyTraces) << "anything but One is many";
  EXPECT_EQ(ac.save, kProbeSaveAll);
  EXPECT_EQ(ac.horizontal.scale, kProbeScaleLog) << "what the section does not hold keeps its default";
  EXPECT_EQ(ProbeSettingsOf(kDcAnalysis).trace, kProbeManyTraces)
      << "no key reaches a kind before a valid Analysis key";

  Read("[Probe]\nAnalysis=Transient\nGraph Group=0\n[Probe]\nAnalysis=AC\nGraph Group=12\n");
  EXPECT_EQ(ProbeSettingsOf(kTransientAnalysis).graphGroup, 3) << "a group outside 1..9 is refused";
  EXPECT_EQ(ProbeSettingsOf(kAcAnalysis).graphGroup, 1);
}

TEST_F(ProbeSettingsTest, WrittenSettingsReadBack) {
  ProbeSettingsOf(kTransientAnalysis).trace = kProbeOneTrace;
  ProbeSettingsOf(kAcAnalysis).graphGroup = 9;
  ProbeSettingsOf(kDcAnalysis).separate = 1;
  const std::string text = Written();
  const auto written = ProbeSettingsByKind();
  ResetProbeDefaults();
  Read("[Probe]\n" + text);
  for (int kind = 0; kind < kAnalysisKindCount; ++kind) {
    const ProbeSettings& s = ProbeSettingsOf(kind);
    const ProbeSettings& w = written[static_cast<std::size_t>(kind)];
    EXPECT_EQ(s.trace, w.trace);
    EXPECT_EQ(s.save, w.save);
    EXPECT_EQ(s.separate, w.separate);
    EXPECT_EQ(s.graphGroup, w.graphGroup);
  }
}

TEST_F(ProbeSettingsTest, VariableLettersAndFunctions) {
  const std::string transient = "VIEPRQCXLBHT";
  for (int i = 0; i < 12; ++i) {
    EXPECT_EQ(ProbeVariableLetter(kTransientAnalysis, 16008 + i), transient[static_cast<std::size_t>(i)]);
    EXPECT_EQ(ProbeVariableLetter(kTransientAnalysis, 16020 + i), transient[static_cast<std::size_t>(i)]);
  }
  EXPECT_EQ(ProbeVariableLetter(kAcAnalysis, 16034), '1');
  EXPECT_EQ(ProbeVariableLetter(kAcAnalysis, 16046), '2');
  EXPECT_EQ(ProbeVariableLetter(kDcAnalysis, 16059), 'I');
  EXPECT_EQ(ProbeVariableLetter(kDcAnalysis, 16058), 0) << "not used";
  EXPECT_EQ(ProbeVariableLetter(kAcAnalysis, 16008), 0) << "a transient id in AC";
  const char* functions[] = {"MAG", "DB", "PH", "GD", "RE", "IM"};
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(ProbeFunctionName(16037 + i), functions[i]);
    EXPECT_EQ(ProbeFunctionName(16048 + i), functions[i]);
  }
  EXPECT_EQ(ProbeFunctionName(16043), "");
}

TEST_F(ProbeSettingsTest, SelectionsMoveWithinTheirRanges) {
  ProbeSettings& ac = ProbeSettingsOf(kAcAnalysis);
  EXPECT_FALSE(IsProbeNoiseSelected());
  EXPECT_TRUE(ApplyProbeSelection(ac, 16040));  // vertical GD
  EXPECT_EQ(ac.vertical.selection[1], 16040);
  EXPECT_TRUE(ApplyProbeSelection(ac, 16045));  // horizontal input noise
  EXPECT_EQ(ac.horizontal.selection[0], 16045);
  EXPECT_TRUE(IsProbeNoiseSelected());
  EXPECT_FALSE(ApplyProbeSelection(ac, 16020)) << "a transient id is no AC selection";

  ProbeSettings& tran = ProbeSettingsOf(kTransientAnalysis);
  EXPECT_TRUE(ApplyProbeSelection(tran, 16009));
  EXPECT_EQ(tran.vertical.selection[0], 16009);
  EXPECT_FALSE(ApplyProbeSelection(tran, 16037)) << "the function range is not used with one selection";
  EXPECT_EQ(tran.vertical.selection[1], 0);
}

}  // namespace
