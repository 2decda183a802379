/*
 * Makes one post cell for a caller without a feed. The last entry of the post's "object" array
 * decides which content panel is used, and the shared panels are found by name in a newly loaded
 * layout tree. Without a usable last entry or a loaded tree the result is null, and the caller
 * gets no cell.
 */
#include "features/classmoments/vqClassMomentsCells.h"

#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "features/classmoments/vqClassMomentsCell.h"
#include "features/classmoments/vqClassMomentsScene.h"
#include "ui/scene/CEasyScene.h"
#include "ui/scene/vqLayoutVariant.h"
#include "ui/widgets/base/CLCBase.h"

cocos2d::CCNode* vqClassMomentsCells::MakeClassMomentsCell(vqJson* post, float) {
    std::vector<vqJsonNode*>* objects = post ? post->getArray("object") : nullptr;
    vqJsonNode* last = objects && !objects->empty() ? objects->back() : nullptr;
    // The templates come fresh from the layout each time: nothing of a screen outlives it here.
    CLCBase* root = last && last->getObject()
                        ? CLCBase::AsControl(LoadLayoutControlTree(vqClassMomentsScene::kLayout))
                        : nullptr;
    if (!root)
        return nullptr;
    const int type = last->getObject()->getInt("type", 0);
    vqClassMomentsCellArgs args;
    args.item = post;
    // Type 5 or 6 takes "Panel_four"; another type, or a missing one read as 0, takes "Panel_two".
    args.content = root->FindByName(type == 5 || type == 6 ? "Panel_four" : "Panel_two");
    args.templates.toolbar = root->FindByName("Panel_time");
    args.templates.comments = root->FindByName("Panel_51");
    args.templates.likes = root->FindByName("Panel_zan");
    args.templates.gap = root->FindByName("Panel_blank");
    args.templates.more = root->FindByName("Panel_85");
    if (args.content) {
        args.content = CLCBase::TakeOut(args.content);
        args.content->setVisible(true);
    }
    args.owner = CEasyScene::GetCurrentScene();
    args.manage = true;
    args.category = post->getInt("category", 0);
    vqClassMomentsCell* cell = vqClassMomentsCell::create(args);
    // Drops the reference held on the panel since TakeOut. It waits until create has returned, so
    // the cell can retain the panel first, and it also runs when create gave null.
    if (args.content)
        args.content->release();
    return cell;
}
