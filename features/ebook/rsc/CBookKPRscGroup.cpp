/*
 * Keeps the resources of one group type, each held by a reference, and maps group types to their
 * JSON words and display names. AddUnique relies on FindByPath to keep a file from appearing
 * twice, while Remove goes by the object itself.
 */
#include "features/ebook/rsc/CBookKPRscGroup.h"

#include "features/ebook/rsc/CBookRscBase.h"
#include "runtime/vqTextTables.h"

#include <algorithm>
#include <cstring>

namespace {

// Both tables follow the order of the Type enum, shifted by one: kTest is 6 and sits at index 5. A
// new type needs an entry at the same place in each.
constexpr const char* kWords[CBookKPRscGroup::kTypes] = {"jiaoan", "kejian", "image", "audio", "video",
                                                         "test",   "ext",    "flash", "beike"};
constexpr const char* kNames[CBookKPRscGroup::kTypes] = {
    "@ctb_rsc_jiaoan",  "@ctb_rsc_kejian", "@ctb_rsc_image", "@ctb_rsc_audio", "@ctb_rsc_video",
    "@ctb_rsc_testdoc", "@ctb_rsc_ext",    "@ctb_rsc_flash", "@ctb_rsc_beike"};

}  // namespace

const char* GetRscTypeWord(int index) {
    return index >= 0 && index < CBookKPRscGroup::kTypes ? kWords[index] : nullptr;
}

std::string GetRscGroupName(int type) {
    if (type < 1 || type > CBookKPRscGroup::kTypes)
        return "unknown";
    return GetRscString(kNames[type - 1], "");
}

CBookKPRscGroup* CBookKPRscGroup::create(int type) {
    auto* group = new CBookKPRscGroup(type);
    group->autorelease();
    group->name = GetRscGroupName(type);
    return group;
}

CBookKPRscGroup* CBookKPRscGroup::Copy() const {
    CBookKPRscGroup* copy = create(m_nType);
    copy->name = name;
    // Added directly, without AddUnique, so resources without a path are copied as well. Each copy
    // holds its own reference.
    for (CBookRscBase* rsc : m_resources) {
        rsc->retain();
        copy->m_resources.push_back(rsc);
    }
    return copy;
}

CBookKPRscGroup::~CBookKPRscGroup() {
    for (CBookRscBase* rsc : m_resources)
        rsc->release();
}

CBookRscBase* CBookKPRscGroup::FindByPath(const char* path) const {
    // An empty path matches nothing, so several resources without a file can stand in one group.
    if (!path || !*path)
        return nullptr;
    for (CBookRscBase* rsc : m_resources) {
        const char* own = rsc->GetPath();
        if (own && std::strcmp(own, path) == 0)
            return rsc;
    }
    return nullptr;
}

bool CBookKPRscGroup::AddUnique(CBookRscBase* rsc) {
    if (!rsc || FindByPath(rsc->GetPath()))
        return false;
    rsc->retain();
    m_resources.push_back(rsc);
    return true;
}

bool CBookKPRscGroup::Remove(CBookRscBase* rsc) {
    auto found = std::find(m_resources.begin(), m_resources.end(), rsc);
    if (found == m_resources.end())
        return false;
    m_resources.erase(found);
    // This may be the last reference, so a caller that goes on using the resource must hold its
    // own.
    rsc->release();
    return true;
}
