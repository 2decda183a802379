/*
 * Lays out the notice document found in a global parameter as one scrolling list and leaves
 * publishing to the editor. The screen is built completely by init, and sceneFor sets the owner
 * only afterwards. The layout's header moves into the list, the content controls join it, and the
 * rows are sorted once all are in. The publish button calls the editor's own Validate and
 * StartPublish, so no publishing rule is kept here.
 */
#include "features/notices/current/CNoticePreviewScene.h"

#include "base/vqJson.h"
#include "engine/core/CCScene.h"
#include "features/notices/current/CNoticeEditNew.h"
#include "features/notices/NoticeContentControls.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqGlobalParams.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCText.h"

using namespace cocos2d;

namespace {

constexpr int kHeaderOrder = 1;
constexpr int kContentOrder = 3;

}  // namespace

CCScene* CNoticePreviewScene::sceneFor(CNoticeEditNew* editor) {
    // create() runs init, so nothing in init may use owner: it is still null there.
    CNoticePreviewScene* screen = create();
    if (screen)
        screen->owner = editor;
    return WrapInScene(screen);
}

bool CNoticePreviewScene::init() {
    if (!CEasyScene::init() || !LoadLayoutAsControls(kLayout))
        return false;
    pageAppId = kAppId;
    return InitControls();
}

bool CNoticePreviewScene::InitControls() {
    CLCBase* bar = CLCBase::AsControl(FindControl("Panel_22"));
    CLCBase* head = CLCBase::AsControl(FindControl("head"));
    CLCBase* placeholder = CLCBase::AsControl(FindControl("ListView_8"));
    CLCBase* root = CLCBase::AsControl(rootControl);
    titleLabel = dynamic_cast<CLCText*>(FindControl("biaoti"));
    backButton = dynamic_cast<CLCButton*>(FindControl("Button_1"));
    publishButton = dynamic_cast<CLCButton*>(FindControl("Button_2"));
    // A control that is absent or of another class gives null here and fails init, so the other
    // methods use the members unchecked.
    if (!bar || !head || !placeholder || !root || !titleLabel || !backButton || !publishButton)
        return false;
    backButton->event.SetHandler(this, event_selector(CNoticePreviewScene::OnButtonClicked), backButton);
    publishButton->event.SetHandler(this, event_selector(CNoticePreviewScene::OnButtonClicked),
                                    publishButton);
    const float barHeight = bar->getContentSize().height;
    // The list gets the height left between the top bar and the button bar: 1000 high with bars of
    // 90 and 110 leaves 800, starting at y 110.
    const CCSize size(placeholder->getContentSize().width, contentSize.height - topBarHeight - barHeight);
    placeholder->removeFromParent();
    contentList = CLCListView::create();
    if (!contentList ||
        !contentList->InitList(1, 0, "content", CCPoint((contentSize.width - size.width) / 2, barHeight),
                               size) ||
        !contentList->listView)
        return false;
    contentList->listView->spacing = 0;
    root->addChild(contentList);
    // The parent may hold the last reference, so the header is kept alive until the list has taken
    // it.
    head->retain();
    head->removeFromParent();
    head->setPosition(CCPoint(head->getPositionX(), 0));
    head->SetLayoutOrder(kHeaderOrder, 0, 0);
    head->Build();
    contentList->listView->AddNode(head);
    head->release();
    auto* doc = static_cast<vqJson*>(GetGlobalParam("VAR_NOTICE_CONTENT"));
    // Without a document the screen still opens, with the layout's title and only the header in
    // the list.
    if (doc) {
        ShowTitle(doc->getString("title", ""));
        AddNoticeContentControls(contentList->listView, doc, kContentOrder, true);
    }
    SortNoticeRows(contentList->listView);
    contentList->listView->ScrollToBeginning(false);
    return true;
}

// A title that needs a second line keeps its box in a smaller font, moved down by half its growth.
void CNoticePreviewScene::ShowTitle(const char* title) {
    const CCSize box = titleLabel->getContentSize();
    // Wrapped within the box's width; the box grows by what does not fit.
    titleLabel->multiLine = true;
    titleLabel->fixedSize = true;
    titleLabel->SetText(title);
    titleLabel->Build();
    // The growth is measured against the box taken before the text was set. If a box 40 high grows
    // to 70, the title gets its old box and smaller font back and moves down by 15.
    const float grown = titleLabel->getContentSize().height - box.height;
    if (grown <= 0)
        return;
    titleLabel->setContentSize(box);
    titleLabel->fontSize -= kWrappedTitleShrink;
    titleLabel->SetText(title);
    titleLabel->Build();
    titleLabel->setPositionY(titleLabel->getPositionY() - grown / 2);
}

bool CNoticePreviewScene::OnButtonClicked(int id, void*, void*, void* userData) {
    if (id != vqEvents::kClicked)
        return false;
    if (userData == backButton)
        Close();
    else if (userData == publishButton && owner && owner->Validate())
        owner->StartPublish();
    return true;
}
