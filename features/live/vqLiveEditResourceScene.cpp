/*
 * Supplies the parts of the courseware editor that differ for a lesson, while the base class runs
 * the file list. initEditor loads the layout, takeAddRow prepares the row that picks a file and
 * endList closes the list with a spacer. The edited files reach the record through writeBack.
 */
#include "features/live/vqLiveEditResourceScene.h"

#include "engine/core/CCScene.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/base/CLCEmpty.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCButton.h"

using namespace cocos2d;

namespace vqLiveVideoV2 {
namespace {

// Above the base's kAddRowOrder of 10000, so the spacer sorts after the add row.
constexpr int kSpacerOrder = 100000;

}  // namespace

CCScene* vqLiveEditResourceScene::scene(vqLiveItemInfo* item) {
    // Must come before the constructor, which reads item->attach.
    if (!item)
        return nullptr;
    return CEasyScene::SceneOfNew(new vqLiveEditResourceScene(item));
}

bool vqLiveEditResourceScene::init() {
    return initEditor(kLayout, m_pItem->liveType == vqLiveItemInfo::kMeeting);
}

CLCBase* vqLiveEditResourceScene::takeAddRow(CLCListView* list) {
    if (CLCBase* unused = CLCBase::TakeOut(list->FindByName("Panel_upload")))
        unused->release();
    CLCBase* addRow = CLCBase::TakeOut(list->FindByName("Panel_content"));
    if (!addRow)
        return nullptr;
    if (auto* add = dynamic_cast<CLCButton*>(addRow->FindByName("Button_216"))) {
        add->event.SetHandler(this, event_selector(vqLiveEditResourceScene::onAddFileClicked), nullptr);
        add->SetText("");
    }
    // The outer panel shows as a one-unit frame around the inner one.
    CLCBase* frame = addRow->FindByName("Panel_17");
    CLCBase* inner = addRow->FindByName("Panel_18");
    // A frame of 100 by 40 gives an inner panel of 98 by 38, moved in by 1.
    if (frame && inner) {
        const CCSize size = frame->getContentSize();
        inner->setContentSize(CCSize(size.width - 2, size.height - 2));
        inner->setPosition(frame->getPosition() + CCPoint(1, 1));
    }
    return addRow;
}

void vqLiveEditResourceScene::endList(CLCListView* list) {
    CLCEmpty* spacer = CLCEmpty::create();
    if (spacer && spacer->Init(5, 10)) {
        spacer->SetLayoutOrder(kSpacerOrder, 0, 0);
        list->AddItem(spacer, -1);
    }
}

}  // namespace vqLiveVideoV2
