/*
 * Finds a TrueType file in two stages: fc-match is asked first, and only when it gives no usable
 * file are the font folders walked, the user's before the system's. The folder walk looks for
 * DejaVu Sans by file name and remembers another font in case neither name turns up.
 */
#include "platform/window/FontFile.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <vector>

#include "platform/core/Log.h"

namespace engine {

namespace {

// The error_code overload answers false instead of throwing when the path cannot be examined.
bool IsFontFile(const std::filesystem::path& path) {
  std::error_code ec;
  const std::string ext = path.extension().string();
  return (ext == ".ttf" || ext == ".TTF") && std::filesystem::is_regular_file(path, ec);
}

std::string AskFontconfig(const std::string& family, bool bold) {
  // The pattern goes through the shell; keep it to characters that need no quoting.
  for (char c : family) {
    if (!(std::isalnum(static_cast<unsigned char>(c)) || c == ' ' || c == '-')) return "";
  }
  // This format prints the path without a newline, so the output is usable as it is. The default
  // arguments give the pattern 'DejaVu Sans:bold'.
  const std::string command = "fc-match -f '%{file}' '" + family + (bold ? ":bold" : "") + "' 2>/dev/null";
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return "";
  std::string out;
  char buffer[512];
  while (std::fgets(buffer, sizeof buffer, pipe)) out += buffer;
  pclose(pipe);
  // fc-match names its nearest match, which may be a format such as .otf; that counts as no
  // answer.
  return IsFontFile(out) ? out : "";
}

}  // namespace

std::string FindFontFile(const std::string& family, bool bold) {
  if (std::string found = AskFontconfig(family, bold); !found.empty()) return found;

  std::vector<std::filesystem::path> folders;
  if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data) folders.emplace_back(std::string(data) + "/fonts");
  if (const char* home = std::getenv("HOME"); home && *home) {
    folders.emplace_back(std::string(home) + "/.local/share/fonts");
    folders.emplace_back(std::string(home) + "/.fonts");
  }
  folders.emplace_back("/usr/local/share/fonts");
  folders.emplace_back("/usr/share/fonts");
  // The wanted face first, then its regular weight, then any font at all.
  const std::vector<std::string> wanted = {bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf", "DejaVuSans.ttf"};
  std::string any;
  for (const std::string& name : wanted) {
    for (const auto& folder : folders) {
      std::error_code ec;
      if (!std::filesystem::is_directory(folder, ec)) continue;
      // With ec an unreadable folder ends its own walk instead of throwing, and the next folder is
      // tried.
      for (auto it = std::filesystem::recursive_directory_iterator(folder, ec);
           !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        if (!IsFontFile(it->path())) continue;
        if (it->path().filename() == name) return it->path().string();
        // Only the first font met is kept, and it is returned after both names have failed in all
        // folders.
        if (any.empty()) any = it->path().string();
      }
    }
  }
  if (any.empty()) Debug::LogError("No TrueType font found (install fonts-dejavu-core); text is not drawn");
  return any;
}

}  // namespace engine
