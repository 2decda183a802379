#pragma once

#include <string>
#include <vector>

// One upper-case pinyin initial per character of a GB2312 text, ASCII letters and digits as themselves, the
// fallback for anything else (symbols, punctuation, unassigned codes). A lead byte at the very end ends the
// text. out must hold one byte per character plus the terminating zero; returns out.
char* GetPinyinInitials(const char* gbText, char* out, char fallback);
// The same for a UTF-8 text: exactly one letter per character, the fallback for a character outside GB2312
// or an invalid byte. out must hold one byte per byte of the text plus the terminating zero; returns out.
char* GetPinyinInitialsUtf8(const char* utf8, char* out, char fallback);
std::string GetPinyinInitialsUtf8(const std::string& utf8, char fallback);

// Appends the first count UTF-8 characters of text (fewer when it ends first); returns how many. Nothing for
// a count below 1.
int AppendUtf8Prefix(std::string* out, const char* text, int count);

// The RscStrings name of the digit n (0 to 9); "" for larger values.
const char* GetDigitText(unsigned n);
// The name of a section of the school day: 0 morning self-study, 1 to 4 the morning lessons, 5 to 8 the
// afternoon ones, 9 evening self-study; "" for any other index.
std::string GetLessonSectionName(int index);

// The non-empty parts of text between any of the delimiter characters (whole UTF-8 characters), in order.
void SplitString(std::vector<std::string>& out, const std::string& text, const std::string& delimiters);
