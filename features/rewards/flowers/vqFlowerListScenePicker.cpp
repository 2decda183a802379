/*
 * Shares one choice between the pupil picker and the giving screen: both parameter objects point
 * at this scene's own selected ids, candidates and changed flag instead of carrying copies.
 * Building the picker's parameters refills the candidates from the member cache, and confirming
 * the picker replaces it with the giving screen. The giving screen's parameters refill nothing, so
 * they rely on the candidates left by the picker for the same class.
 */
#include "features/rewards/flowers/vqFlowerListScene.h"

#include "app/public/CGroupInfo.h"
#include "app/public/CGroupUserInfo.h"
#include "app/public/vqSessionDataServices.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/rewards/pickers/vqSelectUserScene.h"
#include "runtime/vqNameServices.h"
#include "runtime/vqTextTables.h"

#include <string>
#include <unordered_map>

using namespace cocos2d;

// The candidates are the cached pupils of the selected class; a choice made for another class goes.
void vqFlowerListScene::fillCandidates() {
    // Compared before m_nCandidatesClass takes the new class, or the two would always match and
    // ids of another class would stay chosen. Reopening for the same class keeps the choice.
    if (m_nCandidatesClass != m_nSelectedClass)
        m_pickerSelected.clear();
    m_pickerCandidates.clear();
    m_nCandidatesClass = m_nSelectedClass;
    // Nothing is requested here: a class without a cache entry leaves the candidates empty.
    const vqClassMemberCache* cache = cachedMembers(m_nSelectedClass);
    if (cache == nullptr)
        return;
    // The class's member records name the pupils the name store may not know yet.
    std::unordered_map<int, std::string> names;
    if (CGroupInfo* zone = GetSessionDataServices().FindZone(m_nSelectedClass))
        for (CGroupUserInfo* member : zone->Members())
            if (member)
                names[member->m_nUserId] = member->m_strUserName;
    for (int pupil : cache->pupils) {
        vqSelectUserItem item;
        item.userId = pupil;
        const auto named = names.find(pupil);
        // An empty name in the member record counts as missing and falls back to the name store.
        item.name = named != names.end() && !named->second.empty()
                        ? named->second
                        : GetNameServices().GetDisplayName(pupil, false, true, nullptr);
        m_pickerCandidates.push_back(std::move(item));
    }
}

std::unique_ptr<vqSelectUserParam> vqFlowerListScene::CreatePickerParam(int kind) {
    if (kind != 0)
        return nullptr;
    fillCandidates();
    auto param = std::make_unique<vqSelectUserParam>();
    param->zoneId = m_nSelectedClass;
    param->title = GetMsgString("@select_present_flower_users", "");
    // These are addresses of members, so the scene must outlive whoever holds the parameters.
    param->selectedIds = &m_pickerSelected;
    param->candidates = &m_pickerCandidates;
    param->changed = &m_bChanged;
    param->callback = [this](vqSelectUserScene* picker, int) { OnPickerConfirmed(picker); };
    return param;
}

std::unique_ptr<vqPresentFlowerParam> vqFlowerListScene::CreatePresentParam() {
    auto param = std::make_unique<vqPresentFlowerParam>();
    param->classId = m_nSelectedClass;
    param->selectedIds = &m_pickerSelected;
    param->candidates = &m_pickerCandidates;
    param->changed = &m_bChanged;
    return param;
}

void vqFlowerListScene::openPicker() {
    if (CCScene* picker = vqSelectUserScene::sceneFor(this))
        CCDirector::sharedDirector()->pushScene(picker);
}

// The picker gives way to the giving screen in one step.
void vqFlowerListScene::OnPickerConfirmed(vqSelectUserScene*) {
    // Without a giving scene the picker stays on top.
    if (CCScene* give = vqPresentFlowerScene::sceneFor(this))
        CCDirector::sharedDirector()->popandpushScene(give);
}
