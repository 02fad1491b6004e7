// Circuit files with damaged values open and paint without a crash: parts and
// wires at the coordinate limit, components and shapes that no library has,
// a zoom that is not a number, pane and tab values out of range.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "cir_view_fixture.h"

namespace {

constexpr const char* kDamaged = R"([Main]
FileType=CIR
Version=7.00
Program=Quarvel

[Comp]
Name=NoSuchPart
Grid=31999,31999

[Comp]
Name=Resistor
Grid=-5,31999

[Wire]
Grids=31990,31999,31999,31999

[Graphic]
Kind=Picture
Grids=10,10,20,20
Attr=FILE,missing_picture.bmp

[Grid Text]
Text=NOTE
Grid=31999,5

[Schematic]
Page 0=99
Page 1=-7
Page 2=0
Page 3=40000
FirstTab 3=5000
TabSize 3=-300
Splitter.xs=99999
Splitter.ys=-20
TextQuad=77
Scale=nan
View=65535

[Page]
Index=0
Name=Page 1
Scale 3=nan
SB 3=-99999,2147483647
)";

TEST_F(CirViewTest, DamagedFilesOpenAndPaint) {
  const std::filesystem::path path = std::filesystem::temp_directory_path() / "s31view_damaged.cir";
  std::ofstream(path) << kDamaged;
  view.ReadFile(path.string());
  RecordingDrawContext screen;
  host.context = &screen;
  view.LayoutPanes(true);
  view.UpdateAllScrollBars();
  view.OnPaint(screen, {0, 0, 800, 600});
  for (int pane = 0; pane < kPaneCount; ++pane) {
    EXPECT_EQ(view.GetPaneScale(pane), 1.0);
    view.TabBar(pane).SetSize(300, 16);
    view.TabBar(pane).Paint(screen);
    EXPECT_GE(view.TabBar(pane).TabAtPoint({100, 5}, nullptr), -1);
  }
  int dx = 0, dy = 0;
  view.ScrollPaneTo(1 << 30, 1 << 30, 3, dx, dy);
  view.Zoom(kCmdZoomIn);
  view.HitTestObject({100, 100}, 1, false);
  std::string grid, description;
  view.DescribeObjectAt({100, 100}, grid, description);
  std::filesystem::remove(path);
}

}  // namespace
