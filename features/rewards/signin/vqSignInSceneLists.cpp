// The lists of the sign-in screen: the tasks with their rewards, the pupil's signs, the class's sign log and
// the class ranking completed with the pupils who did not sign.

#include "app/public/CGroupInfo.h"
#include "app/public/vqSessionDataServices.h"
#include "base/vqClock.h"
#include "base/vqDateTime.h"
#include "base/vqHttpParams.h"
#include "base/vqHttpResponse.h"
#include "base/vqJson.h"
#include "base/vqUrl.h"
#include "features/rewards/common/vqRewardsUser.h"
#include "features/rewards/flowers/vqFlowerRows.h"
#include "features/rewards/ranking/vqClassRanking.h"
#include "features/rewards/signin/vqSignInScene.h"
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
#include "ui/widgets/controls/CLCProgress.h"
#include "ui/widgets/controls/CLCText.h"

#include <algorithm>
#include <cstdio>

using namespace cocos2d;

namespace {

// Indexes m_rowTemplates, so the order here must match the order in which that array is filled.
enum Template { kRankRow = 0, kRecordRow, kTaskRow, kLogRow };
// In seconds: 30 days of 86400.
constexpr int64_t kClassLogSpan = 2592000;

// Ignores a null node, so the result of a lookup by name can be passed straight in.
void SetShown(CCNode* node, bool shown) {
    if (node)
        node->setVisible(shown);
}

std::string RangeText(int64_t first, int64_t last) {
    return vqSignRecords::DayText(first) + " - " + vqSignRecords::DayText(last);
}

// The period's first and last second around now.
void PeriodRange(int period, int64_t* first, int64_t* last) {
    // Any value other than week or month is treated as the day.
    const int64_t now = vq_now();
    if (period == vqSignInScene::kWeek)
        vq_week_range(now, first, last);
    else if (period == vqSignInScene::kMonth)
        vq_month_range(now, first, last);
    else
        vq_day_range(now, first, last);
}

// Gives null when the template cannot be cloned, and callers then skip the entry. The tag holds
// the person whose details onListEvent opens when the picture is tapped.
CLCBase* RowOf(CLCBase* rowTemplate, int pupil) {
    CLCBase* row = CLCBase::Clone(rowTemplate);
    if (row == nullptr)
        return nullptr;
    row->setVisible(true);
    row->setTag(pupil);
    if (auto* name = FindChildAs<CLCText>(row, "_UserNickName"))
        name->SetNickName(pupil, false, "%s");
    if (auto* picture = FindChildAs<CLCImage>(row, "_userImage"))
        picture->SetUserLogo(pupil, false);
    return row;
}

}  // namespace

// Does nothing for the tab already shown or while no pupil is selected, so the class view never
// changes its tab here.
void vqSignInScene::selectTab(int tab) {
    if (tab == m_nTab || m_nSelectedPupil == 0)
        return;
    m_nTab = tab;
    const float barHeight = m_pPeriodBar->getContentSize().height;
    // Computed from the stored full size and not from the list's present one, so going back and
    // forth between tabs does not shrink the list a little more each time.
    sizeList(m_listSize.height - (tab == kRecords ? barHeight : 0), m_listSize.width);
    for (size_t k = 0; k < m_tabChecks.size(); ++k)
        m_tabChecks[k]->SetChecked((k == 0 && tab == kRecords) || (k == 1 && tab == kTasks) ||
                                   (k == 2 && tab == kClassLog));
    SetShown(m_pPeriodBar, tab == kRecords);
    // The rows of the previous tab go first, and the row counter with them; otherwise the class
    // log would continue from a position reached in an earlier showing.
    m_pList->RemoveAllCells();
    m_nRowsShown = 0;
    if (tab == kRecords) {
        // Passing the current period again leaves the choice to selectPeriod: draw the held
        // records or request them.
        selectPeriod(m_nPeriod);
    } else if (tab == kTasks) {
        // An empty list counts as not loaded, so a pupil without tasks is asked about again each
        // time the tab is opened. The class log below works the same way.
        if (m_tasks.empty())
            requestTasks();
        else
            showTasks();
    } else if (tab == kClassLog) {
        if (m_classLog.empty())
            requestClassLog();
        else
            showClassLogPage(true);
    }
}

