#pragma once

#include "features/notices/officialdoc/vqOfficialDocInfo.h"

#include <vector>

namespace cocos2d {
class CCArray;
}

// The institution levels of a receiver picker: three folders (bureaus, groups, schools) over the store's
// candidates. Every candidate gets an item id of its own for one opening, apart from the folder ids, so a
// ticked institution whose id equals a folder's or another kind's is still that one institution.
class vqOfficialDocInstitutionPicker {
public:
    static constexpr int kBureauFolder = 1;
    static constexpr int kGroupFolder = 2;
    static constexpr int kSchoolFolder = 4;
    static constexpr int kFirstEntryId = 100;

    static bool HasReceiver(const std::vector<vqOfficialDocScope>& receivers,
                            const vqOfficialDocScope& entry);
    // Level 0 gives the folders (and starts a new opening), level 1 the candidates of folder `id`, checked
    // when they are among receivers.
    void LoadItems(int level, int id, const std::vector<vqOfficialDocScope>& receivers,
                   cocos2d::CCArray* out);
    // The receivers that the chosen ids stand for, in their order: a folder gives all its candidates, an
    // item its candidate; each institution once.
    std::vector<vqOfficialDocScope> Chosen(const std::vector<int>& ids) const;

private:
    std::vector<vqOfficialDocScope> entries;
};
