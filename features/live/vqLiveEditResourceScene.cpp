#include "features/live/vqLiveEditResourceScene.h"

#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqFileKinds.h"
#include "runtime/vqTextTables.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/base/CLCEmpty.h"
#include "ui/widgets/content/CLCImage.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCText.h"

#include <cstdint>
#include <string>

using namespace cocos2d;

namespace vqLiveVideoV2 {
namespace {

constexpr int kAddRowOrder = 10000;
constexpr int kSpacerOrder = 100000;
constexpr int kShownNameLength = 24;

void* AsUserData(size_t value) {
    return reinterpret_cast<void*>(static_cast<intptr_t>(value));
}

}  // namespace

vqLiveEditResourceScene::~vqLiveEditResourceScene() {
    CC_SAFE_RELEASE(m_pRowTemplate);
    CC_SAFE_RELEASE(m_pAddRow);
}

CCScene* vqLiveEditResourceScene::scene(vqLiveItemInfo* item) {
    if (!item)
        return nullptr;
    auto* screen = new vqLiveEditResourceScene(item);
    if (!screen->init()) {
        delete screen;
        return nullptr;
    }
    screen->autorelease();
    return CEasyScene::SceneHolding(screen);
}

bool vqLiveEditResourceScene::init() {
    if (!CEasyScene::init() || !LoadLayoutAsControls(kLayout))
        return false;
    m_pList = dynamic_cast<CLCListView*>(FindControl("ListView_53"));
    if (!m_pList)
        return false;
    if (auto* back = dynamic_cast<CLCButton*>(FindControl("return")))
        back->event.SetHandler(this, event_selector(vqLiveEditResourceScene::onBackClicked), nullptr);
    if (auto* complete = dynamic_cast<CLCButton*>(FindControl("Button_complete")))
        complete->event.SetHandler(this, event_selector(vqLiveEditResourceScene::onCompleteClicked), nullptr);
    if (auto* title = dynamic_cast<CLCButton*>(FindControl("Button_top_z")))
        title->SetText(GetRscString(m_pItem->liveType == vqLiveItemInfo::kMeeting
                                        ? "@livevideo_editresourcetype_meeting"
                                        : "@livevideo_editresourcetype_course",
                                    ""));
    m_pRowTemplate = CLCBase::TakeOut(m_pList->FindByName("Panel_courseware"));
    if (CLCBase* unused = CLCBase::TakeOut(m_pList->FindByName("Panel_upload")))
        unused->release();
    takeAddRow(m_pList);
    return m_pRowTemplate && m_pAddRow;
}

void vqLiveEditResourceScene::takeAddRow(CLCListView* list) {
    m_pAddRow = CLCBase::TakeOut(list->FindByName("Panel_content"));
    if (!m_pAddRow)
        return;
    m_pAddRow->SetLayoutOrder(kAddRowOrder, 0, 0);
    if (auto* add = dynamic_cast<CLCButton*>(m_pAddRow->FindByName("Button_216"))) {
        add->event.SetHandler(this, event_selector(vqLiveEditResourceScene::onAddFileClicked), nullptr);
        add->SetText("");
    }
    // The outer panel shows as a one-unit frame around the inner one.
    CLCBase* frame = m_pAddRow->FindByName("Panel_17");
    CLCBase* inner = m_pAddRow->FindByName("Panel_18");
    if (frame && inner) {
        const CCSize size = frame->getContentSize();
        inner->setContentSize(CCSize(size.width - 2, size.height - 2));
        inner->setPosition(frame->getPosition() + CCPoint(1, 1));
    }
}

void vqLiveEditResourceScene::onEnter() {
    CEasyScene::onEnter();
    if (!m_bFirstEntry)
        return;
    m_bFirstEntry = false;
    refreshList();
}

void vqLiveEditResourceScene::refreshList() {
    m_pList->listView->RemoveAllCells();
    m_rows.clear();
    for (size_t i = 0; i < m_files.size(); ++i) {
        CLCBase* row = CLCBase::Clone(m_pRowTemplate);
        if (!row)
            continue;
        row->SetLayoutOrder(static_cast<int>(i), 0, 0);
        if (auto* icon = dynamic_cast<CLCImage*>(row->FindByName("Image_57_0"))) {
            std::string path;
            GetDocIconPath(&path, m_files[i].unique.c_str(), false);
            icon->SetImageFile(path.c_str());
        }
        if (auto* name = dynamic_cast<CLCText*>(row->FindByName("Label_65_0"))) {
            name->SetEllipsisLimit(kShownNameLength, "..");
            name->SetText(m_files[i].name.c_str());
        }
        if (auto* remove = dynamic_cast<CLCButton*>(row->FindByName("Button_24_0")))
            remove->event.SetHandler(this, event_selector(vqLiveEditResourceScene::onDeleteFileClicked),
                                     AsUserData(i));
        m_rows.push_back(row);
        m_pList->AddItem(row, -1);
    }
    m_pList->AddItem(m_pAddRow, -1);
    CLCEmpty* spacer = CLCEmpty::create();
    if (spacer && spacer->Init(5, 10)) {
        spacer->SetLayoutOrder(kSpacerOrder, 0, 0);
        m_pList->AddItem(spacer, -1);
    }
    m_pList->Relayout(0);
}

void vqLiveEditResourceScene::OnReturnDocument(const char* uploadPath, const char* fileName) {
    if (!uploadPath || !*uploadPath)
        return;
    m_files.push_back({uploadPath, fileName ? fileName : "", true});
    refreshList();
}

bool vqLiveEditResourceScene::onAddFileClicked(int id, void*, void*, void*) {
    if (id != vqEvents::kClicked)
        return true;
    SetInsertDelegate(nullptr);
    SetPickMode(1);
    PickFile(nullptr);
    return true;
}

bool vqLiveEditResourceScene::onDeleteFileClicked(int id, void*, void*, void* userData) {
    if (id != vqEvents::kClicked)
        return true;
    const auto index = static_cast<size_t>(reinterpret_cast<intptr_t>(userData));
    if (index < m_files.size())
        m_files.erase(m_files.begin() + static_cast<std::ptrdiff_t>(index));
    // The tapped row goes with the rebuild: not while its button still reports the tap.
    scheduleOnce(schedule_selector(vqLiveEditResourceScene::refreshLater), 0);
    return true;
}

void vqLiveEditResourceScene::refreshLater(float) {
    refreshList();
}

bool vqLiveEditResourceScene::onCompleteClicked(int id, void*, void*, void*) {
    if (id != vqEvents::kClicked)
        return true;
    m_pItem->attach = m_files;
    CCDirector::sharedDirector()->popScene();
    return true;
}

bool vqLiveEditResourceScene::onBackClicked(int id, void*, void*, void*) {
    if (id == vqEvents::kClicked)
        CCDirector::sharedDirector()->popScene();
    return true;
}

}  // namespace vqLiveVideoV2
