#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// UTF-8 stepping and the small string routines the whole program uses. UTF-8 sequence lengths come from
// the lead byte alone: a stray continuation byte counts as one character, old five- and six-byte forms
// are stepped over whole.

int vq_utf8_char_size(const char* p);
// Characters of the text; counting stops before a sequence that the end cuts short.
int vq_utf8_char_count(const char* text);
// Bytes taken by the first chars characters (stopping at the end or before a cut-short sequence).
int vq_utf8_prefix_bytes(const char* text, int chars);
// The longest start of the text of at most maxBytes bytes that ends on a character boundary.
std::string vq_utf8_cut_bytes(const std::string& text, size_t maxBytes);
// Cuts the text in place after its first count characters, without an ellipsis; a shorter text stays as
// it is. Returns the text.
char* vq_utf8_truncate(char* text, int count);
// Copies whole characters (all of them when maxChars <= 0) and a NUL; returns the characters copied.
// dst must have room for the copied bytes and the NUL.
int vq_utf8_copy_chars(char* dst, const char* src, int maxChars);
// The bytes of the whole UTF-8 sequence (one to four bytes) at p within `remaining`: 0 when p begins no
// sequence (a stray continuation byte, an old five- or six-byte lead, a lead without its continuation
// bytes), -1 when the end cuts a sequence short.
int vq_utf8_whole_char_size(const char* p, int remaining);
// The text with every byte dropped that is not part of a whole sequence of at most four bytes.
std::string vq_utf8_sanitize(const std::string& text);
// Full-width ASCII forms and the ideographic space become their ASCII counterparts.
void vq_to_half_width(std::string* text);
// Half-width folding, then spaces and tabs trimmed from both ends.
void vq_normalize_text(std::string* text);

// The text with "&", "<" and ">" written as markup entities, for a text node of HTML or XML.
std::string vq_markup_escape(const std::string& text);

void vq_append_string(std::string* target, const char* text);
void vq_assign_string(std::string* target, const char* text);
void vq_to_lower(std::string* text);
void vq_to_upper(std::string* text);
void vq_trim(std::string* text, bool left, bool right);
// The lines of a text split at line feeds only (a carriage return stays), a last empty piece dropped.
std::vector<std::string> vq_split_lines(const std::string& text);
// Replaces every occurrence left to right; inserted text is never searched again.
void vq_replace_all(std::string* text, const char* from, const char* to);
bool vq_replace_char(char* text, char from, char to);
// Replaces every match of from (with wholeWord only matches not touching a letter, digit or underscore)
// inside a buffer of bufferSize bytes. A replacement that would not fit, with its terminator, is not made
// and ends the work. True when at least one replacement was made.
bool vq_replace_in_buffer(char* buffer, size_t bufferSize, const char* from, const char* to, bool wholeWord);
bool vq_replace_in_buffer_nocase(char* buffer, size_t bufferSize, const char* from, const char* to,
                                 bool wholeWord);
bool vq_replace_first_in_buffer(char* buffer, size_t bufferSize, const char* from, const char* to,
                                bool wholeWord);
// First occurrence of sub within the first len bytes (len < 0: the whole text), or null.
const char* vq_find_text(const char* text, const char* sub, bool wholeWord, int len);
const char* vq_find_text_nocase(const char* text, const char* sub, bool wholeWord, int len);
int vq_count_text(const char* text, const char* sub, bool caseSensitive);
int vq_common_prefix_length(const char* a, const char* b, int lenA, int lenB, bool caseSensitive);
const char* vq_find_last_char(const char* text, char c);
int vq_find_char(const char* text, char c, bool fromEnd, int len);
int vq_find_any_char(const char* text, const char* set, bool fromEnd, int len);
const char* vq_skip_chars(const char* text, const char* set);
char* vq_trim_char_right(char* text, char c);
char* vq_trim_chars_right(char* text, const char* set);
// Writes prefix (when given) and two hex digits, without a terminator; returns the characters written.
int vq_hex_byte(unsigned char byte, char* dst, const char* prefix, bool lowerCase);
enum class vqHexCase { Lower, Upper };
// Two hex digits for every byte.
std::string vq_hex_string(const void* data, size_t size, vqHexCase letters);
// The value of one hex digit of either case; -1 for any other character.
int vq_hex_digit_value(char c);
// Truncates toward zero, then steps away from zero when the dropped fraction is above one half.
int vq_round_to_int(float x);
// Wrapping sum of the bytes shifted by 0, 8, 16 and 24 bits in turn (len 0: up to the NUL).
unsigned vq_string_hash(const char* text, int len);
// "%d" with a comma before every further group of three digits.
std::string vq_format_thousands(int64_t value);
