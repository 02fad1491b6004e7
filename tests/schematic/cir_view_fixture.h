#pragma once
// A circuit view on a recording window of 800 x 600 pixels with 16-pixel
// scroll bars, and helpers that place parts, wires, graphic objects and texts.

#include <gtest/gtest.h>

#include <string>

#include "circuit/component_entry.h"
#include "circuit/shape.h"
#include "schematic/cir_draw.h"
#include "shell/recording_draw_context.h"
#include "tests/schematic/recording_cir_view_host.h"
#include "tests/schematic/recording_editor_hooks.h"

class CirViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    view.AttachHost(&host);
    view.SetMeasureContext(&measure);
    view.SetEditorHooks(&hooks);
    // A 40 x 20 box symbol with two pins on the grid.
    boxShape.bounds = {0, 0, 40, 20};
    AssignHeapString(boxShape.name, "BOX");
    box.shape = &boxShape;
    AssignHeapString(box.shapeName, "BOX");
    AssignHeapString(box.name, "BOXPART");
    box.pins = {{"1", 0, 1, 0, 0}, {"2", 5, 1, 0, 0}};
    AssignHeapString(shapeless.name, "NOSHAPE");
    AssignHeapString(shapeless.shapeName, "XYZ");
  }

  CircuitObject& AddPart(const ComponentEntry& component, int x, int y) {
    CircuitObject* part = view.Circuit().objects.AddNew(kObjectListId);
    part->kind = kPart;
    part->component = &component;
    part->x1 = x;
    part->y1 = y;
    return *part;
  }
  CircuitObject& AddSegment(std::int16_t kind, int x1, int y1, int x2, int y2, std::uint16_t styleWord = 0) {
    CircuitObject* object = view.Circuit().objects.AddNew(kObjectListId);
    object->kind = kind;
    object->x1 = x1;
    object->y1 = y1;
    object->x2 = x2;
    object->y2 = y2;
    object->styleWord = styleWord;
    return *object;
  }
  GridText& AddText(const std::string& text, int x, int y) {
    GridText* grid = view.Circuit().gridTexts.AddNew(kGridTextListId);
    grid->text = text;
    grid->x = x;
    grid->y = y;
    return *grid;
  }
  // The client point of a grid point in pane 3 at zoom 1 and origin 0.
  static Point ClientOf(int gx, int gy) { return {gx * 8, gy * 8}; }

  RecordingCirViewHost host;
  RecordingDrawContext measure;
  RecordingCirEditorHooks hooks;
  Shape boxShape;
  ComponentEntry box;
  ComponentEntry shapeless;
  CCirDraw view;
};
