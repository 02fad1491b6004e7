/*
 * Clears, grows and rescales the polygon vertices of a plot object.
 */
#include "plots/plot_object.h"

#include <utility>

PolyVertex& ClearPolyVertex(PolyVertex& vertex) {
  vertex = PolyVertex{};
  return vertex;
}

int ReservePolyPoints(PlotObject& object, int n) {
  // With 3 vertices, n = 4 grows the list to 5, while n = 2 leaves it alone.
  if (n >= static_cast<int>(object.vertices.size())) object.vertices.resize(static_cast<std::size_t>(n) + 1);
  return 0;
}

void NormalizePolyObject(PlotObject& object, double divisor) {
  for (PolyVertex& vertex : object.vertices) {
    if (vertex.yWord == kVertexNumber) {
      // Divided by -2, a Y of 6 becomes -3.
      vertex.y /= divisor;
    } else if (divisor < 0) {
      vertex.yWord = vertex.yWord == kVertexMin ? kVertexMax : kVertexMin;
    }
  }
}
