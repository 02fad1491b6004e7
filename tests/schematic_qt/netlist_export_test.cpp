// The netlist exports from their windows on the offscreen platform: Create
// SPICE Netlist from the File menu or the CIR2CKT button of a circuit or
// text window opens its dialog on the kept settings and the circuit's name
// with ".CKT", writes the file and shows it in a text window; the PCB
// netlist dialog of a schematic proposes its format's extension and refuses
// an error file's.

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QRadioButton>
#include <QTimer>
#include <QToolButton>
#include <filesystem>
#include <fstream>
#include <functional>

#include "netlist/pcb_export.h"
#include "platform/control_id.h"
#include "shell/file_types.h"
#include "shell/qt/pcb_netlist_dialog.h"
#include "shell/qt/spice_export_dialog.h"
#include "shell/window_list.h"
#include "tests/devices/ngspice_oracle.h"
#include "tests/schematic_qt/analysis_entry_fixture.h"

namespace {

constexpr int kAnswerNo = 7;

class NetlistExportTest : public AnalysisEntryFixture {
 protected:
  void SetUp() override {
    AnalysisEntryFixture::SetUp();
    SpiceExportSettingsState() = SpiceExportSettings();
    RememberedPcbNetlistChoice() = PcbNetlistChoice();
  }
  CircuitWindowView* OpenCircuit(const std::string& name) {
    auto* view = dynamic_cast<CircuitWindowView*>(CreateDocument(kFileTypeCircuit, Example(name)));
    QApplication::processEvents();
    return view;
  }
  TextWindowView* OpenText(const std::string& name) {
    int error = 0;
    return dynamic_cast<TextWindowView*>(OpenTextFile(Example(name), text_open::kMaximized, error));
  }
  // Runs the command while a script answers the dialog it opens; false
  // when no dialog of the kind opened.
  template <class Dialog>
  bool WithDialog(const std::function<void()>& command, const std::function<void(Dialog&)>& script) {
    bool seen = false;
    QTimer::singleShot(0, [&] {
      auto* open = dynamic_cast<Dialog*>(CurrentDialog);
      if (open == nullptr) return;
      seen = true;
      script(*open);
      if (open->isVisible()) open->reject();
    });
    command();
    return seen;
  }
  bool Exports(const std::function<void()>& command, const std::string& path,
               const std::function<void(SpiceExportDialog&)>& choose = {}) {
    return WithDialog<SpiceExportDialog>(command, [&](SpiceExportDialog& d) {
      if (choose) choose(d);
      FindControlAs<QLineEdit>(&d, SpiceExportDialog::kFileEdit)->setText(QString::fromStdString(path));
      d.accept();
    });
  }
  static std::function<void()> Dispatching(int command) {
    return [command] { Commands().Dispatch(command); };
  }
  QAction* FileMenuItem(int command) {
    for (QAction* popup : Frame().menuBar()->actions()) {
      if (popup->text() != QStringLiteral("&File")) continue;
      Q_EMIT popup->menu()->aboutToShow();
      for (QAction* action : popup->menu()->actions())
        if (action->property("qvId").toInt() == command) return action;
    }
    return nullptr;
  }
  // The button of the active window's tool bar.
  QToolButton* ToolButton(int command) {
    FramedView* active = Frame().ActiveView();
    return active != nullptr ? FindControlAs<QToolButton>(active->Frame(), command) : nullptr;
  }
  std::string MessageText() const { return dialog.Messages().empty() ? "" : dialog.Messages().back().text; }
  // The last message with its detail rows.
  std::string WholeMessage() const {
    if (dialog.Messages().empty()) return {};
    std::string text = dialog.Messages().back().text;
    for (const DetailRow& row : dialog.Messages().back().rows) text += "\n" + row.label + " " + row.value;
    return text;
  }
  static std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  // The file's text without its date line, which changes with the clock.
  static std::string WithoutDate(std::string text) {
    const std::size_t date = text.find("\n* ");
    if (date != std::string::npos) text.erase(date, text.find('\n', date + 1) - date);
    return text;
  }
};

// From the File menu, the button and the text window; not during an analysis.
TEST_F(NetlistExportTest, TheCommandsOpenTheirDialogsFromTheirWaysIn) {
  CircuitWindowView* circuit = OpenCircuit("divider.cir");
  ASSERT_NE(circuit, nullptr);
  // Each way in, as a user takes it: false when it is not there.
  struct Way {
    const char* name;
    int command;
    std::function<bool()> take;
  };
  const auto menuItem = [this](int command) {
    return [this, command] {
      QAction* item = FileMenuItem(command);
      if (item == nullptr || !item->isEnabled()) return false;
      item->trigger();
      return true;
    };
  };
  const Way ways[] = {
      {"File menu", cmd::kCreateSpiceNetlist, menuItem(cmd::kCreateSpiceNetlist)},
      {"CIR2CKT", cmd::kCreateSpiceNetlist,
       [this] {
         QToolButton* button = ToolButton(cmd::kCreateSpiceNetlist);
         if (button == nullptr || !button->isEnabled()) return false;
         button->click();
         return true;
       }},
      {"File menu", cmd::kPcbNetlist, menuItem(cmd::kPcbNetlist)},
  };
  for (const Way& way : ways) {
    bool taken = false;
    const auto take = [&] { taken = way.take(); };
    const bool opened = way.command == cmd::kPcbNetlist
                            ? WithDialog<CPcbNetlistDlg>(take, [](CPcbNetlistDlg&) {})
                            : WithDialog<SpiceExportDialog>(take, [](SpiceExportDialog&) {});
    EXPECT_TRUE(taken) << way.name << " " << way.command << " is not there";
    EXPECT_TRUE(opened) << way.name << " " << way.command;
  }
  TextWindowView* text = OpenText("rc_step.ckt");
  ASSERT_NE(text, nullptr);
  EXPECT_TRUE(Commands().IsEnabled(cmd::kCreateSpiceNetlist)) << "a text circuit exports";
  EXPECT_FALSE(Commands().IsEnabled(cmd::kPcbNetlist)) << "a PCB netlist needs a schematic";
  ASSERT_TRUE(Commands().Dispatch(cmd::kTransient));
  ASSERT_NE(CurrentAnalysisWindow(), nullptr) << MessageText();
  Frame().ActivateFrame(text->Frame());
  EXPECT_FALSE(Commands().IsEnabled(cmd::kCreateSpiceNetlist)) << "not during an analysis";
}

TEST_F(NetlistExportTest, TheSpiceDialogOpensOnTheDefaultsAndTheCircuitsName) {
  ASSERT_NE(OpenCircuit("divider.cir"), nullptr);
  ASSERT_TRUE(WithDialog<SpiceExportDialog>(Dispatching(cmd::kCreateSpiceNetlist), [&](SpiceExportDialog& d) {
    for (const int on : {19602, 19605, 19610, 19612, 19613})
      EXPECT_TRUE(FindControl(&d, on)->property("checked").toBool()) << on;
    for (const int off : {19601, 19603, 19606, 19607, 19608, 19609})
      EXPECT_FALSE(FindControl(&d, off)->property("checked").toBool()) << off;
    EXPECT_EQ(FindControlAs<QLineEdit>(&d, SpiceExportDialog::kFileEdit)->text().toStdString(),
              folder.Path("divider.CKT"));
  }));
  // A text circuit that is a CKT file is never written over.
  ASSERT_NE(OpenText("rc_filter.ckt"), nullptr);
  ASSERT_TRUE(WithDialog<SpiceExportDialog>(Dispatching(cmd::kCreateSpiceNetlist), [&](SpiceExportDialog& d) {
    const std::string proposed = FindControlAs<QLineEdit>(&d, SpiceExportDialog::kFileEdit)->text().toStdString();
    EXPECT_NE(proposed, folder.Path("rc_filter.ckt"));
    EXPECT_EQ(std::filesystem::path(proposed).extension(), ".CKT");
  }));
}

// SPICE3 with AC alone: its title, .AC and .PROBE, no .TRAN; the file shows
// in a text window and the settings stay for the next use.
TEST_F(NetlistExportTest, Spice3WithAcAloneWritesTheAcAnalysis) {
  ASSERT_NE(OpenCircuit("rc_lowpass.cir"), nullptr);
  const std::string path = folder.Path("out.CKT");
  ASSERT_TRUE(Exports(Dispatching(cmd::kCreateSpiceNetlist), path, [](SpiceExportDialog& d) {
    FindControlAs<QRadioButton>(&d, 19603)->setChecked(true);
    FindControlAs<QCheckBox>(&d, 19605)->setChecked(false);
    FindControlAs<QCheckBox>(&d, 19606)->setChecked(true);
  }));
  const std::string text = Read(path);
  EXPECT_EQ(text.substr(0, text.find('\n')).ends_with("AC Analysis"), true) << text;
  EXPECT_NE(text.find("\n.AC "), std::string::npos) << text;
  EXPECT_NE(text.find("\n.PROBE\n"), std::string::npos) << text;
  EXPECT_EQ(text.find(".TRAN"), std::string::npos) << text;
  EXPECT_EQ(SpiceExportSettingsState().dialect, kDialectSpice3);
  EXPECT_EQ(SpiceExportSettingsState().analyses, kExportAc);
  FramedView* shown = Frame().ActiveView();
  ASSERT_NE(shown, nullptr);
  EXPECT_NE(dynamic_cast<TextWindowView*>(shown), nullptr) << "the file shows in a text window";
  EXPECT_TRUE(dialog.Messages().empty()) << MessageText();
}

TEST_F(NetlistExportTest, OverAnExistingFileItAsksAndNoLeavesEveryFile) {
  CircuitWindowView* circuit = OpenCircuit("divider.cir");
  ASSERT_NE(circuit, nullptr);
  const std::string path = folder.Path("divider.CKT");
  std::ofstream(path) << "kept\n";
  const std::string before = Read(circuit->Title());
  dialog.SetAnswer(kAnswerNo);
  ASSERT_TRUE(Exports(Dispatching(cmd::kCreateSpiceNetlist), path));
  ASSERT_EQ(dialog.Messages().size(), 1u) << "one question";
  EXPECT_NE(MessageText().find("divider.CKT"), std::string::npos) << MessageText();
  EXPECT_EQ(Read(path), "kept\n");
  EXPECT_EQ(Read(circuit->Title()), before);
  EXPECT_FALSE(circuit->IsModified());
}

// A folder that cannot be written: the message names the file, no file is
// left, the circuit is as it was and the command works again afterwards.
TEST_F(NetlistExportTest, AnUnwritableFolderReportsTheFilesName) {
  CircuitWindowView* circuit = OpenCircuit("divider.cir");
  ASSERT_NE(circuit, nullptr);
  // A plain file where the folder should be: no one can write below it.
  const std::string blocked = folder.Path("blocked");
  std::ofstream(blocked) << "a file\n";
  const std::string path = blocked + "/divider.CKT";
  ASSERT_TRUE(Exports(Dispatching(cmd::kCreateSpiceNetlist), path));
  ASSERT_EQ(dialog.Messages().size(), 1u);
  EXPECT_NE(WholeMessage().find(path), std::string::npos) << WholeMessage();
  EXPECT_FALSE(circuit->IsModified());
  std::vector<std::string> left;
  for (const auto& entry : std::filesystem::directory_iterator(folder.Path("")))
    if (entry.path().extension() == ".CKT" || entry.path().filename().string().find("divider.CKT") != std::string::npos)
      left.push_back(entry.path().string());
  EXPECT_TRUE(left.empty()) << left.front();
  const std::string good = folder.Path("divider.CKT");
  ASSERT_TRUE(Exports(Dispatching(cmd::kCreateSpiceNetlist), good));
  EXPECT_NE(Read(good).find("R1"), std::string::npos);
}

// The exported RC filter runs in ngspice: -3 dB at the corner, 1/(2 pi RC).
// The export is held to the netlist kept beside the reference, which
// ngspice -b gave for that netlist with a control block that measures
// VDB(2) (the node OUT) at 159.15 Hz. SPICE 2G, whose netlist ngspice reads
// as it is: the other dialects name the program's model library in a .LIB
// line without the section name that ngspice's .LIB wants.
TEST_F(NetlistExportTest, TheExportedRcFilterRunsInNgspice) {
  ASSERT_NE(OpenText("rc_filter.ckt"), nullptr);
  const std::string path = folder.Path("rc_filter_export.CKT");
  ASSERT_TRUE(Exports(Dispatching(cmd::kCreateSpiceNetlist), path, [](SpiceExportDialog& d) {
    FindControlAs<QRadioButton>(&d, 19601)->setChecked(true);
    FindControlAs<QCheckBox>(&d, 19605)->setChecked(false);
    FindControlAs<QCheckBox>(&d, 19606)->setChecked(true);
    FindControlAs<QCheckBox>(&d, 19613)->setChecked(false);
  }));
  const std::string data = std::string(QUARVEL_TEST_DATA) + "/spice/";
  EXPECT_EQ(WithoutDate(Read(path)), WithoutDate(Read(data + "rc_filter_export.ckt")));
  const NgspiceRows rows = ReadNgspiceRows(data + "rc_filter_export.ref");
  ASSERT_FALSE(rows.empty());
  ASSERT_EQ(rows.front().size(), 2u) << "the frequency and VDB(OUT)";
  EXPECT_DOUBLE_EQ(rows.front()[0], 159.15);
  EXPECT_NEAR(rows.front()[1], -3.01, 0.01);
}

TEST_F(NetlistExportTest, ThePcbDialogProposesItsFormatsExtensionAndRefusesAnErrorFile) {
  CircuitWindowView* circuit = OpenCircuit("divider.cir");
  ASSERT_NE(circuit, nullptr);
  ASSERT_TRUE(WithDialog<CPcbNetlistDlg>(Dispatching(cmd::kPcbNetlist), [&](CPcbNetlistDlg& d) {
    EXPECT_TRUE(FindControlAs<QRadioButton>(&d, kPcbProtel1)->isChecked()) << "Protel 1 at first";
    auto* edit = FindControlAs<QLineEdit>(&d, CPcbNetlistDlg::kPathEdit);
    EXPECT_EQ(std::filesystem::path(edit->text().toStdString()).filename(), "divider.NET");
    FindControlAs<QRadioButton>(&d, kPcbPads)->click();
    EXPECT_EQ(std::filesystem::path(edit->text().toStdString()).filename(), "divider.ASC");
    edit->setText(QString::fromStdString(folder.Path("board.err")));
    d.accept();
  }));
  EXPECT_EQ(MessageText(), "File Name can't have an Extension of 'ERR'.\n");
  EXPECT_FALSE(std::filesystem::exists(folder.Path("board.err")));
  EXPECT_EQ(RememberedPcbNetlistChoice().formatButton, kPcbPads) << "OK keeps the format";
  ASSERT_TRUE(WithDialog<CPcbNetlistDlg>(Dispatching(cmd::kPcbNetlist), [&](CPcbNetlistDlg& d) {
    EXPECT_TRUE(FindControlAs<QRadioButton>(&d, kPcbPads)->isChecked());
  }));
  EXPECT_FALSE(circuit->IsModified());
}

// Protel 1 with the components renamed: the netlist and its error file are
// written beside each other and shown; the circuit keeps its names.
TEST_F(NetlistExportTest, APcbNetlistIsWrittenAndTheCircuitKeepsItsNames) {
  CircuitWindowView* circuit = OpenCircuit("divider.cir");
  ASSERT_NE(circuit, nullptr);
  const std::string before = Read(circuit->Title());
  const std::string path = folder.Path("divider.NET");
  ASSERT_TRUE(WithDialog<CPcbNetlistDlg>(Dispatching(cmd::kPcbNetlist), [&](CPcbNetlistDlg& d) {
    FindControlAs<QLineEdit>(&d, CPcbNetlistDlg::kPathEdit)->setText(QString::fromStdString(path));
    FindControlAs<QCheckBox>(&d, CPcbNetlistDlg::kRename)->setChecked(true);
    d.accept();
  }));
  const std::string netlist = Read(path);
  EXPECT_EQ(netlist.rfind("[\nR1\nAXIAL0.4\n2k\n", 0), 0u) << netlist;
  EXPECT_NE(netlist.find("(\nOUT\nR1-2\nR2-1\n)\n"), std::string::npos) << netlist;
  EXPECT_NE(Read(folder.Path("divider.ERR")).find("Warning 'V1' has no Package\n"), std::string::npos);
  // Both files show, the error file last.
  std::vector<std::string> shown;
  for (DocumentView* open : WindowList::Get().Views())
    if (dynamic_cast<TextWindowView*>(open) != nullptr) shown.push_back(open->Document()->Title());
  EXPECT_EQ(shown.size(), 2u);
  EXPECT_TRUE(dialog.Messages().empty()) << WholeMessage();
  EXPECT_FALSE(circuit->IsModified()) << "the renaming is undone";
  EXPECT_EQ(Read(circuit->Title()), before);
}

}  // namespace
