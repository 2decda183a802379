#pragma once

#include <rapidjson/document.h>

#include <cstdarg>
#include <memory>
#include <string>

// The text tables: one JSON document with the objects "RscStrings" (labels, titles, button texts) and
// "MsgStrings" (messages). Code passes plain text or "@" and a key; the lookups below turn both into the
// text to show. The application object loads the document at start and installs it here.

// The document read from the scrambled table file's bytes. A parse error stays recorded in the document.
std::unique_ptr<rapidjson::Document> vqParseTextTables(std::string bytes);
// Installs the document (null removes it); later lookups use it. UI thread, at start.
void vqSetTextTables(std::unique_ptr<rapidjson::Document> document);
const rapidjson::Document* vqGetTextTables();

// The string member key of the object table of the document (of the document itself when table is null);
// def when the object or the member is absent or not text.
const char* GetJsonTableString(const rapidjson::Value* document, const char* table, const char* key,
                               const char* def);

// Null gives ""; a text not beginning with "@" is returned as it is; otherwise the MsgStrings text of the
// key after the "@" (def, or "" without def).
const char* GetMsgString(const char* text, const char* def = nullptr);
const char* GetRscString(const char* text, const char* def = nullptr);

// printf-style formatting whose format may be "@" and a key of the table (an absent key formats ""). The
// result grows to whatever length it needs. A null format gives "".
const char* FormatMsgString(std::string* out, const char* format, ...);
const char* FormatRscString(std::string* out, const char* format, ...);
// Appends the formatted text (of any length).
void vqAppendFormatV(std::string* out, const char* format, va_list args);
// Appends the formatted text; returns the whole text's characters.
const char* AppendFormat(std::string* text, const char* format, ...) __attribute__((format(printf, 2, 3)));
