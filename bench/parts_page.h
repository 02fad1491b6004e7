#pragma once
// The benchmarks' circuit page: 2000 parts in a grid six units apart and
// 4000 wires to their neighbours, in a view of 1200 x 900 pixels.

#include "circuit/component_entry.h"
#include "circuit/shape.h"
#include "schematic/cir_draw.h"
#include "tests/schematic/recording_cir_view_host.h"

inline constexpr int kParts = 2000;
inline constexpr int kWires = 4000;
inline constexpr int kWidth = 1200;
inline constexpr int kHeight = 900;

struct PartsPage {
  PartsPage() {
    InitBuiltinShape();
    component.shape = &BuiltinShape;
    AssignHeapString(component.name, "BOX");
    component.pins = {{"1", 0, 0, 0, 0}, {"2", 3, 0, 0, 0}};
    view.AttachHost(&host);
    host.width = kWidth;
    host.height = kHeight;
    view.Circuit().nodesStale = false;
    view.Circuit().viewOptions |= kShowGrid;
    // A grid of parts 6 units apart, each with two wires to its neighbours.
    for (int i = 0; i < kParts; ++i) {
      CircuitObject* part = view.Circuit().objects.AddNew(kObjectListId);
      part->kind = kPart;
      part->component = &component;
      part->x1 = 2 + (i % 50) * 6;
      part->y1 = 2 + (i / 50) * 6;
    }
    for (int i = 0; i < kWires; ++i) {
      CircuitObject* wire = view.Circuit().objects.AddNew(kObjectListId);
      wire->kind = kWire;
      const int x = 5 + ((i / 2) % 50) * 6, y = 2 + ((i / 2) / 50) * 6;
      wire->x1 = x;
      wire->y1 = y;
      wire->x2 = i % 2 ? x : x + 3;
      wire->y2 = i % 2 ? y + 6 : y;
    }
    view.UpdatePageExtent(0);
  }
  ComponentEntry component;
  RecordingCirViewHost host;
  CCirDraw view;
};
