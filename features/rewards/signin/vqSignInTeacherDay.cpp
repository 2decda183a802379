/*
 * Shows which pupils of a class signed in on one day and which did not, on two tabs that share the
 * scene's list. After setup(), start() opens today on the unsigned tab, and every change of day
 * goes through reload(), which drops the old result before showLists() asks for the new one. One
 * reply fills both m_signed and m_unsigned, so switching tabs on a loaded day needs no further
 * request. A tap on a signed pupil's row fetches his records, and fillRows() then redraws the list
 * with them below that row. Replies carry a ticket of owner and day, by which late ones are
 * recognised and dropped.
 */
#include "features/rewards/signin/vqSignInTeacherDay.h"

#include "app/public/CGroupInfo.h"
#include "app/public/CGroupUserInfo.h"
#include "base/vqClock.h"
#include "base/vqHttpResponse.h"
#include "base/vqJson.h"
#include "engine/core/CCArray.h"
#include "features/rewards/ranking/vqRankEntry.h"
#include "features/rewards/signin/vqSignInTeacherScene.h"
#include "runtime/CVQHttpClient.h"
#include "runtime/vqApiServerServices.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqPersonInfoServices.h"
#include "runtime/vqReplyChecks.h"
#include "runtime/vqTextTables.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCImage.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCCheckButton.h"
#include "ui/widgets/controls/CLCText.h"

#include <algorithm>
#include <cstdio>

using namespace cocos2d;

namespace {

// Pupils carry edu-role bit 1 or 4; bit 2 marks parents.
constexpr int kPupilBits = 5;

std::string DateText(const vqSignDate& date) {
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", date.year, date.month, date.day);
    return text;
}

// Packs the date into one comparable number: the 7th of May 2024 becomes 20240507.
int DateNumber(const vqSignDate& date) {
    return date.year * 10000 + date.month * 100 + date.day;
}

// A request's ticket: the class in the low 32 bits, the day as yyyymmdd above.
void* Ticket(int classId, const vqSignDate& day) {
    // The id passes through an unsigned 32-bit type first; a negative one would otherwise be
    // sign-extended and overwrite the day in the upper half.
    const uint64_t bits = (static_cast<uint64_t>(DateNumber(day)) << 32) | static_cast<uint32_t>(classId);
    return reinterpret_cast<void*>(static_cast<uintptr_t>(bits));
}

// Reverses Ticket(). The owner is a class id for the day's request and a pupil's id for the
// records' request, so each reply handler has to read it in its own sense.
void ReadTicket(void* userData, int* owner, int* day) {
    const auto bits = static_cast<uint64_t>(reinterpret_cast<uintptr_t>(userData));
    *owner = static_cast<int>(static_cast<uint32_t>(bits));
    *day = static_cast<int>(bits >> 32);
}

// Null is accepted, so optional controls such as m_pNext need no check at the call.
void SetShown(CCNode* node, bool shown) {
    if (node)
        node->setVisible(shown);
}

}  // namespace

vqSignInTeacherDay* vqSignInTeacherDay::create() {
    auto* day = new vqSignInTeacherDay();
    day->autorelease();
    return day;
}

