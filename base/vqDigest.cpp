#include "base/vqDigest.h"

#include "base/vqFile.h"
#include "base/vqText.h"

#include <cstring>
#include <memory>

namespace {

void toHex(const unsigned char* digest, unsigned int length, char* out) {
    for (unsigned int i = 0; i < length; ++i) {
        vq_hex_byte(digest[i], out + i * 2, nullptr, true);
    }
}

char* digestHex(const EVP_MD* kind, const void* data, int size, char* out) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    unsigned int hexSize = static_cast<unsigned>(EVP_MD_get_size(kind)) * 2 + 1;
    std::memset(out, 0, hexSize);
    if (data == nullptr || size < 0) {
        size = 0;
    }
    EVP_Digest(size > 0 ? data : "", static_cast<size_t>(size), digest, &length, kind, nullptr);
    toHex(digest, length, out);
    return out;
}

constexpr int kShaBlock = 64;
constexpr int64_t kFileBlock = 1048576;
constexpr int kShaSize = 20;

}  // namespace

char* vq_md5_hex(const void* data, int size, char* out) {
    return digestHex(EVP_md5(), data, size, out);
}

char* vq_sha1_hex(const void* data, int size, char* out) {
    return digestHex(EVP_sha1(), data, size, out);
}

char* vq_sha1_file_hex(const char* path, char* out) {
    std::memset(out, 0, 41);
    VQFILE* file = vq_fopen(path, "rb");
    if (file == nullptr) {
        return nullptr;
    }
    bool empty = vq_fseek(file, 0, 2) != 0 || vq_ftell(file) <= 0 || vq_fseek(file, 0, 0) != 0;
    std::unique_ptr<unsigned char[]> block(empty ? nullptr : new (std::nothrow) unsigned char[kFileBlock]);
    if (!block) {
        vq_fclose(file);
        return nullptr;
    }
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
    EVP_DigestInit_ex(context.get(), EVP_sha1(), nullptr);
    int64_t got;
    while ((got = vq_fread(block.get(), 1, kFileBlock, file)) > 0) {
        EVP_DigestUpdate(context.get(), block.get(), static_cast<size_t>(got));
    }
    vq_fclose(file);
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_DigestFinal_ex(context.get(), digest, &length);
    toHex(digest, length, out);
    return out;
}

vqHmacSha1::vqHmacSha1() : inner_(EVP_MD_CTX_new()), outer_(EVP_MD_CTX_new()) {
    EVP_DigestInit_ex(inner_, EVP_sha1(), nullptr);
    EVP_DigestInit_ex(outer_, EVP_sha1(), nullptr);
}

vqHmacSha1::~vqHmacSha1() {
    EVP_MD_CTX_free(inner_);
    EVP_MD_CTX_free(outer_);
}

void vqHmacSha1::setKey(const unsigned char* key, int keyBits) {
    unsigned char block[kShaBlock] = {};
    int keyBytes = keyBits > 0 ? (keyBits + 7) / 8 : 0;
    if (keyBytes > kShaBlock) {
        unsigned int length = 0;
        EVP_Digest(key, static_cast<size_t>(keyBytes), block, &length, EVP_sha1(), nullptr);
    } else if (keyBytes > 0) {
        std::memcpy(block, key, static_cast<size_t>(keyBytes));
    }
    unsigned char innerPad[kShaBlock];
    unsigned char outerPad[kShaBlock];
    for (int i = 0; i < kShaBlock; ++i) {
        innerPad[i] = block[i] ^ 0x36;
        outerPad[i] = block[i] ^ 0x5C;
    }
    EVP_DigestInit_ex(inner_, EVP_sha1(), nullptr);
    EVP_DigestInit_ex(outer_, EVP_sha1(), nullptr);
    EVP_DigestUpdate(inner_, innerPad, sizeof innerPad);
    EVP_DigestUpdate(outer_, outerPad, sizeof outerPad);
}

void vqHmacSha1::compute(const unsigned char* data, int size, const unsigned char* key, int keySize,
                         unsigned char* out) {
    setKey(key, keySize * 8);
    if (data != nullptr && size > 0) {
        EVP_DigestUpdate(inner_, data, static_cast<size_t>(size));
    }
    unsigned int length = 0;
    EVP_DigestFinal_ex(inner_, out, &length);
    EVP_DigestUpdate(outer_, out, kShaSize);
    EVP_DigestFinal_ex(outer_, out, &length);
}
