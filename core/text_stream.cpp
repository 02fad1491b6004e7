/*
 * Lines are read and written through one stream whose input is either a stdio file or text in
 * memory; ReadStreamLine wraps the active one in a byte source and runs the same ScanLine over
 * both. Each opening call goes through Init, which abandons what was open and clears the error.
 * After that the first failure sticks: reads and writes return it without touching the data. Close
 * commits a replacement file only if no error was kept, while Abandon, also run by the destructor,
 * throws it away.
 */
#include "core/text_stream.h"

#include <algorithm>
#include <cerrno>

#include "core/document_registry.h"
#include "core/file_names.h"
#include "core/legacy_text.h"
#include "core/message_args.h"
#include "core/replacement_file.h"
#include "core/report_width.h"
#include "core/seconds_now.h"
#include "core/status_codes.h"
#include "core/status_sink.h"
#include "core/stdio_file.h"
#include "core/text_edits.h"

namespace {

// The code of a failed stdio call: the errno code, or 16028 when the library
// set no errno (as with a buffered write that fails later).
int FailureCode() {
  const int code = ErrnoToMessageCode();
  return code != status::kOk ? code : status::kWriteFailed;
}

enum class LineEnd { kLineBreak, kComma, kEndOfData, kPieceFull };

// Byte sources of the line reader.
class MemorySource {
 public:
  MemorySource(std::string_view text, std::size_t& position) : text_(text), position_(position) {}
  // The cast keeps byte 255 apart from EOF, which a negative char could equal.
  int Get() { return position_ < text_.size() ? static_cast<unsigned char>(text_[position_++]) : EOF; }
  bool SkipIf(char c) {
    if (position_ >= text_.size() || text_[position_] != c) return false;
    ++position_;
    return true;
  }
  void Unget(std::size_t count) { position_ -= count; }
  bool Failed() const { return false; }

 private:
  std::string_view text_;
  std::size_t& position_;
};

class FileSource {
 public:
  explicit FileSource(std::FILE* file) : file_(file) {}
  int Get() { return std::getc(file_); }
  bool SkipIf(char c) {
    const int next = std::getc(file_);
    if (next == static_cast<unsigned char>(c)) return true;
    if (next != EOF) std::ungetc(next, file_);
    return false;
  }
  // Seeks because ungetc guarantees only one byte of push-back, and a cut character can be longer.
  void Unget(std::size_t count) { fseeko(file_, -static_cast<off_t>(count), SEEK_CUR); }
  bool Failed() const { return std::ferror(file_) != 0; }

 private:
  std::FILE* file_;
};

template <class Source>
bool SkipLineBreak(Source& source) {
  if (source.SkipIf('\n')) return true;
  if (!source.SkipIf('\r')) return false;
  source.SkipIf('\n');
  return true;
}

// With limit 4 and the text "abcd", LF, "ef", four bytes fill the piece, SkipLineBreak takes the
// LF and the result is kLineBreak, so the next read starts at 'e'.
template <class Source>
LineEnd ScanLine(Source& source, std::string& line, std::size_t limit, bool commaStop) {
  while (line.size() < limit) {
    const int c = source.Get();
    if (c == EOF) return LineEnd::kEndOfData;
    if (c == '\n') return LineEnd::kLineBreak;
    if (c == '\r') {
      source.SkipIf('\n');
      return LineEnd::kLineBreak;
    }
    if (commaStop && c == ',') return LineEnd::kComma;
    line.push_back(static_cast<char>(c));
  }
  // The piece is full. Cut it between two characters; a line end or comma
  // right behind it belongs to it, so the next read does not return an empty
  // line or field.
  const std::size_t tail = IncompleteUtf8Tail(line);
  // With limit 4, three letters and a two-byte character, the fourth byte is half a character: it
  // is given back, and the next read gets the character whole. A tail that is the entire piece is
  // kept, because giving it back would leave the reader at the same place for good.
  if (tail > 0 && tail < line.size()) {
    source.Unget(tail);
    line.resize(line.size() - tail);
    return LineEnd::kPieceFull;
  }
  if (SkipLineBreak(source)) return LineEnd::kLineBreak;
  if (commaStop && source.SkipIf(',')) return LineEnd::kComma;
  return LineEnd::kPieceFull;
}

}  // namespace

int CheckFileName(std::string_view name) {
  if (name.empty()) return status::kMustSpecifyFileName;
  if (HasFolder(name)) return status::kOk;
  SetMessageFileName(name);
  return status::kNoFolderInName;
}

TextStream::TextStream() { Init(); }

TextStream::~TextStream() { Abandon(); }

void TextStream::Init() {
  Abandon();
  error_ = status::kOk;
  progressTime_ = SecondsNow();
  progressShown_ = false;
  fileLength_ = 0;
  mode_ = kClosed;
  line_ = 0;
  documentLineCount_ = 0;
  logicalLineStart_ = 0;
}

