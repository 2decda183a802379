// Any JSON read as a campaign template, as the template catalogue and as the cover list: the record is always
// made, its summary keeps to the width of eighty with its "...", every subcategory of the catalogue's menu
// names a category it read, with no endless walk over parents that form loops, and the covers keep their
// bounds with no empty reference.
#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "features/newcampaign/editor/vqCoverCategory.h"
#include "features/newcampaign/templates/vqTemplateCatalog.h"
#include "features/newcampaign/templates/vqTemplateData.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

void check(bool condition) {
    if (!condition)
        std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    vqJson object;
    if (!object.parse(text.c_str()))
        return 0;
    auto* record = new vqTemplateData();
    check(record->initWithJson(object));
    vqJson content;
    const bool given = content.parse(record->tmpContent.c_str()) && content.getString("summary", "")[0] != 0;
    // A derived summary: eighty columns at most before the "...", a character of up to four bytes.
    check(given || record->templateSummary.size() <= 80 * 4 + 3);
    delete record;
    if (const std::vector<vqJsonNode*>* elements = object.getArray("data")) {
        vqTemplateCatalog catalog;
        catalog.read(*elements);
        for (const TemplateCategory* category : catalog.topLevel()) {
            check(catalog.find(category->id) == category && !category->name.empty());
            for (int id : category->subcategories)
                check(catalog.find(id) != nullptr);
        }
    }
    std::vector<vqCoverCategory> covers;
    int pictures = vqCoverCategory::ReadAll(object, &covers);
    check(covers.size() <= vqCoverCategory::kMaxCategories);
    for (const vqCoverCategory& category : covers) {
        check(!category.type.empty() && !category.covers.empty() &&
              category.covers.size() <= vqCoverCategory::kMaxCovers);
        for (const std::string& cover : category.covers)
            check(!cover.empty() && cover.size() <= vqCoverCategory::kMaxReferenceBytes);
        pictures -= static_cast<int>(category.covers.size());
    }
    check(pictures == 0);
    return 0;
}
