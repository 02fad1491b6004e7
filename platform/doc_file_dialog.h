#pragma once
// The program's file dialogs over Qt's own (not the desktop's) file dialog:
// the document dialogs of Open and Save As, which complete and check the
// typed name by its file type, type ahead in the file list and preview
// circuits, and the plain file dialog with a filter of the string table,
// which checks a typed extension against the filter's patterns.

#include <QFileDialog>
#include <functional>
#include <string>
#include <vector>

class QLineEdit;

// "desc|pat|desc|pat|" as Qt's name filters "desc (pat)".
QStringList QtNameFilters(const std::string& filter);

class DocumentView;

// The circuit shown while the Open dialog's selection rests on it: a window
// the preview opened itself closes with the next selection and with the
// dialog; a document open before is only brought forward and never closed.
class OpenPreview {
 public:
  ~OpenPreview() { Close(); }
  void Show(const std::string& path);
  void Close();

 private:
  DocumentView* opened_ = nullptr;
};

class CDocFileDialog : public QFileDialog {
 public:
  // mode: kOpenMode or kSaveAsMode; key: the file type key of the names.
  CDocFileDialog(int mode, int key, const std::string& filter, QWidget* parent);

  // The accepted, completed names (several in the Open dialog).
  const std::vector<std::string>& Names() const { return names_; }
  int Key() const { return key_; }
  // The filter index, from 1.
  int FilterIndex() const;
  void SetFilterIndex(int index);
  // Asks before an existing file is replaced (save mode).
  bool confirmOverwrite = true;
  // The open dialog's frame, when the dialog saves a document that must not
  // take the name of another open one.
  void* ownFrame = nullptr;
  // A selection change of the open dialog.
  std::function<void(const std::string& path)> onPreview;

  void accept() override;

 private:
  QLineEdit* NameEdit() const;
  std::vector<std::string> TypedNames() const;
  bool AcceptName(const std::string& typed);
  void TypeAhead(const QString& text);
  void OnTypeChange(const QString& filter);

  int mode_;
  int key_;
  std::string filter_;
  std::vector<std::string> names_;
};

// The plain file dialog: open (the file must exist) or save (overwrite
// prompt, except during a demo and for waveforms); names whose extension the
// filter does not allow are refused.
class CFileDialog : public QFileDialog {
 public:
  CFileDialog(bool open, int filterId, QWidget* parent);
  // A filter given as its text ("desc|pat|desc|pat|").
  CFileDialog(bool open, const std::string& filter, QWidget* parent);
  void accept() override;

 private:
  void OnTypeChange(const QString& filter);

  bool open_;
  std::string filter_;
};

// Command 57601: opens every chosen file by its type; the filter index is
// remembered.
void RunOpenDialog(QWidget* parent);
// Asks for the path to save a document of the key; the resolved key, or -1
// with path emptied after Cancel.
int RunSaveAsDialog(QWidget* parent, void* frame, std::string& path, int key, const QString& title = "Save As");
// A file dialog with the filter of the string table, starting in the first
// folder of the list (else the path's folder); true with the path after OK,
// which also updates the filter index (from 1).
bool RunFileDialog(bool open, QWidget* parent, const std::string& folders, std::string& path, int filterId,
                   const QString& title, int* filterIndex = nullptr);
// The save dialog on the path's folder with a filter given as its text; true
// with the path after OK.
bool RunSaveFileDialog(QWidget* parent, std::string& path, const std::string& filter, const QString& title);
// The Browse button of a file-valued attribute of a part of the device kind.
bool BrowseForAttributeFile(QWidget* parent, std::string& path, int deviceKind);
