#include "shell/frame_geometry.h"

#include <algorithm>

OverlapLayout ArrangeOverlap(const Rect& client) {
  const int halfWidth = Width(client) / 2;
  const int halfHeight = Height(client) / 2;
  const int left = client.left + halfWidth;
  return {client, Rect{left, client.top, left + halfWidth, client.top + halfHeight}};
}

WatchLayout ArrangeWatch(const Rect& client) {
  const int halfWidth = Width(client) / 2;
  const int threeQuarters = Height(client) * 3 / 4;
  const int quarter = Height(client) / 4;
  const int middle = client.left + halfWidth;
  const int below = client.top + threeQuarters;
  return {
      Rect{client.left, below, middle, below + quarter},
      Rect{client.left, client.top, middle, below},
      Rect{middle, client.top, middle + halfWidth, client.bottom},
  };
}

std::vector<Rect> TileVertical(const Rect& client, int count) {
  std::vector<Rect> tiles;
  if (count <= 0) return tiles;
  const int width = Width(client) / count;
  for (int i = 0; i < count; ++i) {
    const int left = client.left + i * width;
    const int right = i + 1 == count ? client.right : left + width;
    tiles.push_back(Rect{left, client.top, right, client.bottom});
  }
  return tiles;
}

Rect ClampRectToClient(const Rect& rect, const Rect& client) {
  const int width = std::min(Width(rect), Width(client));
  const int height = std::min(Height(rect), Height(client));
  const int left = std::clamp(rect.left, client.left, client.right - width);
  const int top = std::clamp(rect.top, client.top, client.bottom - height);
  return Rect{left, top, left + width, top + height};
}
