#include "features/talentshow/vqTalentShowProvider.h"

#include "features/blogs/public/vqBlogCells.h"
#include "features/talentshow/publish/vqNewArtShowEditScene.h"

cocos2d::CCNode* vqTalentShowProvider::MakeBlogCell(vqJson* record, float width) {
    return vqBlogs::MakeSearchCell(record, width);
}

bool vqTalentShowProvider::OpenBlogCell(cocos2d::CCNode* cell) {
    return vqBlogs::OpenCell(cell);
}

cocos2d::CCScene* vqTalentShowProvider::CreateArtShowEditScene() {
    vqNewArtShowEditScene* editor = vqNewArtShowEditScene::create();
    return editor ? CEasyScene::SceneHolding(editor) : nullptr;
}
