/*
 * Announces the live lessons of both designs to the app when the registration object is
 * constructed. The entry member ties the app id to `OpenLiveEntry`, which picks the home scene to
 * build; the constructor body then registers the scenes behind it and adds a named slot for each
 * screen, with a callback telling whether that screen is there.
 */
#include "features/live/vqLiveRegistration.h"

#include "features/live/legacy/vqLegacyLiveScreens.h"
#include "features/live/legacy/vqLiveDetailScene.h"
#include "features/live/legacy/vqLiveHomeScene.h"
#include "features/live/legacy/vqLiveNewScene.h"
#include "features/live/legacy/vqLiveLivingScene.h"
#include "features/live/vqLiveData.h"
#include "features/live/vqLiveDetailScene.h"
#include "features/live/vqLiveHomeScene.h"
#include "features/live/vqLiveNewScene.h"
#include "features/live/vqLiveLivingScene.h"
#include "features/live/vqLivePaySerieScene.h"
#include "features/live/vqLiveScreens.h"

#include <utility>

namespace {

// Chooses the design by the entry's factory name, compared as a whole string. The first number is
// the tab to open, so numbers {2, 5} open tab 2 and an empty list opens tab 0. A name that matches
// neither design gets the placeholder scene.
cocos2d::CCScene* OpenLiveEntry(const vqAppEntry& entry) {
    const int tab = entry.numbers.empty() ? 0 : entry.numbers[0];
    if (entry.entry == "vqLiveVideoV2::CreateLiveScene")
        return vqLiveVideoV2::CreateLiveScene(entry.text.c_str(), tab, entry.origin);
    if (entry.entry == "CreateLegacyLiveScene")
        return CreateLegacyLiveScene(entry.text.c_str(), tab);
    return vqAppEntryFactories::CreatePlaceholder(entry);
}

}  // namespace

vqLiveRegistration::vqLiveRegistration()
    : vqFeatureRegistration("live"), m_entry(vqLiveVideoV2::vqLiveData::kAppId, OpenLiveEntry) {
    // Both designs use the same class names, so the namespace decides which one is registered; the
    // leading `::` further down picks the first design's classes.
    vqLiveVideoV2::vqLiveDetailScene::Register();
    vqLiveVideoV2::vqLivePaySerieScene::Register();
    vqLiveVideoV2::vqLiveNewScene::Register();
    vqLiveVideoV2::vqLiveLivingScene::Register();
    ::vqLiveDetailScene::Register();
    ::vqLiveNewScene::Register();
    ::vqLiveLivingScene::Register();
    using vqLiveVideoV2::vqLiveScreen;
    const std::pair<const char*, vqLiveScreen> screens[] = {
        {"lesson detail", vqLiveScreen::Detail},
        {"live room", vqLiveScreen::Room},
        {"new lesson", vqLiveScreen::NewLesson},
        {"series purchase", vqLiveScreen::SeriesPurchase}};
    // The init capture copies the enum value into the callback, which is called after the loop
    // variable is gone; a structured binding cannot be captured by its plain name before C++20.
    for (auto [name, screen] : screens)
        AddScreenSlot(name, [screen = screen] { return vqLiveVideoV2::HasLiveScreen(screen); });
    const std::pair<const char*, vqLegacyLiveScreen> legacy[] = {
        {"first-design lesson detail", vqLegacyLiveScreen::Detail},
        {"first-design live room", vqLegacyLiveScreen::Room},
        {"first-design new lesson", vqLegacyLiveScreen::NewLesson}};
    for (auto [name, screen] : legacy)
        AddScreenSlot(name, [screen = screen] { return HasLegacyLiveScreen(screen); });
}
