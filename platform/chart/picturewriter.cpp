#include "platform/chart/picturewriter.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "platform/forms/graphics.h"

namespace vt::chart {

bool writepng(const std::string& path, std::int32_t width, std::int32_t height, const picturepaint& paint) {
  if (width < 1 || height < 1) return false;
  forms::tbitmap b(width, height);
  {
    forms::tbitmappainter p(b);
    paint(p);
  }
  if (b.savetofile(path)) return true;
  std::error_code ec;
  std::filesystem::remove(path, ec);
  return false;
}

bool writepicture(const std::string& path, std::int32_t width, std::int32_t height, const picturepaint& paint) {
  std::string ext = std::filesystem::path(path).extension().string();
  std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
  return ext == ".png" ? writepng(path, width, height, paint) : writemetafile(path, width, height, paint);
}

}  // namespace vt::chart
