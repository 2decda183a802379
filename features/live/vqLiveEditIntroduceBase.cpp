/*
 * Provides the common frame of the introduction editors: loading the layout, wiring its two
 * buttons, setting the texts by kind and hosting the content editor in the layout's list. A
 * derived scene calls initFrame first, may then move further rows with moveToEnd, and calls
 * initContent last, as that needs the list found by initFrame. Leaving pops the scene without
 * saving; saving is left to the derived class. The list is published as a global parameter from
 * entry until destruction.
 */
#include "features/live/vqLiveEditIntroduceBase.h"

#include "base/vqJson.h"
#include "engine/core/CCDirector.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqGlobalParams.h"
#include "runtime/vqTextTables.h"
#include "ui/scene/CMultiContentEdit.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/base/CLCContentOrigin.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCText.h"

using namespace cocos2d;

vqLiveEditIntroduceBase::~vqLiveEditIntroduceBase() {
    RemoveGlobalParam("curlistview");
    CC_SAFE_RELEASE(m_pContent);
}

bool vqLiveEditIntroduceBase::initFrame(const char* layout) {
    if (!CEasyScene::init() || !LoadLayoutAsControls(layout))
        return false;
    m_pList = dynamic_cast<CLCListView*>(FindControl("ListView_36"));
    if (!m_pList)
        return false;
    if (auto* back = dynamic_cast<CLCButton*>(FindControl("return")))
        back->event.SetHandler(this, event_selector(vqLiveEditIntroduceBase::onBackClicked), nullptr);
    if (auto* complete = dynamic_cast<CLCButton*>(FindControl("Button_complete")))
        complete->event.SetHandler(this, event_selector(vqLiveEditIntroduceBase::onCompleteClicked), nullptr);
    initTitles();
    moveToEnd(m_pList->FindByName("Panel_introduce"));
    return true;
}

// A course sets no hint, so the label keeps the layout's own text; a kind outside the three
// changes neither text.
void vqLiveEditIntroduceBase::initTitles() {
    const char* title = nullptr;
    const char* hint = nullptr;
    if (m_kind == kCourse)
        title = "@livevideo_editintroducetype_course";
    else if (m_kind == kMeeting)
        title = "@livevideo_editintroducetype_meeting", hint = "@living_edit_metting_detail";
    else if (m_kind == kTeacher)
        title = "@livevideo_editintroducetype_teacher", hint = "@living_edit_teacher_detail";
    if (auto* top = dynamic_cast<CLCButton*>(FindControl("Button_top_z")); top && title)
        top->SetText(GetRscString(title, ""));
    if (auto* label = dynamic_cast<CLCText*>(m_pList->FindByName("Label_49")); label && hint)
        label->SetText(GetRscString(hint, ""));
}

// The layout's rows go before the order the content cells are counted from: they keep the top.
void vqLiveEditIntroduceBase::moveToEnd(CLCBase* row) {
    if (!row)
        return;
    // Counted while the row is still in the list: with three cells it gets order 3, behind the
    // other two. The content starts at kFirstOrder, 10, so the layout's rows have to stay below
    // that.
    const int order = m_pList->GetCellCount();
    row = CLCBase::TakeOut(row);
    row->SetLayoutOrder(order, 0, 0);
    m_pList->AddItem(row, -1);
    // Balances the reference from TakeOut. It comes after AddItem so that the row is held
    // throughout the move.
    row->release();
}

bool vqLiveEditIntroduceBase::initContent(const std::string& stored, bool ownDraft, int insertMask) {
    m_pContent = CMultiContentEdit::create();
    if (!m_pContent)
        return false;
    m_pContent->retain();
    vqJson content;
    // An empty text and one that does not parse are treated alike: the editor is given null and
    // not a half-read object.
    const bool parsed = !stored.empty() && content.parse(stored.c_str());
    // Has to be a named local: it stays in force while Init builds the items from the stored
    // content and ends when this function returns.
    CLCContentOriginScope origin(ownDraft ? vqContentOrigin::Own : vqContentOrigin::Outside);
    if (!m_pContent->Init(kAppId, m_pList->listView, kFirstOrder, parsed ? &content : nullptr, insertMask))
        return false;
    m_pList->Relayout(0);
    return true;
}

void vqLiveEditIntroduceBase::onEnter() {
    // Relies on initFrame having found the list; m_pList is not tested here.
    SetGlobalParam("curlistview", m_pList->listView);
    CEasyScene::onEnter();
}

void vqLiveEditIntroduceBase::keyBackClicked() {
    onBackClicked(vqEvents::kClicked, nullptr, nullptr, nullptr);
}

bool vqLiveEditIntroduceBase::onBackClicked(int id, void*, void*, void*) {
    if (id == vqEvents::kClicked)
        CCDirector::sharedDirector()->popScene();
    return true;
}
