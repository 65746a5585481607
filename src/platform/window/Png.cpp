/*
 * Passes Pixels to and from stb with 4 channels both ways, so an image that was read can be
 * written again unchanged in layout.
 */
#include "platform/window/Png.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include <cstring>

#include "platform/core/Log.h"

namespace engine {

bool WritePng(const std::string& path, const Pixels& image) {
  const std::size_t size = static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 4;
  // stb gets a bare pointer and reads width * height * 4 bytes, so the vector must hold exactly
  // that many.
  if (image.width <= 0 || image.height <= 0 || image.rgba.size() != size) {
    Debug::LogError("PNG: no image to write to " + path);
    return false;
  }
  // This flag is global to stb, so it is set before each write.
  stbi_flip_vertically_on_write(0);
  if (!stbi_write_png(path.c_str(), image.width, image.height, 4, image.rgba.data(), image.width * 4)) {
    Debug::LogError("PNG: could not write " + path);
    return false;
  }
  return true;
}

bool ReadPng(const std::string& path, Pixels& image) {
  int w = 0, h = 0, channels = 0;
  unsigned char* data = stbi_load(path.c_str(), &w, &h, &channels, 4);
  if (!data) {
    Debug::LogError("PNG: could not read " + path);
    return false;
  }
  image.width = w;
  image.height = h;
  image.rgba.assign(data, data + static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
  stbi_image_free(data);
  return true;
}

}  // namespace engine
