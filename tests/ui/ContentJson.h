#pragma once

#include "base/vqJson.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

// Content documents written out in a test and read back as text.
inline std::unique_ptr<vqJson> ParseContent(const char* text) {
    auto json = std::make_unique<vqJson>();
    EXPECT_TRUE(json->parse(text)) << text;
    return json;
}

inline std::string ContentText(const vqJson& json) {
    std::string text;
    json.toString(&text);
    return text;
}
