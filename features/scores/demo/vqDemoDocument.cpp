/*
 * Reads the showcase document and composes the text that replaces it after a change. Parse swaps
 * in a new tree only on success, and Compose works from that tree without altering it. To be seen
 * as read, a composed text has to go through Parse again.
 */
#include "features/scores/demo/vqDemoDocument.h"

#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "features/scores/demo/CDemoInfo.h"

#include <cstring>

namespace {

bool IsPosterMember(const char* key) {
    return std::strcmp(key, "poster") == 0 || std::strcmp(key, "introduce") == 0 ||
           std::strcmp(key, "case") == 0;
}

// A size above 1 means that something already follows the opening brace, so a comma is due.
void AppendKey(const char* key, std::string* out) {
    if (out->size() > 1)
        out->push_back(',');
    vqJsonNode::appendQuotedText(out, key);
    out->push_back(':');
}

void AppendElement(const std::string& text, std::string* out) {
    if (out->back() != '[')
        out->push_back(',');
    out->append(text);
}

}  // namespace

vqDemoDocument::vqDemoDocument() : json(std::make_unique<vqJson>()) {}

// Defined here, where vqJson is a complete type, because the header only declares it and
// unique_ptr needs the full type to delete it.
vqDemoDocument::~vqDemoDocument() = default;

bool vqDemoDocument::Parse(const std::string& text) {
    const size_t first = text.find_first_not_of(" \t\r\n");
    auto parsed = std::make_unique<vqJson>();
    if (first == std::string::npos || text[first] != '{' || !parsed->parse(text.c_str()))
        return false;
    // The old tree is destroyed here, so pointers obtained from it through Get() end with a
    // successful Parse.
    json = std::move(parsed);
    return true;
}

void vqDemoDocument::AppendEntry(const CDemoInfo& entry, std::string* out) {
    vqJson element;
    element.setInt("type", entry.type);
    element.setStdString("uri", entry.uri);
    element.setStdString("note", entry.note);
    element.setInt("range", entry.range);
    std::string text;
    element.toString(&text);
    AppendElement(text, out);
}

std::string vqDemoDocument::Compose(const std::vector<CDemoInfo*>& shown, const CDemoInfo* dropped,
                                    const CDemoInfo* added) const {
    std::string out = "{";
    for (int i = 0; vqJsonNode* member = json->getNodeAt(i); ++i) {
        if (!member->key || std::strcmp(member->key, "list") == 0)
            continue;
        std::string value = member->toString();
        // The poster's members are written only when they hold a text.
        if (IsPosterMember(member->key) &&
            (member->kind != vqJsonNode::kString || !member->text || !*member->text))
            continue;
        // Checked before the key is written, so that no key ends up without a value.
        if (value.empty())
            continue;
        AppendKey(member->key, &out);
        out += value;
    }
    AppendKey("list", &out);
    out.push_back('[');
    std::set<int> written;
    for (const CDemoInfo* entry : shown) {
        // The index is noted for the dropped entry too; otherwise the loop over the old elements
        // would write it back. With old elements 0 to 3, shown 0 and 2, and 2 dropped, the list
        // becomes 0, the added entry, 1, 3.
        written.insert(entry->index);
        if (entry != dropped && entry->type >= 20)
            AppendEntry(*entry, &out);
    }
    if (added)
        AppendEntry(*added, &out);
    std::vector<vqJsonNode*>* elements = json->getArray("list");
    for (size_t i = 0; elements && i < elements->size(); ++i)
        if (!written.count(static_cast<int>(i)) && (*elements)[i])
            if (std::string text = (*elements)[i]->toString(); !text.empty())
                AppendElement(text, &out);
    out += "]}";
    return out;
}
