#include "platform/font_page.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTimer>
#include <cstdio>
#include <set>
#include <string>

#include "core/face_names.h"
#include "platform/control_id.h"
#include "platform/font_prop.h"
#include "platform/style_combo.h"
#include "shell/font_colour_choosers.h"
#include "shell/font_page_rules.h"

namespace {

// A sheet of one font page on a record.
struct FontSheet {
  explicit FontSheet(FontSpec& record, bool effects = true, int filter = 0)
      : sheet("Font", nullptr), page(CFontPage::kTemplateId, "Font", effects) {
    page.SetFont(&record, filter);
    sheet.AddPage(page);
    sheet.show();
  }
  template <class Widget>
  Widget* Control(int id) {
    return FindControlAs<Widget>(&page, id);
  }
  void TypeSize(const char* text) {
    auto* size = Control<QComboBox>(CFontPage::kSizeId);
    size->setEditText(text);
    emit size->lineEdit()->editingFinished();
  }
  CPropertySheet2 sheet;
  CFontPage page;
};

FontSpec ArialRecord() {
  FontSpec record;
  record.height = -16;
  record.face = static_cast<std::uint16_t>(FindOrAddFaceName("Arial"));
  record.style = kFontRotate90 | kFontItalic;
  record.colour = 9;
  return record;
}

// The families fontconfig lists as monospaced.
std::set<std::string> MonospacedFamilies() {
  std::set<std::string> families;
  FILE* list = popen("fc-list :spacing=mono family", "r");
  if (list == nullptr) return families;
  char line[512];
  while (std::fgets(line, sizeof line, list)) {
    std::string text(line);
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    for (std::size_t start = 0; start <= text.size();) {
      const std::size_t comma = text.find(',', start);
      families.insert(text.substr(start, comma - start));
      if (comma == std::string::npos) break;
      start = comma + 1;
    }
  }
  pclose(list);
  return families;
}

}  // namespace

TEST(FontPage, ShowsTheRecordsFaceSizeAndStyle) {
  FontSpec record = ArialRecord();
  FontSheet font(record);
  EXPECT_EQ(font.Control<QComboBox>(CFontPage::kFaceId)->currentText().toStdString(), "Liberation Sans");
  EXPECT_EQ(font.Control<QComboBox>(CFontPage::kSizeId)->currentText().toStdString(), "12");
  EXPECT_EQ(font.Control<QComboBox>(CFontPage::kStyleId)->currentText().toStdString(), "Italic");
  EXPECT_EQ(font.Control<QComboBox>(CFontPage::kSizeId)->count(), 16);
}

TEST(FontPage, OkClampsTheHeightAndKeepsColourAndRotation) {
  // 75 points are 100 pixels; a record of -120 comes back as -96.
  const struct {
    int opened;
    const char* typed;
    int stored;
  } cases[] = {{-16, "75", 72}, {-120, nullptr, -96}, {-16, "12", 16}};
  for (const auto& c : cases) {
    FontSpec record = ArialRecord();
    record.height = static_cast<std::int16_t>(c.opened);
    FontSheet font(record);
    if (c.typed) font.TypeSize(c.typed);
    font.sheet.accept();
    EXPECT_EQ(record.height, c.stored) << c.opened;
    EXPECT_EQ(record.colour, 9);
    EXPECT_EQ(record.style & kFontRotate90, kFontRotate90);
  }
}

TEST(FontPage, WithoutEffectsUnderlineAndStrikeOutAreStoredOff) {
  FontSpec record = ArialRecord();
  record.style |= kFontUnderline | kFontStrikeOut;
  FontSheet font(record, false);
  EXPECT_FALSE(font.Control<QCheckBox>(CFontPage::kUnderlineId)->isVisible());
  font.sheet.accept();
  EXPECT_EQ(record.style & (kFontUnderline | kFontStrikeOut), 0);
}

TEST(FontPage, CancelWritesBackTheRecordWithoutRotation) {
  FontSpec record = ArialRecord();
  FontSheet font(record);
  font.TypeSize("20");
  font.Control<QComboBox>(CFontPage::kStyleId)->setCurrentIndex(1);
  emit font.Control<QComboBox>(CFontPage::kStyleId)->activated(1);
  EXPECT_TRUE(font.page.IsModified());
  font.sheet.reject();
  EXPECT_EQ(record.height, -16);
  EXPECT_EQ(record.style, kFontItalic);
  EXPECT_EQ(record.colour, 9);
}

TEST(FontPage, ChoosingAFaceTakesItAndOffersItsStyles) {
  FontSpec record = ArialRecord();
  FontSheet font(record);
  auto* face = font.Control<QComboBox>(CFontPage::kFaceId);
  const int mono = face->findText("Liberation Mono");
  ASSERT_GE(mono, 0);
  face->setCurrentIndex(mono);
  emit face->activated(mono);
  font.sheet.accept();
  EXPECT_EQ(FaceName(record.face), "Liberation Mono");
  EXPECT_EQ(record.height, -16);
  EXPECT_EQ(record.style, kFontRotate90 | kFontItalic);
}

