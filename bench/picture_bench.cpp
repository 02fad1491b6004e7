// Picture files: the first decode of a 1000 x 1000 JPEG and GIF (made with
// ImageMagick's convert), a page of 20 such BMP or JPEG pictures repainted
// into a window's back buffer once they are loaded and cached, and a circuit
// window of 2000 parts and 4000 wires written as an .EMF file (Save Picture).
//
//   QT_QPA_PLATFORM=offscreen build/optimised/bench/picture_bench
//
// Last figures (30 December 2026, release build, shared machine at a load of
// 10): first decode of the JPEG 23.9 ms (goal under 50 ms), of the GIF
// 8.3 ms (under 20 ms); the 20 pictures repainted 14.2 ms as bitmaps, 14.5 ms
// as cached JPEGs (under 20 ms); the circuit window of 2000 parts saved as an
// .EMF file of 4.5 MB in 29.4 ms (under 200 ms).

#include <benchmark/benchmark.h>

#include <QImage>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "bench/parts_page.h"
#include "circuit/attribute_kind.h"
#include "circuit/object_kinds.h"
#include "circuit/part_attributes.h"
#include "platform/qt_draw_context.h"
#include "schematic/gif_image.h"
#include "schematic/graphic_object_painter.h"
#include "schematic/jpeg_image.h"
#include "schematic/part_picture.h"
#include "schematic/window_metafile.h"

namespace {

// A 1000 x 1000 picture of the format in the temporary folder; empty when
// convert is missing.
std::string MadePicture(const std::string& extension) {
  const std::string path = (std::filesystem::temp_directory_path() / ("quarvel-picture-bench." + extension)).string();
  const std::string command = "convert -size 1000x1000 plasma:red-blue -seed 1 " + path + " 2>/dev/null";
  return std::system(command.c_str()) == 0 ? path : std::string();
}

template <class Reader>
void Decode(benchmark::State& state, const std::string& extension) {
  const std::string path = MadePicture(extension);
  if (path.empty()) {
    state.SkipWithError("convert is not installed");
    return;
  }
  for (auto _ : state) {
    Reader image;
    benchmark::DoNotOptimize(image.Read(path));
  }
  std::filesystem::remove(path);
}

void DecodeJpeg(benchmark::State& state) { Decode<JpegImage>(state, "jpg"); }
void DecodeGif(benchmark::State& state) { Decode<GifImage>(state, "gif"); }
BENCHMARK(DecodeJpeg)->Unit(benchmark::kMillisecond);
BENCHMARK(DecodeGif)->Unit(benchmark::kMillisecond);

void RepaintTwenty(benchmark::State& state, const std::string& extension) {
  const std::string path = MadePicture(extension);
  if (path.empty()) {
    state.SkipWithError("convert is not installed");
    return;
  }
  std::vector<CircuitObject> pictures(20);
  for (std::size_t i = 0; i < pictures.size(); ++i) {
    CircuitObject& picture = pictures[i];
    picture.kind = kGraphicObject;
    picture.styleWord = kObjectPicture;
    picture.x1 = static_cast<int>(i % 5) * 25;
    picture.y1 = static_cast<int>(i / 5) * 25;
    picture.x2 = picture.x1 + 20;
    picture.y2 = picture.y1 + 20;
    picture.style.colour = kNoColour;
    SetPartAttribute(nullptr, picture, kAttrFile, path);
    LoadPartPicture(picture);
  }
  QImage buffer(1000, 800, QImage::Format_RGB32);
  for (auto _ : state) {
    QtDrawContext context(buffer);
    for (const CircuitObject& picture : pictures) DrawGraphicObject(context, picture, GraphicPaint());
  }
  std::filesystem::remove(path);
}

void RepaintTwentyLoadedBitmaps(benchmark::State& state) { RepaintTwenty(state, "bmp"); }
void RepaintTwentyCachedJpegs(benchmark::State& state) { RepaintTwenty(state, "jpg"); }
BENCHMARK(RepaintTwentyLoadedBitmaps)->Unit(benchmark::kMillisecond);
BENCHMARK(RepaintTwentyCachedJpegs)->Unit(benchmark::kMillisecond);

// The page's picture made and written as Save Picture writes an .EMF file.
void SaveCircuitWindowAsEmf(benchmark::State& state) {
  static PartsPage page;
  const std::string path = (std::filesystem::temp_directory_path() / "quarvel-picture-bench.emf").string();
  QImage measuring(1, 1, QImage::Format_RGB32);
  QtDrawContext reference(measuring);
  std::size_t bytes = 0;
  for (auto _ : state) {
    const std::string emf = CircuitWindowMetafile(page.view, reference, MetafileFormat::kEnhanced, 96, kMetafileDescription);
    WriteMetafileFile(path, emf);
    bytes = emf.size();
  }
  state.counters["bytes"] = static_cast<double>(bytes);
  std::filesystem::remove(path);
}
BENCHMARK(SaveCircuitWindowAsEmf)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
