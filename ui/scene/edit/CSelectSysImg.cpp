#include "ui/scene/edit/CSelectSysImg.h"

#include "base/vqFileSystem.h"
#include "base/vqJson.h"
#include "engine/core/CCLayerColor.h"
#include "engine/core/CCScene.h"
#include "engine/core/ui/Layout.h"
#include "runtime/vqAppServices.h"
#include "runtime/vqTextTables.h"
#include "ui/common/vqSessionUserServices.h"
#include "ui/layers/CWaitMsg.h"
#include "ui/scene/edit/CSelectSysImgView.h"
#include "ui/widgets/content/CLCVoiceImage.h"
#include "ui/widgets/controls/CLCMultiNodeButton.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

using namespace cocos2d;

namespace {

constexpr ccColor3B kWhite{255, 255, 255};
constexpr ccColor3B kBlack{0, 0, 0};
constexpr ccColor3B kLineColor{220, 220, 220};
constexpr float kHeaderGap = 40;
constexpr int kButtonWidth = 300;
constexpr int kEnded = 2;

}  // namespace

CCScene* CSelectSysImg::scene() {
    CSelectSysImg* screen = create();
    if (!screen)
        return nullptr;
    CCScene* holder = CCScene::create();
    holder->addChild(screen);
    holder->setUserData(screen);
    return holder;
}

CSelectSysImg::~CSelectSysImg() {
    if (m_pCaller)
        m_pCaller->release();
}

bool CSelectSysImg::init() {
    tabKey = kTabKey;
    m_bEditor = GetSessionUserServices().GetFirstPowerZone(kEditorApp) == 0;
    if (m_bEditor)
        buttonOrder.push_back(kSend);
    m_pCaller = GetCurrentScene();
    if (m_pCaller)
        m_pCaller->retain();
    if (!CMultiViewScene::init())
        return false;
    if (auto* root = dynamic_cast<ui::Layout*>(layoutRoot)) {
        root->setBackGroundColor(kWhite);
        root->setBackGroundColorOpacity(255);
    }
    SetTitle(GetRscString("@common_selectsysimg_title"));
    const float scale = GetAppServices().GetDesignScale();
    m_pHeader = CLCMultiNodeButton::create();
    m_pHeader->layoutWidth = mainSize.width;
    m_pHeader->itemSpacing = kHeaderGap * scale;
    m_pHeader->AddStdButton("@btntxt_ok", kWhite, kButtonWidth, 3, kOk);
    m_pHeader->event.SetHandler(this, event_selector(CSelectSysImg::OnHeaderButton), nullptr);
    m_pHeader->Build();
    SetFooterNode(std::max(2.0f, 4 * scale), m_pHeader, kLineColor, nullptr);
    return true;
}

void CSelectSysImg::onEnter() {
    const bool first = IsFirstEnter();
    CMultiViewScene::onEnter();
    if (first)
        LoadList();
}

void CSelectSysImg::LoadList() {
    retain();
    if (GetAppServices().GetServerValue(kListKey, this, static_cast<vqAppServices::SEL_ServerValue>(
                                                             &CSelectSysImg::OnListReply),
                                        nullptr))
        ShowWaitingBox(nullptr, nullptr, kWhite, kBlack);
    release();
}

void CSelectSysImg::OnListReply(int result, void*, const char* text) {
    HideWaitingBox();
    m_pSelected = nullptr;
    RemoveAllPages();
    // The pages were declared with the categories of the list read before.
    m_list = std::make_unique<vqJson>();
    // A failed or broken read leaves no pages; back still leaves.
    if (result != 0 || !text || !*text || !m_list->parse(text))
        return;
    if (std::vector<vqJsonNode*>* categories = m_list->getArray("list")) {
        for (vqJsonNode* node : *categories) {
            vqJson* category = node ? node->getObject() : nullptr;
            const char* name = category ? category->getString("name", "") : "";
            if (*name)
                AddPage(name, 0, category);
        }
    }
    CreatePages(-1);
}

CCNode* CSelectSysImg::CreatePage(int, int, vqJson* param) {
    CSelectSysImgView* view = CSelectSysImgView::create();
    if (!view || !view->InitPage(mainSize, param, this))
        return nullptr;
    view->setPosition(mainPosition);
    return view;
}

void CSelectSysImg::ToggleImage(CCNode* frame) {
    auto* chosen = dynamic_cast<CCLayerColor*>(frame);
    if (!chosen)
        return;
    if (auto* previous = dynamic_cast<CCLayerColor*>(m_pSelected))
        previous->setOpacity(0);
    if (m_pSelected == frame) {
        m_pSelected = nullptr;
        return;
    }
    chosen->setOpacity(255);
    m_pSelected = frame;
}

bool CSelectSysImg::OnHeaderButton(int event, void*, void* value, void*) {
    if (event != CLCMultiNodeButton::kEventTapped)
        return false;
    if (static_cast<int>(reinterpret_cast<intptr_t>(value)) == kOk)
        ChooseSelected();
    return true;
}

bool CSelectSysImg::ChooseSelected() {
    CLCVoiceImage* image = CSelectSysImgView::ImageOf(m_pSelected);
    if (!image || image->imagePath.empty())
        return false;
    // Only a picture of the platform whose copy is already here is handed on.
    vqDownloadPlace place;
    if (!GetAppServices().LocateDownload(image->imagePath, "", 0, &place) || place.url.empty() ||
        place.localPath.empty() || !vq_file_exists(place.localPath.c_str()))
        return false;
    const std::string reference = image->imagePath;
    const int width = image->imageWidth;
    const int height = image->imageHeight;
    retain();
    OnBackButton(nullptr, kEnded);
    if (m_pCaller) {
        m_pCaller->DeliverReturnFile(reference.c_str(), width, height);
        m_pCaller->OnPickFinished();
    }
    release();
    return true;
}