void vqSignInScene::selectPeriod(int period) {
    // Keeps period - 1 a valid index into the three rankings: 0 becomes 1 and 7 becomes 3.
    m_nPeriod = std::clamp(period, 1, 3);
    setPeriodChecks();
    if (m_nSelectedPupil != 0) {
        if (m_records.empty())
            requestRecords();
        else
            showRecords();
    } else if (m_nSelectedClass != 0) {
        // Goes by the flag and not by emptiness, so a ranking that came back empty is not
        // requested again.
        if (m_rankingLoaded[static_cast<size_t>(m_nPeriod - 1)])
            showRankingPage(true);
        else
            requestRanking();
    }
}

// Hides the list behind the placeholder only when there are no rows and the caller wants it. With
// false the list control stays visible even when empty, as for tasks and ranking.
void vqSignInScene::showEmptyState(bool emptyShowsPlaceholder) {
    const bool empty = m_pList->GetCellCount() == 0 && emptyShowsPlaceholder;
    m_pListControl->setVisible(!empty);
    SetShown(m_pNoFlower, empty);
}

// Tasks.

void vqSignInScene::requestTasks() {
    char url[160];
    std::snprintf(url, sizeof url, "/rest/zonesign/getStuSignTaskInfo.ashx?stuid=%u&signdt=%s",
                  static_cast<unsigned>(m_nSelectedPupil), vqSignRecords::DayText(vq_now()).c_str());
    send(url, httpresponse_selector(vqSignInScene::onTasksReply), {m_nLoad, m_nSelectedPupil, 0});
}

void vqSignInScene::onTasksReply(int status, vqHttpResponse* response, void* userData) {
    Ticket ticket;
    // The load number rejects replies from before a reload or a new selection; the owner check
    // also ties the reply to the pupil now selected.
    if (!isCurrent(userData, &ticket) || ticket.owner != m_nSelectedPupil)
        return;
    vqJson* reply = CheckHttpResult(status, response, 0, nullptr, nullptr);
    if (reply == nullptr)
        return;
    m_tasks = vqSignTask::ListFromArray(reply, "data");
    showTasks();
}

void vqSignInScene::showTasks() {
    // A reply can arrive after the user has moved to another tab. The tasks are stored by then,
    // and selectTab draws them when the tab is opened again.
    if (m_nTab != kTasks)
        return;
    m_pList->RemoveAllCells();
    for (const vqSignTask& task : m_tasks)
        if (CLCBase* row = makeTaskRow(task))
            m_pList->AddNode(row);
    m_pList->Relayout(0);
    m_pList->EnableShowNext(false);
    showEmptyState(false);
}

// The task must be an element of m_tasks itself, not a copy: its index is found by subtracting
// addresses, so the third task gives its button the user data 2.
CLCBase* vqSignInScene::makeTaskRow(const vqSignTask& task) {
    CLCBase* row = CLCBase::Clone(m_rowTemplates[kTaskRow]);
    if (row == nullptr)
        return nullptr;
    row->setVisible(true);
    std::string text;
    SetChildText(row, "Time", RangeText(task.start, task.end));
    SetChildText(row, "Continuous", task.taskName);
    FormatMsgString(&text, "@mygift_showmsg_userSignAddAward", task.rewardNumber, task.rewardName.c_str());
    SetChildText(row, "Plus", text);
    if (task.IsComplete() || task.received)
        text = GetMsgString("@mygift_showmsg_TaskCompleted", "");
    else
        FormatMsgString(&text, "@mygift_showmsg_TaskLackDays", task.MissingDays());
    SetChildText(row, "Few days", text);
    if (auto* progress = FindChildAs<CLCProgress>(row, "ProgressBar_all"))
        progress->SetPercent(task.Percent());
    if (auto* button = FindChildAs<CLCButton>(row, "Send flowers")) {
        // Only a received reward disables the button. An unfinished task stays clickable, so that
        // a click can tell how many days are missing.
        button->SetDisabled(task.received);
        if (!task.received)
            button->event.SetHandler(this, event_selector(vqSignInScene::onTaskButtonClicked),
                                     reinterpret_cast<void*>(static_cast<intptr_t>(&task - m_tasks.data())));
    }
    return row;
}

