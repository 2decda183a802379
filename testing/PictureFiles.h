#pragma once

#include "engine/core/image/ImageCodec.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace vqtest {

// A grey JPEG picture of the size written to the path (its folders made), as a picker leaves one.
inline void WriteJpegPicture(const std::string& path, int width, int height) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    cocos2d::image::Pixels pixels;
    pixels.width = width;
    pixels.height = height;
    pixels.rgba.assign(static_cast<size_t>(width) * height * 4, 0x80);
    std::vector<std::uint8_t> bytes;
    EXPECT_TRUE(cocos2d::image::encodeJpeg(pixels, 80, bytes));
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace vqtest
