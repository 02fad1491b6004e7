#pragma once
// Documents open in windows, as the streams see them. A file that is open in a
// window is read from the window's text, so that readers (the SPICE reader, the
// model-library search) see unsaved edits. The window layer installs its
// registry; without one (headless programs, tests) no document is ever open.

#include <optional>
#include <string_view>

class OpenDocumentText {
 public:
  virtual ~OpenDocumentText() = default;

  // The editor's text. Streams read it in place, so it must not change while a
  // stream reads it.
  virtual std::string_view Text() const = 0;
  // A circuit document that has prepared its statement text is read from that
  // text instead of the editor's.
  virtual std::optional<std::string_view> PreparedStatementText() const { return std::nullopt; }
  // The number of lines of the text; the document computes it once and caches it.
  virtual int LineCount() = 0;
  // Index (from 0) of the line that holds a text offset, which is also the
  // number of lines before it.
  virtual int LineOfOffset(int offset) const = 0;
  // Text offset at which the line of the index (from 0) begins.
  virtual int OffsetOfLine(int line) const = 0;
};

class DocumentRegistry {
 public:
  virtual ~DocumentRegistry() = default;

  // The open circuit, text or model-library window whose title equals the file
  // name without regard to case; null when none.
  virtual OpenDocumentText* FindOpenDocument(std::string_view name) = 0;
  // The document whose text a stream reads instead of the file: while an
  // analysis is active, the active circuit's scope entry of that file that has a
  // document, otherwise the open window.
  virtual OpenDocumentText* FindDocumentToRead(std::string_view name) { return FindOpenDocument(name); }
  // Reads the file again into the text window that shows it, if any.
  virtual void ReloadOpenDocument(std::string_view name) = 0;
  // Adds the line at the end of the text of the window that shows the file
  // (a line break first when the text does not end with one). False when no
  // window shows it.
  virtual bool AppendLineToOpenDocument(std::string_view name, std::string_view line) {
    (void)name;
    (void)line;
    return false;
  }
  // Reads the file again into its text window keeping the first visible line,
  // the window left unmodified with an empty undo list.
  virtual void RevertOpenDocument(std::string_view name) { ReloadOpenDocument(name); }
};

// Installs the registry of the window layer; null restores the headless one, in
// which nothing is open.
void SetDocumentRegistry(DocumentRegistry* registry);
DocumentRegistry& CurrentDocumentRegistry();

OpenDocumentText* FindOpenDocument(std::string_view name);
void ReloadOpenDocument(std::string_view name);

// Before a document is saved under a name: when another open window shows that
// file, reports 13510 with the name and returns 15055; else 0.
int CheckFileNotOpen(const OpenDocumentText* saving, std::string_view name);
