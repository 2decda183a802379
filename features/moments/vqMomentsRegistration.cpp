/*
 * Fills the moments screen slots when the feature is registered and empties them when the
 * registration object dies, so the state of a slot tells whether its screen is on offer.
 */
#include "features/moments/vqMomentsRegistration.h"

#include "features/moments/screens/vqMomentsMessage.h"
#include "features/moments/screens/vqMomentsPersonPage.h"
#include "features/moments/screens/vqMomentsPublish.h"
#include "features/moments/screens/vqMomentsScene.h"
#include "features/moments/vqMomentsFactories.h"

vqMomentsRegistration::vqMomentsRegistration()
    : vqFeatureRegistration("moments"), m_moments(vqMomentsScene::kAppId, vqMomentsScene::sceneForEntry) {
    vqMomentsFactories& factories = vqMomentsFactories::Get();
    factories.personPage = vqMomentsPersonPage::scene;
    factories.notificationList = vqMomentsMessage::scene;
    factories.publishScreen = vqMomentsPublish::scene;
    // Each check captures a pointer to the member, not the slot's present value, so it looks into
    // the shared table at every call and sees a slot that was emptied later.
    const auto set = [](auto slot) { return [slot] { return static_cast<bool>(vqMomentsFactories::Get().*slot); }; };
    AddScreenSlot("moments person page", set(&vqMomentsFactories::personPage), "the moments person page");
    AddScreenSlot("moments notifications", set(&vqMomentsFactories::notificationList),
                  "the moments notification list");
    AddScreenSlot("moments publishing", set(&vqMomentsFactories::publishScreen), "the moments publish screen");
}

vqMomentsRegistration::~vqMomentsRegistration() {
    vqMomentsFactories& factories = vqMomentsFactories::Get();
    // A std::function set to nullptr tests false, which is what the checks made in the constructor
    // look at.
    factories.personPage = nullptr;
    factories.notificationList = nullptr;
    factories.publishScreen = nullptr;
}