// The button's user data is its task's place in the list it was made from; every new list makes new rows.
bool vqSignInScene::onTaskButtonClicked(int id, void*, void*, void* userData) {
    if (id != CLCButton::kEventClicked)
        return false;
    const auto index = static_cast<size_t>(reinterpret_cast<intptr_t>(userData));
    // The index comes back from a button, so it is checked against the present list. A task
    // received already swallows the click without a message.
    if (index >= m_tasks.size() || m_tasks[index].received)
        return true;
    const vqSignTask& task = m_tasks[index];
    if (!task.IsComplete()) {
        std::string text;
        FormatMsgString(&text, "@mygift_sign_tasknoecomplete", task.MissingDays());
        GetDialogServices().ShowMsgBox(text.c_str(), "", 0, nullptr, nullptr);
        return true;
    }
    receiveTaskReward(task.taskId);
    return true;
}

int vqSignInScene::getRewardClassId() const {
    return getPupilClassId();
}

void vqSignInScene::receiveTaskReward(const std::string& taskId) {
    // A second click while the first request is out finds the same task and pupil among the
    // receipts and sends nothing.
    for (const auto& [number, receipt] : m_receipts)
        if (receipt.taskId == taskId && receipt.pupil == m_nSelectedPupil)
            return;
    std::string name;
    for (const vqSignTask& task : m_tasks)
        if (task.taskId == taskId)
            name = task.taskName;
    // The task id is encoded because it becomes part of a query string; an & inside it would
    // otherwise start a new parameter.
    const std::string link = "vqshell://signIn?type=1&taskid=" + vq_url_encode_component(taskId) +
                             "&userid=" + std::to_string(m_nSelectedPupil);
    vqHttpParams form;
    form.add("tid", taskId.c_str());
    form.addInt("stuid", m_nSelectedPupil);
    form.addInt("zid", getRewardClassId());
    form.add("ren", GetMsgString("@mygift_getstar_completesigntask", ""));
    form.add("rek", name.c_str());
    form.add("sky", link.c_str());
    CVQHttpClient* client = GetApiServerServices().GetApiClient();
    // The number is used up even if the post fails, so two requests never share one.
    const int number = m_nNextReceipt++;
    if (client == nullptr || !client->PostForm("/rest/zonesign/receiveSignTaskReward.ashx", this,
                                               httpresponse_selector(vqSignInScene::onTaskRewardReply),
                                               Pack({m_nLoad, number, 0}), true, &form))
        return;
    // Stored only after the post was accepted. A refused post leaves no receipt behind, so the
    // next click can try again.
    m_receipts[number] = {taskId, m_nSelectedPupil};
    GetDialogServices().ShowWaitingBoxOnRunningScene(nullptr, {255, 255, 255}, {0, 0, 0});
}

// A receipt marks its task only while its pupil is still the one shown.
void vqSignInScene::onTaskRewardReply(int status, vqHttpResponse* response, void* userData) {
    // isCurrent is not asked here: the receipt has to be removed even if the screen was reloaded
    // meanwhile, or its task would stay blocked. The low 32 bits are the ticket's owner, here the
    // receipt number.
    const auto bits = static_cast<uint64_t>(reinterpret_cast<uintptr_t>(userData));
    const auto found = m_receipts.find(static_cast<int>(static_cast<uint32_t>(bits)));
    if (found == m_receipts.end()) {
        GetDialogServices().HideWaitingBox();
        return;
    }
    // Copied before the erase, which destroys the map's own entry.
    const Receipt receipt = found->second;
    m_receipts.erase(found);
    // The receipt is gone by now, so after a failure the reward can be claimed again.
    if (CheckHttpResult(status, response, 0, nullptr, nullptr) == nullptr || receipt.pupil != m_nSelectedPupil)
        return;
    for (vqSignTask& task : m_tasks)
        if (task.taskId == receipt.taskId)
            task.received = true;
    // The rows are rebuilt so that the received task gets its disabled button, then the summary is
    // requested anew.
    showTasks();
    requestSignSummary();
}

