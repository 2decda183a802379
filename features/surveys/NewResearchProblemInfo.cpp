/*
 * Converts a survey question between JSON and its fields, with the options left out in both
 * directions for a fill-in question.
 */
#include "features/surveys/NewResearchProblemInfo.h"

#include "base/vqJson.h"
#include "ui/common/CRichAnalyse.h"

#include <algorithm>

NewResearchProblemInfo::~NewResearchProblemInfo() = default;

bool NewResearchProblemInfo::FromJson(vqJson* json) {
    if (!json)
        return true;
    describe = CRichAnalyse::PlainTextOf(json->getString("describe", ""));
    type = json->getInt("type", 0);
    const int least = json->getInt("minimum", 0);
    // One JSON number carries both facts: 0 means optional, anything else required.
    required = least != 0;
    minimum = least;
    attachment = json->getString("attachment", "");
    if (IsFillIn())
        return true;
    const std::vector<vqJsonNode*>* elements = json->getArray("options");
    // The cap counts options already held, since reading appends to them.
    for (size_t i = 0; elements && i < elements->size() && options.size() < kMaxOptions; ++i) {
        const vqJsonNode* element = (*elements)[i];
        if (element->kind != vqJsonNode::kString)
            continue;
        auto option = std::make_unique<Option>();
        // The index is the place in the JSON array, so skipped elements leave gaps: "a", 5, "b"
        // gives 0 and 2.
        option->index = static_cast<int>(i);
        option->text = element->text ? element->text : "";
        options.push_back(std::move(option));
    }
    return true;
}

bool NewResearchProblemInfo::ToJson(vqJson* json) const {
    if (!json)
        return false;
    json->setStdString("describe", describe);
    json->setInt("type", type);
    json->setInt("maximum", 0);
    json->setStdString("attachment", attachment);
    // A required question is written as at least 1, since 0 would read back as optional.
    json->setInt("minimum", required ? std::max(minimum, 1) : 0);
    if (IsFillIn() || options.empty())
        return true;
    std::vector<const char*> texts;
    for (const auto& option : options)
        texts.push_back(option->text.c_str());
    json->addStringVector("options", &texts);
    return true;
}
