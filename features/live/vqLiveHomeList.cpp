/*
 * Builds the embedded course list from the same layout the full home uses, taking only the list
 * parts out of it. The parent passed to create supplies the area, and a hub made here serves this
 * list alone. The list is its own delegate, so its page requests come back to requestPage, and the
 * first onEnter starts the loading.
 */
#include "features/live/vqLiveHomeList.h"

#include "features/live/vqLiveData.h"
#include "features/live/vqLiveItemView.h"
#include "ui/scene/CEasyScene.h"
#include "ui/widgets/base/CLCBase.h"

using namespace cocos2d;

namespace vqLiveVideoV2 {
namespace {

// A card of the embedded list: never a start button.
class HomeListItem : public vqLiveItemView {
protected:
    void setupOpenLiveButton(CLCBase* coverPanel) override {
        if (CLCBase* button = coverPanel->FindByName("Button_opnlive"))
            button->setVisible(false);
    }
};

}  // namespace

vqLiveHomeList::~vqLiveHomeList() = default;

// A list that fails to set up is deleted here; it has not joined the parent by then.
vqLiveHomeList* vqLiveHomeList::create(CCNode* parent) {
    auto* list = new vqLiveHomeList();
    if (!list->init() || !list->initInLayout(parent)) {
        delete list;
        return nullptr;
    }
    list->autorelease();
    return list;
}

bool vqLiveHomeList::initInLayout(CCNode* parent) {
    CEasyScene* layout = CEasyScene::create();
    // These checks run before anything is attached, so a failure leaves the parent unchanged.
    if (!parent || !layout || !layout->LoadLayoutAsControls(kLayout) ||
        !takeLayoutParts(layout, false, "@livevideo_home_nocourse"))
        return false;
    setEditBars(false);
    setContentSize(parent->getContentSize());
    setAnchorPoint(CCPointZero);
    setPosition(CCPointZero);
    setDelegate(this);
    vqLiveData* hub = new vqLiveData();
    setHub(hub);
    hub->release();
    parent->addChild(this);
    return true;
}

void vqLiveHomeList::onEnter() {
    vqLiveItemListView::onEnter();
    // Only the first entry loads; coming back from another screen keeps the cards as they are.
    if (m_bFirstEntry) {
        m_bFirstEntry = false;
        reload();
    }
}

void vqLiveHomeList::requestPage(vqLiveItemListView*, int page) {
    setEndState(kLoading);
    // A request that could not be sent gets no reply, so the failure is reported to the list at
    // once.
    if (!hub()->requestLiveList(page, true, false, false, vqLiveFilters{}, this,
                                httpresponse_selector(vqLiveItemListView::onPageReply), pageTicket()))
        pageFailed();
}

CCNode* vqLiveHomeList::createItemView(int index) {
    auto* card = new HomeListItem();
    if (!card->init() || !card->initWithItem(this, records()[index], itemTemplate(), editBars())) {
        delete card;
        return nullptr;
    }
    card->autorelease();
    return card;
}

}  // namespace vqLiveVideoV2
