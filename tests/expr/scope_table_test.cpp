/*
 * Builds scope tables entry by entry and checks the names, define levels, recursion results and
 * truncation that follow. All tests but the first work on the table inside a fake macro host,
 * installed as the active define circuit so that free functions such as ScopedName can find it.
 * Entries refer to their parent by index, and that field drives both the dotted names and the walk
 * that looks for recursion. An entry is grown, then filled, then named, because its name builds on
 * its parent's.
 */
#include "expr/scope_table.h"

#include <gtest/gtest.h>

#include "core/message_reporter.h"
#include "core/message_sinks.h"
#include "core/program_folders.h"
#include "expr/define_names.h"
#include "expr/define_table.h"
#include "fake_macro_host.h"

namespace {

// The addresses of the host and the dialog are installed globally, so TearDown has to take them
// out again before these members are destroyed.
class ScopeTableTest : public testing::Test {
 protected:
  void SetUp() override {
    previous_ = SetActiveDefineCircuit(&host);
    SetMessageDialog(&dialog);
  }
  void TearDown() override {
    SetActiveDefineCircuit(previous_);
    SetMessageDialog(nullptr);
  }

  // A new entry below the parent.
  int AddScope(int kind, int parent, const std::string& path, const std::string& title,
               const std::string& instance) {
    const int index = host.scopes.Last() + 1;
    host.scopes.GrowScopeTable(index, &host.table);
    // Taken only after the table has grown, so that the entry exists.
    ScopeEntry& entry = host.scopes.Entry(index);
    entry.kind = kind;
    entry.path = path;
    entry.instanceLevel = parent;
    host.scopes.SetScopeName(index, title, instance);
    return index;
  }

  FakeMacroHost host;
  CapturingMessageDialog dialog;

