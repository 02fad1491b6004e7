/*
 * Builds index files for model libraries and reads them back as records. GenerateLibraryIndex puts
 * the library on work list 1 and scans each entry; IndexSink passes what the scan finds to
 * IndexWriter and appends the libraries named on the way. The writer marks the file as unfinished
 * from Open until Finish, which has to be the last call. ReadLibraryIndexImage loads a finished
 * file into memory, and IndexWalker steps through that image, remembering the current file record
 * because the length of a model record depends on it.
 */
#include "netlist/library_index.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "core/binary_stream.h"
#include "core/file_names.h"
#include "core/file_paths.h"
#include "core/format_text.h"
#include "core/message_args.h"
#include "core/message_reporter.h"
#include "core/status_codes.h"
#include "core/status_sink.h"
#include "core/stdio_file.h"
#include "core/text_stream.h"
#include "netlist/library_list.h"
#include "netlist/library_scan.h"
#include "netlist/library_windows.h"
#include "netlist/model_circuit.h"

namespace {

// Flattens the folder path into one directory name, so that libraries of the same name in
// different folders get separate indexes: with HOME=/home/u and no XDG_CACHE_HOME, /opt/lib/ gives
// /home/u/.cache/quarvel/index/%opt%lib%/. An empty variable counts as unset.
std::string CacheFolderFor(std::string_view folder) {
  const char* cache = std::getenv("XDG_CACHE_HOME");
  const char* home = std::getenv("HOME");
  std::string base = cache && *cache ? cache : std::string(home && *home ? home : "/tmp") + "/.cache";
  std::string key(folder);
  for (char& c : key) {
    if (c == '/') c = '%';
  }
  return base + "/quarvel/index/" + key + "/";
}

bool FolderIsWritable(const std::string& folder) { return ::access(folder.empty() ? "." : folder.c_str(), W_OK) == 0; }

// The index file under construction: written as a replacement of the old
// one, marked 0xFFFF until Finish writes the version and the record count.
class IndexWriter {
 public:
  int Open(std::string_view path) {
    stream_.OpenReplace(path);
    stream_.WriteUInt16(kLibraryIndexBeingWritten);
    return stream_.WriteInt32(0);
  }
  int FileRecord(int kind, std::uint32_t time, std::string_view name) {
    Type(kind);
    stream_.WriteInt32(static_cast<std::int32_t>(time));
    stream_.WriteCountedText(name);
    return Byte(0);
  }
  int ModelRecord(std::string_view name, int modelType) {
    Type(index_record::kModel);
    stream_.WriteCountedText(name);
    return Byte(static_cast<std::uint8_t>(modelType));
  }
  int NamedRecord(int type, std::string_view name, std::int64_t position, int line) {
    Type(type);
    stream_.WriteCountedText(name);
    return Place(position, line);
  }
  int Place(std::int64_t position, int line) {
    stream_.WriteInt32(static_cast<std::int32_t>(position));
    return stream_.WriteInt32(line);
  }
  // Counts the record as well, so each record must pass here exactly once. Place does not count,
  // which lets ModelLine add the position to a model record already begun.
  int Type(int type) {
    ++count_;
    return Byte(static_cast<std::uint8_t>(type));
  }
  // Goes back to offset 0 and writes version and count over the six bytes that Open put there; the
  // sizes must stay equal or the first record would be damaged. Readers refuse the file until this
  // is done, so it is called only after every library was scanned without error.
  int Finish() {
    if (stream_.Error() == status::kOk && std::fseek(stream_.File(), 0, SEEK_SET) != 0) return status::kWriteFailed;
    stream_.WriteUInt16(kLibraryIndexVersion);
    stream_.WriteInt32(static_cast<std::int32_t>(count_));
    return stream_.Close();
  }
  int Error() const { return stream_.Error(); }

 private:
  int Byte(std::uint8_t b) { return stream_.Write(&b, 1); }

  BinaryStream stream_;
  std::uint32_t count_ = 0;
};

// Writes the records of the scanned libraries; a library named by .LIB joins
// the work list (list 1), so it is indexed after this one.
class IndexSink : public LibraryScanSink {
 public:
  IndexSink(ModelCircuit& circuit, IndexWriter& writer) : circuit_(circuit), writer_(writer) {}
  void SetPath(std::string_view path) { path_ = path; }

