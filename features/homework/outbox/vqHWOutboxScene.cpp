#include "features/homework/outbox/vqHWOutboxScene.h"

#include "features/homework/common/vqHWDateTexts.h"
#include "base/vqClock.h"
#include "engine/core/CCArray.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/homework/common/vqHWServerRequests.h"
#include "features/homework/editor/vqHWEditorScene.h"
#include "features/homework/outbox/vqHWOutboxPage.h"
#include "features/homework/record/vqHomework.h"
#include "features/homework/teacher/vqHWTeacherRequests.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqReplyChecks.h"
#include "runtime/vqTextTables.h"
#include "ui/common/vqDateObject.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/base/CLCLayout.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCText.h"

#include <cstdio>
#include <string>

using namespace cocos2d;

namespace {

constexpr int kOutboxState = 0;
constexpr int kDraftState = -1;
constexpr float kRowSpacing = 16;

struct ModeTexts {
    int pageSubId;
    const char* pageName;
};
constexpr ModeTexts kModes[] = {{5, "@hwstat_page_delay"}, {6, "@hwstat_page_draft"}};

void* AsData(intptr_t value) {
    return reinterpret_cast<void*>(value);
}

intptr_t AsTicket(void* data) {
    return reinterpret_cast<intptr_t>(data);
}

std::string StartText(const vqDateObject& start) {
    return " " + vqHWDateTexts::MonthDayTime(start) + " ";
}

}  // namespace

vqHWOutboxScene* vqHWOutboxScene::create(int mode) {
    if (mode != kOutbox && mode != kDrafts)
        return nullptr;
    auto* screen = new vqHWOutboxScene(mode);
    if (!screen->init()) {
        screen->release();
        return nullptr;
    }
    screen->autorelease();
    return screen;
}

CCScene* vqHWOutboxScene::scene(int mode) {
    vqHWOutboxScene* screen = create(mode);
    return screen ? SceneHolding(screen) : nullptr;
}

vqHWOutboxScene::~vqHWOutboxScene() {
    for (unsigned i = 0; m_pRecords && i < m_pRecords->count(); ++i)
        static_cast<vqHomework*>(m_pRecords->objectAtIndex(i))->ClearHandler();
    for (auto& [ticket, record] : m_deletes)
        record->release();
    CC_SAFE_RELEASE(m_pRecords);
    CC_SAFE_RELEASE(m_pSelected);
    CC_SAFE_RELEASE(m_pRowTemplate);
    CC_SAFE_RELEASE(m_pPlaceholder);
}

bool vqHWOutboxScene::init() {
    if (!CEasyScene::init() || !LoadLayoutAsControls(kLayout))
        return false;
    pageAppId = kAppId;
    pageSubId = kModes[m_nMode].pageSubId;
    pageDesc = GetRscString(kModes[m_nMode].pageName, "");
    auto* title = dynamic_cast<CLCText*>(FindControl("Label_6"));
    auto* back = CLCBase::AsControl(FindControl("Button_back"));
    m_pList = dynamic_cast<CLCListView*>(FindControl("ListView_99"));
    if (!title || !back || !m_pList || !m_pList->listView)
        return false;
    m_pRowTemplate = dynamic_cast<CLCLayout*>(CLCBase::TakeOut(m_pList->FindByName("Panel_18")));
    m_pPlaceholder = dynamic_cast<CLCLayout*>(CLCBase::TakeOut(m_pList->FindByName("Panel_19")));
    if (!m_pRowTemplate || !m_pPlaceholder)
        return false;
    if (m_nMode == kDrafts)
        title->SetText(GetRscString("@hw_txt_draft_box", ""));
    back->event.SetHandler(this, event_selector(vqHWOutboxScene::OnBackEvent), nullptr);
    m_pList->listView->spacing = kRowSpacing * designScaleY;
    m_pList->event.SetHandler(this, event_selector(vqHWOutboxScene::OnListEvent), nullptr);
    m_pRecords = CCArray::create();
    m_pRecords->retain();
    return true;
}

void vqHWOutboxScene::onEnter() {
    CEasyScene::onEnter();
    Reload();
}

void vqHWOutboxScene::Reload() {
    m_nPage = 1;
    ++m_nLoad;
    m_pList->listView->RemoveAllCells();
    m_bPlaceholderShown = false;
    for (unsigned i = 0; i < m_pRecords->count(); ++i)
        static_cast<vqHomework*>(m_pRecords->objectAtIndex(i))->ClearHandler();
    m_pRecords->removeAllObjects();
    m_pList->Relayout(0);
    RequestPage();
}

