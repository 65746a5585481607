#pragma once

#include <string>
#include <vector>

namespace engine {

// RGBA images, top row first, 4 bytes a pixel.
struct Pixels {
  int width = 0;
  int height = 0;
  std::vector<unsigned char> rgba;
};

// False with a log line when the file cannot be written.
bool WritePng(const std::string& path, const Pixels& image);
// False with a log line when the file cannot be read as an image.
bool ReadPng(const std::string& path, Pixels& image);

}  // namespace engine
