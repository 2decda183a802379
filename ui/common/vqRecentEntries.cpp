#include "ui/common/vqRecentEntries.h"

#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "engine/core/CCArray.h"
#include "engine/core/CCString.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

bool IsGiven(const char* text) {
    return text && *text;
}

std::vector<std::string> ReadList(vqJson* doc, const char* key) {
    std::vector<std::string> entries;
    const std::vector<vqJsonNode*>* elements = doc->getArray(key);
    if (!elements)
        return entries;
    for (const vqJsonNode* element : *elements) {
        if (element && element->kind == vqJsonNode::kString && IsGiven(element->text))
            entries.emplace_back(element->text);
    }
    return entries;
}

void WriteList(vqJson* doc, const char* key, const std::vector<std::string>& entries) {
    doc->remove(key, true);
    std::vector<const char*> texts;
    for (const std::string& entry : entries)
        texts.push_back(entry.c_str());
    doc->addStringVector(key, &texts);
}

}  // namespace

bool LoadHistory(vqJson* doc, const char* key, cocos2d::CCArray* out) {
    if (!doc || !IsGiven(key) || !out)
        return false;
    for (const std::string& entry : ReadList(doc, key))
        out->addObject(cocos2d::CCString::create(entry));
    return out->count() > 0;
}

bool AddHistory(vqJson* doc, const char* key, const char* entry) {
    if (!doc || !IsGiven(key) || !IsGiven(entry))
        return false;
    std::vector<std::string> entries = ReadList(doc, key);
    const auto listed = std::find(entries.begin(), entries.end(), entry);
    if (listed != entries.end())
        entries.erase(listed);
    entries.insert(entries.begin(), entry);
    if (entries.size() > static_cast<size_t>(kMaxRecentEntries))
        entries.resize(kMaxRecentEntries);
    WriteList(doc, key, entries);
    return true;
}

bool AddHistoryToFile(const char* path, const char* key, const char* entry) {
    if (!IsGiven(path))
        return false;
    vqJson doc;
    doc.loadFromFile(path);
    const std::vector<std::string> before = IsGiven(key) ? ReadList(&doc, key) : std::vector<std::string>();
    if (!AddHistory(&doc, key, entry))
        return false;
    if (ReadList(&doc, key) == before)
        return true;
    return doc.saveToFile(path);
}
