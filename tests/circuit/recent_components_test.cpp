/*
 * Checks the list of recently used components: its order, its menu items, the component picked
 * from it or chosen at start-up, and its section in the preferences. The list, the current
 * component and the component files are globals that the fixture sets up with one file of three
 * entries. Names enter through AddRecentComponent and are looked up in the files again when
 * picked, so the list may hold names without an entry. FakeMenu stands in for a real menu and
 * keeps its items in a vector.
 */
#include "circuit/recent_components.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "circuit/component_file.h"
#include "circuit/demo_playing.h"
#include "circuit/shape.h"
#include "core/section_file.h"
#include "temp_folder.h"

namespace {

// A menu of items with ids; popups are marked by a negative id.
class FakeMenu : public RecentComponentMenu {
 public:
  struct Item {
    int id;
    std::string text;
  };
  int ItemCount() const override { return static_cast<int>(items.size()); }
  int ItemId(int position) const override { return items[static_cast<std::size_t>(position)].id; }
  bool IsPopup(int position) const override { return items[static_cast<std::size_t>(position)].id < 0; }
  void RemoveAt(int position) override { items.erase(items.begin() + position); }
  void RemoveById(int id) override {
    std::erase_if(items, [id](const Item& item) { return item.id == id; });
  }
  void AppendSeparator(int id) override { items.push_back({id, "-"}); }
  void AppendItem(int id, std::string_view text) override { items.push_back({id, std::string(text)}); }
  std::vector<std::string> Texts() const {
    std::vector<std::string> texts;
    for (const Item& item : items) texts.push_back(item.text);
    return texts;
  }
  // The two items present at the start must survive a fill, which puts its separator and names
  // behind them.
  std::vector<Item> items{{17000, "Place"}, {-1, "Popup"}};
};

class RecentComponentsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A new list drops the names left by earlier tests, as the list is global.
    RecentComponents = RecentList(kRecentComponentCount, "COMPONENT_");
    InitBuiltinShape();
    InitNullComponent();
    FreeComponentFiles();
    ComponentFile& file = ComponentFiles[static_cast<std::size_t>(AddComponentFile("std.cmp"))];
    for (const char* name : {"Capacitor", "Resistor", "Short"}) {
      ComponentEntry* entry = file.entries.PushBack(ComponentEntryList::AllocNode(kComponentEntryListId));
      InitComponentEntry(*entry);
      SetComponentName(*entry, name);
      // Short gets kind 14 because such an entry is not taken from the list at start-up.
      entry->kind = std::string_view(name) == "Short" ? 14 : 2;
      SetComponentShape(*entry, &BuiltinShape);
    }
    CurrentComponent = nullptr;
  }
  void TearDown() override {
    DemoPlaying = false;
    // The hook may be a lambda that counts into a local of the finished test, so it must not stay
    // installed.
    SetComponentModeHook(nullptr);
    // CurrentComponent points at an entry of the files, so it is cleared before they are freed.
    CurrentComponent = nullptr;
    FreeComponentFiles();
  }
};

TEST_F(RecentComponentsTest, PlacingTwiceKeepsOneItemAtTheTop) {
  AddRecentComponent("Resistor");
  AddRecentComponent("Capacitor");
  // The match ignores case and the latest spelling stays: RESISTOR replaces Resistor and moves to
  // the top.
  AddRecentComponent("RESISTOR");
  FakeMenu menu;
  FillRecentComponentsMenu(menu);
  EXPECT_EQ(menu.Texts(), (std::vector<std::string>{"Place", "Popup", "-", "&1 RESISTOR", "&2 Capacitor"}));
  EXPECT_EQ(menu.items[3].id, 17350);
  // A second fill replaces the items of the first.
  AddRecentComponent("Short");
  FillRecentComponentsMenu(menu);
  EXPECT_EQ(menu.Texts(),
            (std::vector<std::string>{"Place", "Popup", "-", "&1 Short", "&2 RESISTOR", "&3 Capacitor"}));
}

TEST_F(RecentComponentsTest, TheTenthItemIsNumberedZeroAndTheEleventhDropsOut) {
  // C10 ends up first and C1 tenth, while C0 is pushed out. Ids run from 17350, so the tenth item
  // has 17359, and its key is 0 as one digit must do.
  for (int i = 0; i < 11; ++i) AddRecentComponent("C" + std::to_string(i));
  FakeMenu menu;
  FillRecentComponentsMenu(menu);
  ASSERT_EQ(menu.items.size(), 2u + 1u + 10u);
  EXPECT_EQ(menu.items.back().text, "&0 C1");
  EXPECT_EQ(menu.items.back().id, 17359);
}