  int File(int kind, std::string_view path) override {
    return writer_.FileRecord(kind, static_cast<std::uint32_t>(FileModificationTime(path)), path);
  }
  // A library already on the list is not added again, so two libraries that name each other are
  // indexed once each and the walk ends.
  int Library(std::string_view name) override {
    FindLibraryInList(circuit_.libraries, name, 1, false);
    return status::kOk;
  }
  // A statement without a name or of an unknown type is parsed so that its
  // error is reported.
  int ModelLine(const LibraryLine& line, const SplitStatement& split, int modelType) override {
    if (!split.name.empty() && modelType >= 0) {
      writer_.ModelRecord(split.name, modelType);
      return writer_.Place(line.position, line.line);
    }
    const ModelStatementSource source{model_source::kTextFile, nullptr, line.line, path_};
    const int code = ParseModelStatement(circuit_, line.text, 1, source);
    if (code != status::kOk) return code;
    // The parse appended the statement to the circuit; indexing is not meant to add models, so it
    // is taken off again and no record is written.
    circuit_.modelStatements.pop_back();
    return status::kOk;
  }
  int BinaryModel(std::string_view name, int modelType) override { return writer_.ModelRecord(name, modelType); }
  int Subcircuit(std::string_view name, std::int64_t position, int line) override {
    return writer_.NamedRecord(index_record::kSubcircuit, name, position, line);
  }
  int Macro(std::string_view name, std::int64_t position, int line) override {
    return writer_.NamedRecord(index_record::kMacro, name, position, line);
  }
  int ParamStatement(std::int64_t position, int line) override {
    writer_.Type(index_record::kParamStatement);
    return writer_.Place(position, line);
  }
  int EndsOutsideSubcircuit(const LibraryLine& line) override { return ReportEndsOutsideSubckt(path_, line); }

 private:
  ModelCircuit& circuit_;
  IndexWriter& writer_;
  std::string path_;
};

int ReportedFileError(int code, std::string_view path) {
  if (code == status::kOk) return code;
  // File messages name their file through the pending argument.
  ReportMessage("E", code, SetMessageFileName(path));
  return status::kAlreadyReported;
}

int CheckLibraryFile(std::string_view library) {
  if (const int code = CheckFileName(library); code != status::kOk) return code;
  if (CurrentLibraryWindows().HasUnsavedEdits(library)) return status::kOk;
  return CheckFileExists(library);
}

}  // namespace

std::string LibraryIndexFileName(std::string_view library) {
  const std::string folder = GetFolderOfPath(library);
  const std::string extension = GetExtension(library);
  std::string name = GetFileTitle(library);
  // The extension includes its dot, so more than one character means that something follows it.
  // AMP.LIB and AMP.LBR get AMP_LIB.INX and AMP_LBR.INX instead of sharing one index.
  if (extension.size() > 1) name += "_" + extension.substr(1);
  name += ".INX";
  if (FolderIsWritable(folder)) return folder + name;
  const std::string cache = CacheFolderFor(folder);
  std::error_code ignored;
  std::filesystem::create_directories(cache, ignored);
  return cache + name;
}

int GenerateLibraryIndex(ModelCircuit& circuit, std::string_view library) {
  if (const int code = CheckLibraryFile(library); code != status::kOk) return ReportedFileError(code, library);
  const std::string indexFile = LibraryIndexFileName(library);
  LibraryLists& lists = circuit.libraries;
  FreeLibraryList(lists, 1);
  // The library goes on the emptied list first, so that its file record is the first in the index,
  // which WalkIndex checks.
  FindLibraryInList(lists, library, 1, false);
  IndexWriter writer;
  int code = writer.Open(indexFile);
  IndexSink sink(circuit, writer);
  // The list grows while it is walked: each library adds the ones it names.
  for (std::size_t i = 0; code == status::kOk && i < lists[1].size(); ++i) {
    // A copy, since the scan can append to the list and move its entries.
    const std::string path = lists[1][i].fileName;
    ShowStatusText(FormatText("Generating Library index for %s.", path));
    sink.SetPath(path);
    code = CheckLibrarySaved(path);
    if (code == status::kOk) code = ReportedFileError(ScanLibrary(path, sink), path);
  }
  FreeLibraryList(lists, 1);
  ShowStatusText("");
  if (code == status::kOk) code = writer.Finish();
  return ReportedFileError(code, indexFile);
}

