/*
 * Embeds the lesson list through the home scene; a null layout or a scene that cannot be made
 * gives false.
 */
#include "features/live/legacy/vqLegacyLiveList.h"

#include "features/live/legacy/vqLiveHomeScene.h"

bool vqLegacyLiveList::EmbedLiveList(CLCLayout* layout, int appId, int subtag, int type) {
    return layout && vqLiveHomeScene::createEmbedded(layout, appId, subtag, type) != nullptr;
}
