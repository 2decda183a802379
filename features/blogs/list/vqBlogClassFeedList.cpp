#include "features/blogs/list/vqBlogClassFeedList.h"

#include "features/blogs/list/CBlogListView.h"
#include "features/blogs/records/CBlogInfo.h"

#include <algorithm>

namespace {

// A list without rows still needs a size the host can lay out.
constexpr float kEmptyHeight = 1;

}  // namespace

vqBlogClassFeedList::vqBlogClassFeedList() {
    view = CBlogListView::create();
    view->retain();
    // The host pages and shows its own busy state.
    view->cell_style = 2;
    view->busy_icon = false;
    view->paging = false;
    view->onPageLoaded = [this] {
        FitToRows();
        if (onPageLoaded)
            onPageLoaded();
    };
}

vqBlogClassFeedList::~vqBlogClassFeedList() {
    // The host's list may still hold the view; its later replies reach no one.
    view->onPageLoaded = nullptr;
    view->release();
}

cocos2d::CCNode* vqBlogClassFeedList::GetNode() {
    return view;
}

void vqBlogClassFeedList::SetWidth(float listWidth) {
    if (listWidth > 0)
        width = listWidth;
}

void vqBlogClassFeedList::SetClass(int id) {
    if (id == classId && id != 0 && width == shownWidth)
        return;
    classId = id;
    shownWidth = width;
    view->query = CBlogParam();
    view->query.class_id = {id};
    view->query.tag = CBlogParam::kPublic;
    view->InitView(cocos2d::CCSize(width, kEmptyHeight), kFeedKind, false);
    // Drags go to the host's list; taps still reach the rows.
    view->setBounceable(false);
}

bool vqBlogClassFeedList::LoadPage(bool first) {
    if (classId == 0 || (view->IsLoading() && !first))
        return false;
    view->RequestPage(first);
    return view->IsLoading();
}

bool vqBlogClassFeedList::HasMorePages() {
    return view->HasMore();
}

int vqBlogClassFeedList::GetItemCount() {
    return static_cast<int>(view->GetItems().size());
}

void vqBlogClassFeedList::FitToRows() {
    // Measured from the least height: the container is never lower than the view.
    view->setViewSize(cocos2d::CCSize(width, kEmptyHeight));
    view->Relayout(0);
    view->MeasureAllFrom(0);
    const float height = std::max(kEmptyHeight, view->getContainer()->getContentSize().height);
    view->setViewSize(cocos2d::CCSize(width, height));
    view->ScrollToBeginning(false);
    view->Relayout(0);
}
