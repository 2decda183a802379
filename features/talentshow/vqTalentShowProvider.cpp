/*
 * Serves callers that know only the service interface: it makes work cells and the editor scene
 * itself and passes blog cells on to vqBlogs.
 */
#include "features/talentshow/vqTalentShowProvider.h"

#include "base/vqJson.h"
#include "features/blogs/public/vqBlogCells.h"
#include "features/talentshow/publish/vqNewArtShowEditScene.h"
#include "features/talentshow/records/CNewArtShowInfo.h"
#include "ui/widgets/base/CLCLayout.h"

cocos2d::CCObject* vqTalentShowProvider::MakeArtShowCell(vqJson* row, CLCListView* list, CLCBase* cellTemplate) {
    auto* layout = dynamic_cast<CLCLayout*>(cellTemplate);
    CNewArtShowInfo* work = CNewArtShowInfo::create();
    // The order of the tests matters: ParseJson is given *row, so row is tested first, and
    // BuildView works on the fields that were parsed. The caller receives the record, not a node,
    // since BuildView has already put the rows into the list.
    if (!row || !layout || !work->ParseJson(*row) || !work->BuildView(list, layout))
        return nullptr;
    return work;
}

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
