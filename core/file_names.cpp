/*
 * Splits paths purely as text, without touching the disk. The start of the bare name and the
 * position of the extension's point are found in one place each, and the other functions cut the
 * path there, so they agree on odd names.
 */
#include "core/file_names.h"

#include <algorithm>

namespace {

// Position just behind the last separator (0 for a bare name).
std::size_t NameStart(std::string_view path) {
  const std::size_t slash = path.find_last_of("/\\");
  return slash == std::string_view::npos ? 0 : slash + 1;
}

}  // namespace

bool HasFolder(std::string_view path) { return path.find_first_of("/\\") != std::string_view::npos; }

void NormalizeSeparators(std::string& path) { std::replace(path.begin(), path.end(), '\\', '/'); }

std::size_t FindExtension(std::string_view path) {
  const std::size_t dot = path.rfind('.');
  // A point in a folder name is no extension: in "lib.v2/amp" the point at 3 lies before the
  // name's start at 7.
  if (dot == std::string_view::npos || dot < NameStart(path)) return std::string_view::npos;
  return dot;
}

// "a/amp.cir" becomes "a/amp" and "cir" is returned. For "amp." the result is empty too, though
// the point has been cut.
std::string CutExtension(std::string& path) {
  const std::size_t dot = FindExtension(path);
  if (dot == std::string::npos) return {};
  std::string extension = path.substr(dot + 1);
  path.erase(dot);
  return extension;
}

// The new extension is given without its point. Only the last one is replaced: "a.b.c" with "x"
// becomes "a.b.x".
std::string& ReplaceExtension(std::string& path, std::string_view extension) {
  CutExtension(path);
  path += '.';
  path += extension;
  return path;
}

bool AddDefaultExtension(std::string& path) {
  // A closing point counts as an extension, so "amp." stays as it is.
  if (FindExtension(path) != std::string::npos) return false;
  path += ".MAC";
  return true;
}

std::string GetExtension(std::string_view path) {
  const std::size_t dot = FindExtension(path);
  return dot == std::string_view::npos ? std::string() : std::string(path.substr(dot));
}

std::string GetFileTitle(std::string_view path) {
  const std::size_t start = NameStart(path);
  const std::size_t dot = FindExtension(path);
  // For "lib/amp.old.cir" the start is 4 and the point 11, so 7 characters remain: "amp.old".
  return std::string(path.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start));
}

std::string GetFileNameAndExt(std::string_view path) { return std::string(path.substr(NameStart(path))); }

std::string GetFolderOfPath(std::string_view path) { return std::string(path.substr(0, NameStart(path))); }