// Needs both the date panel and the tabs and returns false without them. It has to run before
// start(), which relies on the scene stored here.
bool vqSignInTeacherDay::setup(vqSignInTeacherScene* scene) {
    m_pScene = scene;
    m_pDatePanel = CLCBase::AsControl(scene->FindControl("Panel_choose_0"));
    m_pTabs = CLCBase::AsControl(scene->FindControl("Panel_choose"));
    if (!m_pDatePanel || !m_pTabs)
        return false;
    m_pNext = FindChildAs<CLCButton>(m_pDatePanel, "Button_170_0");
    m_pSignedCheck = FindChildAs<CLCCheckButton>(m_pTabs, "CheckBox_158");
    m_pUnsignedCheck = FindChildAs<CLCCheckButton>(m_pTabs, "CheckBox_158_0");
    // The numbers come back as user data in OnButton(): 0 steps back and 1 steps forward. The
    // check buttons below continue from 2.
    const std::pair<const char*, int> buttons[] = {{"Button_170", 0}, {"Button_170_0", 1}};
    for (const auto& [name, id] : buttons)
        if (auto* button = FindChildAs<CLCButton>(m_pDatePanel, name))
            button->event.SetHandler(this, event_selector(vqSignInTeacherDay::OnButton),
                                     reinterpret_cast<void*>(static_cast<intptr_t>(id)));
    int id = 2;
    for (CLCCheckButton* check : {m_pSignedCheck, m_pUnsignedCheck})
        if (check) {
            // The marks are set by showLists() from m_bSignedTab, so both buttons follow the one
            // flag.
            check->manualCheck = true;
            check->event.SetHandler(this, event_selector(vqSignInTeacherDay::OnButton),
                                    reinterpret_cast<void*>(static_cast<intptr_t>(id++)));
        }
    // The grid's columns: as many cells as fit the list's width with the cell's own margin.
    CLCBase* row = scene->makeTemplate(vqSignInTeacherScene::kCellRow);
    CLCBase* cell = row ? row->FindByName("Panel_46") : nullptr;
    const float width = scene->list()->getViewSize().width;
    // Keeps the division below from running into zero. If the template has no usable cell, the
    // column count and gap keep the values they had.
    if (cell && cell->getContentSize().width + cell->getPositionX() > 0) {
        const float cellWidth = cell->getContentSize().width;
        // With a list 640 wide and a cell 100 wide at x 20, 640 / 120 gives 5 columns, and the
        // remaining 140 is split into 6 gaps of about 23.3. At least one column is required,
        // because fillUnsignedRows() advances by this number and would never end with 0.
        m_nColumns = std::max(1, static_cast<int>(width / (cellWidth + cell->getPositionX())));
        m_fGap = (width - m_nColumns * cellWidth) / (m_nColumns + 1);
    }
    setShown(false);
    return true;
}

void vqSignInTeacherDay::setShown(bool shown) {
    SetShown(m_pDatePanel, shown);
    SetShown(m_pTabs, shown);
}

// Today is read here and stays the limit for stepping forward until the next start.
void vqSignInTeacherDay::start() {
    m_today = vqSignDate::FromTime(vq_now());
    m_shown = m_today;
    m_nClass = m_pScene->selectedClass();
    m_bSignedTab = false;
    reload();
}

// The lists are emptied and the count set to -1 before showLists() runs, so the previous day's
// pupils can't appear under the new date. A day on which nobody signed has the count 0 instead.
void vqSignInTeacherDay::reload() {
    m_nSignedCount = -1;
    m_signed.clear();
    m_unsigned.clear();
    showDayLabel();
    showLists();
}

void vqSignInTeacherDay::showDayLabel() {
    SetShown(m_pNext, vqSignDate::Compare(m_shown, m_today) < 0);
    // The difference is in seconds, so dividing by 86400 gives whole days: 0 today, 1 yesterday, 2
    // the day before. These index kWords, and anything outside that range is written as a date.
    const int days = vqSignDate::Compare(m_today, m_shown) / 86400;
    static constexpr const char* kWords[] = {"@labeltxt_common_today", "@labeltxt_common_yestoday",
                                             "@labeltxt_common_beforeyestoday"};
    std::string text;
    if (days >= 0 && days <= 2)
        text = GetRscString(kWords[days], "");
    else
        FormatMsgString(&text, "@msg_export_onlydate_string", m_shown.year, m_shown.month, m_shown.day);
    SetChildText(m_pDatePanel, "date", text);
}

