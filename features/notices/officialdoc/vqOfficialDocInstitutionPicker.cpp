/*
 * Feeds a two-level receiver picker and turns the ids ticked there back into receivers. LoadItems
 * numbers the candidates it hands out by their position in entries, and Chosen reverses that
 * numbering, so both must run on the same object within one opening. The candidates themselves
 * come from the shared store.
 */
#include "features/notices/officialdoc/vqOfficialDocInstitutionPicker.h"

#include "engine/core/CCArray.h"
#include "features/notices/officialdoc/vqOfficialDocData.h"
#include "runtime/vqTextTables.h"
#include "ui/scene/vqPickerNode.h"

#include <algorithm>

namespace {

// The member pointer names the store's list behind a folder, so one table serves both the listing
// and the expansion of a folder.
struct Folder {
    int id;
    const char* name;
    std::vector<vqOfficialDocScope> vqOfficialDocData::*entries;
};
const Folder kFolders[] = {
    {vqOfficialDocInstitutionPicker::kBureauFolder, "@officialdoc_listname_1", &vqOfficialDocData::bureaus},
    {vqOfficialDocInstitutionPicker::kGroupFolder, "@officialdoc_listname_2", &vqOfficialDocData::groups},
    {vqOfficialDocInstitutionPicker::kSchoolFolder, "@officialdoc_listname_4", &vqOfficialDocData::schools},
};
constexpr int kFolderFlags = 8;

}  // namespace

bool vqOfficialDocInstitutionPicker::HasReceiver(const std::vector<vqOfficialDocScope>& receivers,
                                                 const vqOfficialDocScope& entry) {
    // Ids are unique only within a kind, so a bureau 7 and a school 7 count as different
    // receivers.
    return std::any_of(receivers.begin(), receivers.end(), [&](const vqOfficialDocScope& receiver) {
        return receiver.scopeId == entry.scopeId && receiver.scopeMode == entry.scopeMode;
    });
}

void vqOfficialDocInstitutionPicker::LoadItems(int level, int id,
                                               const std::vector<vqOfficialDocScope>& receivers,
                                               cocos2d::CCArray* out) {
    vqOfficialDocData& store = *vqOfficialDocData::getInstance();
    if (level == 0) {
        // Item ids given out before this point lose their meaning, because numbering starts again
        // at kFirstEntryId.
        entries.clear();
        for (const Folder& folder : kFolders) {
            if (vqPickerObject* item =
                    vqPickerObject::create(1, folder.id, GetRscString(folder.name, ""), kFolderFlags))
                out->addObject(item);
        }
        return;
    }
    for (const Folder& folder : kFolders) {
        if (folder.id != id)
            continue;
        for (const vqOfficialDocScope& entry : store.*folder.entries) {
            // Entries grow across folders: if the first opened folder has 3 candidates they get
            // 100 to 102, and the next folder starts at 103.
            entries.push_back(entry);
            const int itemId = kFirstEntryId + static_cast<int>(entries.size()) - 1;
            const int flags = HasReceiver(receivers, entry) ? vqPickerObject::kSelected : 0;
            if (vqPickerObject* item = vqPickerObject::create(2, itemId, entry.name.c_str(), flags))
                out->addObject(item);
        }
    }
}

std::vector<vqOfficialDocScope> vqOfficialDocInstitutionPicker::Chosen(const std::vector<int>& ids) const {
    vqOfficialDocData& store = *vqOfficialDocData::getInstance();
    std::vector<vqOfficialDocScope> chosen;
    auto add = [&](const vqOfficialDocScope& entry) {
        // A folder ticked together with one of its own items would otherwise give that institution
        // twice.
        if (!HasReceiver(chosen, entry))
            chosen.push_back(entry);
    };
    for (int id : ids) {
        for (const Folder& folder : kFolders)
            if (folder.id == id)
                for (const vqOfficialDocScope& entry : store.*folder.entries)
                    add(entry);
        // Folder ids lie below kFirstEntryId, so their index is negative and they are not mistaken
        // for an item.
        const int index = id - kFirstEntryId;
        if (index >= 0 && index < static_cast<int>(entries.size()))
            add(entries[index]);
    }
    return chosen;
}
