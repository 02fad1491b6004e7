/*
 * Reads a demo file into its script and a table of keys with their start offsets in that script.
 * ReadDemoFile checks the header and loads the rest; ParseDemoBody checks sizes and offsets before
 * it uses them. keys and starts run in parallel, which StartIndexOf relies on.
 */
#include "shell/demo_file.h"

#include <algorithm>
#include <filesystem>

#include "core/binary_stream.h"

namespace {

constexpr int kWrongKind = 5355;
constexpr int kDamaged = 15007;

std::int32_t Int32At(std::span<const std::uint8_t> bytes, std::size_t at) {
  // Low byte first. The caller must make sure that four bytes are there.
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(bytes[at]) | static_cast<std::uint32_t>(bytes[at + 1]) << 8 |
                                   static_cast<std::uint32_t>(bytes[at + 2]) << 16 |
                                   static_cast<std::uint32_t>(bytes[at + 3]) << 24);
}

}  // namespace

int DemoFile::StartIndexOf(int key) const {
  const auto found = std::find(keys.begin(), keys.end(), key);
  // If a key occurs twice, its first entry counts.
  return found == keys.end() ? -1 : starts[static_cast<std::size_t>(found - keys.begin())];
}

int ParseDemoBody(std::span<const std::uint8_t> body, DemoFile& demo) {
  demo = DemoFile{};
  if (body.size() < 8) return kDamaged;
  const std::int64_t size = Int32At(body, 0);
  // The sums are 64-bit, so a huge size in the file cannot wrap round and pass.
  if (size < 0 || 4 + size + 4 > static_cast<std::int64_t>(body.size())) return kDamaged;
  const std::int64_t count = Int32At(body, static_cast<std::size_t>(4 + size));
  // Each key takes 8 bytes, all keys standing before all starts: with size 10 and count 2 the keys
  // begin at 18, the starts at 26, and the body needs 34 bytes. Extra bytes are accepted.
  if (count < 0 || 8 + size + 8 * count > static_cast<std::int64_t>(body.size())) return kDamaged;
  const auto scriptEnd = body.begin() + 4 + size;
  demo.script.assign(body.begin() + 4, scriptEnd);
  const std::size_t keysAt = static_cast<std::size_t>(8 + size);
  for (std::int64_t i = 0; i < count; ++i) {
    demo.keys.push_back(Int32At(body, keysAt + static_cast<std::size_t>(4 * i)));
    const std::int32_t start = Int32At(body, keysAt + static_cast<std::size_t>(4 * (count + i)));
    // A start must lie inside the script, so an empty script can have no keys. On failure demo
    // keeps what was read so far.
    if (start < 0 || start >= size) return kDamaged;
    demo.starts.push_back(start);
  }
  return 0;
}

int ReadDemoFile(std::string_view path, DemoFile& demo) {
  BinaryStream stream;
  if (stream.OpenRead(path) != 0) return kDamaged;
  std::int32_t version = 0;
  if (stream.ReadHeader("DMO", version) != 0) return stream.Error() == kWrongKind ? kWrongKind : kDamaged;
  std::error_code error;
  const std::uintmax_t fileSize = std::filesystem::file_size(std::string(path), error);
  // Checked before the subtraction below, which is unsigned and would wrap for a shorter file.
  if (error || fileSize < BinaryStream::kHeaderSize) return kDamaged;
  std::vector<std::uint8_t> body(static_cast<std::size_t>(fileSize - BinaryStream::kHeaderSize));
  if (stream.Read(body.data(), body.size()) != 0) return kDamaged;
  return ParseDemoBody(body, demo);
}
