/*
 * Helpers that read members which may come in more than one form, and write texts only when there
 * are any. Missing, oversized or unreadable input gives an empty or null result or the default, so
 * callers need no error path of their own.
 */
#include "features/training/records/vqTrainingJson.h"

#include "base/vqJson.h"

namespace vqTrainingJson {

std::string TextOrObject(vqJson* json, const char* key) {
    vqJsonNode* node = json->findNode(key, false);
    if (!node)
        return {};
    std::string text;
    if (node->kind == vqJsonNode::kObject)
        text = node->toString();
    else if (node->kind == vqJsonNode::kString && node->text)
        text = node->text;
    // A text over the limit is dropped whole, not cut, since half a JSON text could not be parsed.
    return text.size() <= kMaxDocumentText ? text : std::string();
}

std::unique_ptr<vqJson> ParseTextMember(vqJson* json, const char* key) {
    const std::string text = json->getString(key, "");
    if (text.empty() || text.size() > kMaxDocumentText)
        return nullptr;
    auto parsed = std::make_unique<vqJson>();
    if (!parsed->parse(text.c_str()))
        return nullptr;
    return parsed;
}

// The caller owns the clone, which stays valid after json is gone.
std::unique_ptr<vqJson> CopyObjectMember(vqJson* json, const char* key) {
    vqJsonNode* node = json->findNode(key, false);
    if (!node || node->kind != vqJsonNode::kObject || !node->getObject())
        return nullptr;
    return std::unique_ptr<vqJson>(node->getObject()->clone());
}

// The result points to element or to parsed and is not owned by the caller, so both must outlive
// its use. The id is stored before any check and so is set even when null is returned.
vqJson* ReadDetail(vqJson* element, int* id, vqJson* parsed) {
    *id = element->getInt("id", 0);
    vqJsonNode* detail = element->findNode("detail", false);
    // Without "detail" the fields stand in the element itself, and a "name" key is what marks it
    // as a record.
    if (!detail)
        return element->findNode("name", false) ? element : nullptr;
    const std::string text = vqJson::StringOf(detail, "");
    if (text.empty() || text.size() > kMaxDocumentText || !parsed->parse(text.c_str()))
        return nullptr;
    return parsed;
}

double NumberOr(vqJson* json, const char* key, double def) {
    const vqJsonNode* node = json->findNode(key, false);
    // The kind is checked, so a number written as a string, such as "12", gives def.
    const bool number = node && (node->kind == vqJsonNode::kInt || node->kind == vqJsonNode::kInt64 ||
                                 node->kind == vqJsonNode::kFloat || node->kind == vqJsonNode::kDouble);
    return number ? node->getNumberAsDouble() : def;
}

void SetIfNotEmpty(vqJson* json, const char* key, const std::string& text) {
    if (!text.empty())
        json->setStdString(key, text);
}

}  // namespace vqTrainingJson
