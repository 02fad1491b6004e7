/*
 * Runs the font page, the colour grid, the style combos and the choosers built from them against
 * real installed fonts. A test fills a FontSpec, opens a sheet on it, changes controls and then
 * accepts or rejects, and the result is read from the record. Setting a Qt control from code does
 * not send the signals of a user's edit, so the tests emit those themselves. The expectations need
 * the Liberation fonts and the fontconfig tools on the machine. Fonts added and choosers installed
 * are global and are taken out again.
 */
#include "platform/font_page.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFontDatabase>
#include <QLineEdit>
#include <QTimer>
#include <cstdint>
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
  // The page works on the caller's record, which must outlive the sheet. The page gets its font
  // before it is added and shown.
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
    // setEditText alone does not finish an edit; this signal is what Enter or leaving the field
    // would send.
    emit size->lineEdit()->editingFinished();
  }
  // The page is declared after the sheet and so destroyed first. As a Qt child it then leaves its
  // parent, which would otherwise try to delete a member.
  CPropertySheet2 sheet;
  CFontPage page;
};

FontSpec ArialRecord() {
  FontSpec record;
  // At 96 dots per inch 16 pixels are 16 * 72 / 96 = 12 points, the size the page shows. Rotation
  // and colour are set so that tests can see whether they survive.
  record.height = -16;
  record.face = static_cast<std::uint16_t>(FindOrAddFaceName("Arial"));
  record.style = kFontRotate90 | kFontItalic;
  record.colour = 9;
  return record;
}

