#pragma once

#include <string>

// The document kind of a file name: the first of ".txt" (1), ".doc" or ".wps" (2), ".ppt" (3), ".xls" (4),
// ".pdf" (5), ".rar" or ".zip" (7) found anywhere in the name, ignoring case; 0 for none.
int ClassifyDocName(const char* name);
// The icon of a kind ("images/doc/pdf.png"); null for a kind without one.
const char* GetDocKindIcon(int kind);
// The name a saved copy of a document is proposed under: the title reduced to a base name (no separators,
// "..", control characters), keeping its extension only when it is of the reference's kind, else with
// the reference's own extension.
std::string ProposedDocName(const std::string& title, const std::string& reference);
// The kind of a file by the text from its first "." on, compared exactly: 1 word, 2 slides, 3 sheets,
// 4 pdf, 5 text, 6 picture, 7 mp3, 8 video, 9 flash, 10 archive, 99 anything else. It only picks icons of
// file rows (the class space's lists, the courseware editors).
int GetFileKind(const std::string& name);
const char* GetFileIconPath(const std::string& name);
