#pragma once

#include <string>

// Conversions between UTF-8 (the program's text), the system code page, UTF-16 and GBK.
// On this system the code page of file names and system calls is UTF-8, so the "ANSI" conversions pass
// text through unchanged; GBK bytes are made only where a peer or a sort order needs them.

std::string vq_ansi_to_utf8(const char* text);
std::string vq_utf8_to_ansi(const char* text);

// Each UTF-16 unit of the NUL-terminated src is encoded on its own (surrogates are not combined). With a
// null dst or a dstSize of 0: the bytes the whole text needs. Otherwise writes whole characters while they
// fit and returns the bytes written, without a terminator. An empty source writes one NUL and gives 1.
int vq_unicode_to_utf8(const char16_t* src, char* dst, int dstSize);
// Units below 0x80 as one byte, others as their two GBK bytes (high first), "??" when GBK has none.
// Sizes as for vq_unicode_to_utf8.
int vq_unicode_to_gbk(const char16_t* src, char* dst, int dstSize);
// Decodes one-, two- and three-byte UTF-8 forms until the text ends or a byte starts none of them. With a
// null dst or a count of 0: the number of characters; otherwise the units written (at most count).
int vq_utf8_to_unicode(const char* src, char16_t* dst, int count);
