/*
 * Saves a draft by loading the whole list, dropping the entry with the survey's id, appending the
 * survey and writing the list back. An empty id is filled before the survey is turned into JSON,
 * so the stored entry and the object in memory carry the same one.
 */
#include "features/surveys/NewResearchDrafts.h"

#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "features/surveys/NewResearchFiles.h"
#include "features/surveys/NewResearchInfo.h"

#include <algorithm>
#include <cstdlib>
#include <string>

namespace {

// Ids are seconds; a new one passes every id the file holds, so two drafts saved within a second differ.
std::string NewId(vqJson& file, int64_t now) {
    // With now at 100 and held ids 90 and 100, the result is 101. A missing or non-numeric id
    // reads as 0 and changes nothing.
    int64_t id = now;
    if (std::vector<vqJsonNode*>* list = file.getArray("list")) {
        for (vqJsonNode* node : *list) {
            vqJson* draft = node ? node->getObject() : nullptr;
            const char* held = draft ? draft->getString("questid", "") : "";
            id = std::max<int64_t>(id, std::strtoll(held, nullptr, 10) + 1);
        }
    }
    return std::to_string(id);
}

void RemoveEntry(vqJson& file, const std::string& questid) {
    std::vector<vqJsonNode*>* list = file.getArray("list");
    for (size_t i = 0; list && i < list->size(); ++i) {
        vqJson* draft = (*list)[i] ? (*list)[i]->getObject() : nullptr;
        if (draft && questid == draft->getString("questid", "")) {
            file.removeArrayItem("list", static_cast<int>(i));
            // Ends at the first match, as the removal changes the list being walked.
            return;
        }
    }
}

}  // namespace

bool NewResearchDrafts::Save(NewResearchInfo* survey, int64_t now) {
    const std::string path = NewResearchFiles::PathOf(kFile);
    vqJson file;
    NewResearchFiles::Load(path, &file);
    if (!file.getArray("list"))
        file.setEmptyArray("list");
    if (survey->questid.empty())
        survey->questid = NewId(file, now);
    else
        RemoveEntry(file, survey->questid);
    auto* draft = new vqJson();
    survey->ToJson(draft);
    file.appendObjectToArray("list", draft, true);
    return NewResearchFiles::Save(path, file);
}
