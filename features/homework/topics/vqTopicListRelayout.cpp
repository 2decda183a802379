#include "features/homework/topics/vqTopicListRelayout.h"

#include "features/homework/topics/vqTopicView.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/vqListViewCellNodeData.h"

using namespace cocos2d;

void vqTopicListRelayout::InstallOn(CLCListView* list) {
    // Shared by every list for the whole run; the list given as user data is the one that fires.
    static vqTopicListRelayout* const shared = new vqTopicListRelayout();
    if (list)
        list->event.SetHandler(shared, event_selector(vqTopicListRelayout::OnListViewEvent), list);
}

bool vqTopicListRelayout::OnListViewEvent(int id, void*, void*, void* listData) {
    if (id != CListView::kBeforeReload)
        return false;
    auto* list = static_cast<CLCListView*>(listData);
    for (int i = 0; i < list->GetCellCount(); ++i) {
        vqListViewCellNodeData* data = list->GetCellAt(i);
        if (auto* view = dynamic_cast<vqTopicView*>(data ? data->GetNode() : nullptr))
            view->LayoutChildren(false);
    }
    return true;
}
