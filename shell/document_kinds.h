#pragma once
// The kinds of documents the windows can show, by file type: each window
// subsystem registers a factory that opens a file in a new window, or makes a
// new untitled document when the path is empty. Opening by type goes through
// here, and so does the first empty circuit that start-up creates.

#include <functional>
#include <string>

#include "shell/startup.h"

class DocumentView;

// Opens the path (empty: a new untitled document) in a new window; the view,
// or null after the failure was reported.
using DocumentFactory = std::function<DocumentView*(const std::string& path)>;
void RegisterDocumentKind(int type, DocumentFactory factory);
bool HasDocumentKind(int type);
// Null when no kind is registered for the type or the factory failed.
DocumentView* CreateDocument(int type, const std::string& path);
// A new empty document of the type that is named after the path and saves
// there without asking for a name (a missing file the program wants, such as
// its include file). Null when no such kind is registered.
void RegisterNamedDocumentKind(int type, DocumentFactory factory);
DocumentView* CreateNamedDocument(int type, const std::string& path);

// The empty circuit made at start when nothing was opened; cleared when its
// view goes.
inline DocumentView* FirstEmptyCircuit = nullptr;
// How deep documents are being opened inside one another.
inline int OpenNesting = 0;
// Set while the Open dialog previews a circuit: the file does not enter the
// recent files.
inline bool OpeningPreview = false;

// Opens a file by its type: the untouched first empty circuit closes for a
// circuit or text file; -1 reports the missing file; model data goes to the
// model program; 0 does nothing. The new view, or null.
DocumentView* OpenFileOfType(const std::string& name, int type);

// The start-up's opener of the command line's files.
class DocumentKindOpener : public DocumentOpener {
 public:
  void OpenFileByType(const std::string& name, int type) override { OpenFileOfType(name, type); }
};
