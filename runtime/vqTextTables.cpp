/*
 * Holds the one installed JSON document and resolves "@" keys through it. The Get and Format
 * functions differ only in the table they name: both kinds go through lookup, and the formatting
 * ones then pass the text to vqAppendFormatV, which does the printf work. A returned pointer may
 * be the caller's own text, the default, or a string inside the document, so it lives no longer
 * than its source.
 */
#include "runtime/vqTextTables.h"

#include "base/vqTextTableCodec.h"
#include "engine/core/ui/GUIReader.h"
#include "runtime/vqDateTextWords.h"

#include <cstdarg>
#include <cstdio>

namespace {

std::unique_ptr<rapidjson::Document>& installed() {
    static std::unique_ptr<rapidjson::Document> document;
    return document;
}

const char* lookup(const char* table, const char* text, const char* def) {
    if (!text)
        return "";
    if (text[0] != '@')
        return text;
    const char* found = GetJsonTableString(installed().get(), table, text + 1, def);
    // def may be null; the result never is, so callers can build a std::string from it directly.
    return found ? found : "";
}

// The table text stands in for a format that names a key. Table texts are our own resource; the values
// formatted into them (server messages among them) are only ever arguments.
const char* formatFromTable(const char* table, std::string* out, const char* format, va_list args) {
    // Cleared before anything is read, so neither format nor an argument may point into out.
    out->clear();
    if (!format)
        return out->c_str();
    if (format[0] == '@')
        format = lookup(table, format, "");
    // The arguments must fit the conversions in the table's text, which the compiler cannot check.
    vqAppendFormatV(out, format, args);
    return out->c_str();
}

}  // namespace

void vqAppendFormatV(std::string* out, const char* format, va_list args) {
    // Formatting uses up a va_list, so the measuring pass runs on a copy and args stays fresh for
    // the real one.
    va_list measure;
    va_copy(measure, args);
    int length = std::vsnprintf(nullptr, 0, format, measure);
    va_end(measure);
    // Negative means a formatting error and zero an empty result; out stays as it was in both
    // cases.
    if (length <= 0)
        return;
    size_t start = out->size();
    // The extra byte is for the NUL that vsnprintf writes; the last resize drops it. Adding 3
    // characters to "ab" grows the string to 6, then cuts it to 5.
    out->resize(start + static_cast<size_t>(length) + 1);
    std::vsnprintf(out->data() + start, static_cast<size_t>(length) + 1, format, args);
    out->resize(start + static_cast<size_t>(length));
}

std::unique_ptr<rapidjson::Document> vqParseTextTables(std::string bytes) {
    // Works in place on the by-value copy and must run before Parse reads it.
    vqScrambleTextTable(&bytes);
    auto document = std::make_unique<rapidjson::Document>();
    document->Parse(bytes.data(), bytes.size());
    return document;
}

void vqSetTextTables(std::unique_ptr<rapidjson::Document> document) {
    // Destroys the previous document, and with it the strings that earlier lookups returned from
    // it.
    installed() = std::move(document);
    vq_set_date_words(vqDateWordsFromTextTables());
    // Layout files name their texts by key as code does; a key the tables lack shows as written.
    cocos2d::ui::GUIReader::setTextResolver(
        [](const std::string& text) { return std::string(GetRscString(text.c_str(), text.c_str())); });
}

const rapidjson::Document* vqGetTextTables() {
    return installed().get();
}

const char* GetJsonTableString(const rapidjson::Value* document, const char* table, const char* key,
                               const char* def) {
    // A document that failed to parse is no object, so its lookups end here with def; FindMember
    // may only be called on an object.
    if (!document || !key || !document->IsObject())
        return def;
    const rapidjson::Value* object = document;
    if (table) {
        auto found = document->FindMember(table);
        if (found == document->MemberEnd() || !found->value.IsObject())
            return def;
        object = &found->value;
    }
    auto member = object->FindMember(key);
    if (member == object->MemberEnd() || !member->value.IsString())
        return def;
    return member->value.GetString();
}

const char* GetMsgString(const char* text, const char* def) {
    return lookup("MsgStrings", text, def);
}

const char* GetRscString(const char* text, const char* def) {
    return lookup("RscStrings", text, def);
}

const char* FormatMsgString(std::string* out, const char* format, ...) {
    va_list args;
    va_start(args, format);
    formatFromTable("MsgStrings", out, format, args);
    va_end(args);
    return out->c_str();
}

const char* FormatRscString(std::string* out, const char* format, ...) {
    va_list args;
    va_start(args, format);
    formatFromTable("RscStrings", out, format, args);
    va_end(args);
    return out->c_str();
}

const char* AppendFormat(std::string* text, const char* format, ...) {
    // A null format appends nothing, and the existing text is returned.
    if (format) {
        va_list args;
        va_start(args, format);
        vqAppendFormatV(text, format, args);
        va_end(args);
    }
    return text->c_str();
}