int TextStream::SetError(int code) {
  if (error_ == status::kOk) error_ = code;
  return error_;
}

int TextStream::OpenRead(std::string_view name) { return OpenFileRead(name, "r"); }

int TextStream::OpenFileRead(std::string_view name, const char* mode) { return OpenFile(name, mode, kReading); }

int TextStream::OpenWrite(std::string_view name) { return OpenFileWrite(name, "w+"); }

int TextStream::OpenFileWrite(std::string_view name, const char* mode) { return OpenFile(name, mode, kWriting); }

// The name must not point into this stream's own fileName_, because Init releases that text before
// the name is used.
int TextStream::OpenFile(std::string_view name, const char* mode, StreamMode streamMode) {
  Init();
  if (const int code = CheckFileName(name)) return SetError(code);
  SetMessageFileName(name);
  file_ = std::fopen(std::string(name).c_str(), mode);
  if (!file_) return SetError(FailureCode());
  mode_ = streamMode;
  AssignHeapString(fileName_, name);
  if (streamMode == kReading) fileLength_ = ::FileLength(file_);
  return status::kOk;
}

int TextStream::OpenReplace(std::string_view name) {
  Init();
  if (const int code = CheckFileName(name)) return SetError(code);
  SetMessageFileName(name);
  auto replacement = std::make_unique<ReplacementFile>();
  if (const int code = replacement->Create(name, "w+")) return SetError(code);
  // Borrowed: the handle belongs to the replacement, so CloseFile and Abandon null it instead of
  // passing it to fclose.
  file_ = replacement->File();
  replacement_ = std::move(replacement);
  mode_ = kWriting;
  AssignHeapString(fileName_, name);
  return status::kOk;
}

bool TextStream::OpenDocument(OpenDocumentText* document, int firstLine, int from) {
  Init();
  if (!document) return false;
  document_ = document;
  mode_ = kReading;
  documentLineCount_ = document->LineCount();
  ReadDocumentText(firstLine, from);
  return true;
}

int TextStream::OpenReadShared(std::string_view name, int firstLine, int from, int to) {
  if (const int code = CheckFileName(name)) {
    Init();
    return SetError(code);
  }
  if (OpenDocumentText* document = CurrentDocumentRegistry().FindDocumentToRead(name)) {
    Init();
    SetMessageFileName(name);
    document_ = document;
    mode_ = kReading;
    AssignHeapString(fileName_, name);
    documentLineCount_ = document->LineCount();
  } else if (const int code = OpenRead(name)) {
    return code;
  }
  // Without a range a file can be read at once from its start, but a document has no memory_ yet
  // and the line readers report the end until SetReadRange is called.
  if (to == kNoReadRange) return status::kOk;
  return SetReadRange(firstLine, from, to);
}

int TextStream::SetReadRange(int firstLine, int from, int to) {
  line_ = firstLine == -1 ? 0 : firstLine;
  if (document_) {
    ReadDocumentText(firstLine, from);
    return error_;
  }
  if (!file_) return error_;
  // Both ends are inclusive: a 100-byte file read from 10 to kToEndOfFile has last = 99 and loads
  // 90 bytes.
  const std::int64_t last = to == kToEndOfFile ? fileLength_ - 1 : to;
  if (last > from) return LoadFileRange(from, last);
  if (fseeko(file_, from, SEEK_SET) != 0) return SetError(FailureCode());
  return status::kOk;
}

// memory_ is a view of text the stream does not own, so that text must stay in place while it is
// read.
void TextStream::ReadDocumentText(int firstLine, int from) {
  readsMemory_ = true;
  ownedBuffer_.clear();
  const std::optional<std::string_view> statements = document_->PreparedStatementText();
  memory_ = statements ? *statements : document_->Text();
  position_ = static_cast<std::size_t>(std::clamp<std::int64_t>(from, 0, memory_.size()));
  baseOffset_ = 0;
  if (firstLine == -1) line_ = statements ? 0 : document_->LineOfOffset(from);
}

int TextStream::LoadFileRange(std::int64_t from, std::int64_t to) {
  if (fseeko(file_, from, SEEK_SET) != 0) return SetError(FailureCode());
  ownedBuffer_.assign(static_cast<std::size_t>(to - from + 1), '\0');
  const std::size_t got = std::fread(ownedBuffer_.data(), 1, ownedBuffer_.size(), file_);
  if (std::ferror(file_)) return SetError(FailureCode());
  // A file shorter than the range is no error; the buffer shrinks to what was read. The view is
  // taken after that, because it must match the buffer's final place and length.
  ownedBuffer_.resize(got);
  memory_ = ownedBuffer_;
  readsMemory_ = true;
  // Lets Tell and Seek speak in file offsets: with from = 10, position 5 in the buffer is offset
  // 15.
  baseOffset_ = from;
  position_ = 0;
  return status::kOk;
}

