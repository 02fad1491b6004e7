#pragma once
// What every document stored in a file shares (circuit, text and model-library
// windows): its file name, the untitled and modified flags, saving under its
// name or a new one, and the question asked before a modified document is
// closed. The windows derive from it and supply the writing and the Save As
// dialog; the decisions are made here.

#include <functional>
#include <string>
#include <string_view>

class FileDocument {
 public:
  virtual ~FileDocument() = default;

  const std::string& Title() const { return title_; }
  bool IsUntitled() const { return untitled_; }
  bool IsModified() const { return modified_; }
  bool WasEverModified() const { return everModified_; }
  // Circuit and text documents also remember that they were ever modified.
  void SetModified(bool flag);

  // Writes the document under the path (the title when none is given); once
  // written, the title becomes the path, the document is named and enters the
  // recent files (not during a demo or a batch). A failure is reported and
  // changes none of them; 15055.
  int SaveToPath(std::string_view path = {});
  // Under its name; an untitled document asks for one first (15055 when that
  // is cancelled).
  int Save();
  // Asks for a name and writes the document under it.
  int SaveAs();
  // Revert: a file that is gone is reported; otherwise "Revert to the disk
  // version ?" is asked, and on Yes the document is read again. True when it
  // was.
  bool Revert();
  // Whether the document can be read again from its file.
  virtual bool CanRevert() const { return false; }
  // Before a command reads the document again from the file it wrote: true
  // when it holds no unsaved edits, or when the user gives them up ("Revert
  // to the disk version ?" answered Yes, with its window in front).
  bool MayReadAgain();

  // Before closing: -1 when nothing is to be asked (not modified, or a batch
  // runs), 7 (No) during a demo, else the answer to "Save changes in '%s'?"
  // (with answers for all when several documents close; the box that turns the
  // question off only while the "File Warning" preference is on); a Yes whose
  // save fails becomes Cancel.
  int AskToSaveChanges(bool several);
  // Closing among count documents with the answer remembered for all of them;
  // true when the user cancelled or a yes-to-all save failed. Otherwise the
  // document is no longer marked modified.
  bool CloseWithQuestion(int& answerForAll, int count);

  // A copy of the document in another file; the document keeps its name.
  // 0 or a message number.
  int WriteCopy(const std::string& path) { return SaveToFile(path); }
  // The name and flags a document had before it was written away and read
  // back from a copy.
  void RestoreIdentity(std::string_view title, bool untitled, bool modified) {
    SetTitle(title);
    untitled_ = untitled;
    SetModified(modified);
  }
  // Told whenever the name changes (a Save As, the first save of an untitled
  // document), so that the window's title and the Windows menu follow it.
  void WatchTitle(std::function<void()> watcher) { titleWatcher_ = std::move(watcher); }

 protected:
  explicit FileDocument(bool circuitOrText) : circuitOrText_(circuitOrText) {}
  void SetTitle(std::string_view title);
  // A document read from its file carries the file's name and is not untitled.
  void SetOpenedPath(std::string_view path) {
    SetTitle(path);
    untitled_ = false;
  }

  // Writes the document; 0 or a message number.
  virtual int SaveToFile(const std::string& path) = 0;
  // The Save As dialog, starting from the title: true with the chosen path.
  virtual bool QuerySaveAsPath(std::string& path) = 0;
  // Brings the document's window to the front before a question.
  virtual void Activate() {}
  // Reads the document again from its file; true when it did (a failure was
  // reported). Documents that cannot be read again answer false.
  virtual bool RevertToSaved() { return false; }

 private:
  // "Revert to the disk version ?": true on Yes.
  bool AgreesToRevert() const;

  std::string title_;
  std::function<void()> titleWatcher_;
  bool circuitOrText_;
  bool untitled_ = true;
  bool everModified_ = false;
  bool modified_ = false;
};

// The Save As dialog of a window type (a view type), starting from the path:
// true with the chosen path. The dialogs' layer supplies it; without one
// nothing is chosen.
using SaveAsDialog = std::function<bool(int windowType, std::string& path)>;
void SetSaveAsDialog(SaveAsDialog dialog);
bool RunSaveAsDialog(int windowType, std::string& path);

// Kinds of new documents: 1 circuit "circuit%i.cir", 2 text "circuit%i.ckt"
// (both in the data folder), 3 model library "lib%i.lbr" (library folder);
// each kind counts from 1. Other kinds give an empty name.
std::string MakeUntitledName(int kind);
// 1 keeps the counters and starts them at 1 again; 0 puts the kept values
// back (demos see the same names every time).
void ResetUntitledCounters(int start);