// Records: this week's and this month's signs together, so that a week reaching into the month before is
// whole; each period shows its own part.

void vqSignInScene::requestRecords() {
    if (m_nSelectedPupil == 0)
        return;
    // The request spans from the earlier start to the later end. If the week runs from 29 April to
    // 5 May and the month from 1 to 31 May, it asks for 29 April to 31 May.
    int64_t weekFirst = 0, weekLast = 0, monthFirst = 0, monthLast = 0;
    vq_week_range(vq_now(), &weekFirst, &weekLast);
    vq_month_range(vq_now(), &monthFirst, &monthLast);
    char url[200];
    std::snprintf(url, sizeof url, "/rest/zonesign/getStuSignDetailedInfo.ashx?stuid=%u&signdt1=%s&signdt2=%s",
                  static_cast<unsigned>(m_nSelectedPupil),
                  vqSignRecords::DayText(std::min(weekFirst, monthFirst)).c_str(),
                  vqSignRecords::DayText(std::max(weekLast, monthLast)).c_str());
    send(url, httpresponse_selector(vqSignInScene::onRecordsReply), {m_nLoad, m_nSelectedPupil, 0});
}

void vqSignInScene::onRecordsReply(int status, vqHttpResponse* response, void* userData) {
    Ticket ticket;
    if (!isCurrent(userData, &ticket) || ticket.owner != m_nSelectedPupil)
        return;
    vqJson* reply = CheckHttpResult(status, response, 0, nullptr, nullptr);
    if (reply == nullptr) {
        // The list is shared by the tabs, so a failed request may bring up the placeholder only
        // while the records are on screen.
        if (m_nTab == kRecords)
            showEmptyState(true);
        return;
    }
    m_records = vqSignRecord::ListFromArray(reply, "data");
    showRecords();
}

void vqSignInScene::showRecords() {
    if (m_nTab != kRecords)
        return;
    m_pList->RemoveAllCells();
    int64_t first = 0, last = 0;
    PeriodRange(m_nPeriod, &first, &last);
    // Pointers into m_records, which does not change while the rows are built; sorting them leaves
    // the stored order untouched for the other periods.
    std::vector<const vqSignRecord*> kept;
    // Both ends are included, as PeriodRange gives the period's first and last second.
    for (const vqSignRecord& record : m_records)
        if (record.day >= first && record.day <= last)
            kept.push_back(&record);
    // The day view puts the latest sign first, and signs with equal times keep the server's order.
    // Week and month keep that order throughout.
    if (m_nPeriod == kDay)
        std::stable_sort(kept.begin(), kept.end(),
                         [](const vqSignRecord* a, const vqSignRecord* b) { return a->time > b->time; });
    for (const vqSignRecord* record : kept) {
        // The name and picture are those of the person who signed, who may be a different person
        // from the pupil; the tag is set back to the pupil below.
        CLCBase* row = RowOf(m_rowTemplates[kRecordRow], record->signer);
        if (row == nullptr)
            continue;
        char label[kVqDateTextSize] = "";
        vq_format_day_label(label, &record->day);
        SetChildText(row, "Date", label);
        SetChildText(row, "Time", vqSignRecords::TimeText(record->time));
        // The mark is for signs of a type other than 1, the ones the class log labels as
        // supplementary.
        SetShown(row->FindByName("Fill"), record->type != 1);
        row->setTag(record->pupil);
        m_pList->AddNode(row);
    }
    m_pList->Relayout(0);
    // Records are drawn in one go, so there is no further page to offer.
    m_pList->EnableShowNext(false);
    showEmptyState(true);
}

// Class log: the class's signs of the last 30 days, a page at a time.

