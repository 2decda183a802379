#pragma once

#include <string>
#include <string_view>
#include <vector>

// A post's pictures as its "images" text holds them: "path,width,height" entries joined by "|".
struct vqMomentsPicture {
    std::string path;
    int width = 0;
    int height = 0;
    // A side of 0 or less (or one that did not read) has no shape to lay out by.
    bool HasSize() const { return width > 0 && height > 0; }
};

// The entries in order: the reader stops at an entry without two commas, and after an entry whose width
// or height reads as 0 (that entry is still taken). At most kMostPictures.
std::vector<vqMomentsPicture> ReadMomentsPictures(std::string_view text);

constexpr size_t kMostMomentsPictures = 64;
