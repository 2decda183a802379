#include "features/classroom/logs/CCTLogHonourList.h"

#include "features/classroom/logs/CCTLogListView.h"

#include <algorithm>

namespace {

// A list without rows still needs a size the host can lay out.
constexpr float kEmptyHeight = 1;

}  // namespace

CCTLogHonourList::CCTLogHonourList(float listWidth) : width(listWidth) {
    view = CCTLogListView::create();
    view->retain();
    // The host pages and shows its own busy state.
    view->paging = false;
    view->busyIcon = false;
    view->dropDeletedRows = true;
    view->onRowsChanged = [this] {
        FitToRows();
        if (onPageLoaded)
            onPageLoaded();
    };
}

CCTLogHonourList::~CCTLogHonourList() {
    // The host's list may still hold the view; its later replies reach no one.
    view->onRowsChanged = nullptr;
    view->release();
}

cocos2d::CCNode* CCTLogHonourList::GetNode() {
    return view;
}

void CCTLogHonourList::SetWidth(float listWidth) {
    if (listWidth > 0)
        width = listWidth;
}

void CCTLogHonourList::SetClass(int id) {
    if (id == classId && id != 0 && width == shownWidth)
        return;
    classId = id;
    shownWidth = width;
    CCTLogListParam param;
    param.classIds = {id};
    param.tag = kShownKinds;
    param.comments = 1;
    view->Init(cocos2d::CCSize(width, kEmptyHeight), param);
    // Drags go to the host's list; taps still reach the rows.
    view->setBounceable(false);
}

bool CCTLogHonourList::LoadPage(bool first) {
    if (classId == 0 || view->IsRequesting())
        return false;
    view->RequestPage(first);
    return view->IsRequesting();
}

bool CCTLogHonourList::HasMorePages() {
    return view->HasMorePages();
}

int CCTLogHonourList::GetItemCount() {
    return static_cast<int>(view->GetRecords().size());
}

void CCTLogHonourList::FitToRows() {
    // Measured from the least height: the container is never lower than the view, so rows taken off
    // would otherwise leave their room behind.
    view->setViewSize(cocos2d::CCSize(width, kEmptyHeight));
    view->Relayout(0);
    view->MeasureAllFrom(0);
    const float height = std::max(kEmptyHeight, view->getContainer()->getContentSize().height);
    view->setViewSize(cocos2d::CCSize(width, height));
    // The offset the shorter view had would push the rows down out of the taller one.
    view->ScrollToBeginning(false);
    view->Relayout(0);
}