void vqSignInScene::requestClassLog() {
    const int classId = getPupilClassId();
    // Without a class there is nothing to ask for, and while a page is out a second request would
    // append the same page twice.
    if (classId == 0 || m_bLogPageOut)
        return;
    // The span is counted back from the last second of today, so both dates stay the same whatever
    // the time of day.
    int64_t todayFirst = 0, todayLast = 0;
    vq_day_range(vq_now(), &todayFirst, &todayLast);
    char url[240];
    std::snprintf(url, sizeof url,
                  "/rest/zonesign/getZoneSignDetailedInfo.ashx?zid=%u&signdt1=%s&signdt2=%s&pidx=%u&psize=%u",
                  static_cast<unsigned>(classId), vqSignRecords::DayText(todayLast - kClassLogSpan).c_str(),
                  vqSignRecords::DayText(todayLast).c_str(), static_cast<unsigned>(m_nPageIndex),
                  static_cast<unsigned>(kPageSize));
    // Takes the result of send: if nothing went out the flag stays false, and the page can be
    // requested again.
    m_bLogPageOut = send(url, httpresponse_selector(vqSignInScene::onClassLogReply), {m_nLoad, classId, 0});
}

void vqSignInScene::onClassLogReply(int status, vqHttpResponse* response, void* userData) {
    Ticket ticket;
    if (!isCurrent(userData, &ticket))
        return;
    m_bLogPageOut = false;
    vqJson* reply = CheckHttpResult(status, response, 0, nullptr, nullptr);
    vqJson* data = reply ? reply->getObject("data", false) : nullptr;
    if (data == nullptr) {
        if (m_nTab == kClassLog)
            showEmptyState(true);
        return;
    }
    const int64_t rows = std::max<int64_t>(0, data->getInt64("total_rows", 0));
    // Rounds up: 41 rows give (41 + 19) / 20 = 3 pages, and 0 rows give none. A negative total was
    // raised to 0 before.
    m_nPageCount = (rows + kPageSize - 1) / kPageSize;
    // The inner min keeps the unsigned subtraction from wrapping round. With the log full, room is
    // 0 and the new page is cut to nothing.
    const size_t room = vqSignRecords::kMaxRecords - std::min(vqSignRecords::kMaxRecords, m_classLog.size());
    std::vector<vqSignRecord> page = vqSignRecord::ListFromArray(data, "detailed_inf");
    page.resize(std::min(page.size(), room));
    m_classLog.insert(m_classLog.end(), page.begin(), page.end());
    // The first page starts the list afresh; later ones continue below the rows already there.
    showClassLogPage(m_nPageIndex == 1);
}

void vqSignInScene::showClassLogPage(bool fromStart) {
    if (m_nTab != kClassLog)
        return;
    if (fromStart) {
        m_pList->RemoveAllCells();
        m_nRowsShown = 0;
    }
    // At most one page is added per call. With 30 records held and 20 shown, end is min(30, 40) =
    // 30 and ten rows follow.
    const size_t end = std::min(m_classLog.size(), m_nRowsShown + kPageSize);
    // Counts entries and not rows, so an entry whose row could not be made is passed over and not
    // tried again.
    for (; m_nRowsShown < end; ++m_nRowsShown) {
        const vqSignRecord& record = m_classLog[m_nRowsShown];
        CLCBase* row = RowOf(m_rowTemplates[kLogRow], record.pupil);
        if (row == nullptr)
            continue;
        SetChildText(row, "Time", vqSignRecords::TimeText(record.time));
        SetChildText(row, "Time_1", vqSignRecords::DayText(record.day));
        // The signer's name follows his name record as it arrives.
        if (auto* signer = FindChildAs<CLCText>(row, "_UserNickName_Sign"); signer && record.signer > 0)
            signer->SetNickName(record.signer, false, "%s");
        SetChildText(row, "Reason_0",
                     GetMsgString(record.type == 1 ? "@mygift_sign_normal_signname" : "@mygift_sign_supperment_signname",
                                  ""));
        SetShown(row->FindByName("Fill"), record.type != 1);
        m_pList->AddNode(row);
    }
    m_pList->Relayout(0);
    // More can be shown if held records are still undrawn, or if the server has further pages and
    // the log has not reached its limit.
    const bool more = m_nRowsShown < m_classLog.size() ||
                      (m_nPageIndex < m_nPageCount && m_classLog.size() < vqSignRecords::kMaxRecords);
    m_pList->EnableShowNext(more);
    showEmptyState(true);
}

// Class ranking.

