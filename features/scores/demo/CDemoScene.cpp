#include "features/scores/demo/CDemoScene.h"

#include "app/public/CAppInfo.h"
#include "app/public/vqApiSvr.h"
#include "app/public/vqAppClients.h"
#include "app/public/vqAppSettings.h"
#include "app/public/vqKeyValueStore.h"
#include "app/public/vqSessionDataServices.h"
#include "app/public/vqShellServices.h"
#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "engine/core/CCArray.h"
#include "engine/core/CCLayerColor.h"
#include "features/scores/demo/CDemoEditDialog.h"
#include "features/scores/demo/CDemoInfo.h"
#include "features/scores/demo/CLCDemoCell.h"
#include "features/scores/demo/CLCDemoPoster.h"
#include "features/scores/demo/vqDemoDocument.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqGlobalParams.h"
#include "runtime/vqScreenStateServices.h"
#include "ui/layers/vqTouchState.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCEmpty.h"
#include "ui/widgets/controls/CLCTitleWithIcon.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <new>
#include <vector>

using namespace cocos2d;

namespace {

constexpr int kListZOrder = 100;
constexpr const char* kGroupIcon = "images/ico/demotitle.png";
constexpr ccColor3B kWhite = {255, 255, 255};
constexpr ccColor3B kBlack = {0, 0, 0};

CVQHttpClient* Client() {
    return vqApp::GetApiSvr() ? vqApp::GetApiSvr()->GetApiSocket() : nullptr;
}

}  // namespace

CDemoScene* CDemoScene::create() {
    auto* screen = new (std::nothrow) CDemoScene();
    if (!screen || !screen->init()) {
        delete screen;
        return nullptr;
    }
    screen->autorelease();
    return screen;
}

CCScene* CDemoScene::scene() {
    return SceneHolding(create());
}

CCScene* CDemoScene::sceneForEntry(const vqAppEntry&) {
    return scene();
}

CDemoScene::~CDemoScene() {
    vqApp::CancelRequestsOf(this);
    RemoveGlobalParam(kAdminModeParam);
    CloseDialog();
    CC_SAFE_RELEASE(menuEntry);
    CC_SAFE_RELEASE(entries);
    CC_SAFE_RELEASE(store);
}

bool CDemoScene::init() {
    // Editing is offered to holders of the app over the whole platform; the store itself cannot tell.
    adminMode = GetSessionDataServices().GetFirstPowerZone(kAppId, false) == 0;
    if (adminMode)
        buttonOrder.push_back(kMore);
    if (!CCommonScene::init())
        return false;
    SetGlobalParam(kAdminModeParam, reinterpret_cast<void*>(static_cast<intptr_t>(1)));
    document = std::make_unique<vqDemoDocument>();
    CAppInfo* app = GetShellServices().FindAppInfo(kAppId);
    SetTitle(app && !app->m_strName.empty() ? app->m_strName.c_str() : "Demo");
    designScale = GetScreenStateServices().GetDesignScale();
    entries = CCArray::create();
    entries->retain();
    vqJson* settings = vqApp::GetShareSettings();
    // The store's sign is deployment configuration, never a literal.
    store = new (std::nothrow)
        vqKeyValueStore(Client, settings ? settings->getChildString("setting", "KVSign", "") : "", kAppId);
    CCLayerColor* page = CCLayerColor::create(ccc4(245, 245, 245, 255), mainSize.width, mainSize.height);
    list = CListView::create();
    if (!store || !page || !list ||
        !list->InitWithViewSize(mainSize, CListView::kDirectionVertical,
                                std::trunc(std::max(1.0f, 2 * designScale))))
        return false;
    page->setPosition(mainPosition);
    addChild(page, kListZOrder - 1);
    list->setPosition(mainPosition);
    addChild(list, kListZOrder);
    return true;
}

void CDemoScene::onEnter() {
    SetGlobalParam("curlistview", list);
    CCommonScene::onEnter();
    if (entered)
        return;
    entered = true;
    ReadDocument();
}

void CDemoScene::UpdateContentRect() {
    const CCPoint origin = list->convertToWorldSpace(CCPointZero);
    g_touchArea = CCRect(origin.x, origin.y, list->getViewSize().width, list->getViewSize().height);
    g_touchAreaEnabled = true;
}

void CDemoScene::ReadDocument() {
    GetDialogServices().ShowWaitingBoxOnRunningScene(nullptr, kWhite, kBlack);
    store->GetServerValue(kDocumentKey, this, kvcallback_selector(CDemoScene::OnDocumentRead), nullptr,
                          kAppId);
}

void CDemoScene::OnDocumentRead(int result, void*, const char* text) {
    GetDialogServices().HideWaitingBox();
    writing = false;
    // The stored value is a document of its own, never merged into the reply.
    if (result == 0 && text && document->Parse(text))
        ShowDocument(document->Get());
}

void CDemoScene::Append(CLCBase* control) {
    control->SetLayoutOrder(orderCounter++, 0, 0);
    control->SetLayoutWidth(list->getViewSize().width);
    control->Build();
    list->AddNode(control);
}

void CDemoScene::SortEntries(std::vector<CDemoInfo*>* shown) {
    std::stable_sort(shown->begin(), shown->end(), [](CDemoInfo* a, CDemoInfo* b) {
        const int rankA = CDemoInfo::Rank(a->type);
        const int rankB = CDemoInfo::Rank(b->type);
        return rankA != rankB ? rankA < rankB : a->index < b->index;
    });
}

void CDemoScene::ShowDocument(vqJson* document) {
    entries->removeAllObjects();
    list->RemoveAllCells();
    orderCounter = 0;
    CLCDemoPoster* poster = CLCDemoPoster::create();
    if (poster && poster->SetContent(document->getString("poster", ""), document->getString("introduce", ""),
                                     document->getString("case", ""))) {
        poster->gap = poster->borderGap = poster->lrBorderGap = poster->tbBorderGap = 0;
        Append(poster);
    }
    std::vector<CDemoInfo*> shown;
    std::vector<vqJsonNode*>* elements = document->getArray("list");
    for (size_t i = 0; elements && i < elements->size() && i < kMaxEntries; ++i) {
        vqJsonNode* node = (*elements)[i];
        CDemoInfo* entry = CDemoInfo::create();
        if (!entry || !node || node->kind != vqJsonNode::kObject)
            continue;
        entry->index = static_cast<int>(i);
        if (entry->ReadJson(node->getObject()))
            shown.push_back(entry);
    }
    SortEntries(&shown);
    const float width = list->getViewSize().width;
    int previousApp = -1;
    for (CDemoInfo* entry : shown) {
        entries->addObject(entry);
        if (entry->appId != previousApp) {
            if (previousApp != -1) {
                CLCColorEmpty* spacer = CLCColorEmpty::create();
                spacer->Init(50 * designScale, ccc3(220, 220, 220), width);
                Append(spacer);
            }
            CLCIconText* header = CLCIconText::create();
            header->Init(entry->appName.c_str(), kGroupIcon, width);
            Append(header);
            previousApp = entry->appId;
        }
        CLCDemoCell* cell = CLCDemoCell::create();
        cell->SetInfo(entry, width);
        if (adminMode)
            cell->event.SetHandler(this, event_selector(CDemoScene::OnCellEvent), nullptr);
        Append(cell);
    }
    list->SortCells(CompareControlOrder);
    list->Relayout(0);
    list->ScrollToBeginning(false);
}
