#pragma once

#include <string>

namespace engine {

// A TrueType font file of the system, looked up at run time: fontconfig's choice for the
// family first, then the usual font folders. Empty, with a log line, when there is none.
std::string FindFontFile(const std::string& family = "DejaVu Sans", bool bold = true);

}  // namespace engine