void vqSignInTeacherDay::showLists() {
    // An expanded row never outlives a change of tab or day, since its index and records belong to
    // the list being replaced.
    m_nExpanded = -1;
    m_records.clear();
    if (m_pSignedCheck)
        m_pSignedCheck->SetChecked(m_bSignedTab);
    if (m_pUnsignedCheck)
        m_pUnsignedCheck->SetChecked(!m_bSignedTab);
    // The day is compared as well as the loaded state, so lists of another day are never shown for
    // this one.
    if (loaded() && m_loaded == m_shown) {
        fillRows();
        return;
    }
    m_pScene->list()->RemoveAllCells();
    CVQHttpClient* client = GetApiServerServices().GetApiClient();
    char url[200];
    // The same date is sent as start and end, which limits the request to the one day.
    std::snprintf(url, sizeof url, "/rest/zonesign/getZoneSignInfo.ashx?zid=%u&signdt1=%s&signdt2=%s",
                  static_cast<unsigned>(m_nClass), DateText(m_shown).c_str(), DateText(m_shown).c_str());
    if (client &&
        client->Request(url, this, httpresponse_selector(vqSignInTeacherDay::OnDayReply), Ticket(m_nClass, m_shown)))
        GetDialogServices().ShowWaitingBoxOnRunningScene(nullptr, {255, 255, 255}, {0, 0, 0});
}

// Used only while the screen still shows the class and the day it asked for.
void vqSignInTeacherDay::OnDayReply(int status, vqHttpResponse* response, void* userData) {
    int owner = 0, day = 0;
    ReadTicket(userData, &owner, &day);
    vqJson* reply = CheckHttpResult(status, response, 0, nullptr, nullptr);
    CGroupInfo* info = m_pScene->classInfo();
    // The class info must also belong to the class asked for, because its members are what the
    // reply is split against.
    if (reply == nullptr || owner != m_nClass || day != DateNumber(m_shown) || info == nullptr ||
        info->m_nZoneId != owner)
        return;
    // A working copy that shrinks: every pupil found in the reply is taken out, and whoever
    // remains did not sign. With members 11, 12 and 13 and a reply naming 12, the rest is 11 and
    // 13.
    std::vector<CGroupUserInfo*> members;
    for (CGroupUserInfo* member : info->Members())
        if (member && member->m_nUserId > 0)
            members.push_back(member);
    m_signed.clear();
    for (const vqRankEntry& entry : vqRankEntry::ListFromArray(reply, "data", "stu_user_id", "sign_cnt")) {
        const auto found = std::find_if(members.begin(), members.end(),
                                        [&](CGroupUserInfo* member) { return member->m_nUserId == entry.userId; });
        // Skips users outside the class, and also a second entry for the same user, who has
        // already been taken out of the copy.
        if (found == members.end())
            continue;
        m_signed.push_back({entry.userId, entry.count});
        members.erase(found);
    }
    m_unsigned.clear();
    // Only the remainder is filtered by role, so parents and others without a pupil bit aren't
    // reported as missing: role 2 & 5 is 0, while 1, 4 and 3 pass.
    for (CGroupUserInfo* member : members)
        if (member->m_nEduRole & kPupilBits)
            m_unsigned.push_back(member->m_nUserId);
    const std::pair<CLCCheckButton*, std::pair<const char*, size_t>> labels[] = {
        {m_pSignedCheck, {"@sign_tab_signed", m_signed.size()}},
        {m_pUnsignedCheck, {"@sign_tab_unsigned", m_unsigned.size()}}};
    for (const auto& [check, text] : labels) {
        std::string label;
        FormatMsgString(&label, "@Schoolsafe_Attendance_ClassTitle", GetRscString(text.first, ""),
                        static_cast<int>(text.second));
        SetChildText(check, "Label_163", label);
    }
    // The day and the count are stored before fillRows(), as fillUnsignedRows() draws nothing
    // until loaded() holds.
    m_loaded = m_shown;
    m_nSignedCount = static_cast<int>(m_signed.size());
    m_nExpanded = -1;
    fillRows();
}

// Rebuilds the whole list from the stored results without asking the server, which is how a row is
// expanded or collapsed.
void vqSignInTeacherDay::fillRows() {
    m_pScene->list()->RemoveAllCells();
    if (m_bSignedTab)
        fillSignedRows();
    else
        fillUnsignedRows();
    m_pScene->list()->Relayout(0);
}