void vqHWOutboxScene::RequestPage() {
    const std::string path = vqHWOutboxPage::Path(m_nPage, m_nMode == kOutbox ? kOutboxState : kDraftState);
    if (vqHWServerRequests::Get(path, this, httpresponse_selector(vqHWOutboxScene::OnPageReply),
                                AsData(m_nLoad)))
        return;
    m_pList->listView->EnableShowNext(false);
    ShowPlaceholder(m_pRecords->count() == 0);
    m_pList->Relayout(0);
}

void vqHWOutboxScene::OnPageReply(int status, vqHttpResponse* response, void* userData) {
    if (AsTicket(userData) != m_nLoad)
        return;
    vqJson* reply = CheckHttpResult(status, response, 0, nullptr, nullptr, true, 0);
    CCArray* page = CCArray::create();
    const size_t elements = vqHWOutboxPage::ReadRecords(reply, page);
    CLCLayout* selectedRow = nullptr;
    for (unsigned i = 0; i < page->count(); ++i) {
        auto* record = static_cast<vqHomework*>(page->objectAtIndex(i));
        CLCLayout* row = MakeRow(record);
        if (!row)
            continue;
        if (!m_editedId.empty() && record->getId() == m_editedId) {
            Select(record);
            m_editedId.clear();
            selectedRow = row;
        }
        m_pRecords->addObject(record);
        m_pList->AddItem(row, -1);
    }
    ShowPlaceholder(m_pRecords->count() == 0);
    m_pList->listView->EnableShowNext(reply && elements == static_cast<size_t>(vqHWOutboxPage::kPageSize));
    m_pList->Relayout(0);
    if (selectedRow)
        m_pList->listView->EnsureNodeVisible(selectedRow);
}

bool vqHWOutboxScene::OnListEvent(int id, void*, void*, void*) {
    if (id != CListView::kShowNext)
        return false;
    ++m_nPage;
    RequestPage();
    return true;
}

CLCLayout* vqHWOutboxScene::MakeRow(vqHomework* record) {
    auto* row = dynamic_cast<CLCLayout*>(CLCBase::Clone(m_pRowTemplate));
    if (!row)
        return nullptr;
    auto* edit = FindChildAs<CLCButton>(row, "Button_34");
    auto* second = FindChildAs<CLCButton>(row, "Button_34_0");
    if (!edit || !second)
        return nullptr;
    row->setUserData(record);
    for (auto [button, action] : {std::pair{edit, 0}, {second, 1}}) {
        button->setUserObject(record);
        button->event.SetHandler(this, event_selector(vqHWOutboxScene::OnRowButton), AsData(action));
    }
    if (m_nMode == kDrafts) {
        edit->SetText(GetRscString("@hw_txt_edit_draft", ""));
        second->SetText(GetRscString("@hw_txt_del_draft", ""));
    }
    FillRow(row, record);
    return row;
}

void vqHWOutboxScene::FillRow(CLCLayout* row, vqHomework* record) {
    if (auto* name = FindChildAs<CLCText>(row, "Label_31_0"))
        name->SetText(record->getName().c_str());
    if (auto* when = FindChildAs<CLCText>(row, "Label_31")) {
        std::string text = GetHomeworkKindName(record->getType()) + StartText(*record->startDate);
        if (m_nMode == kOutbox)
            text += DelayText(record->startDate->getTime(), vq_now());
        when->SetText(text.c_str());
    }
    if (auto* classes = FindChildAs<CLCText>(row, "Label_31_0_1")) {
        std::string text;
        FormatRscString(&text, "@hw_txt_class_note_alt", static_cast<int>(record->receivers.size()));
        classes->SetText(text.c_str());
    }
}

std::string vqHWOutboxScene::DelayText(int64_t startTime, int64_t now) {
    const int64_t seconds = startTime - now;
    const int64_t hours = seconds / 3600;
    const int64_t minutes = (seconds / 60) % 60;
    std::string text;
    FormatRscString(&text, "@hw_txt_delay_send", static_cast<int>(hours), static_cast<int>(minutes));
    return text;
}

void vqHWOutboxScene::keyBackClicked() {
    OnBackEvent(vqEvents::kClicked, nullptr, nullptr, nullptr);
}

