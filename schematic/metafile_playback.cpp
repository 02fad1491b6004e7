/*
 * Scales picture coordinates linearly into the destination and passes pens, brushes and saved
 * states on to one drawing context. The object table starts empty, so ResizeObjects has to run
 * before Add or Place can succeed. objects_ and used_ run in parallel, since a used place may hold
 * an Unused object.
 */
#include "schematic/metafile_playback.h"

#include <algorithm>
#include <cstdint>

MetafilePlayback::MetafilePlayback(DrawContext& context, const Rect& box, const Rect& dest)
    : context_(context), dest_(dest), origin_{box.left, box.top}, extent_{box.right - box.left, box.bottom - box.top} {}

MetafilePlayback::~MetafilePlayback() { RestoreLevels(-depth_); }

namespace {

constexpr std::int64_t kLargestCoordinate = 1 << 28;

// The picture's coordinate v of the window [origin, origin + extent) on the
// destination's [low, high): in 64 bits, as an enhanced metafile's 32-bit
// fields may be anything, and kept within a drawing's coordinates.
int Map(std::int64_t v, int origin, int extent, int low, int high) {
  if (extent == 0) return low;
  // Multiplying before dividing keeps the fraction: v 50 in a window from 0 with extent 100, drawn
  // on 10 to 210, gives 10 + 50 * 200 / 100 = 110. A negative extent mirrors the axis.
  const std::int64_t mapped = low + (v - origin) * (std::int64_t{high} - low) / extent;
  return static_cast<int>(std::clamp<std::int64_t>(mapped, -kLargestCoordinate, kLargestCoordinate));
}

}  // namespace

int MetafilePlayback::X(int x) const { return Map(x, origin_.x, extent_.x, dest_.left, dest_.right); }

int MetafilePlayback::Y(int y) const { return Map(y, origin_.y, extent_.y, dest_.top, dest_.bottom); }

int MetafilePlayback::Width(int units) const {
  const int width = extent_.x == 0 ? 1 : Map(units, 0, extent_.x, 0, dest_.right - dest_.left);
  return width < 1 ? 1 : width;
}

void MetafilePlayback::ResizeObjects(std::size_t count) {
  objects_.assign(count, Unused{});
  used_.assign(count, false);
}

bool MetafilePlayback::Add(Object object) {
  for (std::size_t i = 0; i < objects_.size(); ++i) {
    if (!used_[i]) return Place(i, object);
  }
  return false;
}

bool MetafilePlayback::Place(std::size_t index, Object object) {
  if (index >= objects_.size()) return false;
  objects_[index] = object;
  used_[index] = true;
  return true;
}

bool MetafilePlayback::Select(std::size_t index) {
  if (index >= objects_.size() || !used_[index]) return false;
  if (const auto* pen = std::get_if<DrawPen>(&objects_[index])) context_.SelectPen(*pen);
  if (const auto* brush = std::get_if<DrawBrush>(&objects_[index])) context_.SelectBrush(*brush);
  // An Unused object in a used place also gives true, with the context's pen and brush left as
  // they were.
  return true;
}

bool MetafilePlayback::Delete(std::size_t index) {
  if (index >= objects_.size() || !used_[index]) return false;
  used_[index] = false;
  objects_[index] = Unused{};
  return true;
}

void MetafilePlayback::SaveLevel() {
  context_.Save();
  ++depth_;
}

void MetafilePlayback::RestoreLevels(int relative) {
  // Stops at depth_, so states saved by the context's owner stay: -3 with two levels saved
  // restores two. Zero or a positive count restores nothing.
  for (int n = relative < 0 ? -relative : 0; n > 0 && depth_ > 0; --n, --depth_) context_.Restore();
}
