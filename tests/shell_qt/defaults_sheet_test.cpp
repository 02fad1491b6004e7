// "Default Properties For New Circuits": the pages each window kind hosts,
// the scale-and-format records of each plot kind, OK and Cancel on the live
// formats, the remembered pages of the hosted sheets and their help.

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>

#include "platform/color_font_page.h"
#include "platform/control_id.h"
#include "shell/document_view.h"
#include "shell/file_types.h"
#include "shell/qt/defaults_sheet.h"
#include "shell/qt/document_frame.h"
#include "shell/qt/main_frame.h"
#include "shell/qt/tool_bar_page.h"
#include "shell/qt/window_tool_bar.h"
#include "tests/shell_qt/main_window_fixture.h"

namespace {

class DefaultsSheetTest : public MainWindowFixture {
 protected:
  static CDefaultsHostPage& Host(CPreferencesDefaultSheet& sheet, int index) {
    return dynamic_cast<CDefaultsHostPage&>(sheet.Page(index));
  }
  static std::vector<std::string> HostedTabs(CDefaultsHostPage& host) {
    std::vector<std::string> tabs;
    for (const SheetPage* page : host.Hosted().Rules().Pages())
      tabs.push_back(dynamic_cast<const CPropertyPage2*>(page)->Caption().toStdString());
    return tabs;
  }
  static CPrefScaleFormatPage* ScalePage(CDefaultsHostPage& host) {
    for (SheetPage* page : host.Hosted().Rules().Pages())
      if (auto* scale = dynamic_cast<CPrefScaleFormatPage*>(page)) return scale;
    return nullptr;
  }
  // Shows page index of the outer sheet and the scale page of its hosted sheet.
  static CPrefScaleFormatPage* ShowScalePage(CPreferencesDefaultSheet& sheet, int index) {
    sheet.SetActivePage(index);
    CDefaultsHostPage& host = Host(sheet, index);
    CPrefScaleFormatPage* scale = ScalePage(host);
    const auto& pages = host.Hosted().Rules().Pages();
    host.Hosted().SetActivePage(static_cast<int>(std::find(pages.begin(), pages.end(), scale) - pages.begin()));
    return scale;
  }
};

}  // namespace

TEST_F(DefaultsSheetTest, EachKindHostsItsOwnPages) {
  Start();
  CPreferencesDefaultSheet sheet(&Frame());
  sheet.show();
  EXPECT_EQ(sheet.windowTitle().toStdString(), "Default Properties For New Circuits");
  EXPECT_FALSE(FindControl(&sheet, kApplyButtonId)->isVisibleTo(&sheet));
  EXPECT_EQ(HostedTabs(Host(sheet, 0)), (std::vector<std::string>{"Title Block", "Tool Bar"}));
  EXPECT_EQ(HostedTabs(Host(sheet, 4)), (std::vector<std::string>{"Font", "Format", "Tool Bar"}));
  EXPECT_EQ(HostedTabs(Host(sheet, 5)), (std::vector<std::string>{"Font", "Tool Bar"}));
  EXPECT_EQ(sheet.Page(2).Caption().toStdString(), "Library");
}

TEST_F(DefaultsSheetTest, ARegisteredColourPageComesFirst) {
  Start();
  RegisterDefaultsColorPage(kTextView, [] { return std::make_unique<CColorFontPage>(); });
  CPreferencesDefaultSheet sheet(&Frame());
  EXPECT_EQ(HostedTabs(Host(sheet, 1)), (std::vector<std::string>{"Color/Font", "Tool Bar"}));
  RegisterDefaultsColorPage(kTextView, [] { return nullptr; });
}

