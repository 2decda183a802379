/*
 * Loads an app's introduction and assessment summary with two requests at once and builds the page
 * when both are in. init makes the info object and an empty list, the first onEnter sends the
 * requests, and the reply handlers fill the shared info and count pendingReplies down until the
 * last one calls BuildPage. The tab pages are made when the tab view asks OnTabEvent for them, and
 * they read the same info. If a request fails, the other is cancelled and the page is not built.
 */
#include "features/mall/appinfo/CAppInfoScene.h"

#include "app/public/vqAppClients.h"
#include "app/public/vqAppDispatch.h"
#include "base/vqJson.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCLabelTTF.h"
#include "engine/core/CCLayerColor.h"
#include "engine/core/CCScene.h"
#include "engine/core/ui/Layout.h"
#include "features/mall/appinfo/CAppCommentListView.h"
#include "features/mall/appinfo/CAppDetailListView.h"
#include "features/mall/appinfo/vqAppInfoLayout.h"
#include "runtime/CVQHttpClient.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqGlobalParams.h"
#include "runtime/vqReplyChecks.h"
#include "runtime/vqTextTables.h"
#include "ui/common/vqStdFontSize.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/nodes/CDownloadImageNode.h"
#include "ui/widgets/content/CLCMultiListView.h"

#include <cstdint>
#include <cstdio>

using namespace cocos2d;

namespace {

constexpr ccColor3B kLogoGround = {211, 211, 211};
constexpr ccColor3B kHeaderText = {33, 33, 33};

// The parameter's pointer value is the id itself, not an address, so a null pointer reads as 0,
// which init refuses.
int RequestedAppId() {
    return static_cast<int>(reinterpret_cast<intptr_t>(GetGlobalParam("appid")));
}

}  // namespace

CCScene* CAppInfoScene::scene() {
    CAppInfoScene* screen = create();
    return screen ? SceneHolding(screen) : nullptr;
}

CAppInfoScene::~CAppInfoScene() {
    // The requests name this scene as their target; one still open must not call into it once it
    // is deleted.
    vqApp::CancelRequestsOf(this);
}

bool CAppInfoScene::init() {
    const int appId = RequestedAppId();
    // The id is tested before the base class sets anything up; without one, create and therefore
    // scene() give null.
    if (appId == 0 || !CCommonScene::init())
        return false;
    info.reset(CAppDetailInfo::create(appId));
    SetTitle("@app_title");
    if (auto* root = dynamic_cast<ui::Layout*>(layoutRoot)) {
        root->setBackGroundColor(ccc3(255, 255, 255));
        root->setBackGroundColorOpacity(255);
    }
    pageList = CListView::create();
    if (!info || !pageList || !pageList->InitWithViewSize(mainSize, CListView::kDirectionVertical, 0))
        return false;
    pageList->setPosition(mainPosition);
    pageList->EnableShowPrev(false);
    pageList->EnableShowNext(false);
    addChild(pageList, kListZOrder);
    return true;
}

void CAppInfoScene::onEnter() {
    CCommonScene::onEnter();
    // A scene is entered again when one pushed above it is popped. The flag keeps that from
    // loading twice and adding a second header and tab view to the list. It is set before Load, so
    // a failed load is not repeated either.
    if (loaded)
        return;
    loaded = true;
    Load();
}

float CAppInfoScene::DesignScale() const {
    return vqAppInfoLayout::DesignScale();
}

// The format must take exactly one int, the app id, and the finished path must fit in 127
// characters or it is cut. A false result means that no request was sent and no reply may be
// waited for.
bool CAppInfoScene::Send(const char* format, void (CAppInfoScene::*handler)(int, vqHttpResponse*, void*)) {
    CVQHttpClient* client = vqApp::GetApiClient();
    char path[128];
    std::snprintf(path, sizeof path, format, info->appId);
    return client && client->PostForm(path, this, static_cast<SEL_HttpResponse>(handler), nullptr);
}

void CAppInfoScene::Load() {
    pendingReplies = 0;
    for (auto [format, handler] : {std::pair{kSummaryPath, &CAppInfoScene::OnSummaryReply},
                                   std::pair{kIntroductionPath, &CAppInfoScene::OnIntroductionReply}})
        if (Send(format, handler))
            ++pendingReplies;
    // The page needs both replies. If only one request went out, it is cancelled, because its
    // reply would otherwise arrive behind the failure box and count pendingReplies down.
    if (pendingReplies == 2) {
        GetDialogServices().ShowWaitingBoxOnRunningScene(nullptr, ccWHITE, ccBLACK);
        return;
    }
    vqApp::CancelRequestsOf(this);
    pendingReplies = 0;
    GetDialogServices().ShowMsgBox(GetMsgString("@error_connectfail", ""), nullptr, kMsgBoxOk, this,
                                   msgbox_selector(CAppInfoScene::OnFailureClosed));
}

void CAppInfoScene::OnSummaryReply(int status, vqHttpResponse* response, void*) {
    vqJson* reply = CheckHttpResult(status, response, 0, this, msgbox_selector(CAppInfoScene::OnFailureClosed));
    if (!reply) {
        // The introduction may still be on its way. Cancelling it keeps OnLoadingReply from being
        // reached, so the page is not built from half the data.
        vqApp::CancelRequestsOf(this);
        return;
    }
    // The info has to be filled before OnLoadingReply, which may build the page from it at once.
    info->ReadSummary(reply->getObject("data", false));
    OnLoadingReply();
}

