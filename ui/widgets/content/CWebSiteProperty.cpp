/*
 * Turns the JSON text of site rules into a list of tag and attribute conditions, reading each
 * entry member by member because the attribute names are not fixed.
 */
#include "ui/widgets/content/CWebSiteProperty.h"

#include "base/vqJson.h"

#include <strings.h>

namespace {

constexpr int kArticleType = 1;

}  // namespace

std::vector<CWebSiteProperty> CWebSiteProperty::ParseRules(const char* text) {
    std::vector<CWebSiteProperty> rules;
    vqJson document;
    std::vector<vqJsonNode*>* list = text && document.parse(text) ? document.getArray("list") : nullptr;
    for (size_t i = 0; list && i < list->size(); ++i) {
        vqJson* entry = (*list)[i] ? (*list)[i]->getObject() : nullptr;
        if (!entry)
            continue;
        CWebSiteProperty rule;
        for (int m = 0; vqJsonNode* member = entry->getNodeAt(m); ++m) {
            const char* key = member->key ? member->key : "";
            if (strcasecmp(key, "type") == 0) {
                // The type is handled ahead of the string check because it is read as a number.
                // For example, {"type": 1, "class": "post"} becomes an ARTICLE rule with the
                // single attribute class = post.
                rule.tag = member->getNumberAsInt64() == kArticleType ? kArticle : kDiv;
            } else if (member->kind != vqJsonNode::kString || !member->text) {
                continue;
            } else if (strcasecmp(key, "name") == 0) {
                rule.name = member->text;
            } else if (*key) {
                // Members with an empty key are dropped.
                rule.attributes.push_back({key, member->text});
            }
        }
        if (!rule.attributes.empty())
            rules.push_back(std::move(rule));
    }
    return rules;
}
