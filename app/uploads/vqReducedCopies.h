#pragma once

#include <functional>
#include <string>

// Writes the reduced copies a picture is uploaded with: levels 3, 2 and 1 at a half, a quarter and an
// eighth of its size, each only where pathOf(level) names no file yet. A copy is written under a temporary
// name and renamed into place. A GIF gets none. width and height may be 0: the picture's own size is read.
// False when the picture cannot be read or a copy cannot be written.
bool WriteReducedCopies(const std::string& source, int width, int height,
                        const std::function<std::string(int level)>& pathOf);
