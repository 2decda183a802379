#pragma once

#include <string>

// DES in ECB mode, used to read reply fields that some servers send enciphered.

// Decrypts `size` bytes (a multiple of 8) into out, writes a NUL behind them and returns the length of
// the text up to its first zero byte; -1 for a bad size or when out has fewer than size + 1 bytes.
// Only the first 8 bytes of the key count (keyLength 0 or less: the key's string length).
int vq_des_ecb_decrypt(const char* key, int keyLength, const unsigned char* data, int size, char* out,
                       int outSize);

// Decodes Base64 text and decrypts it; out is empty when either step fails.
std::string& vq_des_decrypt_base64(std::string& out, const char* key, int keyLength, const char* base64Text);
