#include "core/binary_stream.h"

#include <array>
#include <cerrno>
#include <cstring>

#include "core/message_args.h"
#include "core/replacement_file.h"
#include "core/status_codes.h"

namespace {

constexpr std::string_view kProgramName = "Quarvel";
constexpr std::size_t kTagSize = 4;
constexpr std::size_t kProgramNameSize = 12;

// A fixed field holds a text up to its first zero byte (or the whole field).
std::string_view FieldText(const unsigned char* field, std::size_t size) {
  const auto* chars = reinterpret_cast<const char*>(field);
  return std::string_view(chars, strnlen(chars, size));
}

void PutLittleEndian(unsigned char* out, std::uint32_t value, std::size_t bytes) {
  for (std::size_t i = 0; i < bytes; ++i) out[i] = static_cast<unsigned char>(value >> (8 * i));
}

std::uint32_t GetLittleEndian(const unsigned char* in, std::size_t bytes) {
  std::uint32_t value = 0;
  for (std::size_t i = 0; i < bytes; ++i) value |= static_cast<std::uint32_t>(in[i]) << (8 * i);
  return value;
}

// The code of a short read: the errno code, or 15007 at a plain end of file.
int ShortReadCode() {
  const int code = ErrnoToMessageCode();
  return code != status::kOk ? code : status::kEndOfFile;
}

}  // namespace

BinaryStream::BinaryStream() = default;

BinaryStream::~BinaryStream() {
  if (replacement_) {
    replacement_.reset();
    file_ = nullptr;
  }
  if (file_) std::fclose(file_);
}

int BinaryStream::SetError(int code) {
  if (error_ == status::kOk) error_ = code;
  return error_;
}

int BinaryStream::Open(std::string_view name, const char* mode) {
  Close();
  error_ = status::kOk;
  SetMessageFileName(name);
  file_ = std::fopen(std::string(name).c_str(), mode);
  return file_ ? status::kOk : SetError(ErrnoToMessageCode());
}

int BinaryStream::OpenReplace(std::string_view name) {
  Close();
  error_ = status::kOk;
  SetMessageFileName(name);
  auto replacement = std::make_unique<ReplacementFile>();
  if (const int code = replacement->Create(name, "wb+")) return SetError(code);
  file_ = replacement->File();
  replacement_ = std::move(replacement);
  return status::kOk;
}

int BinaryStream::Close() {
  int closeError = status::kOk;
  if (replacement_) {
    if (error_ == status::kOk) closeError = replacement_->Commit();
    replacement_.reset();
  } else if (file_ && std::fclose(file_) != 0) {
    closeError = status::kWriteFailed;
  }
  file_ = nullptr;
  return closeError != status::kOk ? closeError : error_;
}

int BinaryStream::Write(const void* data, std::size_t n) {
  if (error_ != status::kOk) return error_;
  if (!file_ || std::fwrite(data, 1, n, file_) != n) return SetError(status::kWriteFailed);
  return status::kOk;
}

int BinaryStream::Read(void* data, std::size_t n) {
  if (error_ != status::kOk) return error_;
  errno = 0;
  if (!file_ || std::fread(data, 1, n, file_) != n) return SetError(ShortReadCode());
  return status::kOk;
}

std::uint16_t BinaryStream::ReadUInt16() {
  std::array<unsigned char, 2> bytes{};
  if (Read(bytes.data(), bytes.size()) != status::kOk) return 0;
  return static_cast<std::uint16_t>(GetLittleEndian(bytes.data(), bytes.size()));
}

std::int32_t BinaryStream::ReadInt32() {
  std::array<unsigned char, 4> bytes{};
  if (Read(bytes.data(), bytes.size()) != status::kOk) return 0;
  return static_cast<std::int32_t>(GetLittleEndian(bytes.data(), bytes.size()));
}

int BinaryStream::WriteInt32(std::int32_t value) {
  std::array<unsigned char, 4> bytes{};
  PutLittleEndian(bytes.data(), static_cast<std::uint32_t>(value), bytes.size());
  return Write(bytes.data(), bytes.size());
}

int BinaryStream::WriteUInt16(std::uint16_t value) {
  std::array<unsigned char, 2> bytes{};
  PutLittleEndian(bytes.data(), value, bytes.size());
  return Write(bytes.data(), bytes.size());
}

int BinaryStream::WriteHeader(std::string_view tag, std::int32_t version) {
  std::array<unsigned char, kHeaderSize> header{};
  std::memcpy(header.data(), tag.data(), std::min(tag.size(), kTagSize - 1));
  PutLittleEndian(header.data() + kTagSize, static_cast<std::uint32_t>(version), 4);
  std::memcpy(header.data() + 2 * kTagSize, kProgramName.data(), kProgramName.size());
  return Write(header.data(), header.size());
}

int BinaryStream::ReadHeader(std::string_view tag, std::int32_t& version) {
  std::array<unsigned char, kHeaderSize> header{};
  if (Read(header.data(), header.size()) != status::kOk) return error_;
  version = static_cast<std::int32_t>(GetLittleEndian(header.data() + kTagSize, 4));
  const bool ours = FieldText(header.data(), kTagSize) == tag &&
                    FieldText(header.data() + 2 * kTagSize, kProgramNameSize) == kProgramName;
  return ours ? status::kOk : SetError(status::kNotRecognizedFormat);
}

int BinaryStream::WriteCountedText(std::string_view text) {
  if (error_ != status::kOk) return error_;
  if (!file_) return SetError(status::kWriteFailed);
  if (const int code = ::WriteCountedText(text, file_)) return SetError(code);
  return status::kOk;
}

int BinaryStream::ReadCountedBytes(std::string& text, std::size_t limit) {
  text.clear();
  const std::size_t length = ReadUInt16();
  if (error_ != status::kOk) return error_;
  if (length > limit) return SetError(status::kNotRecognizedFormat);
  text.resize(length);
  if (Read(text.data(), length) != status::kOk) text.clear();
  return error_;
}

int BinaryStream::ReadCountedText(std::string& text) { return ReadCountedBytes(text, 0xFFFF); }

int BinaryStream::ReadCountedText(HeapString& text) {
  std::string read;
  if (ReadCountedText(read) == status::kOk) AssignHeapString(text, read);
  return error_;
}

int BinaryStream::ReadCountedTextInto(std::span<char> buffer) {
  if (buffer.empty()) return SetError(status::kNotRecognizedFormat);
  buffer[0] = '\0';
  std::string read;
  if (ReadCountedBytes(read, buffer.size() - 1) != status::kOk) return error_;
  std::memcpy(buffer.data(), read.data(), read.size());
  buffer[read.size()] = '\0';
  return status::kOk;
}

int WriteCountedText(std::string_view text, std::FILE* file) {
  if (text.size() > BinaryStream::kMaxCountedText) return status::kWriteFailed;
  std::array<unsigned char, 2> length{};
  PutLittleEndian(length.data(), static_cast<std::uint32_t>(text.size()), length.size());
  if (std::fwrite(length.data(), 1, length.size(), file) != length.size()) return status::kWriteFailed;
  if (std::fwrite(text.data(), 1, text.size(), file) != text.size()) return status::kWriteFailed;
  return status::kOk;
}

int ReadTag4(std::FILE* file, std::span<char, 4> tag) {
  return std::fread(tag.data(), 1, tag.size(), file) == tag.size() ? status::kOk : status::kWriteFailed;
}

int WriteTag4(std::FILE* file, std::span<const char, 4> tag) {
  return std::fwrite(tag.data(), 1, tag.size(), file) == tag.size() ? status::kOk : status::kWriteFailed;
}
