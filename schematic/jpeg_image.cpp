#include "schematic/jpeg_image.h"

#include <csetjmp>
#include <cstdio>
#include <cstring>

#include "core/message_reporter.h"
#include "core/stdio_file.h"

extern "C" {
#include <jpeglib.h>
}

namespace {

constexpr int kQuantisedColours = 128;

// libjpeg's error manager with the place to return to on a fatal error.
struct JpegErrors {
  jpeg_error_mgr manager;
  std::jmp_buf recovery;
  char text[JMSG_LENGTH_MAX];
};

// The error exit formats the message (it is not shown) and returns to the
// reader, which then fails quietly.
void ExitToReader(j_common_ptr info) {
  auto* errors = reinterpret_cast<JpegErrors*>(info->err);
  errors->manager.format_message(info, errors->text);
  std::longjmp(errors->recovery, 1);
}

// libjpeg calls this for a file's first warning.
void ReportWarning(j_common_ptr info) {
  char text[JMSG_LENGTH_MAX];
  info->err->format_message(info, text);
  ReportMessage("F", "%s", std::string(text));
}

// Hands each decoded row to the image; the rows arrive top first.
void CopyRow(DIBImage& image, int row, const JSAMPLE* samples, std::size_t count) {
  const int dibRow = image.Height() - 1 - row;
  if (!image.HasBits() || dibRow < 0) return;
  const std::size_t n = count < static_cast<std::size_t>(image.Stride()) ? count : static_cast<std::size_t>(image.Stride());
  std::memcpy(image.Row(dibRow), samples, n);
}

void MakePalette(DIBImage& image, const jpeg_decompress_struct& info) {
  if (info.out_color_space == JCS_GRAYSCALE || info.colormap == nullptr) {
    image.CreateGreyPalette(256);
    return;
  }
  const JSAMPLE* green = info.out_color_components > 1 ? info.colormap[1] : nullptr;
  const JSAMPLE* blue = info.out_color_components > 2 ? info.colormap[2] : nullptr;
  image.CreatePalette(info.actual_number_of_colors, info.colormap[0], green, blue);
}

// Holds no objects with destructors: libjpeg's error exit jumps out of its
// calls back to the setjmp here. 1 decoded, 0 failed.
int DecodeJpeg(std::FILE* file, DIBImage& image) {
  jpeg_decompress_struct info;
  JpegErrors errors;
  info.err = jpeg_std_error(&errors.manager);
  errors.manager.error_exit = ExitToReader;
  errors.manager.output_message = ReportWarning;
  if (setjmp(errors.recovery) != 0) {
    jpeg_destroy_decompress(&info);
    image.Create(0, 0, 8);
    return 0;
  }
  jpeg_create_decompress(&info);
  jpeg_stdio_src(&info, file);
  jpeg_read_header(&info, TRUE);
  if (info.jpeg_color_space != JCS_GRAYSCALE) {
    info.quantize_colors = TRUE;
    info.desired_number_of_colors = kQuantisedColours;
  }
  // Refuse sizes without bits before libjpeg allocates for them.
  image.Create(info.image_width, info.image_height, 8);
  if (!image.HasBits()) {
    jpeg_destroy_decompress(&info);
    return 0;
  }
  jpeg_start_decompress(&info);
  image.Create(info.output_width, info.output_height, 8 * info.output_components);
  MakePalette(image, info);
  const JDIMENSION rowBytes = info.output_width * static_cast<JDIMENSION>(info.output_components);
  JSAMPARRAY row = (*info.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&info), JPOOL_IMAGE, rowBytes, 1);
  while (info.output_scanline < info.output_height) {
    const int at = static_cast<int>(info.output_scanline);
    if (jpeg_read_scanlines(&info, row, 1) != 1) break;
    CopyRow(image, at, row[0], rowBytes);
  }
  jpeg_finish_decompress(&info);
  jpeg_destroy_decompress(&info);
  return 1;
}

}  // namespace

int JpegImage::Read(const std::string& fileName) {
  FilePtr file = OpenBinaryRead(fileName);
  if (!file) return 0;
  return DecodeJpeg(file.get(), *this);
}
