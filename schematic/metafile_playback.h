#pragma once
// What the players of both metafile kinds keep while they play records into a
// drawing context: the mapping of the picture's window onto the destination,
// the object table (pens and brushes drawn with, other objects holding their
// places) and the saved states, which all come back when the playing ends.

#include <cstddef>
#include <variant>
#include <vector>

#include "core/rect.h"
#include "shell/draw_context.h"

class MetafilePlayback {
 public:
  // The window starts as the box; the records may set it again.
  MetafilePlayback(DrawContext& context, const Rect& box, const Rect& dest);
  ~MetafilePlayback();
  MetafilePlayback(const MetafilePlayback&) = delete;
  MetafilePlayback& operator=(const MetafilePlayback&) = delete;

 protected:
  // An object we do not draw with still takes its place in the table.
  struct Unused {};
  using Object = std::variant<Unused, DrawPen, DrawBrush>;

  int X(int x) const;
  int Y(int y) const;
  // A width in the picture's units, at least one pixel.
  int Width(int units) const;
  void SetWindowOrigin(DrawPoint origin) { origin_ = origin; }
  void SetWindowExtent(DrawPoint extent) { extent_ = extent; }

  void ResizeObjects(std::size_t count);
  // The lowest free place; false when the table is full.
  bool Add(Object object);
  // At the record's place; false outside the table.
  bool Place(std::size_t index, Object object);
  // False for a place that holds nothing.
  bool Select(std::size_t index);
  bool Delete(std::size_t index);

  void SaveLevel();
  // Back by the levels a relative count names (-1 the last); a level never
  // saved is not restored.
  void RestoreLevels(int relative);

  DrawContext& context_;

 private:
  Rect dest_;
  DrawPoint origin_;
  DrawPoint extent_;
  std::vector<Object> objects_;
  std::vector<bool> used_;
  int depth_ = 0;
};
