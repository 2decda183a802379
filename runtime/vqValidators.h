#pragma once

#include <string>

// Checks of what the user types. Each takes a NUL-terminated UTF-8 text; a message key, when asked for,
// receives the MsgStrings key on failure and "" on success.

// 11 characters; or 12 beginning with "0", 14 with "+86", 15 with "0086". Without that prefix 11 digits
// remain, the first of them "1"; they are copied to digits when given.
bool IsMobilePhoneNumber(const char* text, std::string* digits = nullptr);
// Exactly four decimal digits (SMS verification codes).
bool IsFourDigitCode(const char* text);
// 5 to 15 bytes: a letter first, then letters, digits or "_".
bool IsValidAccountName(const char* text);
// 2 to 10 whole UTF-8 characters; every one-byte character a letter.
bool CheckNickname(const char* text, std::string* messageKey = nullptr);
// 6 to 15 printable ASCII bytes (no space), and not the text "219301".
bool CheckPassword(const char* text, std::string* messageKey = nullptr);
// 6 to 15 printable ASCII bytes (no space).
bool CheckPasswordIgnoreNumber(const char* text, std::string* messageKey = nullptr);
// The text up to its first byte outside 33..126: what the account, password and code edits keep.
std::string CutAtUnprintable(const std::string& text);
