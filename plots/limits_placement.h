#pragma once
// Where the analysis limits window goes and how many curve rows it shows:
// centred across the work area just below the main window's menu and tool
// bars, its expression columns widened into the spare width, as many rows
// as the free screen height holds, and moved up rather than leave the
// screen.

struct LimitsScreen {
  int workLeft = 0, workTop = 0, workWidth = 0, workHeight = 0;  // the screen's work area
  int barsBottom = 0;     // first screen row below the main window's bars
  int naturalWidth = 0;   // the window's own width
  int fixedHeight = 0;    // its height without any curve row
  int rowPitch = 1;       // height of one curve row with its spacing
  int rowCount = 0;       // curve rows of the kind
};

struct LimitsPlacement {
  int x = 0, y = 0, width = 0, height = 0;
  int visibleRows = 0;   // rows of cells the window holds (2 ... 30)
  int shownRows = 0;     // rows it shows now: the existing ones, at most visibleRows
  int xColumnExtra = 0;  // pixels added to the X expression column
  int yColumnExtra = 0;  // and to the Y expression column
};

inline constexpr int kMaxLimitsRows = 30;

LimitsPlacement PlaceLimitsWindow(const LimitsScreen& screen);
