// The user's documents set aside for a demo and given back afterwards.
#include "shell/demo_documents.h"

#include <fstream>

#include "tests/shell_qt/main_window_fixture.h"

namespace {

using DemoDocumentsTest = MainWindowFixture;

FileDocument* DocumentTitled(const std::string& title) {
  for (DocumentView* view : WindowList::Get().Views())
    if (view->Document() && view->Document()->Title() == title) return view->Document();
  return nullptr;
}

TEST_F(DemoDocumentsTest, AModifiedDocumentComesBackWithItsNameAndFlag) {
  const std::string text = Example("rc_step.ckt");
  Start(Example("divider.cir") + " " + text);
  FileDocument* document = DocumentTitled(text);
  ASSERT_NE(document, nullptr);
  document->SetModified(true);
  DemoDocuments aside;
  ASSERT_EQ(aside.SetAside(), 0);
  ASSERT_EQ(aside.Saved().size(), 2u);
  EXPECT_TRUE(Frame().Frames().empty());
  std::vector<std::string> copies;
  for (const SetAsideDocument& record : aside.Saved()) {
    EXPECT_TRUE(std::filesystem::exists(record.copy)) << record.copy;
    copies.push_back(record.copy);
  }
  aside.Restore();
  QApplication::processEvents();
  document = DocumentTitled(text);
  ASSERT_NE(document, nullptr);
  EXPECT_TRUE(document->IsModified());
  EXPECT_FALSE(document->IsUntitled());
  EXPECT_FALSE(DocumentTitled(Example("divider.cir"))->IsModified());
  for (const std::string& copy : copies) EXPECT_FALSE(std::filesystem::exists(copy)) << copy;
  EXPECT_EQ(Frame().Frames().size(), 2u);
}

TEST_F(DemoDocumentsTest, AFailedCopyStopsWithEverythingStillOpen) {
  std::filesystem::create_directory(folder.Path("gone"));
  const std::string lost = folder.Path("gone/lost.ckt");
  std::ofstream(lost) << "* a text\nR1 1 0 1k\n";
  Start(Example("divider.cir") + " " + lost);
  ASSERT_EQ(Frame().Frames().size(), 2u);
  std::filesystem::remove_all(folder.Path("gone"));  // its folder can no longer be written
  DemoDocuments aside;
  EXPECT_EQ(aside.SetAside(), 15055);
  EXPECT_FALSE(dialog.Messages().empty());
  QApplication::processEvents();
  EXPECT_EQ(Frame().Frames().size(), 2u);
  EXPECT_NE(DocumentTitled(lost), nullptr);
  EXPECT_NE(DocumentTitled(Example("divider.cir")), nullptr);
  EXPECT_TRUE(aside.Saved().empty());
}

}  // namespace
