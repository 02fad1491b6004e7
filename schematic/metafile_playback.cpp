#include "schematic/metafile_playback.h"

MetafilePlayback::MetafilePlayback(DrawContext& context, const Rect& box, const Rect& dest)
    : context_(context), dest_(dest), origin_{box.left, box.top}, extent_{box.right - box.left, box.bottom - box.top} {}

MetafilePlayback::~MetafilePlayback() { RestoreLevels(-depth_); }

int MetafilePlayback::X(int x) const {
  return extent_.x == 0 ? dest_.left : dest_.left + (x - origin_.x) * (dest_.right - dest_.left) / extent_.x;
}

int MetafilePlayback::Y(int y) const {
  return extent_.y == 0 ? dest_.top : dest_.top + (y - origin_.y) * (dest_.bottom - dest_.top) / extent_.y;
}

int MetafilePlayback::Width(int units) const {
  const int width = extent_.x == 0 ? 1 : units * (dest_.right - dest_.left) / extent_.x;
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
  for (int n = relative < 0 ? -relative : 0; n > 0 && depth_ > 0; --n, --depth_) context_.Restore();
}