void CAppInfoScene::OnIntroductionReply(int status, vqHttpResponse* response, void*) {
    vqJson* reply = CheckHttpResult(status, response, 0, this, msgbox_selector(CAppInfoScene::OnFailureClosed));
    if (!reply) {
        vqApp::CancelRequestsOf(this);
        return;
    }
    info->ReadIntroduction(reply->getObject("data", false));
    OnLoadingReply();
}

void CAppInfoScene::OnLoadingReply() {
    // With both requests sent, the first reply takes the count from 2 to 1 and returns; the second
    // takes it to 0 and goes on. Which of them comes first makes no difference.
    if (--pendingReplies > 0)
        return;
    GetDialogServices().HideWaitingBox();
    BuildPage();
}

void CAppInfoScene::OnFailureClosed(int, int, void*, void*) {
    CCDirector::sharedDirector()->popToRootScene();
}

void CAppInfoScene::BuildPage() {
    const CCSize size = pageList->getViewSize();
    CCNode* header = CreateHeader(size.width);
    CCNode* line = vqAppInfoLayout::CreateSeparator(size.width);
    tabView = CLCMultiListView::create();
    // All three nodes are checked before the first is added, so a failure leaves the list empty
    // instead of half built.
    if (!header || !line || !tabView)
        return;
    pageList->AddNode(header);
    pageList->AddNode(line);
    // The tab view gets what the header and line leave: in a list 1000 high, a header of 260 and a
    // line of 4 leave 736.
    const float rest = size.height - header->getContentSize().height - line->getContentSize().height;
    tabView->lrBorderGap = tabView->tbBorderGap = tabView->borderGap = 0;
    tabView->InitMultiList(rest, size.width);
    tabView->AddTab("@app_detail", kDetailTab);
    tabView->AddTab("@app_comment", kCommentTab);
    // Set before Build, so that a list asked for during building already finds its handler.
    tabView->event.SetHandler(this, event_selector(CAppInfoScene::OnTabEvent), nullptr);
    tabView->Build();
    pageList->AddNode(tabView);
    pageList->Relayout(0);
}

// The tab view passes a ListRequest in p2, and the answer is written into its list field. A page
// that fails to initialise, or an unknown tab index, leaves the field as it came, and the result
// tells whether it holds a list.
bool CAppInfoScene::OnTabEvent(int id, void*, void* p2, void*) {
    if (id != CLCMultiListView::kEventNeedList || !p2)
        return false;
    auto* request = static_cast<CLCMultiListView::ListRequest*>(p2);
    const CCSize pageSize = tabView->listViewSize;
    if (request->tabIndex == kDetailTab) {
        CAppDetailListView* page = CAppDetailListView::create();
        if (page && page->InitDetail(info.get(), pageSize))
            request->list = page;
    } else if (request->tabIndex == kCommentTab) {
        CAppCommentListView* page = CAppCommentListView::create();
        if (page && page->InitComments(info.get(), pageSize))
            request->list = page;
    }
    return request->list != nullptr;
}

// The logo is a quarter of the width, with a gap on every side. At width 720 and design scale 1
// the gap is 40, the logo 180 and the header 260 high; the texts start at x = 260 and the provider
// has 420 to wrap in.
CCNode* CAppInfoScene::CreateHeader(float width) {
    const float gap = 40 * DesignScale();
    const float logoSide = width / 4;
    CCLayerColor* header = CCLayerColor::create(ccc4(255, 255, 255, 255));
    CDownloadImageNode* logo = CDownloadImageNode::create();
    if (!header || !logo)
        return nullptr;
    // A CCLayer ignores its anchor point by default; with this off, the header is positioned by
    // the anchor set below.
    header->ignoreAnchorPointForPosition(false);
    header->setAnchorPoint(CCPointZero);
    header->setContentSize(CCSize(width, logoSide + 2 * gap));
    const std::string logoName = vqApp::GetAppLogoResource(info->appId);
    logo->InitWithColour(CCSize(logoSide, logoSide), logoName.c_str(), 0, 0, kLogoGround);
    logo->setAnchorPoint(CCPointZero);
    logo->setPosition(ccp(gap, gap));
    header->addChild(logo);
    logo->StartTask();
    const float textX = gap + logoSide + gap;
    const float textWidth = std::max(1.0f, width - textX - gap);
    CCLabelTTF* name = CCLabelTTF::create(info->name.c_str(), CLCBase::kControlFont, StdFontSize(40));
    // Height 0 sets no limit, so a long provider wraps to as many lines as it needs. The name has
    // no such width and does not wrap.
    CCLabelTTF* provider = CCLabelTTF::create(info->provider.c_str(), CLCBase::kControlFont, StdFontSize(35),
                                              CCSize(textWidth, 0), kCCTextAlignmentLeft);
    float top = header->getContentSize().height - gap;
    // The texts hang from their upper left corner, and each moves the next one down by its own
    // height and a gap. In a header 260 high with gap 40, a name 48 high starts at 220 and the
    // provider at 132. A label that could not be made takes no space.
    for (CCLabelTTF* text : {name, provider}) {
        if (!text)
            continue;
        text->setColor(kHeaderText);
        text->setAnchorPoint(ccp(0, 1));
        text->setPosition(ccp(textX, top));
        header->addChild(text);
        top -= text->getContentSize().height + gap;
    }
    return header;
}
