#pragma once

#include <cstddef>
#include <string>

// Reading a fetched web page for its link item: the title, and the pictures worth a try.

// The page's title: the first non-empty text of its <title> or <h1> .. <h6> elements, entities decoded,
// control characters removed, cut before its first '_' or '|' and trimmed; GBK pages (gb2312 or gbk
// declared before the element, utf-8 not) converted to UTF-8. "" for a page without "<body" (bodyEnd
// then 0); otherwise bodyEnd is the offset just after "<body".
std::string FindWebPageTitle(const std::string& page, size_t* bodyEnd);
// The next picture source from position on that is worth probing: an "http://" or "www." address of a
// JPEG, or one without an extension among its last 10 characters. "https://" sources are never taken.
// Moves position past the tag; false when no further source is found.
bool FindNextWebImage(const std::string& page, size_t* position, std::string* source);
// The address a taken source is fetched at ("www." gets "http://").
std::string WebImageAddress(const std::string& source);
