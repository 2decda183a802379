/*
 * Builds a template record from one reply element, then parses the content string held inside it
 * for the summary and poster. Where the content lacks either, its item list supplies the missing
 * one.
 */
#include "features/newcampaign/templates/vqTemplateData.h"

#include "base/vqContentSummary.h"
#include "base/vqDateTime.h"
#include "base/vqJson.h"
#include "base/vqJsonNode.h"

#include <vector>

namespace {

constexpr int kTextItem = 10;
constexpr int kPictureItem = 20;

}  // namespace

vqTemplateData* vqTemplateData::create(const vqJson& element) {
    auto* record = new vqTemplateData();
    // Not yet autoreleased at this point, so a failed record is deleted directly.
    if (!record->initWithJson(element)) {
        delete record;
        return nullptr;
    }
    record->autorelease();
    return record;
}

bool vqTemplateData::initWithJson(const vqJson& element) {
    auto& json = const_cast<vqJson&>(element);
    tmpId = json.getInt("tmp_id", 0);
    tmpName = json.getString("tmp_name", "");
    tmpContent = json.getString("tmp_content", "");
    inTime = vq_sub_local_offset(json.getInt("in_time", 0));
    viewCount = json.getInt("cnt_view", 0);
    useCount = json.getInt("cnt_use", 0);
    joinRole = json.getInt("join_role", 0);
    activeWorksType = json.getInt("active_works_type", 0);
    vqJson content;
    // Still a success: the record keeps its name and counts when its content cannot be parsed.
    if (tmpContent.empty() || !content.parse(tmpContent.c_str()))
        return true;
    templateSummary = content.getString("summary", "");
    if (vqJson* poster = content.getObject("poster", false))
        posterImage = poster->getString("image", "");
    if (templateSummary.empty() || posterImage.empty())
        deriveFromItems(content);
    return true;
}

// Reads the items as plain data rather than making a control of each: a template of many items costs
// only the first ones, and the reading stops once the poster and a text long enough to be cut are known.
void vqTemplateData::deriveFromItems(vqJson& content) {
    const std::vector<vqJsonNode*>* items = content.getArray("list");
    if (!items)
        return;
    // Taken before the loop, so a summary given by the content is not replaced when just the
    // poster is missing.
    const bool needSummary = templateSummary.empty();
    std::string summary;
    bool cut = false;
    int read = 0;
    for (const vqJsonNode* element : *items) {
        // Null and non-object elements count towards the limit too.
        if (++read > kMaxDerivedItems)
            break;
        vqJson* item = element ? element->getObject() : nullptr;
        if (!item)
            continue;
        const int type = item->getInt("type", 0);
        // Each text is joined to the summary so far and the whole is shortened again; once it was
        // cut, later texts are ignored.
        if (type == kTextItem && needSummary && !cut)
            summary = vq_content_summary(summary + item->getString("text", ""), &cut);
        else if (type == kPictureItem && posterImage.empty())
            posterImage = item->getString("rsc", "");
        if (!posterImage.empty() && (!needSummary || cut))
            break;
    }
    if (needSummary)
        templateSummary = summary;
}
