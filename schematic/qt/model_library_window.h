#pragma once
// The model library window (window type 3): one LBR file in a document
// window of the main window, over LbrDocument. It shows one model type at a
// time: the type selector, the name list, the name and memo of the model and
// its parameter rows, with Add, Delete, Pack, Copy, Merge, Go To and Find.

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QWidget>
#include <span>
#include <string>

#include "netlist/lbr_document.h"
#include "schematic/qt/param_grid_widget.h"
#include "shell/file_document.h"
#include "shell/qt/framed_view.h"

class ModelLibraryWidget;

class ModelLibraryWindowView : public FramedView, public FileDocument {
 public:
  ModelLibraryWindowView();

  // Reads the library; 0, or 15055 after the reader reported why.
  int Open(const std::string& path);
  // An empty library of that file, not yet written.
  void StartEmpty(const std::string& path);
  // The library's busiest type on show, the window marked modified as the
  // library is.
  void ShowLibrary();
  LbrDocument& Library() { return library_; }
  ModelLibraryWidget* LibraryWidget() const { return widget_; }

  QWidget* CreateWidget() override;
  std::span<const int> KeyTables() const override { return {}; }
  std::string Title() const override { return FramedView::Title(); }
  FileDocument* Document() override { return this; }
  bool FrameExists() const override { return FramedView::FrameExists(); }

 protected:
  int SaveToFile(const std::string& path) override;
  bool QuerySaveAsPath(std::string& path) override;

 private:
  LbrDocument library_;
  ModelLibraryWidget* widget_ = nullptr;
};

class ModelLibraryWidget : public QWidget {
 public:
  static constexpr int kTypeSelector = 12400;
  static constexpr int kNameList = 12401;
  static constexpr int kMemo = 12402;
  static constexpr int kName = 12403;
  static constexpr int kAdd = 12406;
  static constexpr int kDelete = 12407;
  static constexpr int kMerge = 12408;
  static constexpr int kCopy = 12409;
  static constexpr int kPack = 12410;
  static constexpr int kGoTo = 12411;
  static constexpr int kFind = 17213;
  static constexpr int kFindAgain = 17216;
  static constexpr int kConvert = 18500;

  ModelLibraryWidget(ModelLibraryWindowView& view, QWidget* parent = nullptr);

  // Shows the library's current type and model again.
  void Refresh();
  void OnCommand(int id);
  ParamGridWidget& Grid() { return *grid_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Copy();
  void GoTo();
  void Find();
  void Merge();
  void Convert();
  void Modified();

  ModelLibraryWindowView& view_;
  QComboBox* types_ = nullptr;
  QListWidget* names_ = nullptr;
  QLineEdit* name_ = nullptr;
  QLineEdit* memo_ = nullptr;
  ParamGridWidget* grid_ = nullptr;
  bool filling_ = false;
};

// A model library window on an empty library of the file, maximized and
// active: the window that has the file open (its models dropped) or a new
// one.
ModelLibraryWindowView* OpenLbrWindow(const std::string& path);

// LBR files open in model library windows.
void RegisterModelLibraryWindows();
