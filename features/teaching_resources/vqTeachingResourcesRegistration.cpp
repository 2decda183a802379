#include "features/teaching_resources/vqTeachingResourcesRegistration.h"

#include "features/teaching_resources/home/vqNewRscScene.h"

namespace {

// The older design of app 1062 keeps its placeholder until it is built.
cocos2d::CCScene* OpenLibrary(const vqAppEntry& entry) {
    if (entry.entry != "vqNewRscScene::scene")
        return vqAppEntryFactories::CreatePlaceholder(entry);
    return vqNewRscScene::scene();
}

}  // namespace

vqTeachingResourcesRegistration::vqTeachingResourcesRegistration()
    : vqFeatureRegistration("teaching_resources"),
      m_specialList(1034, OpenLibrary),
      m_library1062(1062, OpenLibrary) {}
