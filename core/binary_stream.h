#pragma once
// BinaryStream: the program's own binary files (component, shape and model
// libraries, filter stage data, demo scripts, save files). A thin object over
// a stdio file that keeps the first error as a message code, writes and checks
// the common 24-byte file header and stores texts with a 2-byte length. Every
// integer is stored little-endian in its fixed width, whatever the processor.
//
// File header: type tag (up to 3 characters and a terminator, 4 bytes), version
// word (major<<16 | minor, 4 bytes), program name "Quarvel" zero-padded to 12
// bytes, a zero word.

#include <cstdint>
#include <cstdio>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "core/heap_string.h"
#include "core/stdio_file.h"

class ReplacementFile;

class BinaryStream {
 public:
  static constexpr std::size_t kHeaderSize = 24;
  // The longest text a counted text can hold.
  static constexpr std::size_t kMaxCountedText = 32767;

  BinaryStream();
  BinaryStream(const BinaryStream&) = delete;
  BinaryStream& operator=(const BinaryStream&) = delete;
  // Closes a file that is still open; an unfinished replacement is discarded.
  ~BinaryStream();

  // Clears the error and opens the file with the stdio mode, after storing the
  // name as the pending message argument. Returns 0 or the errno code.
  int Open(std::string_view name, const char* mode);
  int OpenRead(std::string_view name) { return Open(name, "rb"); }
  int OpenWrite(std::string_view name) { return Open(name, "wb"); }
  int OpenCreate(std::string_view name) { return Open(name, "wb+"); }
  int OpenUpdate(std::string_view name) { return Open(name, "rb+"); }
  // Writes a new version of the file under a temporary name that Close renames
  // over the old file when no error occurred. Every whole-file save uses this.
  int OpenReplace(std::string_view name);
  // Closes the file (committing a replacement without error); returns the
  // close error, else the stream's first error.
  int Close();

  int Error() const { return error_; }
  std::FILE* File() const { return file_; }

  // n bytes; a short write is 16028. Returns the stream's error.
  int Write(const void* data, std::size_t n);
  // n bytes; a short read is the errno code, or 15007 at a plain end of file.
  // Returns the stream's error.
  int Read(void* data, std::size_t n);
  // 2- and 4-byte values; a short read stores its error and gives 0.
  std::uint16_t ReadUInt16();
  std::int32_t ReadInt32();
  int WriteInt32(std::int32_t value);
  int WriteUInt16(std::uint16_t value);

  int WriteHeader(std::string_view tag, std::int32_t version);
  // Reads the header: 5355 when the tag or the program name differ from ours
  // (compared as texts); the version is given back in any case.
  int ReadHeader(std::string_view tag, std::int32_t& version);

  int WriteCountedText(std::string_view text);
  int ReadCountedText(std::string& text);
  int ReadCountedText(HeapString& text);
  // Into a caller's fixed field, terminated; a stored text that does not fit
  // with its terminator is a format error (5355).
  int ReadCountedTextInto(std::span<char> buffer);

 private:
  int SetError(int code);
  int ReadCountedBytes(std::string& text, std::size_t limit);

  std::FILE* file_ = nullptr;
  std::unique_ptr<ReplacementFile> replacement_;
  int error_ = 0;
};

// A 2-byte length and the characters; 16028 for a failed write or a text
// longer than a counted text can hold.
int WriteCountedText(std::string_view text, std::FILE* file);
// 4-byte tags; 16028 on a short transfer.
int ReadTag4(std::FILE* file, std::span<char, 4> tag);
int WriteTag4(std::FILE* file, std::span<const char, 4> tag);
