#pragma once

#include <cstdint>
#include <string>
#include <vector>

// A bar's picture as BGRA pixels with straight alpha, rows from the top.
struct vqBarPicture {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;

    // A resource ("ui/teachtool/new/…") at scale times its size (truncated, at least one pixel); false when
    // it cannot be read.
    bool Load(const std::string& resource, float scale);
    // A resource or a file at exactly width x height; false when it cannot be read.
    bool LoadAt(const std::string& resource, int width, int height);
    void FlipRows();
    void FlipColumns();
    // The picture laid over this one at (x, y), its alpha letting this one show through.
    void DrawOver(const vqBarPicture& picture, int x, int y);
    // Cairo's ARGB32 bytes: each colour multiplied by its alpha.
    std::vector<uint8_t> Premultiplied() const;
};
