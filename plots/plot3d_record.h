#pragma once
// A 3D window's settings as the circuit file keeps them: the view is made
// from its record when the window opens and writes itself back after the
// user changes it and before the circuit is saved.

struct Graph3DWindow;
class Plot3dView;

void ViewFromRecord(const Graph3DWindow& record, Plot3dView& view);
void RecordFromView(const Plot3dView& view, Graph3DWindow& record);
