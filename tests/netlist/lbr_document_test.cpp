/*
 * Checks editing, searching, merging, copying, saving and converting of model libraries held in an
 * LbrDocument. The tests mostly build a document in memory, act on it as a user would, and then
 * compare its models, its current selection and its modified mark. Files are written to a
 * temporary folder, and messages go to a capturing dialog so that their text can be compared. The
 * dialog, the folder list and the window list are set globally, so they have to be put back before
 * the objects they refer to go away.
 */
#include "netlist/lbr_document.h"

#include <gtest/gtest.h>

#include <string>

#include "core/message_context.h"
#include "core/message_sinks.h"
#include "core/program_folders.h"
#include "core/status_codes.h"
#include "expr/define_table.h"
#include "expr/expression_engine.h"
#include "netlist/lbr_find.h"
#include "netlist/lbr_spice_library.h"
#include "circuit/model_type.h"
#include "tests/core/temp_folder.h"

namespace {

class LbrDocumentTest : public ::testing::Test {
 protected:
  void SetUp() override { SetMessageDialog(&dialog); }
  void TearDown() override {
    // The dialog is a member of the fixture, so the global pointer to it is cleared before it is
    // destroyed.
    SetMessageDialog(nullptr);
    // Undoes the data folder that the search on disk sets, which would otherwise point later tests
    // to a deleted folder.
    ResetFolderPaths();
  }

  // A document holding models of the given types and names.
  static LbrDocument Library(std::initializer_list<std::pair<int, std::string_view>> models) {
    // The models are put straight into the list; NewLbrModel returns the index of the entry it
    // adds. ShowBusiestType then selects a type, as an empty document stands on type 0.
    LbrDocument document;
    for (const auto& [type, name] : models) document.Models()[NewLbrModel(document.Models(), type)].name = name;
    document.ShowBusiestType();
    return document;
  }

