#include "features/live/vqLiveWidgets.h"

#include "runtime/vqScreenStateServices.h"
#include "ui/widgets/FillContentListView.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/base/CLCLayout.h"
#include "ui/widgets/content/CLCListView.h"

using namespace cocos2d;

namespace vqLiveVideoV2 {
namespace {

constexpr int kContentOrder = 100;
constexpr float kSpacerHeight = 50;

}  // namespace

void HideFareWidgets(CLCBase* layout) {
    if (!layout)
        return;
    for (const char* name : {"fare_rmb_1", "fare_rmb_2"})
        if (CLCBase* widget = layout->FindByName(name))
            widget->removeFromParent();
    if (CLCBase* fare = layout->FindByName("fare_rmb"))
        fare->setVisible(false);
}

int FillContentList(CLCListView* listView, vqJson* json, float width) {
    return FillContentListView(listView, json, width, kContentOrder);
}

void AddListSpacer(CLCListView* listView, const ccColor3B& colour, int order) {
    CLCLayout* row = listView ? CLCLayout::create() : nullptr;
    const CCSize size(listView ? listView->getContentSize().width : 0,
                      kSpacerHeight * GetScreenStateServices().GetDesignScale());
    if (!row || !row->InitWithSize(size, CCPointZero, colour))
        return;
    row->setOpacity(0);
    row->setTag(0);
    if (order > 0)
        row->SetLayoutOrder(order, 0, 0);
    listView->AddItem(row, -1);
}

}  // namespace vqLiveVideoV2
