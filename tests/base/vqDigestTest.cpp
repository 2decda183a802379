/*
 * Checks MD5, SHA-1 and HMAC-SHA1 against known results, and the SHA-1 of a file against that of
 * the same bytes in memory. The hex functions write into the caller's buffer and return it, so the
 * result can be used directly as a string. The file version returns null when there is nothing to
 * digest.
 */
#include "base/vqDigest.h"

#include "base/vqText.h"
#include "testing/TempHome.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

struct DigestCase {
    std::string message;
    const char* md5;
    const char* sha1;
};

TEST(Digest, PublishedTestVectors) {
    // The messages of 0, 3, 56 and 80 bytes lie around the 64-byte block: at 56 the padding and
    // length no longer fit in the first block, and 80 needs a second one for the data itself.
    const std::vector<DigestCase> cases = {
        {"", "d41d8cd98f00b204e9800998ecf8427e", "da39a3ee5e6b4b0d3255bfef95601890afd80709"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72", "a9993e364706816aba3e25717850c26c9cd0d89d"},
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq", "8215ef0796a20bcaaae116d3876c664a",
         "84983e441c3bd26ebaae4aa1f95129e5e54670f1"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a", "50abf5706a150990a08b2c5ea40fa0e585554732"},
    };
    for (const auto& c : cases) {
        char md5[33];
        char sha1[41];
        // The buffers hold the 32 or 40 digits plus a terminator; filling them with X makes a
        // missing terminator show.
        std::memset(md5, 'X', sizeof md5);
        std::memset(sha1, 'X', sizeof sha1);
        EXPECT_EQ(vq_md5_hex(c.message.data(), static_cast<int>(c.message.size()), md5), md5);
        EXPECT_STREQ(md5, c.md5) << c.message;
        EXPECT_EQ(vq_sha1_hex(c.message.data(), static_cast<int>(c.message.size()), sha1), sha1);
        EXPECT_STREQ(sha1, c.sha1) << c.message;
    }
}

struct HmacCase {
    std::string key;
    std::string data;
    const char* expected;
};

TEST(HmacSha1, Rfc2202VectorsAndKeyLengths) {
    // The keys of 20 and 4 bytes are shorter than the 64-byte block, and the one of 80 bytes is
    // longer and so is hashed first.
    const std::vector<HmacCase> cases = {
        {std::string(20, '\x0b'), "Hi There", "b617318655057264e28bc0b6fb378c8ef146be00"},
        {"Jefe", "what do ya want for nothing?", "effcdf6ae5eb2fa2d27416d5f184df9c259a7c79"},
        {std::string(80, '\xaa'), "Test Using Larger Than Block-Size Key - Hash Key First",
         "aa4ae5e15272d00e95705637ce8a3b55ed402112"},
    };
    for (const auto& c : cases) {
        unsigned char out[20];
        vqHmacSha1 mac;
        mac.compute(reinterpret_cast<const unsigned char*>(c.data.data()), static_cast<int>(c.data.size()),
                    reinterpret_cast<const unsigned char*>(c.key.data()), static_cast<int>(c.key.size()),
                    out);
        EXPECT_EQ(vq_hex_string(out, 20, vqHexCase::Lower), c.expected) << c.data;
    }
    // A 64-byte key differs from its own digest as key; a 65-byte key equals its digest as key.
    auto macOf = [](const std::string& key) {
        unsigned char out[20];
        vqHmacSha1().compute(reinterpret_cast<const unsigned char*>("m"), 1,
                             reinterpret_cast<const unsigned char*>(key.data()), static_cast<int>(key.size()),
                             out);
        return vq_hex_string(out, 20, vqHexCase::Lower);
    };
    auto digestOf = [](const std::string& key) {
        unsigned char digest[20];
        unsigned int length = 0;
        // OpenSSL is called directly, so the expected key does not depend on the functions under
        // test. The digest stays raw and is copied by length, as it may hold zero bytes.
        EVP_Digest(key.data(), key.size(), digest, &length, EVP_sha1(), nullptr);
        return std::string(reinterpret_cast<char*>(digest), 20);
    };
    std::string key64(64, 'k');
    std::string key65(65, 'k');
    EXPECT_NE(macOf(key64), macOf(digestOf(key64)));
    EXPECT_EQ(macOf(key65), macOf(digestOf(key65)));
}

class FileDigest : public vqtest::TempHomeTest {};

TEST_F(FileDigest, WholeFileInBlocksAndEmptyOrMissingGiveNull) {
    // The odd length makes reading in power-of-two blocks end with a partial one.
    std::string big(3 * 1048576 + 17, '\0');
    for (size_t i = 0; i < big.size(); ++i) {
        // i * 13 alone repeats every 256 bytes; i / 4096 shifts the pattern so that neighbouring 4
        // KB stretches differ.
        big[i] = static_cast<char>(i * 13 + i / 4096);
    }
    char expected[41];
    vq_sha1_hex(big.data(), static_cast<int>(big.size()), expected);
    char out[41];
    EXPECT_STREQ(vq_sha1_file_hex(home.writeFile("big.bin", big).c_str(), out), expected);
    EXPECT_STREQ(vq_sha1_file_hex(home.writeFile("abc.txt", "abc").c_str(), out),
                 "a9993e364706816aba3e25717850c26c9cd0d89d");
    // An empty file yields null and a buffer cleared to 41 zeros, unlike vq_sha1_hex, which gives
    // the digest of an empty message.
    std::memset(out, 'X', sizeof out);
    EXPECT_EQ(vq_sha1_file_hex(home.writeFile("empty.txt", "").c_str(), out), nullptr);
    EXPECT_EQ(std::string(out, sizeof out), std::string(41, '\0'));
    EXPECT_EQ(vq_sha1_file_hex((home.root() / "missing").c_str(), out), nullptr);
}

}  // namespace