 private:
  DefineCircuit* previous_ = nullptr;
};

TEST_F(ScopeTableTest, TopLevelEntries) {
  ScopeTable table;
  DefineTable defines;
  defines.Init(nullptr);
  table.InitTopLevelScope(false, "deck.ckt", "/work/deck.v2.ckt", nullptr, &defines);
  ASSERT_EQ(table.Last(), 1);
  EXPECT_EQ(defines.LevelCount(), 2);
  EXPECT_EQ(table.Entry(0).kind, kSubcircuitScopeKind);
  EXPECT_EQ(table.Entry(0).name, "'QVRLINC'");
  EXPECT_EQ(table.Entry(0).path, ProgramFolderPath("QVRL.INC"));
  EXPECT_EQ(table.Entry(1).kind, kSubcircuitScopeKind) << "a text window";
  EXPECT_EQ(table.Entry(1).path, "deck.ckt");
  EXPECT_EQ(table.Entry(1).title, "/work/deck") << "the path up to its first point";
  EXPECT_EQ(table.Entry(1).name, "");
}

TEST_F(ScopeTableTest, NamesFollowTheParents) {
  // Parent 1 adds no prefix, so the first scope is plain X1; each scope below puts a point and its
  // own instance name behind its parent's name.
  const int x1 = AddScope(kMacroScopeKind, 1, "/lib/AMP.MAC", "AMP", "X1");
  const int x2 = AddScope(kSubcircuitScopeKind, x1, "/lib/OP.LIB", "OPA", "X2");
  const int x3 = AddScope(kSubcircuitScopeKind, x2, "/lib/OP.LIB", "STAGE", "X3");
  EXPECT_EQ(host.scopes.Entry(x1).name, "X1");
  EXPECT_EQ(host.scopes.Entry(x2).name, "X1.X2");
  EXPECT_EQ(host.scopes.Entry(x3).name, "X1.X2.X3");
  EXPECT_EQ(host.table.LevelCount(), x3 + 1) << "a define level per scope";
  EXPECT_EQ(ScopedName("r1", x3), "X1.X2.X3.R1") << "the define names read the table";
  const std::optional<DefineScope> scope = host.scopes.AsDefineScope(x2);
  ASSERT_TRUE(scope);
  EXPECT_EQ(scope->instanceLevel, x1);
  EXPECT_FALSE(host.scopes.AsDefineScope(x3 + 1));
}

TEST_F(ScopeTableTest, RecursionIsFoundByIdentity) {
  // A scope is recursive when an ancestor of its kind has both its path and its title, compared
  // without regard to case: /lib/amp.mac matches /lib/AMP.MAC, but AMP from /other does not.
  const struct {
    const char* name;
    int kind;
    const char* innerPath;
    const char* innerTitle;
    bool recursive;
  } cases[] = {
      {"macro in itself", kMacroScopeKind, "/lib/amp.mac", "AMP", true},
      {"another macro", kMacroScopeKind, "/lib/OTHER.MAC", "OTHER", false},
      {"macro of the same title elsewhere", kMacroScopeKind, "/other/AMP.MAC", "AMP", false},
      {"subcircuit in itself", kSubcircuitScopeKind, "/lib/AMP.MAC", "opa", true},
      {"same subcircuit name in another library", kSubcircuitScopeKind, "/lib/OTHER.LIB", "OPA", false},
  };
  for (const auto& c : cases) {
    FakeMacroHost fresh;
    SetActiveDefineCircuit(&fresh);
    CapturingMessageDialog captured;
    SetMessageDialog(&captured);
    auto add = [&](int kind, int parent, const char* path, const char* title) {
      const int index = fresh.scopes.Last() + 1;
      fresh.scopes.GrowScopeTable(index, &fresh.table);
      fresh.scopes.Entry(index).kind = kind;
      fresh.scopes.Entry(index).path = path;
      fresh.scopes.Entry(index).instanceLevel = parent;
      fresh.scopes.SetScopeName(index, title, "X" + std::to_string(index));
      return index;
    };
    const int outer = add(c.kind, 1, "/lib/AMP.MAC", c.kind == kMacroScopeKind ? "AMP" : "OPA");
    // The middle scope is of the other kind, so a match lies two levels up and is found only if
    // the walk goes on past the direct parent.
    const int middle = add(kMacroScopeKind == c.kind ? kSubcircuitScopeKind : kMacroScopeKind, outer,
                           "/lib/MID.LIB", "MID");
    const int inner = add(c.kind, middle, c.innerPath, c.innerTitle);
    EXPECT_EQ(fresh.scopes.CheckMacroRecursion(inner), c.recursive ? 15055 : 0) << c.name;
    EXPECT_EQ(captured.Messages().size(), c.recursive ? 1u : 0u) << c.name;
    if (c.recursive) {
      EXPECT_EQ(captured.Last().code, 10878) << c.name;
    }
    // The fresh host and dialog die with this iteration, so the fixture's own are put back.
    SetMessageDialog(&dialog);
    SetActiveDefineCircuit(&host);
  }
}

TEST_F(ScopeTableTest, DamagedChainEnds) {
  const int a = AddScope(kMacroScopeKind, 1, "/lib/A.MAC", "A", "X1");
  const int b = AddScope(kMacroScopeKind, a, "/lib/B.MAC", "B", "X2");
  // The chain now runs b, a, b and so on; the walk must end here instead of circling, and it
  // reports no recursion.
  host.scopes.Entry(a).instanceLevel = b;  // points forward: not a parent
  EXPECT_EQ(host.scopes.CheckMacroRecursion(b), 0);
}

TEST_F(ScopeTableTest, TruncateDropsTheFindScope) {
  AddScope(kSubcircuitScopeKind, 1, "/lib/OP.LIB", "OPA", "X1");
  // The argument counts the entries kept: 2 leaves entries 0 and 1, so Last is 1.
  host.scopes.Truncate(2);
  EXPECT_EQ(host.scopes.Last(), 1);
}

}  // namespace