void vqSignInTeacherDay::fillSignedRows() {
    CListView* list = m_pScene->list();
    if (m_signed.empty()) {
        if (CLCBase* placeholder = m_pScene->makeTemplate(vqSignInTeacherScene::kNobody))
            list->AddNode(placeholder);
        return;
    }
    for (size_t i = 0; i < m_signed.size(); ++i) {
        CLCBase* row = m_pScene->makeRankingRow(m_signed[i].pupil, m_signed[i].count, static_cast<int>(i));
        if (row == nullptr)
            continue;
        // The index is stored plus one, so a row without user data reads as -1 in onCellTouched()
        // and can't be taken for the first pupil.
        row->setUserData(reinterpret_cast<void*>(static_cast<intptr_t>(i + 1)));
        list->AddNode(row);
        if (static_cast<int>(i) != m_nExpanded)
            continue;
        if (CLCBase* strip = m_pScene->makeTemplate(vqSignInTeacherScene::kRecordStrip))
            list->AddNode(strip);
        // Styles 1, 2, 1, ... with an even count's last record in style 0.
        for (size_t k = 0; k < m_records.size(); ++k) {
            // Three records get the styles 1, 2, 1 and four get 1, 2, 1, 0.
            const bool lastOfEven = k + 1 == m_records.size() && m_records.size() % 2 == 0;
            if (CLCBase* record = m_pScene->makeRecordRow(m_records[k], lastOfEven ? 0 : 1 + static_cast<int>(k % 2)))
                list->AddNode(record);
        }
    }
}

void vqSignInTeacherDay::fillUnsignedRows() {
    CListView* list = m_pScene->list();
    // While the reply is still out, an empty list says nothing about the pupils, so the
    // "everybody" placeholder must wait.
    if (!loaded())
        return;
    if (m_unsigned.empty()) {
        if (CLCBase* placeholder = m_pScene->makeTemplate(vqSignInTeacherScene::kEverybody))
            list->AddNode(placeholder);
        return;
    }
    // Each pass makes one row of up to m_nColumns pupils: 7 pupils in 3 columns start rows at 0, 3
    // and 6, the last with a single cell.
    for (size_t first = 0; first < m_unsigned.size(); first += static_cast<size_t>(m_nColumns)) {
        CLCBase* row = m_pScene->makeTemplate(vqSignInTeacherScene::kCellRow);
        CLCBase* cell = row ? row->FindByName("Panel_46") : nullptr;
        if (cell == nullptr)
            continue;
        cell->removeFromParent();
        const float width = cell->getContentSize().width;
        for (size_t k = first; k < std::min(m_unsigned.size(), first + static_cast<size_t>(m_nColumns)); ++k) {
            CLCBase* copy = CLCBase::Clone(cell);
            if (copy == nullptr)
                continue;
            // The tag is how onCellTouched() learns which pupil a cell stands for.
            copy->setTag(m_unsigned[k]);
            // A gap comes before each cell: with a gap of 10 and a width of 100 the cells stand at
            // 10, 120 and 230.
            copy->setPositionX(m_fGap + static_cast<float>(k - first) * (width + m_fGap));
            if (auto* name = FindChildAs<CLCText>(copy, "_UserNickName"))
                name->SetNickName(m_unsigned[k], false, "%s");
            if (auto* picture = FindChildAs<CLCImage>(copy, "_userImage"))
                picture->SetUserLogo(m_unsigned[k], false);
            row->addChild(copy);
        }
        list->AddNode(row);
    }
}

