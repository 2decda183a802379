#include "features/rewards/flowers/vqUserFlowerDetailScene.h"

#include "base/vqJson.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/rewards/flowers/vqFlowerRows.h"
#include "features/rewards/gift/vqGiftService.h"
#include "runtime/vqApiServerServices.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqPersonInfoServices.h"
#include "runtime/vqReplyChecks.h"
#include "runtime/vqTextTables.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCText.h"

#include <algorithm>

using namespace cocos2d;

CCScene* vqUserFlowerDetailScene::sceneFor(int userId) {
    if (userId <= 0)
        return nullptr;
    auto* screen = new vqUserFlowerDetailScene();
    screen->m_nUserId = userId;
    if (!screen->init()) {
        delete screen;
        return nullptr;
    }
    screen->autorelease();
    return SceneHolding(screen);
}

vqUserFlowerDetailScene::vqUserFlowerDetailScene() = default;

vqUserFlowerDetailScene::~vqUserFlowerDetailScene() {
    GetApiServerServices().CancelRequestsOf(this);
}

bool vqUserFlowerDetailScene::init() {
    if (m_nUserId <= 0 || !CEasyScene::init() || !LoadLayoutAsControls(kLayout))
        return false;
    auto* list = dynamic_cast<CLCListView*>(FindControl("ListView_List"));
    m_pNoFlower = CLCBase::AsControl(FindControl("Noflower"));
    CLCBase* record = CLCBase::TakeOut(CLCBase::AsControl(FindControl("Panel_choose_0")));
    m_rows = std::make_unique<vqFlowerRows>(record, nullptr, nullptr);
    if (record)
        record->release();
    if (!list || !list->listView || !m_pNoFlower || !record)
        return false;
    m_pListControl = list;
    m_pList = list->listView;
    list->event.SetHandler(this, event_selector(vqUserFlowerDetailScene::OnListEvent), nullptr);
    if (auto* back = dynamic_cast<CLCButton*>(FindControl("Return")))
        back->event.SetHandler(this, event_selector(vqUserFlowerDetailScene::OnReturn), nullptr);
    // The title follows the pupil's name once it is fetched.
    if (auto* title = dynamic_cast<CLCText*>(FindControl("User")))
        title->SetNickName(m_nUserId, false, GetMsgString("@mygift_showmsg_usergift", "%s"));
    m_pNoFlower->setVisible(false);
    return true;
}

void vqUserFlowerDetailScene::onEnter() {
    const bool first = !m_bEntered;
    m_bEntered = true;
    CEasyScene::onEnter();
    if (first)
        requestPage();
}

void vqUserFlowerDetailScene::keyBackClicked() {
    CCDirector::sharedDirector()->popScene();
}

bool vqUserFlowerDetailScene::requestPage() {
    if (m_bPageOut || (m_nPageCount > 0 && m_nPageIndex > m_nPageCount))
        return false;
    m_pList->setBounceable(false);
    if (!vqGiftService::RequestRecords(m_nUserId, m_nPageIndex, kPageSize, 1,
                                       {this, httpresponse_selector(vqUserFlowerDetailScene::OnRecordsReply),
                                        nullptr}))
        return false;
    m_bPageOut = true;
    GetDialogServices().ShowWaitingBoxOnRunningScene(nullptr, {255, 255, 255}, {0, 0, 0});
    return true;
}

void vqUserFlowerDetailScene::OnRecordsReply(int status, vqHttpResponse* response, void*) {
    GetDialogServices().HideWaitingBox();
    m_bPageOut = false;
    vqJson* reply = CheckHttpResultC200(status, response, 0, 0, 0);
    vqJson* v = reply ? reply->getObject("v", false) : nullptr;
    if (v == nullptr)
        return;
    const int64_t total = std::clamp<int64_t>(v->getInt64("v1", 0), 0, static_cast<int64_t>(kMaxRecords));
    m_nPageCount = static_cast<int>((total + kPageSize - 1) / kPageSize);
    const size_t room = kMaxRecords - std::min(kMaxRecords, m_records.size());
    for (vqGiftRecord& record : vqGiftRecord::ListFromJson(v, "v2", std::min<size_t>(room, kPageSize)))
        m_records.push_back(std::move(record));
    m_bMorePages = m_nPageIndex < m_nPageCount;
    m_nPageIndex = m_bMorePages ? m_nPageIndex + 1 : m_nPageCount + 1;
    showRows();
}

void vqUserFlowerDetailScene::showRows() {
    const bool first = m_nRowsShown == 0;
    for (; m_nRowsShown < m_records.size(); ++m_nRowsShown)
        if (CLCBase* row = m_rows->MakeRecordRow(m_records[m_nRowsShown]))
            m_pList->AddNode(row);
    m_pList->Relayout(0);
    if (first)
        m_pList->ScrollToBeginning(false);
    m_pList->EnableShowNext(m_bMorePages);
    const bool empty = m_pList->GetCellCount() == 0;
    m_pListControl->setVisible(!empty);
    m_pNoFlower->setVisible(empty);
}

bool vqUserFlowerDetailScene::OnListEvent(int id, void* p1, void* p2, void*) {
    if (id == CListView::kShowNext) {
        if (m_bMorePages)
            requestPage();
        return true;
    }
    if (id != CListView::kRowTapped)
        return false;
    CLCBase* row = CLCBase::AsControl(static_cast<CCObject*>(p1));
    if (row && p2 && row->getTag() > 0 && vqFlowerRows::TouchesGiver(row, *static_cast<CCPoint*>(p2)))
        GetPersonInfoServices().OpenPersonInfo(row->getTag());
    return true;
}

bool vqUserFlowerDetailScene::OnReturn(int id, void*, void*, void*) {
    if (id == CLCButton::kEventClicked)
        keyBackClicked();
    return true;
}
