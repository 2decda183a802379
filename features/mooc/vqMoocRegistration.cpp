/*
 * Maps the entry name CMoocHome::scene to the course home's scene and answers an entry of another
 * name with a placeholder scene.
 */
#include "features/mooc/vqMoocRegistration.h"

#include "features/mooc/home/CMoocHome.h"

namespace {

constexpr int kAppId = 1155;

cocos2d::CCScene* OpenMoocEntry(const vqAppEntry& entry) {
    if (entry.entry == "CMoocHome::scene")
        return CMoocHome::scene();
    return vqAppEntryFactories::CreatePlaceholder(entry);
}

}  // namespace

vqMoocRegistration::vqMoocRegistration() : vqFeatureRegistration("mooc"), m_entry(kAppId, OpenMoocEntry) {}
