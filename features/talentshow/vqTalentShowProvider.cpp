#include "features/talentshow/vqTalentShowProvider.h"

#include "features/talentshow/publish/vqNewArtShowEditScene.h"

cocos2d::CCScene* vqTalentShowProvider::CreateArtShowEditScene() {
    vqNewArtShowEditScene* editor = vqNewArtShowEditScene::create();
    return editor ? CEasyScene::SceneHolding(editor) : nullptr;
}
