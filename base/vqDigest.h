#pragma once

#include <openssl/evp.h>

// MD5 and SHA-1 as lower-case hex text. out holds 33 (MD5) or 41 (SHA-1) bytes and is returned.
char* vq_md5_hex(const void* data, int size, char* out);
char* vq_sha1_hex(const void* data, int size, char* out);
// SHA-1 text of a whole file read through the file layer; null (out cleared) for a missing, unreadable or
// empty file.
char* vq_sha1_file_hex(const char* path, char* out);

// HMAC-SHA1 with raw 20-byte output.
class vqHmacSha1 {
public:
    vqHmacSha1();
    ~vqHmacSha1();
    vqHmacSha1(const vqHmacSha1&) = delete;
    vqHmacSha1& operator=(const vqHmacSha1&) = delete;

    void setKey(const unsigned char* key, int keyBits);
    void compute(const unsigned char* data, int size, const unsigned char* key, int keySize,
                 unsigned char* out);

private:
    EVP_MD_CTX* inner_;
    EVP_MD_CTX* outer_;
};