int TextStream::ReadLine(std::string& line, int n) { return ReadStreamLine(*this, line, n, false); }

int TextStream::ReadField(std::string& field, int n) { return ReadStreamLine(*this, field, n, true); }

int TextStream::WriteText(std::string_view text) {
  if (error_ != status::kOk) return error_;
  if (!file_ || mode_ != kWriting) return SetError(status::kWriteFailed);
  if (text.empty()) return status::kOk;
  if (std::fwrite(text.data(), 1, text.size(), file_) != text.size()) return SetError(FailureCode());
  return status::kOk;
}

// With ReportWidth 80 and a line of 10 bytes, width is 40 + 5 = 45 and 35 spaces go in front. A
// line wider than the report gets none. Length is counted in bytes.
int TextStream::WriteCentered(const std::string& line) {
  const int length = static_cast<int>(line.size());
  const int width = std::max(0, ReportWidth / 2) + length / 2;
  std::string centred(static_cast<std::size_t>(std::max(0, width - length)), ' ');
  centred += line;
  centred += '\n';
  return WriteText(centred);
}

std::int64_t TextStream::Tell() {
  if (readsMemory_) return static_cast<std::int64_t>(position_) + baseOffset_;
  if (document_) return document_->OffsetOfLine(line_);
  if (file_) return ftello(file_);
  return 0;
}

void TextStream::Seek(std::int64_t offset) {
  if (readsMemory_) {
    position_ = static_cast<std::size_t>(std::clamp<std::int64_t>(offset - baseOffset_, 0, memory_.size()));
  } else if (file_) {
    fseeko(file_, offset, SEEK_SET);
  }
}

int TextStream::CloseFile() {
  if (replacement_) {
    // After an earlier error nothing is committed, and kOk is returned here because Close then
    // falls back to the kept error.
    const int code = error_ == status::kOk ? replacement_->Commit() : status::kOk;
    replacement_.reset();
    file_ = nullptr;
    return code;
  }
  if (!file_) return status::kOk;
  // fclose writes out what stdio still buffers, so a full disk may show only here.
  const bool closed = std::fclose(file_) == 0;
  file_ = nullptr;
  return closed ? status::kOk : status::kWriteFailed;
}

int TextStream::Close() {
  if (progressShown_) ShowStatusText("");
  progressShown_ = false;
  const int closeError = CloseFile();
  Release();
  mode_ = kClosed;
  return closeError != status::kOk ? closeError : error_;
}

void TextStream::Abandon() {
  if (replacement_) {
    // Goes first and nulls file_, so the fclose below cannot close the replacement's handle a
    // second time.
    replacement_.reset();
    file_ = nullptr;
  }
  if (file_) std::fclose(file_);
  file_ = nullptr;
  if (progressShown_) ShowStatusText("");
  progressShown_ = false;
  Release();
  mode_ = kClosed;
}

void TextStream::Release() {
  readsMemory_ = false;
  ownedBuffer_.clear();
  ownedBuffer_.shrink_to_fit();
  memory_ = {};
  position_ = 0;
  baseOffset_ = 0;
  document_ = nullptr;
  FreeHeapBlock(fileName_);
}

int ReadStreamLine(TextStream& stream, std::string& line, int n, bool commaStop) {
  line.clear();
  if (stream.error_ != status::kOk) return stream.error_;
  // n counts a place for a terminating zero, as a C buffer would: n = 81 allows 80 bytes.
  const std::size_t limit = n > 1 ? static_cast<std::size_t>(n - 1) : 0;
  LineEnd end = LineEnd::kEndOfData;
  if (stream.readsMemory_) {
    MemorySource source(stream.memory_, stream.position_);
    end = ScanLine(source, line, limit, commaStop);
  } else if (stream.file_) {
    FileSource source(stream.file_);
    end = ScanLine(source, line, limit, commaStop);
    // getc returns EOF for a failure too, so the error flag is checked before the end is believed.
    // The counter moves on so that the error falls on the line being read.
    if (source.Failed()) {
      ++stream.line_;
      return stream.SetError(FailureCode());
    }
  }
  // For "a,b" and a line end, the field "a" leaves the counter alone and "b" advances it.
  if (end != LineEnd::kComma) ++stream.line_;
  // Checked before trimming, so a last line of blanks alone is returned as an empty line and not
  // taken for the end.
  if (end == LineEnd::kEndOfData && line.empty()) return status::kEndOfFile;
  TrimTrailingWhiteSpace(line);
  DecodeLegacyText(line);
  return status::kOk;
}