// The version is put together low byte first; an unfinished file holds 0xFFFF there and is refused
// like any other wrong version. The rest must have at least the four bytes of the record count,
// which the walker's constructor reads.
std::optional<std::vector<std::uint8_t>> ReadLibraryIndexImage(std::string_view indexFile) {
  FilePtr file(std::fopen(std::string(indexFile).c_str(), "rb"));
  if (!file) return std::nullopt;
  std::uint8_t version[2];
  if (std::fread(version, 1, 2, file.get()) != 2 || (version[0] | version[1] << 8) != kLibraryIndexVersion) {
    return std::nullopt;
  }
  std::vector<std::uint8_t> image(static_cast<std::size_t>(std::max<std::int64_t>(FileLength(file.get()) - 2, 0)));
  if (image.size() < 4 || std::fread(image.data(), 1, image.size(), file.get()) != image.size()) return std::nullopt;
  return image;
}

// Keeps only a reference, so the image must outlive the walker and the names it hands out.
IndexWalker::IndexWalker(const std::vector<std::uint8_t>& image) : image_(image) { left_ = Int32(); }

bool IndexWalker::Take(std::size_t n, std::size_t& at) {
  // at_ never exceeds the image size, so the subtraction cannot wrap. A failure is permanent:
  // later reads give 0 or empty text.
  if (broken_ || image_.size() - at_ < n) {
    broken_ = true;
    return false;
  }
  at = at_;
  at_ += n;
  return true;
}

std::uint32_t IndexWalker::Int32() {
  std::size_t at = 0;
  if (!Take(4, at)) return 0;
  // Low byte first: 05 01 00 00 is 261. The top byte is cast before the shift because a value from
  // 0x80 up would not fit a signed int.
  return image_[at] | image_[at + 1] << 8 | image_[at + 2] << 16 | static_cast<std::uint32_t>(image_[at + 3]) << 24;
}

std::string_view IndexWalker::CountedText() {
  std::size_t at = 0;
  if (!Take(2, at)) return {};
  const std::size_t length = image_[at] | image_[at + 1] << 8;
  if (!Take(length, at)) return {};
  return {reinterpret_cast<const char*>(image_.data()) + at, length};
}

bool IndexWalker::Next(IndexRecord& record) {
  std::size_t at = 0;
  if (broken_ || left_ == 0 || !Take(1, at)) return false;
  --left_;
  record = IndexRecord{};
  record.type = image_[at];
  switch (record.type) {
    case index_record::kCircuitFile:
    case index_record::kSpiceText:
    case index_record::kBinaryLibrary:
      record.time = Int32();
      record.name = CountedText();
      // Stores where the checked byte lies, not its value, so that the search can set it in the
      // image. For a first record named /a.lib the count takes offsets 0 to 3, the type 4, the
      // time 5 to 8, the length 9 and 10, the name 11 to 16, and the checked byte is at 17.
      if (Take(1, record.checkedOffset)) fileKind_ = record.type;
      break;
    case index_record::kModel:
      record.name = CountedText();
      if (Take(1, at)) record.modelType = image_[at];
      // Models of a binary library have no position or line; reading them here would swallow the
      // start of the next record.
      if (fileKind_ == index_record::kBinaryLibrary) break;
      [[fallthrough]];
    case index_record::kParamStatement:
      record.position = static_cast<std::int32_t>(Int32());
      record.line = static_cast<std::int32_t>(Int32());
      break;
    case index_record::kSubcircuit:
    case index_record::kMacro:
      record.name = CountedText();
      record.position = static_cast<std::int32_t>(Int32());
      record.line = static_cast<std::int32_t>(Int32());
      break;
    default:
      broken_ = true;
  }
  return !broken_;
}
