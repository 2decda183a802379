#pragma once

#include <string>
#include <vector>

// One attribute an article element of a site must carry, with its value (compared ignoring case).
struct CWebSitePropertyAttr {
    std::string name;
    std::string value;
};

// A site rule: which element holds a site's article, named by its tag and the attributes it carries.
class CWebSiteProperty {
public:
    // The parser's tag numbers of the two elements a rule can name.
    enum Tag { kArticle = 11, kDiv = 38 };

    // The rules of a site-rule document {"list": [{"name", "type" (1: ARTICLE, else DIV), attribute: value,
    // ...}, ...]}. Text that does not parse gives no rules; entries that are no object, or that name no
    // attribute with a text value (they would take the first element of their tag anywhere), are skipped.
    static std::vector<CWebSiteProperty> ParseRules(const char* text);

    int tag = kDiv;
    std::string name;
    std::vector<CWebSitePropertyAttr> attributes;
};