TEST_F(DefaultsSheetTest, EachPlotKindEditsItsOwnFormats) {
  Start();
  CPreferencesDefaultSheet sheet(&Frame());
  sheet.show();
  struct Case {
    int page;
    bool z, optimizer, time, sameY;
  };
  const Case cases[] = {{3, false, true, true, true}, {4, true, false, false, false}, {6, false, false, false, true}};
  for (const Case& c : cases) {
    CPrefScaleFormatPage* scale = ShowScalePage(sheet, c.page);
    ASSERT_NE(scale, nullptr) << c.page;
    EXPECT_EQ(scale->WorkingFormat(19738) != nullptr, c.z) << c.page;
    EXPECT_EQ(scale->WorkingFormat(19741) != nullptr, c.z) << c.page;
    EXPECT_EQ(scale->WorkingFormat(18976) != nullptr, c.optimizer) << c.page;
    EXPECT_EQ(scale->WorkingFormat(19756) != nullptr, c.time) << c.page;
    EXPECT_EQ(FindControl(scale, 17189) != nullptr, c.sameY) << c.page;
  }
}

TEST_F(DefaultsSheetTest, FormatsReachTheLiveValuesOnlyOnOk) {
  Start();
  Prefs().g3d.scale[2].Set("3");
  for (const bool ok : {false, true}) {
    CPreferencesDefaultSheet sheet(&Frame());
    sheet.show();
    CPrefScaleFormatPage* scale = ShowScalePage(sheet, 4);
    QTimer::singleShot(0, [] {
      QWidget* dialog = QApplication::activeModalWidget();
      ASSERT_NE(dialog, nullptr);
      FindControlAs<QSpinBox>(dialog, 5805)->setValue(6);
      FindControlAs<QPushButton>(dialog, 1)->click();
    });
    qobject_cast<QPushButton*>(FindControl(scale, 19738))->click();
    EXPECT_EQ(scale->WorkingFormat(19738)->SpecText(), "6");
    EXPECT_EQ(FindControlAs<QLabel>(scale, 19750)->text().toStdString(), "6 Digit Engineering");
    if (ok) {
      sheet.accept();
    } else {
      sheet.reject();
    }
    EXPECT_EQ(Prefs().g3d.scale[2].SpecText(), ok ? "6" : "3") << ok;
  }
}

TEST_F(DefaultsSheetTest, HostedSheetsReopenOnTheirLastPageAndHelpAsksIt) {
  Start();
  {
    CPreferencesDefaultSheet sheet(&Frame());
    sheet.show();
    sheet.SetActivePage(4);
    Host(sheet, 4).Hosted().SetActivePage(2);
    sheet.SetActivePage(3);
    Host(sheet, 3).Hosted().SetActivePage(0);
    sheet.accept();
  }
  CPreferencesDefaultSheet sheet(&Frame());
  sheet.show();
  EXPECT_EQ(sheet.Rules().ActiveIndex(), 3);
  EXPECT_EQ(Host(sheet, 3).Hosted().Rules().ActiveIndex(), 0);
  EXPECT_EQ(sheet.Rules().HelpTemplateId(), 15687);
  sheet.SetActivePage(4);
  EXPECT_EQ(Host(sheet, 4).Hosted().Rules().ActiveIndex(), 2);
  EXPECT_EQ(sheet.Rules().HelpTemplateId(), 10187);
}

TEST_F(DefaultsSheetTest, TheDefaultSetPageChangesOnlyLaterWindows) {
  Start();
  CMDIFrame* before = Frame().ActiveFrame();
  ASSERT_NE(before, nullptr);
  const std::vector<int> shown = before->ToolBar().ShownCommands();
  ASSERT_FALSE(shown.empty());
  {
    CPreferencesDefaultSheet sheet(&Frame());
    sheet.show();
    sheet.SetActivePage(0);
    CDefaultsHostPage& host = Host(sheet, 0);
    host.Hosted().SetActivePage(static_cast<int>(host.Hosted().Rules().Pages().size()) - 1);
    qobject_cast<QPushButton*>(FindControl(&host.Hosted(), CButtonListPage::kAllOffId))->click();
    sheet.accept();
  }
  EXPECT_EQ(before->ToolBar().ShownCommands(), shown);
  CreateDocument(kFileTypeCircuit, "");
  EXPECT_TRUE(Frame().ActiveFrame()->ToolBar().ShownCommands().empty());
}