void vqSignInScene::requestRanking() {
    if (m_nSelectedClass == 0)
        return;
    int64_t first = 0, last = 0;
    PeriodRange(m_nPeriod, &first, &last);
    char url[200];
    std::snprintf(url, sizeof url, "/rest/zonesign/getZoneSignInfo.ashx?zid=%u&signdt1=%s&signdt2=%s",
                  static_cast<unsigned>(m_nSelectedClass), vqSignRecords::DayText(first).c_str(),
                  vqSignRecords::DayText(last).c_str());
    // The period travels with the request because the user may choose another one before the reply
    // comes; the reply must be stored under the period it was asked for.
    send(url, httpresponse_selector(vqSignInScene::OnRankingReply), {m_nLoad, m_nSelectedClass, m_nPeriod});
}

void vqSignInScene::OnRankingReply(int status, vqHttpResponse* response, void* userData) {
    Ticket ticket;
    // The detail becomes an array index below, hence the range check.
    if (!isCurrent(userData, &ticket) || ticket.owner != m_nSelectedClass || ticket.detail < 1 || ticket.detail > 3)
        return;
    vqJson* reply = CheckHttpResult(status, response, 0, nullptr, nullptr);
    if (reply == nullptr)
        return;
    const auto index = static_cast<size_t>(ticket.detail - 1);
    m_rankings[index] = vqRankEntry::ListFromArray(reply, "data", "stu_user_id", "sign_cnt");
    // Must be lowered before loadRoster: mergeRoster skips the merge while the flag is up, and the
    // fresh list would then stay without the pupils who did not sign.
    m_rankingLoaded[index] = false;
    loadRoster(ticket.owner, ticket.detail);
}

const vqClassMemberCache* vqSignInScene::roster(int classId) const {
    for (const vqClassMemberCache& cache : m_rosters)
        if (cache.classId == classId)
            return &cache;
    return nullptr;
}

// Tries the sources in turn: a roster already held, the members cached for a zone of the user,
// reading that zone's members, and for a class not among his zones a request to the server. The
// first two complete the ranking at once, the others later.
void vqSignInScene::loadRoster(int classId, int period) {
    if (roster(classId)) {
        mergeRoster(classId, period);
        return;
    }
    CGroupInfo* zone = GetSessionDataServices().FindZone(classId);
    if (zone && zone->LoadMembersFromCache()) {
        m_rosters.push_back({classId, vqClassMemberCache::PupilsOf(*zone)});
        mergeRoster(classId, period);
        return;
    }
    // A class of the user's zones whose members do not load shows no ranking.
    if (zone) {
        // Captured by value, so the comparison in the callback shows whether a selection or reload
        // came in between.
        const int load = m_nLoad;
        m_rosterRead.read(zone, [this, zone, classId, load, period](int result) {
            if (result != 0 || load != m_nLoad)
                return;
            // Looked up again, as another period's request may have added the roster while this
            // read was running; a class is to have one entry.
            if (roster(classId) == nullptr)
                m_rosters.push_back({classId, vqClassMemberCache::PupilsOf(*zone)});
            mergeRoster(classId, period);
        });
        return;
    }
    char url[96];
    std::snprintf(url, sizeof url, "/rest/zone/%d/all?page=1&page_size=1000", classId);
    // If the request cannot be sent no reply will follow, so the ranking is finished here with the
    // server's entries alone.
    if (!send(url, httpresponse_selector(vqSignInScene::OnRosterReply), {m_nLoad, classId, period}))
        mergeRoster(classId, period);
}

// A roster belongs to its class whatever is selected by now; the ranking is completed only while shown.
void vqSignInScene::OnRosterReply(int status, vqHttpResponse* response, void* userData) {
    Ticket ticket;
    const bool current = isCurrent(userData, &ticket);
    vqJson* reply = CheckHttpResult(status, response, 0, nullptr, nullptr);
    if (reply && roster(ticket.owner) == nullptr)
        m_rosters.push_back({ticket.owner, vqClassMemberCache::PupilsOfReply(reply)});
    // Without the roster the ranking shows the server's entries alone.
    if (current && ticket.owner == m_nSelectedClass)
        mergeRoster(ticket.owner, ticket.detail);
}

