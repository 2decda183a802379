#include "features/moments/vqMomentsRegistration.h"

#include "features/moments/screens/vqMomentsScene.h"
#include "features/moments/vqMomentsFactories.h"

vqMomentsRegistration::vqMomentsRegistration()
    : vqFeatureRegistration("moments"), m_moments(vqMomentsScene::kAppId, vqMomentsScene::sceneForEntry) {
    const auto set = [](auto slot) { return [slot] { return static_cast<bool>(vqMomentsFactories::Get().*slot); }; };
    AddScreenSlot("moments person page", set(&vqMomentsFactories::personPage), "the moments person page");
    AddScreenSlot("moments notifications", set(&vqMomentsFactories::notificationList),
                  "the moments notification list");
    AddScreenSlot("moments publishing", set(&vqMomentsFactories::publishScreen), "the moments publish screen");
}