bool vqHWOutboxScene::OnBackEvent(int id, void*, void*, void*) {
    if (id != vqEvents::kClicked)
        return false;
    CCDirector* director = CCDirector::sharedDirector();
    if (getParent() && director->getSceneStackTopScene() == getParent())
        director->popScene();
    return true;
}

bool vqHWOutboxScene::OnRowButton(int id, void* p1, void*, void* userData) {
    auto* button = CLCBase::AsControl(static_cast<CCObject*>(p1));
    auto* record = button ? dynamic_cast<vqHomework*>(button->getUserObject()) : nullptr;
    if (id != vqEvents::kClicked || !record)
        return false;
    // A row of an earlier load is gone with its record.
    if (!m_pRecords->containsObject(record))
        return true;
    Select(record);
    if (AsTicket(userData) == 0)
        Edit(record);
    else if (m_nMode == kOutbox)
        SendNow(record);
    else
        GetDialogServices().ShowMsgBox(GetRscString("@hw_draft_msg_delete", ""), nullptr,
                                       kMsgBoxOk | kMsgBoxCancel, this,
                                       msgbox_selector(vqHWOutboxScene::OnDeleteAnswered));
    return true;
}

void vqHWOutboxScene::Select(vqHomework* record) {
    CC_SAFE_RETAIN(record);
    CC_SAFE_RELEASE(m_pSelected);
    m_pSelected = record;
}

void vqHWOutboxScene::Edit(vqHomework* record) {
    CCScene* editor = vqHWEditorScene::scene(record->getType(), record, nullptr);
    if (!editor) {
        GetDialogServices().ShowMsgBox(GetRscString("@hw_msg_publish_fail", ""), nullptr, kMsgBoxOk, nullptr,
                                       nullptr);
        return;
    }
    m_editedId = record->getId();
    CCDirector::sharedDirector()->pushScene(editor);
}

void vqHWOutboxScene::SendNow(vqHomework* record) {
    record->SetHandler(this, event_selector(vqHWOutboxScene::OnSendResult), record);
    record->startDate->setNow();
    record->publish(vqHomework::kPublishState);
}

bool vqHWOutboxScene::OnSendResult(int id, void* p1, void*, void* userData) {
    auto* record = static_cast<vqHomework*>(userData);
    if (id != vqHomework::kEventPublished)
        return false;
    // A failed send has shown its message; the row stays as it was.
    if (reinterpret_cast<intptr_t>(p1) == 1)
        RemoveRecord(record);
    return true;
}

void vqHWOutboxScene::OnDeleteAnswered(int, int buttonId, void*, void*) {
    if (buttonId != vqAnswers::kOk || !m_pSelected || !m_pRecords->containsObject(m_pSelected))
        return;
    const intptr_t ticket = m_nextTicket++;
    if (!vqHWTeacherRequests::RequestDelete(m_pSelected->getId(), m_pSelected->ownerUser, this,
                                            httpresponse_selector(vqHWOutboxScene::OnDeleteReply),
                                            AsData(ticket)))
        return;
    m_pSelected->retain();
    m_deletes[ticket] = m_pSelected;
}

void vqHWOutboxScene::OnDeleteReply(int status, vqHttpResponse* response, void* userData) {
    const auto sent = m_deletes.find(AsTicket(userData));
    if (sent == m_deletes.end())
        return;
    vqHomework* record = sent->second;
    m_deletes.erase(sent);
    if (CheckHttpResult(status, response, 0, nullptr, nullptr, true, 0))
        RemoveRecord(record);
    record->release();
}

// The record's row goes, if it is still shown.
void vqHWOutboxScene::RemoveRecord(vqHomework* record) {
    if (!m_pRecords->containsObject(record))
        return;
    record->ClearHandler();
    m_pList->listView->RemoveNodesByUserData(record);
    m_pRecords->removeObject(record);
    ShowPlaceholder(m_pRecords->count() == 0);
    m_pList->Relayout(0);
}

void vqHWOutboxScene::ShowPlaceholder(bool shown) {
    if (shown == m_bPlaceholderShown)
        return;
    m_bPlaceholderShown = shown;
    if (shown)
        m_pList->AddItem(m_pPlaceholder, -1);
    else
        m_pList->listView->RemoveNode(m_pPlaceholder);
}

bool vqHWOutboxScene::IsPlaceholderShown() const {
    return m_bPlaceholderShown;
}
