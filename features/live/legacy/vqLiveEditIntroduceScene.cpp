#include "features/live/legacy/vqLiveEditIntroduceScene.h"

#include "base/vqJson.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/live/legacy/vqLiveData.h"
#include "features/live/legacy/vqLiveItemInfo.h"
#include "runtime/vqEventIds.h"
#include "ui/scene/CMultiContentEdit.h"

#include <string>

using namespace cocos2d;

vqLiveEditIntroduceScene::vqLiveEditIntroduceScene(vqLiveData* hub, vqLiveItemInfo* item, int kind)
    : vqLiveEditIntroduceBase(kind), m_pHub(hub), m_pItem(item) {
    m_pHub->retain();
}

vqLiveEditIntroduceScene::~vqLiveEditIntroduceScene() {
    m_pHub->release();
}

CCScene* vqLiveEditIntroduceScene::scene(vqLiveData* hub, vqLiveItemInfo* item, int kind) {
    if (!hub || !item)
        return nullptr;
    return CEasyScene::SceneOfNew(new vqLiveEditIntroduceScene(hub, item, kind));
}

std::string& vqLiveEditIntroduceScene::stored() const {
    return kind() == kTeacher ? m_pItem->teacherDetail : m_pItem->detail;
}

bool vqLiveEditIntroduceScene::init() {
    return initFrame(kLayout) &&
           initContent(stored(), m_pItem->isDraft || m_pItem->localContent, kInsertMask);
}

bool vqLiveEditIntroduceScene::onCompleteClicked(int id, void*, void*, void*) {
    if (id != vqEvents::kClicked)
        return false;
    // The files of this computer keep their paths ("local") for the publishing to upload.
    vqJson content;
    contentEditor()->SaveToJson(&content, true);
    std::string text;
    content.toString(&text);
    stored() = text;
    m_pItem->localContent = true;
    CCDirector::sharedDirector()->popScene();
    return true;
}