  TempFolder folder;
  CapturingMessageDialog dialog;
};

// Three LPNP models outnumber the two diodes but do not count, so the diodes win over the single
// NJF. The current index counts within the type: D1 is second in the list, yet its index is 0.
TEST_F(LbrDocumentTest, OpensOnTheTypeWithTheMostModels) {
  LbrDocument document = Library({{model_type::kNjf, "J1"}, {model_type::kDiode, "D1"}, {model_type::kDiode, "D2"},
                                  {model_type::kLpnp, "L1"}, {model_type::kLpnp, "L2"}, {model_type::kLpnp, "L3"}});
  EXPECT_EQ(document.CurrentType(), model_type::kDiode) << "LPNP is not offered";
  EXPECT_EQ(document.CurrentIndex(), 0);
  EXPECT_EQ(document.NameList(), (std::vector<std::string>{"D1", "D2"}));
  EXPECT_EQ(LbrDocument().CurrentType(), 0);
}

// ApplyParamText returns true only when it changed the value. Blanks around the number are
// dropped, and the comparison is by value, so 1e-15 a second time is no change. IS has to be
// positive, so 0 is rejected with a message.
TEST_F(LbrDocumentTest, ParameterTextsFollowTheRules) {
  LbrDocument document = Library({{model_type::kDiode, "D1"}});
  const int is = ModelParamIndex(model_type::kDiode, "IS");
  EXPECT_TRUE(document.ApplyParamText(is, " 1e-15 "));
  EXPECT_EQ(document.CurrentModel()->values[is].number, 1e-15);
  EXPECT_TRUE(document.Modified());
  EXPECT_FALSE(document.ApplyParamText(is, "1e-15")) << "unchanged";

  EXPECT_FALSE(document.ApplyParamText(is, "0"));
  EXPECT_EQ(document.CurrentModel()->values[is].number, 1e-15) << "a rejected value leaves the old one";
  ASSERT_FALSE(dialog.Messages().empty());
  EXPECT_NE(dialog.Last().text.find("Value must be greater than zero."), std::string::npos);
  // The value is shown with a unit suffix: F is femto, so 1e-15 reads 1F.
  EXPECT_EQ(document.ParamText(is), "1F");

  document.SelectType(model_type::kOpa);
  document.AddModel();
  const int measured = ModelParamIndex(model_type::kOpa, "T_MEASURED");
  EXPECT_TRUE(document.ApplyParamText(measured, "40"));
  // The word clears a value that was given: the number becomes NotGivenValue, which is shown in
  // lower case as undefined.
  EXPECT_TRUE(document.ApplyParamText(measured, "UNDEFINED"));
  EXPECT_EQ(document.CurrentModel()->values[measured].number, NotGivenValue);
  EXPECT_EQ(document.ParamText(measured), "undefined");
}

// With value texts set, a parameter keeps what was typed next to the number it expands to. RSER
// comes from the define table as 47, and the tolerance after it stays in the text without touching
// the number.
TEST_F(LbrDocumentTest, ValueTextsAreCheckedThroughTheirExpandedValue) {
  InstallExpressionEngine();
  LbrDocument document = Library({{model_type::kDiode, "D1"}});
  DefineTable defines;
  ASSERT_EQ(defines.AddFormatted("RSER", "%d", 47), status::kOk);
  const int count = ModelTypeRow(model_type::kDiode).storedParamCount;
  // One text for each stored parameter, here still empty, together with the table that names in
  // the texts are looked up in.
  document.SetValueTexts(std::vector<std::string>(count), &defines);
  const int rs = ModelParamIndex(model_type::kDiode, "RS");
  const int is = ModelParamIndex(model_type::kDiode, "IS");

  EXPECT_TRUE(document.ApplyParamText(rs, " RSER DEV=5% "));
  EXPECT_EQ(document.ParamText(rs), "RSER DEV=5%") << "the text as typed";
  EXPECT_EQ(document.CurrentModel()->values[rs].number, 47.0);
  EXPECT_FALSE(document.ApplyParamText(rs, "RSER DEV=5%")) << "unchanged";
  // The braces are evaluated first: 2 times 1N is 2e-9, which passes the check that IS is
  // positive.
  EXPECT_TRUE(document.ApplyParamText(is, "{2*1N} LOT=1%"));
  EXPECT_DOUBLE_EQ(document.CurrentModel()->values[is].number, 2e-9);
  // A rejected text leaves the earlier text in place, just as a rejected number does without
  // texts.
  EXPECT_FALSE(document.ApplyParamText(is, "-1"));
  EXPECT_EQ(document.ParamText(is), "{2*1N} LOT=1%");
  EXPECT_NE(dialog.Last().text.find("Value must be greater than zero."), std::string::npos);
}

TEST_F(LbrDocumentTest, ReadErrorWhileMergingKeepsTheModels) {
  LbrModelList models;
  models[NewLbrModel(models, model_type::kNpn)].name = "Q1";
  models[NewLbrModel(models, model_type::kNpn)].name = "Q2";
  ASSERT_EQ(WriteLbrFile(models, folder.File("whole.lbr")), status::kOk);
  std::string bytes = TempFolder::Read(folder.File("whole.lbr"));
  // The last 100 bytes belong to the second model, so Q1 can be read in full and Q2 cannot.
  folder.Write("cut.lbr", bytes.substr(0, bytes.size() - 100));

  LbrDocument document = Library({{model_type::kDiode, "D1"}});
  // The failure is returned, but what was read before it stays: D1 from the document, then Q1 from
  // the file.
  EXPECT_EQ(document.Merge(folder.File("cut.lbr")), status::kAlreadyReported);
  ASSERT_EQ(document.Models().size(), 2u) << "the first model of the cut file was whole";
  EXPECT_EQ(document.Models()[0].name, "D1");
  EXPECT_EQ(document.Models()[1].name, "Q1");
  EXPECT_FALSE(dialog.Messages().empty());
}

TEST_F(LbrDocumentTest, NamesAreMadeIdentifiersAndCopiesUnique) {
  LbrDocument document = Library({{model_type::kNpn, "Q1"}});
  // Outer blanks go, and each character that does not fit an identifier becomes one underscore.
  // The comma and the blank after it therefore give two in a row.
  EXPECT_TRUE(document.SetCurrentName(" my part, rev.2 "));
  EXPECT_EQ(document.CurrentModel()->name, "my_part__rev_2");

  // The result is the index of the copy within its type. The name is found without regard to case,
  // and the copy's name is built from the stored spelling: first _copy, then _copy1 when that is
  // taken too.
  EXPECT_EQ(CopyLbrModel(document, model_type::kNpn, "MY_PART__REV_2", document), 1);
  EXPECT_EQ(CopyLbrModel(document, model_type::kNpn, "my_part__rev_2", document), 2);
  EXPECT_EQ(document.NameList(),
            (std::vector<std::string>{"my_part__rev_2", "my_part__rev_2_copy", "my_part__rev_2_copy1"}));
  // A name that is not found gives -1 and adds nothing.
  EXPECT_EQ(CopyLbrModel(document, model_type::kNpn, "none", document), -1);

  LbrDocument other = Library({{model_type::kNpn, "Q1"}});
  document.Models()[0].memo = "memo";
  document.Models()[0].values[1].number = 7e-16;
  // Copying to another document brings the memo and the values along and marks the target as
  // modified. The name needs no suffix because the target holds only Q1.
  EXPECT_EQ(CopyLbrModel(document, model_type::kNpn, "my_part__rev_2", other), 1);
  EXPECT_EQ(other.Models()[1].name, "my_part__rev_2") << "another library keeps the name";
  EXPECT_EQ(other.Models()[1].memo, "memo");
  EXPECT_EQ(other.Models()[1].values[1].number, 7e-16);
  EXPECT_TRUE(other.Modified());

  LbrModelList longNames;
  // WriteLbrFile refuses names of 24 characters, so a name of 23 leaves no room for a suffix, and
  // the result falls back to new.
  longNames.push_back({std::string(23, 'A'), model_type::kNpn, "", {}});
  EXPECT_EQ(MakeUniqueModelName(longNames, model_type::kNpn, std::string(23, 'A')), "new");
}

// FindParameter ignores case and accepts the beginning of a name. RunFindModel trims its pattern,
// takes * as a wildcard and moves the selection to the model it finds, returning the document that
// holds it, or null with a message.
TEST_F(LbrDocumentTest, GoToAndFindModel) {
  LbrDocument document = Library({{model_type::kNpn, "Q2N3904"}, {model_type::kNpn, "BC547"},
                                  {model_type::kNpn, "Q2N2222"}, {model_type::kDiode, "D1N4148"}});
  EXPECT_EQ(document.FindParameter("vaf"), ModelParamIndex(model_type::kNpn, "VAF"));
  EXPECT_EQ(document.FindParameter("VA"), ModelParamIndex(model_type::kNpn, "VAF")) << "the first that begins so";
  EXPECT_EQ(document.FindParameter("ZZ"), -1);

  EXPECT_EQ(RunFindModel(document, find_model::kCurrentType, " Q2N2* "), &document);
  EXPECT_EQ(document.CurrentIndex(), 2);
  // The current type is NPN, so the diode is out of reach here; the search through the whole
  // library below finds it and switches the type.
  EXPECT_EQ(RunFindModel(document, find_model::kCurrentType, "D1N*"), nullptr);
  EXPECT_NE(dialog.Last().text.find("No items found."), std::string::npos);
  EXPECT_EQ(RunFindModel(document, find_model::kCurrentLibrary, "D1N*"), &document);
  EXPECT_EQ(document.CurrentType(), model_type::kDiode);
  EXPECT_EQ(document.CurrentModel()->name, "D1N4148");
}

TEST_F(LbrDocumentTest, FindOnDiskOpensTheFirstLibraryWithTheName) {
  LbrModelList models;
  models[NewLbrModel(models, model_type::kPjf)].name = "J176";
  ASSERT_EQ(WriteLbrFile(models, folder.File("jfets.lbr")), status::kOk);
  SetFolderList(kDataFolders, folder.Path().string() + "/");

  // Stands in for the program's library windows: it opens the file the search hands over and owns
  // the document. The returned pointer is therefore valid only while this object lives and opens
  // nothing else.
  class Windows : public LbrWindowList {
   public:
    LbrDocument* OpenLibrary(std::string_view path) override {
      opened = std::make_unique<LbrDocument>(std::string(path));
      // Null tells the caller that the file could not be opened.
      return opened->Open() == 0 ? opened.get() : nullptr;
    }
    std::unique_ptr<LbrDocument> opened;
  } windows;
  SetLbrWindowList(&windows);
  LbrDocument empty;
  LbrDocument* found = RunFindModel(empty, find_model::kDisk, "j176");
  // The list is a local object, so it is taken out before the first assertion that could leave the
  // test early.
  SetLbrWindowList(nullptr);
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(found->Path(), folder.File("jfets.lbr"));
  EXPECT_EQ(found->CurrentType(), model_type::kPjf);
  EXPECT_EQ(found->CurrentModel()->name, "J176");
}

// The folder named missing does not exist, so the first save cannot write its file, and the
// changes must still count as unsaved. The second document has a writable path and loses the mark.
TEST_F(LbrDocumentTest, FailedSaveKeepsTheModifiedMark) {
  LbrDocument document(folder.File("missing/lib.lbr"));
  document.AddModel();
  document.SetCurrentName("D1");
  EXPECT_NE(document.Save(), status::kOk);
  EXPECT_TRUE(document.Modified());
  LbrDocument saved(folder.File("lib.lbr"));
  saved.Models() = document.Models();
  // Assigning to the list does not go through the document's editing methods, so the mark is set
  // by hand.
  saved.SetModified(true);
  EXPECT_EQ(saved.Save(), status::kOk);
  EXPECT_FALSE(saved.Modified());
}

// Of five models two are written: the unnamed diode and the LPNP are left out. D1 comes before Q1
// although it was added later. Parameters at their defaults are not listed, so D1 has empty
// parentheses and Q1 shows just BF. A memo becomes a comment line above its model.
TEST_F(LbrDocumentTest, ConvertsToASpiceLibrary) {
  LbrModelList models;
  const int q = NewLbrModel(models, model_type::kNpn);
  models[q].name = "Q1";
  models[q].memo = "small signal";
  models[q].values[ModelParamIndex(model_type::kNpn, "BF")].number = 250;
  models[NewLbrModel(models, model_type::kDiode)].name = "D1";
  NewLbrModel(models, model_type::kDiode);  // unnamed: left out
  models[NewLbrModel(models, model_type::kLpnp)].name = "L1";
  const std::string path = folder.File("out.lib");
  ASSERT_EQ(WriteLbrAsSpiceLibrary(models, path, "Ann", "Acme", "19.12.2026"), status::kOk);
  EXPECT_EQ(TempFolder::Read(path),
            "*****\n* out.lib Ann Acme\n* 19.12.2026\n*****\n"
            ".MODEL D1 D ( )\n"
            "*** small signal\n.MODEL Q1 NPN (BF=250)\n");
}

}  // namespace
