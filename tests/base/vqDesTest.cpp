/*
 * Checks DES-ECB decryption of raw blocks and of Base64 text against known ciphertexts. The raw
 * function returns the length of the text without its trailing zeros, or -1 for sizes it refuses,
 * while the Base64 one gives an empty string when it can't decipher. Both need the ciphertext in
 * whole blocks of 8 bytes.
 */
#include "base/vqDes.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// "hello world" zero-padded to 16 bytes, enciphered with DES-ECB under the key "12345678".
const unsigned char kHelloWorld[16] = {0x28, 0xdb, 0xa0, 0x2e, 0xb5, 0xf6, 0xdd, 0x47,
                                       0x60, 0x42, 0xda, 0xeb, 0xfa, 0x59, 0x68, 0x7a};

TEST(DesDecrypt, ReadsTheStandardTestVector) {
    const char key[8] = {0x13,
                         0x34,
                         0x57,
                         0x79,
                         static_cast<char>(0x9B),
                         static_cast<char>(0xBC),
                         static_cast<char>(0xDF),
                         static_cast<char>(0xF1)};
    const unsigned char cipher[8] = {0x85, 0xE8, 0x13, 0x54, 0x0F, 0x0A, 0xB4, 0x05};
    // One byte more than the ciphertext, which the output must always have.
    unsigned char out[9] = {};
    ASSERT_EQ(vq_des_ecb_decrypt(key, 8, cipher, 8, reinterpret_cast<char*>(out), sizeof out), 8);
    const unsigned char plain[8] = {0x01, 0x23, 0x45, 0x67, 0x89, 0xAB, 0xCD, 0xEF};
    EXPECT_EQ(std::memcmp(out, plain, 8), 0);
}

TEST(DesDecrypt, ReturnsTheTextUpToItsZeroPadding) {
    char out[17];
    // A key length of 0 has the key measured as a C string. Of the 16 deciphered bytes the five
    // zeros at the end are left out, giving 11.
    EXPECT_EQ(vq_des_ecb_decrypt("12345678", 0, kHelloWorld, 16, out, sizeof out), 11);
    EXPECT_STREQ(out, "hello world");
}

TEST(DesDecrypt, UsesOnlyTheFirstEightKeyBytes) {
    char out[17];
    EXPECT_EQ(vq_des_ecb_decrypt("1234567890", 10, kHelloWorld, 16, out, sizeof out), 11);
    EXPECT_STREQ(out, "hello world");
    // A shorter key is zero-filled, so it is a different key.
    EXPECT_NE(std::string(out, vq_des_ecb_decrypt("1234567", 0, kHelloWorld, 16, out, sizeof out)),
              "hello world");
}

TEST(DesDecrypt, ReadsBase64Fields) {
    // Old content must not survive in the result.
    std::string out = "stale";
    EXPECT_EQ(vq_des_decrypt_base64(out, "12345678", 8, "KNugLrX23UdgQtrr+lloeg=="), "hello world");
    EXPECT_EQ(vq_des_decrypt_base64(out, "12345678", 8, "KNugLrX23Udg"), "");  // 9 bytes: not whole blocks
    EXPECT_EQ(vq_des_decrypt_base64(out, "12345678", 8, "not base64"), "");
}

TEST(DesDecrypt, RefusesBadSizesAndShortOutput) {
    char out[32];
    // 12 is not a multiple of 8; -8 is one, so the sign matters too. The last call fails because
    // 16 bytes of output leave no room for the extra one.
    EXPECT_EQ(vq_des_ecb_decrypt("12345678", 0, kHelloWorld, 12, out, sizeof out), -1);
    EXPECT_EQ(vq_des_ecb_decrypt("12345678", 0, kHelloWorld, -8, out, sizeof out), -1);
    EXPECT_EQ(vq_des_ecb_decrypt("12345678", 0, kHelloWorld, 16, out, 16), -1);
}

}  // namespace