// The families fontconfig lists as monospaced.
std::set<std::string> MonospacedFamilies() {
  // If fc-list cannot be run the set stays empty, so a caller must check for a known family before
  // relying on it.
  std::set<std::string> families;
  FILE* list = popen("fc-list :spacing=mono family", "r");
  if (list == nullptr) return families;
  char line[512];
  while (std::fgets(line, sizeof line, list)) {
    std::string text(line);
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    // One line can hold several names for a family, split by commas. For "A,B" the first pass
    // takes "A" and sets start to 2; the second finds no comma, takes the rest and stops.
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

// The file of the installed face fontconfig gives for a family.
std::string FontFileOf(const char* family) {
  // The family is placed between single quotes in a shell command, so it must not contain one.
  // fc-match answers with its nearest font even when the family is not installed, so a path alone
  // does not prove that it is.
  FILE* match = popen((std::string("fc-match -f '%{file}' '") + family + "'").c_str(), "r");
  if (match == nullptr) return {};
  char line[1024] = {};
  const bool read = std::fgets(line, sizeof line, match) != nullptr;
  pclose(match);
  return read ? line : "";
}

// The family of an installed font from a second foundry, on any machine: a
// copy of its file whose OS/2 vendor id (the foundry fontconfig and Qt see)
// is "QVTS", added to the application's fonts. Qt then lists the family as
// "Family [foundry]" once per foundry, as it does for fonts-urw-base35's
// Nimbus faces. 0 when it cannot be made.
class SecondFoundry {
 public:
  explicit SecondFoundry(const char* family) {
    QFile file(QString::fromStdString(FontFileOf(family)));
    if (!file.open(QIODevice::ReadOnly)) return;
    QByteArray font = file.readAll();
    // Font files store numbers with the high byte first: the bytes 1 and 2 read as 1 * 256 + 2 =
    // 258. The lambda does not check its range, so callers compare with the file size first.
    const auto word = [&font](int at, int bytes) {
      std::uint32_t value = 0;
      for (int i = 0; i < bytes; ++i) value = value << 8 | static_cast<std::uint8_t>(font[at + i]);
      return static_cast<int>(value);
    };
    constexpr int kTableRecords = 12, kTableRecordSize = 16, kVendorIdOffset = 58;
    if (font.size() < kTableRecords) return;
    const int tables = word(4, 2);
    // The table records follow the 12-byte header, 16 bytes each, so record 2 starts at 12 + 32 =
    // 44. The condition admits a record only when it lies wholly inside the file.
    for (int i = 0; i < tables && kTableRecords + (i + 1) * kTableRecordSize <= font.size(); ++i) {
      const int record = kTableRecords + i * kTableRecordSize;
      if (font.mid(record, 4) != "OS/2") continue;
      // The file offset of a table is stored 8 bytes into its record.
      const int vendor = word(record + 8, 4) + kVendorIdOffset;
      if (vendor + 4 > font.size()) return;
      // Four bytes replace four, so the offsets of the other tables still hold.
      font.replace(vendor, 4, "QVTS");
      id_ = QFontDatabase::addApplicationFontFromData(font);
    }
  }
  ~SecondFoundry() {
    // Application fonts belong to the whole process, and a copy left behind would add a foundry to
    // the families later tests see.
    if (id_ >= 0) QFontDatabase::removeApplicationFont(id_);
  }
  bool Added() const { return id_ >= 0; }

 private:
  int id_ = -1;
};

}  // namespace

TEST(FontPage, ShowsTheRecordsFaceSizeAndStyle) {
  FontSpec record = ArialRecord();
  FontSheet font(record);
  // Arial is looked up among the installed fonts and shown as its substitute, Liberation Sans.
  EXPECT_EQ(font.Control<QComboBox>(CFontPage::kFaceId)->currentText().toStdString(), "Liberation Sans");
  EXPECT_EQ(font.Control<QComboBox>(CFontPage::kSizeId)->currentText().toStdString(), "12");
  EXPECT_EQ(font.Control<QComboBox>(CFontPage::kStyleId)->currentText().toStdString(), "Italic");
  EXPECT_EQ(font.Control<QComboBox>(CFontPage::kSizeId)->count(), 16);
}

TEST(FontPage, OkClampsTheHeightAndKeepsColourAndRotation) {
  // 75 points are 100 pixels; a record of -120 comes back as -96.
  const struct {
    // A typed size is stored as a positive height: 12 points give 16, and 75 is cut to 72. A null
    // typed leaves the size alone, and the record keeps its negative sign while -120 is limited to
    // -96.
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
  // The record came in with both bits set, so hiding the boxes clears them and does not just leave
  // them as they were.
  EXPECT_EQ(record.style & (kFontUnderline | kFontStrikeOut), 0);
}

TEST(FontPage, CancelWritesBackTheRecordWithoutRotation) {
  FontSpec record = ArialRecord();
  FontSheet font(record);
  font.TypeSize("20");
  font.Control<QComboBox>(CFontPage::kStyleId)->setCurrentIndex(1);
  // setCurrentIndex does not emit activated, which Qt keeps for a choice by the user, so the page
  // is told here.
  emit font.Control<QComboBox>(CFontPage::kStyleId)->activated(1);
  EXPECT_TRUE(font.page.IsModified());
  font.sheet.reject();
  EXPECT_EQ(record.height, -16);
  // Cancel is not without effect: size and style return to the opened values, but the rotation bit
  // is gone from the record.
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

TEST(FontPage, AFaceNotInstalledIsKeptAsTypedWithoutAFoundry) {
  // Both spellings must end as the same name, since a foundry in brackets is cut off. An unknown
  // face offers no styles but is still accepted and stored.
  for (const char* typed : {"Zzyzx Nowhere", "Zzyzx Nowhere [urw]"}) {
    FontSpec record = ArialRecord();
    FontSheet font(record);
    auto* face = font.Control<QComboBox>(CFontPage::kFaceId);
    face->setEditText(typed);
    emit face->lineEdit()->editingFinished();
    EXPECT_EQ(font.page.WorkingFont().faceName, "Zzyzx Nowhere") << typed;
    EXPECT_EQ(font.page.WorkingFont().charSet, 1);
    EXPECT_EQ(font.Control<QComboBox>(CFontPage::kStyleId)->count(), 0);
    font.sheet.accept();
    EXPECT_EQ(FaceName(record.face), "Zzyzx Nowhere") << typed;
  }
}

// A family that two foundries make is one entry by its own name, which is what
// a circuit file then stores; "Liberation Mono [QVTS]" would name a face no
// other machine lists.
TEST(FontPage, AFamilyOfTwoFoundriesIsOfferedOnceWithoutItsFoundry) {
  // The copy is added before any sheet opens, so that the pages meet both foundries, and it stays
  // until the test ends.
  SecondFoundry second("Liberation Mono");
  ASSERT_TRUE(second.Added());
  ASSERT_TRUE(QFontDatabase::families().contains("Liberation Mono [QVTS]")) << "the copy is a second foundry";
  for (int filter : {0, kFixedPitchFacesOnly}) {
    FontSpec record = ArialRecord();
    FontSheet font(record, true, filter);
    auto* face = font.Control<QComboBox>(CFontPage::kFaceId);
    int listed = 0;
    for (int i = 0; i < face->count(); ++i) {
      EXPECT_FALSE(face->itemText(i).endsWith(']')) << face->itemText(i).toStdString();
      listed += face->itemText(i) == "Liberation Mono";
    }
    EXPECT_EQ(listed, 1) << filter;
    const int mono = face->findText("Liberation Mono");
    face->setCurrentIndex(mono);
    emit face->activated(mono);
    // The four styles are listed once, not once for each foundry.
    EXPECT_EQ(font.Control<QComboBox>(CFontPage::kStyleId)->count(), 4) << filter;
    font.sheet.accept();
    EXPECT_EQ(FaceName(record.face), "Liberation Mono") << filter;
  }
}

TEST(FontPage, TheFixedPitchFilterListsTheMonospacedFamilies) {
  const std::set<std::string> mono = MonospacedFamilies();
  // An empty set, as when fc-list is missing, stops the test here with a clear cause.
  ASSERT_TRUE(mono.count("Liberation Mono"));
  FontSpec record = ArialRecord();
  FontSheet font(record, true, kFixedPitchFacesOnly);
  auto* face = font.Control<QComboBox>(CFontPage::kFaceId);
  EXPECT_GE(face->findText("Liberation Mono"), 0);
  // Without the case-sensitive flag this match ignores case, so the proportional face must be
  // absent in any spelling.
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
  // The attached list starts on row 1, whose colour is colours[1] = 12, so cell 12 is pressed.
  EXPECT_EQ(grid.SelectedCell(), 12);
  grid.Cell(ColorGrid::kNoColorCell)->click();
  EXPECT_EQ(colours[1], 74);
  EXPECT_EQ(grid.SelectedCell(), -1);
  list.setCurrentRow(0);
  // The pressed cell is brought in line with the new row before the click, which then changes
  // colours[0] and leaves colours[1] at 74.
  grid.RefreshSelection();
  grid.Cell(20)->click();
  EXPECT_EQ(colours[0], 20);
  // A cell's control id is the grid's base plus the cell number: 19800 + 20.
  EXPECT_EQ(ControlId(grid.Cell(20)), 19820);
  grid.SetEnabled(false);
  grid.Cell(3)->click();
  EXPECT_EQ(colours[0], 20);
}

TEST(ColorGrid, APaletteGridStartsAtItsFirstCell) {
  ColorGrid grid(19800, 16, false);
  // Cells below the first one do not exist and come back null. Numbers stay absolute, so the click
  // on cell 40 reports 40 and not 40 - 16 = 24.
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
  // Code and index differ, code 3 being at index 4, so callers must use GetSelCode and not the
  // index. For the line styles the code 7 is not offered, and the selection falls back to code 0.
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
  // The choosers block in a modal sheet, so a repeating timer works them from inside. One timer
  // serves all three calls, and a tick with no sheet open does nothing.
  QObject::connect(&picker, &QTimer::timeout, [&caption] {
    auto* sheet = dynamic_cast<CPropertySheet2*>(QApplication::activeModalWidget());
    if (sheet == nullptr) return;
    caption = sheet->windowTitle();
    auto* prop = dynamic_cast<CFontProp*>(sheet);
    // The colour is picked only when the sheet's last page is its colour page. That page is made
    // active first, and accept then ends the sheet.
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
  // The value is wider than a byte on purpose: the result is 13, so the whole int is replaced.
  // Changing the low byte alone would leave 0x10D, which is 269.
  int wide = 0x105;
  EXPECT_TRUE(ChooseColorSlotFor(nullptr, wide));
  EXPECT_EQ(wide, 13);
  SetFontChooser(nullptr);
  SetColourChooser(nullptr);
}
