#include "base/vqZipCipher.h"

#include "base/vqText.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(ZipCipher, MatchesTheStandardKeyStream) {
    // The traditional zip cipher of "hello world" under the password "pw", as other zip tools make it.
    unsigned char text[] = "hello world";
    vqZipCipher("pw").encrypt(text, 11);
    EXPECT_EQ(vq_hex_string(text, 11, vqHexCase::Lower), "8b82c1a5f329139e22c0f8");
    vqZipCipher("pw").decrypt(text, 11);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(text), 11), "hello world");
}

TEST(ZipCipher, HeaderChecksThePassword) {
    unsigned char header[vqZipCipher::kHeaderSize];
    vqZipCipher("secret").makeHeader(0xAB123456, header);
    unsigned char copy[vqZipCipher::kHeaderSize];
    std::copy(header, header + sizeof header, copy);
    EXPECT_TRUE(vqZipCipher("secret").openHeader(header, 0xAB));
    EXPECT_EQ(header[10], 0x12);
    // One wrong password in 256 passes this check; this one does not.
    EXPECT_FALSE(vqZipCipher("Secret").openHeader(copy, 0xAB) && copy[10] == 0x12);
}

}  // namespace
