#include "ui/scene/edit/vqStoredListPicker.h"

#include "engine/core/CCScene.h"
#include "engine/core/ui/Layout.h"
#include "runtime/vqAppServices.h"
#include "runtime/vqTextTables.h"
#include "ui/common/vqSessionUserServices.h"
#include "ui/layers/CWaitMsg.h"
#include "ui/scene/vqEditSourceMenu.h"
#include "ui/widgets/controls/CLCMultiNodeButton.h"

#include <algorithm>
#include <cstdint>
#include <vector>

using namespace cocos2d;

namespace {

constexpr ccColor3B kWhite{255, 255, 255};
constexpr ccColor3B kBlack{0, 0, 0};
constexpr ccColor3B kGrey{121, 121, 121};
constexpr ccColor3B kLineColor{220, 220, 220};
constexpr float kHeaderGap = 40;
constexpr int kButtonWidth = 300;

}  // namespace

bool vqStoredListPicker::init() {
    tabKey = PageKey();
    m_bEditor = GetSessionUserServices().GetFirstPowerZone(kEditorApp) == 0;
    if (m_bEditor)
        buttonOrder.push_back(kSend);
    if (!CMultiViewScene::init())
        return false;
    if (auto* root = dynamic_cast<ui::Layout*>(layoutRoot)) {
        root->setBackGroundColor(kWhite);
        root->setBackGroundColorOpacity(255);
    }
    SetTitle(GetRscString(TitleKey()));
    const float scale = GetAppServices().GetDesignScale();
    m_pHeader = CLCMultiNodeButton::create();
    m_pHeader->layoutWidth = mainSize.width;
    m_pHeader->itemSpacing = kHeaderGap * scale;
    AddHeaderButtons(m_pHeader);
    m_pHeader->event.SetHandler(this, event_selector(vqStoredListPicker::OnHeaderButton), nullptr);
    m_pHeader->Build();
    SetFooterNode(std::max(2.0f, 4 * scale), m_pHeader, kLineColor, nullptr);
    return true;
}

void vqStoredListPicker::AddHeaderButtons(CLCMultiNodeButton* header) {
    AddHeaderButton(header, "@btntxt_ok", 3, kOk);
}

void vqStoredListPicker::AddHeaderButton(CLCMultiNodeButton* header, const char* title, int style, int id) {
    header->AddStdButton(title, style == 3 ? kWhite : kGrey, kButtonWidth, style, id);
}

void vqStoredListPicker::onEnter() {
    const bool first = IsFirstEnter();
    CMultiViewScene::onEnter();
    if (first)
        LoadList();
}

void vqStoredListPicker::LoadList() {
    if (GetAppServices().GetServerValue(ListKey(), this,
                                        static_cast<vqAppServices::SEL_ServerValue>(&vqStoredListPicker::OnListReply),
                                        nullptr))
        ShowWaitingBox(nullptr, nullptr, kWhite, kBlack);
}

void vqStoredListPicker::OnListReply(int result, void*, const char* text) {
    HideWaitingBox();
    ForgetPages();
    RemoveAllPages();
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

bool vqStoredListPicker::OnHeaderButton(int event, void* sender, void* value, void*) {
    if (event != CLCMultiNodeButton::kEventTapped)
        return false;
    // The choice may close the screen: it stays alive until the handler is done.
    retain();
    OnHeaderId(TappedItemValue(sender, value));
    release();
    return true;
}

CCScene* vqStoredListPicker::HoldInScene(vqStoredListPicker* picker) {
    if (!picker)
        return nullptr;
    CCScene* holder = CCScene::create();
    holder->addChild(picker);
    holder->setUserData(picker);
    return holder;
}