void vqSignInTeacherDay::onCellTouched(CLCBase* row, const CCPoint& location) {
    if (!m_bSignedTab) {
        // The grid's cells carry their pupils; the tapped one opens his person page.
        CCArray* children = row->getChildren();
        for (unsigned i = 0; children && i < children->count(); ++i) {
            CLCBase* cell = CLCBase::AsControl(children->objectAtIndex(i));
            // The touch is converted into each cell's own space, so the bounds run from 0 to its
            // size. A tap in a gap matches no cell and does nothing.
            const CCPoint at = cell ? cell->convertToNodeSpace(location) : CCPoint();
            const CCSize size = cell ? cell->getContentSize() : CCSize();
            if (cell && cell->getTag() > 0 && at.x >= 0 && at.x <= size.width && at.y >= 0 && at.y <= size.height)
                GetPersonInfoServices().OpenPersonInfo(cell->getTag());
        }
        return;
    }
    // Takes back the one added in fillSignedRows(). The range check also covers rows without an
    // index, such as the strip and the records.
    const int index = static_cast<int>(reinterpret_cast<intptr_t>(row->getUserData())) - 1;
    if (index < 0 || index >= static_cast<int>(m_signed.size()))
        return;
    if (vqSignInTeacherScene::TouchesPerson(row, location)) {
        GetPersonInfoServices().OpenPersonInfo(m_signed[static_cast<size_t>(index)].pupil);
        return;
    }
    // A second tap on the expanded row closes it, with no request.
    if (index == m_nExpanded) {
        m_nExpanded = -1;
        fillRows();
        return;
    }
    CVQHttpClient* client = GetApiServerServices().GetApiClient();
    const int pupil = m_signed[static_cast<size_t>(index)].pupil;
    char url[200];
    std::snprintf(url, sizeof url, "/rest/zonesign/getStuSignDetailedInfo.ashx?stuid=%u&signdt1=%s&signdt2=%s",
                  static_cast<unsigned>(pupil), DateText(m_loaded).c_str(), DateText(m_loaded).c_str());
    // The ticket holds the pupil and the loaded day, not the row's index, so the reply can find
    // its row even if the list was refilled meanwhile.
    if (client &&
        client->Request(url, this, httpresponse_selector(vqSignInTeacherDay::OnRecordsReply), Ticket(pupil, m_loaded)))
        GetDialogServices().ShowWaitingBoxOnRunningScene(nullptr, {255, 255, 255}, {0, 0, 0});
}

// Records expand their pupil's row only for the day they were asked for.
void vqSignInTeacherDay::OnRecordsReply(int status, vqHttpResponse* response, void* userData) {
    int pupil = 0, day = 0;
    ReadTicket(userData, &pupil, &day);
    vqJson* reply = CheckHttpResult(status, response, 0, nullptr, nullptr);
    // Besides the day, the signed tab must still be open: the records have no place among the
    // unsigned pupils.
    if (reply == nullptr || !loaded() || day != DateNumber(m_loaded) || m_loaded != m_shown || !m_bSignedTab)
        return;
    std::vector<vqSignRecord> records = vqSignRecord::ListFromArray(reply, "data");
    const auto found =
        std::find_if(m_signed.begin(), m_signed.end(), [&](const Signed& entry) { return entry.pupil == pupil; });
    // Without records, or if the pupil is no longer listed, the list stays as it is and a row
    // already expanded remains open.
    if (records.empty() || found == m_signed.end())
        return;
    // Earliest record first; records with the same time keep the order of the reply.
    std::stable_sort(records.begin(), records.end(),
                     [](const vqSignRecord& a, const vqSignRecord& b) { return a.time < b.time; });
    // There is one set of records for the whole list, so expanding a pupil closes the one before.
    // Records and index change together before the redraw.
    m_records = std::move(records);
    m_nExpanded = static_cast<int>(found - m_signed.begin());
    fillRows();
}

// A step forward at today returns before reload(), so the shown lists stay untouched. The chosen
// tab is kept across days.
void vqSignInTeacherDay::stepDay(bool back) {
    if (back)
        m_shown.PrevDay();
    else if (vqSignDate::Compare(m_shown, m_today) < 0)
        m_shown.NextDay();
    else
        return;
    reload();
}

// Choosing the tab that is already open also passes through showLists() and so collapses an
// expanded row.
void vqSignInTeacherDay::showSignedTab(bool signedTab) {
    m_bSignedTab = signedTab;
    showLists();
}

bool vqSignInTeacherDay::OnButton(int id, void*, void*, void* userData) {
    if (id != CLCButton::kEventClicked)
        return false;
    const auto which = reinterpret_cast<intptr_t>(userData);
    // Values 0 and 1 come from the date buttons and step the day; of the tab values, 2 opens the
    // signed pupils and anything higher the unsigned ones.
    if (which <= 1)
        stepDay(which == 0);
    else
        showSignedTab(which == 2);
    return true;
}
