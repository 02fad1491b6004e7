// The Parts List export: rows, fields, groups, and a whole library read back
// by Python's csv module for every separator and delimiter.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "circuit/component_file.h"
#include "core/text_stream.h"
#include "libedit/parts_list_writer.h"
#include "tests/circuit/temp_folder.h"

namespace {

using namespace parts_list;

// Builds a component file in memory. Its path is just a name for the list, and the temporary
// folder is used by the test that writes real files.
class PartsListTest : public ::testing::Test {
 protected:
  // Kind 2 is what the writer lists under the definition "Resistor", so the tests expect that word
  // for the parts made here.
  ComponentEntry& Add(std::string_view name, int16_t group, double cost = 0, double power = 0,
                      std::string_view memo = {}) {
    ComponentEntry* entry = file.entries.AddNew(kComponentEntryListId);
    InitComponentEntry(*entry);
    SetComponentName(*entry, name);
    SetComponentMemo(*entry, memo);
    entry->kind = 2;
    entry->group = group;
    entry->cost = cost;
    entry->power = power;
    return *entry;
  }
  void SetUp() override {
    ResetComponentRoot(file.root);
    file.path = "/lib/Parts.cmp";
  }
  void TearDown() override { file.Free(); }
  ComponentFile file;
  TempFolder folder;
};

TEST_F(PartsListTest, DefaultsQuoteTheNamesAndNumbersStayBare) {
  Add("R10", -1);
  Add("R2", -1, 0.5, 0.25);
  Add("R1", -1);
  // The parts were added as R10, R2, R1. The number in a name is compared by value, so R10 comes
  // after R2.
  EXPECT_EQ(PartsListWriter(PartsListSettings{}).Text(file, nullptr), "\"Name\"\n\"R1\"\n\"R2\"\n\"R10\"\n");
  PartsListSettings settings;
  settings.separator = kSemicolon;
  settings.delimiter = kNoDelimiter;
  settings.cost = settings.power = true;
  EXPECT_EQ(PartsListWriter(settings).Text(file, nullptr), "Name;Cost;Power\nR1;0;0\nR2;0.5;0.25\nR10;0;0\n");
  settings.delimiter = kApostrophe;
  settings.definition = true;
  // The first 47 characters are the header of 31 with its line break, and the 16 of
  // "'R1';'Resistor';". Text columns are quoted in the header and in the rows, while number
  // columns are bare in both.
  EXPECT_EQ(PartsListWriter(settings).Text(file, nullptr).substr(0, 47),
            "'Name';'Definition';Cost;Power\n'R1';'Resistor';");
}

TEST_F(PartsListTest, GroupsComeWithTheirPathAndSubgroupsAfterTheirParent) {
  ComponentGroup* passive = file.root.AddChild(true, -1);
  passive->name = HeapString("Passive Components");
  file.root.SetParents();
  ComponentGroup* small = passive->AddChild(true, -1);
  // The name is set before the next group is added, so this pointer is not needed after that.
  small->name = HeapString("Small");
  ComponentGroup* empty = passive->AddChild(true, -1);
  empty->name = HeapString("Empty");
  // Parents are set again because two subgroups have joined since the first call, and the headings
  // below show the whole path.
  file.root.SetParents();
  passive = &file.root.children[0];
  // C1 is added first and belongs to the subgroup, yet it must come after the parent's own parts.
  // An empty subgroup still gets its heading.
  Add("C1", passive->children[0].id);
  Add("R1", passive->id);
  Add("R2", passive->id);
  EXPECT_EQ(PartsListWriter(PartsListSettings{}).Text(file, passive),
            "\"Name\"\n"
            "\n\"Passive Components\"\n\"R1\"\n\"R2\"\n"
            "\n\"Passive Components\\Small\"\n\"C1\"\n"
            "\n\"Passive Components\\Empty\"\n");
}

TEST_F(PartsListTest, PythonsCsvReadsEveryChoiceBack) {
  // The names and memos hold the separators, both quote characters and a line break, so for each
  // choice some field has to be quoted or have its quotes doubled.
  Add("R1", -1, 1.5, 0.125, "plain memo");
  Add("SEMI;COLON", -1, 0, 0, "a;b");
  Add("COMMA,NAME", -1, 2, 0, "one, two");
  Add("QUOTE\"NAME", -1, 0, 0, "say \"hi\"");
  Add("APOS'NAME", -1, 0, 0, "it's");
  Add("BLANK NAME", -1, 0, 0, "two\nlines");
  const std::string script = folder.Path("check.py");
  // The script opens both files with newline='', so Python leaves line breaks inside a field
  // alone. The expected rows are split at \x1e and their fields at \x1f, two characters that the
  // data does not contain.
  std::ofstream(script) << R"(import csv, sys
path, sep, quote, expected = sys.argv[1], sys.argv[2], sys.argv[3], sys.argv[4]
rows = list(csv.reader(open(path, newline=''), delimiter=sep, quotechar=quote, doublequote=True))
want = [line.split('\x1f') for line in open(expected, newline='').read().split('\x1e')]
if rows != want:
    print(rows)
    print(want)
    sys.exit(1)
)";
  // The literal is broken before "Definition" and "Cost" because a hex escape takes in as many hex
  // digits as follow: the D or C would become part of \x1f.
  std::string expectedRows = "Name\x1fShape\x1f" "Definition\x1f" "Cost\x1fPower\x1fMemo";
  // The rows as Python should read them, in numbered-name order.
  const char* rows[][3] = {{"APOS'NAME", "0", "it's"},        {"BLANK NAME", "0", "two\nlines"},
                           {"COMMA,NAME", "2", "one, two"},    {"QUOTE\"NAME", "0", "say \"hi\""},
                           {"R1", "1.5", "plain memo"},        {"SEMI;COLON", "0", "a;b"}};
  for (const auto& row : rows) {
    expectedRows += std::string("\x1e") + row[0] + "\x1f\x1fResistor\x1f" + row[1] + "\x1f" +
                    (std::string(row[0]) == "R1" ? "0.125" : "0") + "\x1f" + row[2];
  }
  const std::string expected = folder.Path("expected.txt");
  std::ofstream(expected, std::ios::binary) << expectedRows;
  const struct {
    int id;
    char c;
  } separators[] = {{kTab, '\t'}, {kSemicolon, ';'}, {kComma, ','}, {kBlank, ' '}};
  // Even without a delimiter, fields that contain a separator, a quote or a line break must come
  // out in double quotes, so Python reads that choice with the double quote.
  const struct {
    int id;
    char c;
  } delimiters[] = {{kDoubleQuote, '"'}, {kApostrophe, '\''}, {kNoDelimiter, '"'}};
  for (const auto& separator : separators) {
    for (const auto& delimiter : delimiters) {
      // The settings are filled by position, and the five true values switch on the optional
      // columns next to the name.
      PartsListSettings settings{separator.id, delimiter.id, kAllParts, true, true, true, true, true};
      const std::string path = folder.Path("list.txt");
      ASSERT_EQ(PartsListWriter(settings).Write(file, nullptr, path), 0);
      // The shell sees the separator in single quotes, so a tab, a blank or a semicolon reaches
      // Python as one argument. The apostrophe as quote character needs double quotes around it
      // instead.
      const std::string command = "python3 " + script + " " + path + " '" +
                                  (separator.c == '\t' ? std::string("\t") : std::string(1, separator.c)) + "' " +
                                  (delimiter.c == '\'' ? "\"'\"" : "'\"'") + " " + expected;
      // The script exits with 1 when the rows differ, and a failure to run python3 is not 0
      // either.
      EXPECT_EQ(std::system(command.c_str()), 0) << separator.id << " " << delimiter.id;
    }
  }
}

}  // namespace
