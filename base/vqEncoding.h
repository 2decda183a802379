#pragma once

#include <cstdint>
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
// Most characters vq_gbk_to_unicode writes; its out buffer must hold this many units.
constexpr int kVqGbkMaxCharacters = 512;
// Characters of a GBK text: a byte below 0x80 is one, any other byte starts a two-byte one (a lead byte
// cut short by the end of the text is not counted). With a null out: that count. Otherwise writes at most
// kVqGbkMaxCharacters units, no terminator, and returns how many: single bytes as they are, two-byte codes
// through the GBK table, '?' for a code the table lacks.
int vq_gbk_to_unicode(const char* text, uint16_t* out);
// Decodes one-, two- and three-byte UTF-8 forms until the text ends or a byte starts none of them. With a
// null dst or a count of 0: the number of characters; otherwise the units written (at most count).
int vq_utf8_to_unicode(const char* src, char16_t* dst, int count);