TEST_F(RecentComponentsTest, NamesNoLongerFoundAreListedButDoNothing) {
  AddRecentComponent("Gone");
  AddRecentComponent("Capacitor");
  int switched = 0;
  // Being static, the pointer can be used in a lambda without a capture.
  static int* counter = &switched;
  SetComponentModeHook([] { ++*counter; });
  PickRecentComponent(1);
  EXPECT_EQ(CurrentComponent, nullptr);
  // A name without an entry gives an empty prompt; position 5, which holds no name, gives no
  // prompt at all.
  EXPECT_EQ(RecentComponentPrompt(1), std::optional<std::string>(""));
  EXPECT_EQ(RecentComponentPrompt(5), std::nullopt);
  PickRecentComponent(0);
  ASSERT_NE(CurrentComponent, nullptr);
  EXPECT_EQ(CurrentComponent->name.View(), "Capacitor");
  // One call in total shows that the failed pick did not run the hook.
  EXPECT_EQ(switched, 1);
  EXPECT_EQ(*RecentComponentPrompt(0), "Capacitor");
}

TEST_F(RecentComponentsTest, NothingIsRememberedWhileADemoPlays) {
  DemoPlaying = true;
  AddRecentComponent("Resistor");
  EXPECT_TRUE(RecentComponents.Name(0).empty());
}

TEST_F(RecentComponentsTest, StartUpComponent) {
  // With no recent name the choice is Resistor, although Capacitor is the first entry.
  InitCurrentComponent();
  EXPECT_EQ(CurrentComponent->name.View(), "Resistor");
  AddRecentComponent("Capacitor");
  InitCurrentComponent();
  EXPECT_EQ(CurrentComponent->name.View(), "Capacitor");
  RecentComponents = RecentList(kRecentComponentCount, "COMPONENT_");
  AddRecentComponent("Short");  // kind 14 is never placed from the list
  // This removes Resistor, the second entry. With Short refused and the default gone, the first
  // entry is left as the choice.
  ComponentFiles[0].entries.Remove(ComponentFiles[0].entries.Head()->next);
  InitCurrentComponent();
  EXPECT_EQ(CurrentComponent->name.View(), "Capacitor");  // the first entry
  FreeComponentFiles();
  // The old pointer refers to a freed entry, so with no files it has to become null.
  InitCurrentComponent();
  EXPECT_EQ(CurrentComponent, nullptr);
}

TEST_F(RecentComponentsTest, TheListGoesToThePreferencesAndComesBack) {
  TempFolder folder;
  AddRecentComponent("Resistor");
  AddRecentComponent("Capacitor");
  {
    SectionFile file;
    ASSERT_EQ(file.OpenWrite(folder.Path("qvrl.dat")), 0);
    file.WriteSectionHeader("Last Used Components");
    EXPECT_EQ(RecentComponentsSection(file), 0);
    ASSERT_EQ(file.Close(), 0);
  }
  std::vector<uint8_t> bytes = ReadFileBytes(folder.Path("qvrl.dat"));
  // The bytes are compared raw, so line ends must be a bare \n. Names are numbered from 1 and the
  // eight empty places are left out.
  EXPECT_EQ(std::string(bytes.begin(), bytes.end()),
            "[Last Used Components]\nMax=10\nCOMPONENT_1=Capacitor\nCOMPONENT_2=Resistor\n");
  ClearRecentComponents();
  EXPECT_EQ(RecentComponents.Size(), 0);
  SectionFile file;
  ASSERT_EQ(file.OpenRead(folder.Path("qvrl.dat")), 0);
  std::string line;
  // The section function starts behind the header, so the caller reads that line first, just as it
  // wrote it above.
  file.ReadLongLine(line);
  RecentComponentsSection(file);
  // Size is the number of places and comes back from Max=10, not from the two names.
  EXPECT_EQ(RecentComponents.Size(), 10);
  EXPECT_EQ(RecentComponents.Name(0), "Capacitor");
  EXPECT_EQ(RecentComponents.Name(1), "Resistor");
}

}  // namespace
