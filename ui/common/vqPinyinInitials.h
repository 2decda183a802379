#pragma once

#include <string>

// The pinyin initials of a name, one upper-case letter per character, to sort and group names by letter.
// Letters and digits stand for themselves; the common Chinese characters (GB2312 level 1, ordered by
// pinyin) give their initial; every other character gives the fallback.
std::string GetPinyinInitials(const std::string& gbText, char fallback);
std::string GetPinyinInitialsUtf8(const char* utf8, char fallback);