TEST(FontPage, AFaceNotInstalledIsKeptAsTyped) {
  FontSpec record = ArialRecord();
  FontSheet font(record);
  auto* face = font.Control<QComboBox>(CFontPage::kFaceId);
  face->setEditText("Zzyzx Nowhere");
  emit face->lineEdit()->editingFinished();
  EXPECT_EQ(font.page.WorkingFont().faceName, "Zzyzx Nowhere");
  EXPECT_EQ(font.page.WorkingFont().charSet, 1);
  EXPECT_EQ(font.Control<QComboBox>(CFontPage::kStyleId)->count(), 0);
}

TEST(FontPage, TheFixedPitchFilterListsTheMonospacedFamilies) {
  const std::set<std::string> mono = MonospacedFamilies();
  ASSERT_TRUE(mono.count("Liberation Mono"));
  FontSpec record = ArialRecord();
  FontSheet font(record, true, kFixedPitchFacesOnly);
  auto* face = font.Control<QComboBox>(CFontPage::kFaceId);
  EXPECT_GE(face->findText("Liberation Mono"), 0);
  EXPECT_LT(face->findText("Liberation Sans", Qt::MatchExactly), 0);
  for (int i = 0; i < face->count(); ++i) EXPECT_TRUE(mono.count(face->itemText(i).toStdString())) << face->itemText(i).toStdString();
}

TEST(ColorGrid, NoColorGivesTheItemSlot74AndPressesNoCell) {
  int colours[] = {4, 12};
  ColorArrayItems items(colours);
  QListWidget list;
  ColorGrid grid(19800, 0, true);
  grid.Attach(&list, {"Wire", "", "Component"}, &items, 1);
  EXPECT_EQ(list.count(), 2);
  EXPECT_EQ(grid.SelectedCell(), 12);
  grid.Cell(ColorGrid::kNoColorCell)->click();
  EXPECT_EQ(colours[1], 74);
  EXPECT_EQ(grid.SelectedCell(), -1);
  list.setCurrentRow(0);
  grid.RefreshSelection();
  grid.Cell(20)->click();
  EXPECT_EQ(colours[0], 20);
  EXPECT_EQ(ControlId(grid.Cell(20)), 19820);
  grid.SetEnabled(false);
  grid.Cell(3)->click();
  EXPECT_EQ(colours[0], 20);
}

TEST(ColorGrid, APaletteGridStartsAtItsFirstCell) {
  ColorGrid grid(19800, 16, false);
  EXPECT_EQ(grid.Cell(15), nullptr);
  EXPECT_EQ(grid.Cell(ColorGrid::kNoColorCell), nullptr);
  int clicked = -1;
  grid.cellClicked = [&clicked](int cell) { clicked = cell; };
  grid.Cell(40)->click();
  EXPECT_EQ(clicked, 40);
}

TEST(StyleCombo, APatternComboFilledWithCode3SelectsItsFifthEntry) {
  CStyleCombo patterns(StyleComboKind::kPatterns);
  patterns.FillPatterns(3);
  EXPECT_EQ(patterns.currentIndex(), 4);
  EXPECT_EQ(patterns.GetSelCode(), 3);
  CStyleCombo lines(StyleComboKind::kLineStyles);
  lines.FillLineStyles(7);
  EXPECT_EQ(lines.GetSelCode(), 0);
  EXPECT_EQ(lines.count(), 5);
}

TEST(FontProp, TheChoosersRunTheSheetOnTheRecordAndTheSlot) {
  InstallFontAndColorChoosers();
  ASSERT_TRUE(HasFontChooser() && HasColourChooser());
  QString caption;
  QTimer picker;
  QObject::connect(&picker, &QTimer::timeout, [&caption] {
    auto* sheet = dynamic_cast<CPropertySheet2*>(QApplication::activeModalWidget());
    if (sheet == nullptr) return;
    caption = sheet->windowTitle();
    auto* prop = dynamic_cast<CFontProp*>(sheet);
    if (prop && prop->Rules().Pages().back() == &prop->ColorPage()) {
      prop->SetActivePage(static_cast<int>(prop->Rules().Pages().size()) - 1);
      prop->ColorPage().Grid().Cell(13)->click();
    }
    QMetaObject::invokeMethod(sheet, "accept");
  });
  picker.start(5);
  std::uint8_t slot = 2;
  EXPECT_TRUE(ChooseColour(slot));
  EXPECT_EQ(slot, 13);
  EXPECT_EQ(caption.toStdString(), "Color");
  FontSpec record = ArialRecord();
  EXPECT_TRUE(ChooseFont(record));
  EXPECT_EQ(caption.toStdString(), "Font And Color");
  EXPECT_EQ(record.colour, 13);
  int wide = 0x105;
  EXPECT_TRUE(ChooseColorSlotFor(nullptr, wide));
  EXPECT_EQ(wide, 13);
  SetFontChooser(nullptr);
  SetColourChooser(nullptr);
}
