#pragma once

#include <string>

// The kind of a file by its extension (after the last ".", ignoring case): 1 Word, 2 PowerPoint, 3 sheets,
// 4 PDF, 5 text, 10 pictures, 11 sound, 12 video, 20 Flash, 30 archives, 31 tests, 99 anything else.
int GetFileTypeByExt(const char* path);
// The document icon of the file's kind; alternate gives the second set ("doc1.png" and so on).
void GetDocIconPath(std::string* out, const char* path, bool alternate);
// "images/dot/<name>64.png" above 100 DPI, else "images/dot/<name>32.png".
void GetDotImagePath(std::string* out, const char* name);
