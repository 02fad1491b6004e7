#pragma once
// TextStream: the one class through which text is read and written. It reads a
// file, a byte range of a file loaded into memory, or the text of a document
// open in a window (so that readers see unsaved edits); it writes files, and
// replaces whole files atomically. It counts lines for error messages, keeps
// the first error as a message code and leaves reporting to the caller (the
// file name is already stored as the pending message argument).

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

#include "core/format_text.h"
#include "core/heap_string.h"

class OpenDocumentText;
class ReplacementFile;

class TextStream {
 public:
  enum StreamMode : int { kClosed = 0, kWriting = 1, kReading = 2 };

  // `to` of SetReadRange: read up to the last byte of the file.
  static constexpr int kToEndOfFile = -999;
  // `to` of OpenReadShared: open without choosing a read range.
  static constexpr int kNoReadRange = -2;

  TextStream();
  TextStream(const TextStream&) = delete;
  TextStream& operator=(const TextStream&) = delete;
  // A stream that was not closed closes its file here; an unfinished
  // replacement is discarded and the old file kept.
  virtual ~TextStream();

  // No file, no error, the progress clock started, every later field cleared.
  void Init();

  // Opening; each returns 0 or a code, which the stream also keeps.
  int OpenRead(std::string_view name);
  int OpenFileRead(std::string_view name, const char* mode);
  // Creates or truncates the file ("w+").
  int OpenWrite(std::string_view name);
  int OpenFileWrite(std::string_view name, const char* mode);
  // Writes a new version of the file under a temporary name; Close renames it
  // over the old file when no error occurred and discards it otherwise, so a
  // failed save never loses the old file. Every whole-file save uses this.
  int OpenReplace(std::string_view name);
  // Reads the document's text from memory; false when no document was given.
  bool OpenDocument(OpenDocumentText* document, int firstLine, int from);
  // Reads a file, or its unsaved text when the file is open in a window.
  int OpenReadShared(std::string_view name, int firstLine, int from, int to);
  // Chooses what is read: the line counter starts at firstLine (-1: 0, or for a
  // document the line of `from`); a file range from..to (inclusive; to may be
  // kToEndOfFile) is loaded into memory, otherwise the file is read from `from`.
  int SetReadRange(int firstLine, int from, int to);
  // Closes the file, frees the buffer and the name, clears a progress text;
  // returns the close error, else the stream's first error.
  int Close();
  // Closes without keeping anything a replacement wrote.
  void Abandon();

  // One line (ReadLine) or one comma field (ReadField) of at most n-1
  // characters; 15007 at the end.
  int ReadLine(std::string& line, int n);
  int ReadField(std::string& field, int n);

  // Writes the text as it stands; a failure is kept as the stream's error.
  // Returns the stream's error.
  int WriteText(std::string_view text);
  template <class... Args>
  int Printf(std::string_view format, const Args&... args) {
    return WriteText(FormatText(format, args...));
  }
  // Writes the formatted line centred in ReportWidth characters, with "\n".
  template <class... Args>
  int PrintfCentered(std::string_view format, const Args&... args) {
    return WriteCentered(FormatText(format, args...));
  }

  // The read or write position as a file offset (for a document read without
  // a buffer, the text offset of the line after the last one read).
  std::int64_t Tell();
  void Seek(std::int64_t offset);

  int Error() const { return error_; }
  int Mode() const { return mode_; }
  bool IsWriting() const { return mode_ == kWriting; }
  const HeapString& FileName() const { return fileName_; }
  std::int64_t FileLength() const { return fileLength_; }
  // Number of the line last read (0 before the first).
  int Line() const { return line_; }
  void SetLine(int line) { line_ = line; }
  // The line at which the current logical line began (kept by the SPICE reader).
  int LogicalLineStart() const { return logicalLineStart_; }
  void SetLogicalLineStart(int line) { logicalLineStart_ = line; }
  OpenDocumentText* Document() const { return document_; }
  int DocumentLineCount() const { return documentLineCount_; }
  std::FILE* File() const { return file_; }

  // Progress display: the time (seconds) of the last display, and the mark
  // that makes Close clear the status-bar text.
  double ProgressTime() const { return progressTime_; }
  void SetProgressTime(double seconds) { progressTime_ = seconds; }
  void MarkProgressShown() { progressShown_ = true; }

 protected:
  // Keeps the first error; returns the stream's error.
  int SetError(int code);

 private:
  friend int ReadStreamLine(TextStream& stream, std::string& line, int n, bool commaStop);

  int OpenFile(std::string_view name, const char* mode, StreamMode streamMode);
  int LoadFileRange(std::int64_t from, std::int64_t to);
  void ReadDocumentText(int firstLine, int from);
  int WriteCentered(const std::string& line);
  int CloseFile();
  void Release();

  std::FILE* file_ = nullptr;
  std::unique_ptr<ReplacementFile> replacement_;
  int error_ = 0;
  double progressTime_ = 0;
  bool progressShown_ = false;
  std::int64_t fileLength_ = 0;
  int mode_ = kClosed;
  HeapString fileName_;
  int line_ = 0;
  int documentLineCount_ = 0;
  int logicalLineStart_ = 0;
  OpenDocumentText* document_ = nullptr;
  // Text read from memory: a loaded file range (owned) or a document's text.
  bool readsMemory_ = false;
  std::string ownedBuffer_;
  std::string_view memory_;
  std::int64_t baseOffset_ = 0;
  std::size_t position_ = 0;
};

// The one line reader under every text reader. Reads at most n-1 characters up
// to the end of the line (LF, CR LF or a lone CR) or, with commaStop, up to a
// comma; a longer line comes in pieces. Trailing white space is cut, a line that
// is not UTF-8 is converted from Windows-1251, and byte 254 is kept. The line
// counter advances for every read that did not stop at a comma. Returns the
// stream's error, 15007 at the end, else 0.
int ReadStreamLine(TextStream& stream, std::string& line, int n, bool commaStop);

// 0 for a usable file name; 15038 for an empty one, 16002 for a name without a
// folder (after storing it as the pending message argument): every file the
// program opens is named with its folder.
int CheckFileName(std::string_view name);
