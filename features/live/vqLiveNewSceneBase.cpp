/*
 * Builds a list screen in two steps: initFrame takes the reusable parts out of the layout and
 * wires the list and the back button, and the first onEnter leads to the rows. They are built at
 * once when there is no lesson or the lesson is a draft, otherwise in onLiveInfo after the record
 * was read; both paths set m_bReady before buildRows. initFrame must have returned true before the
 * scene is entered, because buildRows uses the list and the top section unchecked. A row carries
 * its kind in its tag, which lets onListEvent turn a tapped node into the number for onRowClicked.
 */
#include "features/live/vqLiveNewSceneBase.h"

#include "engine/core/CCDirector.h"
#include "engine/core/CCObject.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqTextTables.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCText.h"

#include <string>

using namespace cocos2d;

vqLiveNewSceneBase::vqLiveNewSceneBase(CCObject* hub) : m_pHub(hub) {
    m_pHub->retain();
}

vqLiveNewSceneBase::~vqLiveNewSceneBase() {
    for (CLCBase* row : m_rows)
        row->release();
    // These stay null when initFrame stopped early, and the meeting section also when the layout
    // has none, hence the null-checking release.
    for (CLCBase* part : {m_pRowTemplate, m_pTopSection, m_pMeetingSection})
        CC_SAFE_RELEASE(part);
    m_pHub->release();
}

bool vqLiveNewSceneBase::initFrame(const char* layout) {
    if (!CEasyScene::init() || !LoadLayoutAsControls(layout))
        return false;
    m_pList = dynamic_cast<CLCListView*>(FindControl("ListView_17"));
    if (!m_pList)
        return false;
    m_pList->event.SetHandler(this, event_selector(vqLiveNewSceneBase::onListEvent), nullptr);
    m_pRowTemplate = CLCBase::TakeOut(m_pList->FindByName("essential_information"));
    m_pTopSection = CLCBase::TakeOut(m_pList->FindByName("Panel_38"));
    m_pMeetingSection = CLCBase::TakeOut(m_pList->FindByName("Panel_109"));
    // The parts are held by this screen before the cells go, so clearing the list cannot destroy
    // them.
    m_pList->listView->RemoveAllCells();
    // The meeting section may be missing; buildRows checks for it.
    if (!m_pRowTemplate || !m_pTopSection)
        return false;
    // The hint on filling in the parts belongs to a lesson being made, not to the menu of the user's lists.
    if (CCNode* hint = m_pTopSection->FindByName("Label_39"))
        hint->setVisible(hasLesson());
    if (auto* back = dynamic_cast<CLCButton*>(FindControl("return")))
        back->event.SetHandler(this, event_selector(vqLiveNewSceneBase::onBackClicked), nullptr);
    if (auto* title = dynamic_cast<CLCButton*>(FindControl("Button_top_z"))) {
        const char* key = !hasLesson()  ? "@livevideo_new_title_my"
                          : isMeeting() ? "@livevideo_new_title_newmeeting"
                                        : "@livevideo_new_title_newcourse";
        title->SetText(GetRscString(key, ""));
    }
    return true;
}

void vqLiveNewSceneBase::onEnter() {
    CEasyScene::onEnter();
    if (!m_bFirstEntry)
        return;
    // Cleared before anything else, so coming back from a screen opened by a row neither asks for
    // the lesson nor builds the rows again.
    m_bFirstEntry = false;
    if (!hasLesson() || isDraft()) {
        m_bReady = true;
        buildRows();
        return;
    }
    // A record copied from a list page lacks its introductions, courseware and the like: it is asked for
    // again, and a refresh that cannot go out ends the screen as a failed one does.
    if (!requestLesson())
        onLiveInfo(0, nullptr, nullptr);
}

void vqLiveNewSceneBase::onLiveInfo(int status, vqHttpResponse* response, void*) {
    // A null response skips readLesson and goes straight to the message; onEnter relies on this
    // when its request could not go out.
    if (response && readLesson(status, response)) {
        m_bReady = true;
        buildRows();
        return;
    }
    GetDialogServices().ShowMessageBoxFor("@msg_livevideo_idnotfound", {{"@btntxt_ok", vqAnswers::kOk}}, this,
                                          msgbox_selector(vqLiveNewSceneBase::onNotFoundClosed));
}

void vqLiveNewSceneBase::onNotFoundClosed(int, int, void*, void*) {
    CCDirector::sharedDirector()->popScene();
}

void vqLiveNewSceneBase::buildRows() {
    for (CLCBase* row : m_rows)
        row->release();
    m_rows.clear();
    m_pList->listView->RemoveAllCells();
    m_pList->AddItem(m_pTopSection, -1);
    if (hasLesson() && isMeeting() && m_pMeetingSection)
        m_pList->AddItem(m_pMeetingSection, -1);
    for (int kind : rowKinds())
        addRow(kind);
    m_pList->Relayout(0);
}

void vqLiveNewSceneBase::addRow(int kind) {
    CLCBase* row = CLCBase::Clone(m_pRowTemplate);
    if (!row)
        return;
    std::string title;
    std::string description;
    // Kind 3 looks up "@livevideo_newitem_typetitle3" and "@livevideo_newitem_typedesc3".
    AppendFormat(&title, "@livevideo_newitem_typetitle%d", kind);
    AppendFormat(&description, "@livevideo_newitem_typedesc%d", kind);
    if (auto* label = FindChildAs<CLCText>(row, "Label_53"))
        label->SetText(GetRscString(title.c_str(), ""));
    if (auto* label = FindChildAs<CLCText>(row, "Label_54"))
        label->SetText(GetRscString(description.c_str(), ""));
    row->setTag(kind);
    // This reference belongs to m_rows and keeps the row alive when the list drops its cells;
    // buildRows or the destructor gives it back.
    row->retain();
    m_rows.push_back(row);
    m_pList->AddItem(row, -1);
}

bool vqLiveNewSceneBase::onListEvent(int id, void* node, void*, void*) {
    if (id != CListView::kRowTapped || !node)
        return false;
    // The top and meeting sections are cells too but are not in m_rows, so a tap on them ends in
    // false.
    for (CLCBase* row : m_rows)
        if (row == node) {
            onRowClicked(row->getTag());
            return true;
        }
    return false;
}

void vqLiveNewSceneBase::keyBackClicked() {
    onBackClicked(vqEvents::kClicked, nullptr, nullptr, nullptr);
}

bool vqLiveNewSceneBase::onBackClicked(int id, void*, void*, void*) {
    if (id == vqEvents::kClicked)
        CCDirector::sharedDirector()->popScene();
    return true;
}