void vqSignInScene::mergeRoster(int classId, int period) {
    if (classId != m_nSelectedClass || period < kDay || period > kMonth)
        return;
    const auto index = static_cast<size_t>(period - 1);
    // An already completed ranking is not merged a second time.
    if (const vqClassMemberCache* members = roster(classId); members && !m_rankingLoaded[index]) {
        vqClassRanking::Viewer viewer;
        viewer.selfId = vqRewardsUser::Id();
        vqClassRanking::MergeWithMembers(&m_rankings[index], members->pupils, viewer);
    }
    // Raised even without a roster, so that selectPeriod shows what there is and does not request
    // it again.
    m_rankingLoaded[index] = true;
    // A ranking for a period no longer shown is completed quietly and drawn when selectPeriod
    // returns to it.
    if (period == m_nPeriod)
        showRankingPage(true);
}

void vqSignInScene::showRankingPage(bool fromStart) {
    if (m_nSelectedClass == 0)
        return;
    if (fromStart) {
        m_pList->RemoveAllCells();
        m_nRowsShown = 0;
    }
    int64_t first = 0, last = 0;
    PeriodRange(m_nPeriod, &first, &last);
    // A day is written as one date, since its first and last second would give the same date
    // twice; week and month show both ends.
    const std::string period = m_nPeriod == kDay ? vqSignRecords::DayText(first) : RangeText(first, last);
    const std::vector<vqRankEntry>& entries = m_rankings[static_cast<size_t>(m_nPeriod - 1)];
    const size_t end = std::min(entries.size(), m_nRowsShown + kPageSize);
    for (; m_nRowsShown < end; ++m_nRowsShown) {
        const vqRankEntry& entry = entries[m_nRowsShown];
        CLCBase* row = RowOf(m_rowTemplates[kRankRow], entry.userId);
        if (row == nullptr)
            continue;
        SetChildText(row, "Time", period);
        // A negative count is shown as 0.
        SetChildText(row, "Number", std::to_string(std::max(entry.count, 0)));
        if (auto* medal = FindChildAs<CLCImage>(row, "Medal")) {
            // Medals go to the first three places, and only with at least one sign, so a day on
            // which nobody signed shows none. The counter is still the entry's index here, so the
            // first row gets no01.png.
            const bool shown = m_nRowsShown < 3 && entry.count > 0;
            medal->setVisible(shown);
            if (shown) {
                char picture[40];
                std::snprintf(picture, sizeof picture, "ui/RedFlower/no%02d.png", static_cast<int>(m_nRowsShown) + 1);
                medal->SetImageFile(picture);
            }
        }
        m_pList->AddNode(row);
    }
    m_pList->Relayout(0);
    // The ranking is held complete, so whether more can be shown depends on the entries alone,
    // with no server pages as in the class log.
    m_pList->EnableShowNext(m_nRowsShown < entries.size());
    showEmptyState(false);
}

bool vqSignInScene::onListEvent(int id, void* p1, void* p2, void*) {
    if (id == CListView::kShowNext) {
        // The ranking comes first because m_nTab keeps its value in the class view. For the log,
        // held records are drawn before another page is requested.
        if (m_nSelectedClass != 0)
            showRankingPage(false);
        else if (m_nTab == kClassLog && m_nRowsShown < m_classLog.size())
            showClassLogPage(false);
        else if (m_nTab == kClassLog && !m_bLogPageOut && m_nPageIndex < m_nPageCount) {
            // Raised before the request, which reads it as the page to ask for. The condition
            // above keeps it from moving while a page is still out.
            ++m_nPageIndex;
            requestClassLog();
        }
        return true;
    }
    if (id != CListView::kRowTapped)
        return false;
    CLCBase* row = CLCBase::AsControl(static_cast<CCObject*>(p1));
    // Rows of tasks and of the pupil's own records do not open a person's details.
    const bool avatarRows = m_nSelectedClass != 0 || m_nTab == kClassLog;
    // The tap must lie on the part of the row that TouchesGiver tests, and the tag must be a
    // positive id; other taps are consumed without effect.
    if (row && avatarRows && p2 && row->getTag() > 0 && vqFlowerRows::TouchesGiver(row, *static_cast<CCPoint*>(p2)))
        GetPersonInfoServices().OpenPersonInfo(row->getTag());
    return true;
}
