/*
 * Serves decoded pictures from a list ordered by last use, decoding a file when no entry matches
 * its name, size and time. The returned reference points into the list and lasts until its entry
 * is replaced or dropped, so callers should use it at once.
 */
#include "schematic/picture_cache.h"

#include <filesystem>
#include <list>
#include <system_error>

#include "schematic/picture_image.h"

namespace {

constexpr std::size_t kKeptPictures = 32;

struct CachedPicture {
  std::string fileName;
  std::uintmax_t size = 0;
  std::filesystem::file_time_type written;
  DrawImage image;
};

// The most recently used first.
std::list<CachedPicture>& Cache() {
  static std::list<CachedPicture> cache;
  return cache;
}

}  // namespace

const DrawImage& CachedPictureImage(const std::string& fileName) {
  std::error_code error;
  const std::uintmax_t size = std::filesystem::file_size(fileName, error);
  const std::filesystem::file_time_type written =
      error ? std::filesystem::file_time_type() : std::filesystem::last_write_time(fileName, error);
  std::list<CachedPicture>& cache = Cache();
  for (auto at = cache.begin(); at != cache.end(); ++at) {
    if (at->fileName != fileName) continue;
    // A file whose size or time cannot be read never matches, so it is tried again at each call.
    if (!error && at->size == size && at->written == written) {
      // Splicing moves the node without copying the pixels.
      cache.splice(cache.begin(), cache, at);
      return cache.front().image;
    }
    cache.erase(at);
    break;
  }
  const PictureImage picture(fileName);
  CachedPicture made{fileName, error ? 0 : size, written, picture.HasBits() ? picture.Reader()->ToDrawImage() : DrawImage()};
  cache.push_front(std::move(made));
  // The new entry is at the front, so the one dropped is the least recently used.
  if (cache.size() > kKeptPictures) cache.pop_back();
  return cache.front().image;
}
