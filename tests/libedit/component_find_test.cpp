/*
 * Runs the component search on the fixture's library and writes its results to a text file. The
 * first test adds parts with similar names and runs a table of searches over them, each listing
 * names that must and must not be found. The second passes a result on to WriteFindFile and reads
 * the file back.
 */
#include <gtest/gtest.h>

#include "libedit/component_find.h"
#include "tests/libedit/editor_fixture.h"

namespace {

std::vector<std::string> Names(const std::vector<FoundComponent>& found) {
  std::vector<std::string> names;
  for (const FoundComponent& item : found) names.emplace_back(item.entry->name.View());
  return names;
}

bool Has(const std::vector<FoundComponent>& found, std::string_view name) {
  for (const FoundComponent& item : found) {
    if (item.entry->name.View() == name) return true;
  }
  return false;
}

TEST_F(EditorTest, FindMatchesTheStartOrAnyPartOfAField) {
  ComponentEditor& e = Open();
  e.SelectGroup(GroupRef{0, 1});
  // Each new part goes into the group selected above and is renamed at once.
  for (std::string_view name : {"R1", "RX", "AR1", "AR12"}) SetComponentName(*e.AddPart(true), name);
  SetComponentMemo(Entry("RX"), "a memo with resistor");
  struct Case {
    std::string_view text;
    FindComponentSettings settings;
    std::vector<std::string_view> found;
    std::vector<std::string_view> notFound;
  };
  using namespace find_component;
  // The flag limits a match to the start of the field. "R?" then finds R1 and RX but not AR1, as ?
  // stands for one character. Without the flag, "  r1 " is trimmed, ignores case and also finds
  // AR12.
  const Case cases[] = {
      {"R?", {kName, true}, {"R1", "RX"}, {"AR1", "AR12"}},
      {"  r1 ", {kName, false}, {"R1", "AR1", "AR12"}, {"RX"}},
      {"memo with", {kAll, false}, {"RX"}, {"R1"}},
      {"Resistor", {kDefinition, true}, {"Resistor"}, {"RX"}},
      {"", {kName, true}, {"Resistor", "R1", "Ground"}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::vector<FoundComponent> found = FindComponents(c.text, c.settings);
    for (std::string_view name : c.found) EXPECT_TRUE(Has(found, name)) << name;
    for (std::string_view name : c.notFound) EXPECT_FALSE(Has(found, name)) << name;
    // Entries of kShortKind are left out of the results, even for the empty text.
    for (const FoundComponent& item : found) EXPECT_NE(item.entry->kind, kShortKind);
  }
  std::vector<FoundComponent> memo = FindComponents("memo with", {find_component::kAll, false});
  ASSERT_EQ(memo.size(), 1u);
  EXPECT_EQ(memo[0].line, "RX\t[a memo with resistor]");
  EXPECT_TRUE(FindComponents("no such part", {}).empty());
}

TEST_F(EditorTest, FindWritesNamesAndMemos) {
  Open();
  SetComponentMemo(Entry("Resistor"), "R memo");
  std::vector<FoundComponent> found = FindComponents("Res", {});
  std::string path = folder.Path("Find.txt");
  ASSERT_EQ(WriteFindFile(found, path), 0);
  EXPECT_EQ(ReadFileText(path), "Resistor R memo\n");
  // The folder "none" does not exist, so the write fails and gives a non-zero result.
  EXPECT_NE(WriteFindFile(found, folder.Path("none/Find.txt")), 0);
  EXPECT_EQ(Names(found), std::vector<std::string>{"Resistor"});
}

}  // namespace
