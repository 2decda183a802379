#include "ui/scene/vqRowOrderScene.h"

#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqTextTables.h"
#include "ui/layers/CTouchNodeInfo.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCText.h"

#include <algorithm>

using namespace cocos2d;

namespace {

const ccColor3B kOtherEntry = {0, 0, 0};

}  // namespace

vqRowOrderScene::vqRowOrderScene(std::vector<Entry> entries, int selectedId, const char* layout,
                                 const char* titleKey)
    : m_entries(std::move(entries)), m_nSelectedId(selectedId), m_layout(layout), m_titleKey(titleKey) {}

vqRowOrderScene::~vqRowOrderScene() {
    CC_SAFE_RELEASE(m_pRowTemplate);
}

bool vqRowOrderScene::init() {
    if (!CEasyScene::init() || !LoadLayoutAsControls(m_layout))
        return false;
    m_pList = dynamic_cast<CLCListView*>(FindControl("ListView_45"));
    auto* back = CLCBase::AsControl(FindControl("Button_back"));
    m_pRowTemplate = m_pList ? m_pList->FindByName("Panel_85") : nullptr;
    if (!back || !m_pRowTemplate)
        return false;
    m_pRowTemplate->retain();
    m_pRowTemplate->removeFromParent();
    for (const char* name : {"Panel_11_1_0", "Panel_22", "Panel_11_1", "Panel_23"})
        if (CLCBase* spare = m_pList->FindByName(name))
            spare->removeFromParent();
    back->event.SetHandler(this, event_selector(vqRowOrderScene::OnBack), nullptr);
    m_pList->event.SetHandler(this, event_selector(vqRowOrderScene::OnListEvent), nullptr);
    m_rows.SetList(m_pList);
    PlaceListBelowHint();
    return true;
}

// The hidden frame gives the list its width; the hint sits on top of the frame and the list fills the
// rest below it.
void vqRowOrderScene::PlaceListBelowHint() {
    CCNode* frame = FindControl("Panel_48");
    CCNode* hint = FindControl("Panel_26");
    if (!frame || !hint)
        return;
    frame->setVisible(false);
    const CCSize& frameSize = frame->getContentSize();
    const float top = frame->getPositionY() + frameSize.height;
    hint->setPositionY(top - hint->getContentSize().height);
    const CCSize listSize(frameSize.width, std::max(0.0f, hint->getPositionY() - m_pList->getPositionY()));
    m_pList->setContentSize(listSize);
    m_pList->listView->setViewSize(listSize);
    m_pList->listView->setContentSize(listSize);
}

void vqRowOrderScene::onEnter() {
    const bool first = IsFirstEnter();
    CEasyScene::onEnter();
    if (!first)
        return;
    if (auto* title = dynamic_cast<CLCText*>(FindControl("Label_6_0")))
        title->SetText(GetRscString(m_titleKey, ""));
    MakeRows();
}

void vqRowOrderScene::MakeRows() {
    for (const Entry& entry : m_entries) {
        CLCBase* row = m_rows.Row(entry.id) ? nullptr : CLCBase::Clone(m_pRowTemplate);
        if (!row)
            continue;
        row->setVisible(true);
        if (auto* name = FindChildAs<CLCText>(row, "Label_83")) {
            name->SetText(entry.name.c_str());
            if (entry.id != m_nSelectedId)
                name->SetTextColor(kOtherEntry);
        }
        if (CLCBase* handle = FindChildAs<CLCBase>(row, "Panel_81"))
            handle->setVisible(false);
        ListenToPresses(row);
        m_rows.Add(entry.id, row);
    }
    m_rows.Arrange();
    m_pList->listView->ScrollToBeginning(false);
}

void vqRowOrderScene::ListenToPresses(CLCBase* row) {
    row->AddTouchNode(row, this, touchnode_selector(vqRowOrderScene::OnRowTouched), false);
}

// A long press on a row picks it up.
void vqRowOrderScene::OnRowTouched(CCNode* node, int phase) {
    if (phase == kTouchNodeLongPress)
        m_rows.Lift(node);
}

// The list hands on every touch on its rows; those of a drag move the copy and end the drag.
bool vqRowOrderScene::OnListEvent(int id, void*, void* p2, void*) {
    return m_rows.OnListEvent(id, p2, [this](CLCBase* row) {
        ListenToPresses(row);
        OnRowPutDown();
    });
}

void vqRowOrderScene::Leave() {
    CCDirector* director = CCDirector::sharedDirector();
    if (getParent() && static_cast<CCNode*>(director->getSceneStackTopScene()) == getParent())
        director->popScene();
}

bool vqRowOrderScene::OnBack(int id, void*, void*, void*) {
    if (id != vqEvents::kClicked)
        return false;
    Leave();
    return true;
}
