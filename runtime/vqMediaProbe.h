#pragma once

#include <string>

// What a media file holds, as its container tells.
struct vqMediaFacts {
    double durationSeconds = 0;
    int width = 0;  // of the first video stream; 0 without one
    int height = 0;
};

// False when the file cannot be opened or read as media; the library's reason goes to error when given.
bool vqProbeMedia(const std::string& path, vqMediaFacts* facts, std::string* error = nullptr);
