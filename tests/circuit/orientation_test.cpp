/*
 * Checks the eight orientations against hand-worked points and against each other. Orientations 0
 * to 3 are successive quarter turns, each sending (x, y) to (-y, x); 4 to 7 are the same turns
 * followed by a change of sign in y.
 */
#include "circuit/orientation.h"

#include <gtest/gtest.h>

namespace {

TEST(RotatePoint, TurnsAnOffsetThroughTheEightOrientations) {
  const ShapePoint expected[8] = {{1, 2}, {-2, 1}, {-1, -2}, {2, -1}, {1, -2}, {-2, -1}, {-1, 2}, {2, 1}};
  for (int orientation = 0; orientation < 8; ++orientation)
    EXPECT_EQ(RotatePoint(orientation, 1, 2), expected[orientation]) << "orientation " << orientation;
}

TEST(RotatePoint, TransformPointAddsTheOrigin) {
  // Orientation 1 turns (1, 2) into (-2, 1); adding the origin (10, 20) gives (8, 21).
  EXPECT_EQ(TransformPoint(1, 1, 2, 10, 20), (ShapePoint{8, 21}));
  EXPECT_EQ(TransformPoint(6, 3, 4, -1, -1), (ShapePoint{-4, 3}));
}

// Turning by o and then applying op must equal turning by OrientationAfter(o, op).
TEST(OrientationAfter, ComposesLikeTheOperationsThemselves) {
  const ShapePoint probes[] = {{1, 2}, {-3, 5}, {7, 0}};
  for (int op = 0; op < 8; ++op) {
    for (int o = 0; o < 8; ++o) {
      for (ShapePoint p : probes) {
        ShapePoint once = RotatePoint(o, p.x, p.y);
        ShapePoint twice = RotatePoint(op, once.x, once.y);
        EXPECT_EQ(RotatePoint(OrientationAfter(o, op), p.x, p.y), twice) << "op " << op << " orientation " << o;
      }
    }
  }
}

}  // namespace
