/*
 * Adapts the shared chat view to plain text lines: create checks the row templates before the view
 * is used, and addMessage adds a line and scrolls to it.
 */
#include "features/live/legacy/vqLiveChatView.h"

#include "ui/widgets/CListView.h"

vqLiveChatView::vqLiveChatView(CLCBase* ownTemplate, CLCBase* othersTemplate, int maxLines)
    : vqLiveVideoV2::vqLiveChatView(ownTemplate, othersTemplate, maxLines, nullptr) {}

vqLiveChatView* vqLiveChatView::create(CLCBase* ownTemplate, CLCBase* othersTemplate, int maxLines) {
    auto* view = new vqLiveChatView(ownTemplate, othersTemplate, maxLines);
    // The templates are read before init; if either step fails the view is deleted, as it is not
    // yet autoreleased.
    if (!view->readTemplates() || !view->init()) {
        delete view;
        return nullptr;
    }
    view->autorelease();
    return view;
}

void vqLiveChatView::addMessage(const std::string& text, const char* senderName) {
    // A null sender marks the line as the user's own. When no line was added, the list does not
    // scroll.
    if (!getParent() || !addLine(senderName == nullptr, senderName, text, nullptr, text))
        return;
    if (listView)
        listView->ScrollToEnd(false);
}
