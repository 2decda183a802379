/*
 * Ties the talent show's app id to the function that opens it. The home scene opens for its own
 * entry string only; another string under the same app id gets a placeholder.
 */
#include "features/talentshow/vqTalentShowRegistration.h"

#include "features/talentshow/home/vqNewArtShowScene.h"
#include "features/talentshow/records/CNewArtShowInfo.h"

namespace {

cocos2d::CCScene* OpenTalentShowEntry(const vqAppEntry& entry) {
    if (entry.entry == "vqNewArtShowScene::scene")
        return vqNewArtShowScene::scene();
    return vqAppEntryFactories::CreatePlaceholder(entry);
}

}  // namespace

vqTalentShowRegistration::vqTalentShowRegistration()
    : vqFeatureRegistration("talentshow"), m_entry(CNewArtShowInfo::kAppId, OpenTalentShowEntry) {}
