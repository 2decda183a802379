#include "base/vqBase64.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

using Owned = std::unique_ptr<char, decltype(&std::free)>;

std::string encode(const std::string& bytes) {
    int size = static_cast<int>(bytes.size());
    Owned text(vq_base64_encode(reinterpret_cast<const unsigned char*>(bytes.data()), &size), &std::free);
    EXPECT_NE(text, nullptr);
    EXPECT_EQ(size, static_cast<int>(std::string(text.get()).size()));
    return text.get();
}

TEST(Base64, Rfc4648Vectors) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
        {std::string("\xff\xfe\x00", 3), "//4A"},
    };
    for (const auto& [bytes, text] : cases) {
        EXPECT_EQ(encode(bytes), text);
        int size = static_cast<int>(text.size());
        Owned back(vq_base64_decode(text.c_str(), &size), &std::free);
        ASSERT_NE(back, nullptr);
        EXPECT_EQ(std::string(back.get(), static_cast<size_t>(size)), bytes);
        EXPECT_EQ(back.get()[size], '\0');
    }
}

TEST(Base64, RoundTripsEveryByteValue) {
    std::string bytes;
    for (int i = 0; i < 256 * 3 + 1; ++i) {
        bytes += static_cast<char>(i * 7);
    }
    std::string text = encode(bytes);
    int size = static_cast<int>(text.size());
    Owned back(vq_base64_decode(text.c_str(), &size), &std::free);
    EXPECT_EQ(std::string(back.get(), static_cast<size_t>(size)), bytes);
}

TEST(Base64, BadLengthsGiveNullAndKeepSize) {
    int size = 0;
    EXPECT_EQ(vq_base64_encode(reinterpret_cast<const unsigned char*>("x"), &size), nullptr);
    EXPECT_EQ(size, 0);
    for (int length : {0, 3, 6, -4}) {
        size = length;
        EXPECT_EQ(vq_base64_decode("Zm9vYmFy", &size), nullptr) << length;
        EXPECT_EQ(size, length);
    }
}

}  // namespace
