/*
 * Shows either one person's star rewards, loaded page by page, or one class's star ranking.
 * Persons and classes share a single index, and selectEntry resets the state for a new choice
 * before switchMode loads or shows its rows. Requests carry the selection's number, so a reply
 * that comes after another choice ends its wait and is otherwise ignored. Fetched records and
 * ranking entries outlive a change of mode, while the list's rows are rebuilt from them. Each wait
 * shown must be ended once, as the waiting box is counted.
 */
#include "features/rewards/stars/vqRedStarListScene.h"

#include "app/public/CGroupInfo.h"
#include "app/public/vqAppEntry.h"
#include "app/public/vqSessionDataServices.h"
#include "app/public/vqShellApp.h"
#include "base/vqDateTime.h"
#include "base/vqHttpResponse.h"
#include "base/vqJson.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/media/public/vqUserRuleScene.h"
#include "features/rewards/common/vqRewardsUser.h"
#include "features/rewards/flowers/vqPersonSelector.h"
#include "features/rewards/ranking/vqClassRanking.h"
#include "runtime/CGlobalEvent.h"
#include "runtime/CVQHttpClient.h"
#include "runtime/vqApiServerServices.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqNameServices.h"
#include "runtime/vqReplyChecks.h"
#include "runtime/vqTextTables.h"
#include "ui/scene/vqAdServices.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCImage.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCCheckButton.h"
#include "ui/widgets/controls/CLCText.h"

#include <algorithm>
#include <climits>
#include <cstdio>

using namespace cocos2d;

namespace {

constexpr int kFlowersAppId = 1060;
constexpr int kRuleOfSignIn = 2;
constexpr const char* kTitleFormat = "@mygift_showmsg_userStarTitle";
enum ButtonId { kReturn = 1, kRule, kUser };

void SetShown(CCNode* node, bool shown) {
    if (node)
        node->setVisible(shown);
}

void SetText(CLCBase* row, const char* name, const std::string& text) {
    if (auto* label = FindChildAs<CLCText>(row, name))
        label->SetText(text.c_str());
}

// The buffer starts empty, so the label is blank if the formatter writes nothing.
std::string TimeLabel(int64_t time) {
    char text[128] = "";
    vq_format_relative_time(text, &time, true, false);
    return text;
}

}  // namespace

CCScene* vqRedStarListScene::scene() {
    vqRedStarListScene* screen = create();
    return screen ? SceneHolding(screen) : nullptr;
}

vqRedStarListScene::vqRedStarListScene() = default;

vqRedStarListScene::~vqRedStarListScene() {
    // The requests cancelled below will not reply, so no endWaiting would follow. One call is
    // enough however many waits are open, just as endWaiting hides the box only once, at zero.
    if (m_nWaiting > 0)
        GetDialogServices().HideWaitingBox();
    // The member read's callback and the HTTP handlers both point to this object, so both kinds
    // are cancelled before anything is released.
    m_rankRead.cancel();
    GetApiServerServices().CancelRequestsOf(this);
    for (CCObject* kept : {static_cast<CCObject*>(m_pSelector), static_cast<CCObject*>(m_pRecordTemplate),
                           static_cast<CCObject*>(m_pRankTemplate)})
        if (kept)
            kept->release();
}

bool vqRedStarListScene::init() {
    if (!CEasyScene::init())
        return false;
    if (vqShellApp* shell = vqApp::GetShellApp())
        shell->ReportAppClick("enterapp", 0, GetMsgString("@msg_homepage_redstarpage", ""));
    if (!LoadLayoutAsControls(kLayout) || !bindControls())
        return false;
    // The picture is optional: without it the screen opens with no ad slot.
    if (CCNode* picture = FindControl("Picture_Image"))
        GetAdServices().CreateSlotView(kFlowersAppId, 1, 0, 0, picture);
    fillEntries();
    return true;
}

bool vqRedStarListScene::bindControls() {
    auto* list = dynamic_cast<CLCListView*>(FindControl("ListView_List"));
    m_pUser = dynamic_cast<CLCButton*>(FindControl("User"));
    m_pUserDrop = CLCBase::AsControl(FindControl("User drop"));
    m_pScreening = CLCBase::AsControl(FindControl("Screening"));
    m_pDetailed = dynamic_cast<CLCCheckButton*>(FindControl("Detailed"));
    m_pRanking = dynamic_cast<CLCCheckButton*>(FindControl("Ranking"));
    m_pNoFlower = CLCBase::AsControl(FindControl("Noflower"));
    m_pNumber = CLCBase::AsControl(FindControl("Number"));
    m_pRecord = CLCBase::AsControl(FindControl("Record"));
    // Both row templates are taken out of the layout and serve only for cloning. They are fetched
    // before the check below, so a failed init may hold just one; the destructor tests each.
    m_pRecordTemplate = CLCBase::TakeOut(CLCBase::AsControl(FindControl("Panel_choose_0")));
    m_pRankTemplate = CLCBase::TakeOut(CLCBase::AsControl(FindControl("Panel_choose")));
    if (!list || !list->listView || !m_pUser || !m_pUserDrop || !m_pScreening || !m_pDetailed || !m_pRanking ||
        !m_pNoFlower || !m_pNumber || !m_pRecord || !m_pRecordTemplate || !m_pRankTemplate)
        return false;
    m_pListControl = list;
    m_pList = list->listView;
    m_listSize = list->getContentSize();
    m_fScreeningHeight = m_pScreening->getContentSize().height;
    list->event.SetHandler(this, event_selector(vqRedStarListScene::OnListEvent), nullptr);
    // Several controls share an id: "Layout" and "How to get" both open the rules, "User" and
    // "User drop" both open the selector. A control that is not in the layout is skipped.
    const std::pair<const char*, int> buttons[] = {{"Return", kReturn}, {"Layout", kRule}, {"How to get", kRule},
                                                   {"User", kUser},     {"User drop", kUser}};
    for (const auto& [name, id] : buttons)
        if (auto* button = dynamic_cast<CLCButton*>(FindControl(name)))
            button->event.SetHandler(this, event_selector(vqRedStarListScene::OnButton), Tag(id));
    m_pDetailed->event.SetHandler(this, event_selector(vqRedStarListScene::OnModeButton), Tag(kDetailed));
    m_pRanking->event.SetHandler(this, event_selector(vqRedStarListScene::OnModeButton), Tag(kRanking));
    for (CLCCheckButton* check : {m_pDetailed, m_pRanking})
        check->manualCheck = true;
    // Where pupils and parents may not see rankings, the remaining button moves to the middle of
    // the two: positions 100 and 300 give 200. Other roles keep both buttons.
    if (vqRewardsUser::IsPupilOrParent() && !GetSessionDataServices().IsRankListEnabled()) {
        m_pRanking->setVisible(false);
        m_pDetailed->setPositionX((m_pDetailed->getPositionX() + m_pRanking->getPositionX()) / 2);
    }
    CLCBase* box = m_pRecordTemplate->FindByName("Teacher_stars");
    CLCBase* star = box ? box->FindByName("Stars01") : nullptr;
    // A star takes its width plus a gap of a sixth. makeRecordRow places the copies with the same
    // step, so the two formulas must change together.
    const float step = star ? star->getContentSize().width * 7 / 6 : 0.0f;
    // Counts the stars that fit from the first one leftwards: at x 200 with width 30 the step is
    // 35, and 235 / 35 gives 6, the last at x 25. At least 3 are allowed. Without a star of some
    // width the field keeps its initial value.
    if (step > 0)
        m_nMaxStars = std::max(3, static_cast<int>((star->getPositionX() + step) / step));
    SetShown(m_pUserDrop, false);
    SetShown(m_pNoFlower, false);
    m_pListControl->setVisible(false);
    return true;
}

// Role 1 sees only himself. Others get their children, and those who are neither pupil nor parent
// also the classes of their teaching roles. Either list may end up empty.
void vqRedStarListScene::fillEntries() {
    if (vqRewardsUser::Role() == 1) {
        m_persons = {vqRewardsUser::Id()};
        return;
    }
    m_persons = vqRewardsUser::Children();
    if (!vqRewardsUser::IsPupilOrParent())
        m_classes = vqRewardsUser::ClassIdsByEduRole(kTeacherRoles);
}

void vqRedStarListScene::onEnter() {
    // Only the first entry builds the selector and loads; returning from the rules scene keeps the
    // entry, mode and rows. With no persons and no classes selectEntry refuses 0 and nothing is
    // requested.
    const bool first = !m_bEntered;
    m_bEntered = true;
    if (first) {
        buildSelector();
        selectEntry(0);
    }
    CEasyScene::onEnter();
}

void vqRedStarListScene::keyBackClicked() {
    CCDirector::sharedDirector()->popScene();
}

// Persons come first and classes after them. selectEntry splits the chosen index by the same
// order, so the two must agree.
void vqRedStarListScene::buildSelector() {
    std::vector<vqPersonSelector::Entry> entries;
    for (int person : m_persons)
        entries.push_back({person, false});
    for (int classId : m_classes)
        entries.push_back({classId, true});
    vqPersonSelector::Handlers handlers;
    handlers.chosen = [this](int index) { selectEntry(index); };
    // The list is deaf to touches while the selector is open, so it does not scroll beneath it.
    handlers.openChanged = [this](bool open) { m_pList->setTouchEnabled(!open); };
    m_pSelector = vqPersonSelector::create(this, entries, kTitleFormat, std::move(handlers));
    if (m_pSelector == nullptr)
        return;
    // Balanced by the release in the destructor. When no selector is made the arrow stays hidden
    // and a tap on the caption does nothing.
    m_pSelector->retain();
    SetShown(m_pUserDrop, true);
}

// A reward of 0 or less still shows one star, since the template's own star is there in any case;
// a large one stops at what fits the row.
int vqRedStarListScene::StarsShown(int count) const {
    return std::clamp(count, 1, m_nMaxStars);
}

// Waits may overlap, for example when an old person's request is still out while a new one starts.
// The box goes only when the last of them ends.
void vqRedStarListScene::showWaiting() {
    ++m_nWaiting;
    GetDialogServices().ShowWaitingBoxOnRunningScene(nullptr, {255, 255, 255}, {0, 0, 0});
}

void vqRedStarListScene::endWaiting() {
    if (m_nWaiting > 0 && --m_nWaiting == 0)
        GetDialogServices().HideWaitingBox();
}

// With 2 persons and 3 classes, indexes 0 and 1 are persons and index 3 is the second class.
// Exactly one of m_nSelectedPerson and m_nSelectedClass is set afterwards, and the other is 0,
// which the rest of the code uses to tell the two cases apart.
void vqRedStarListScene::selectEntry(int index) {
    const int persons = static_cast<int>(m_persons.size());
    if (index == m_nSelectedIndex || index < 0 || index >= persons + static_cast<int>(m_classes.size()))
        return;
    m_nSelectedIndex = index;
    m_nSelectedPerson = index < persons ? m_persons[static_cast<size_t>(index)] : 0;
    m_nSelectedClass = index < persons ? 0 : m_classes[static_cast<size_t>(index - persons)];
    // Replies still on their way carry the old number and will be dropped. That is why m_bPageOut
    // can be cleared here: the new person need not wait for the old one's page.
    ++m_nSelection;
    m_bPageOut = false;
    // A cancelled read no longer calls back, so its wait is ended here. HTTP requests are left
    // running and end their own waits when they reply.
    if (m_rankRead.waiting()) {
        m_rankRead.cancel();
        endWaiting();
    }
    m_records.clear();
    m_nRecordRowsShown = 0;
    m_rankEntries.clear();
    m_bRankMerged = false;
    m_nRankRowsShown = 0;
    const vqPersonSelector::Entry entry{m_nSelectedPerson ? m_nSelectedPerson : m_nSelectedClass,
                                        m_nSelectedClass != 0};
    vqPersonSelector::PlaceTitle(m_pUser, m_pUserDrop, getContentSize().width,
                                 vqPersonSelector::TitleOf(entry, kTitleFormat).c_str());
    showNumber();
    const bool person = m_nSelectedPerson != 0;
    SetShown(m_pScreening, person);
    // For a class the row of mode buttons is hidden and the list takes over its height: 600 and 80
    // make 680.
    const CCSize size(m_listSize.width, m_listSize.height + (person ? 0 : m_fScreeningHeight));
    m_pListControl->setContentSize(size);
    m_pList->setViewSize(size);
    // Without this, going from one person to another would find the mode unchanged, and switchMode
    // would return without loading anything.
    m_nMode = kNoMode;
    switchMode(person ? kDetailed : kRanking);
}

// The number's event 1007 names the person with his own total only: a new selection waits for its reply.
void vqRedStarListScene::showNumber() {
    std::string text;
    if (m_nSelectedClass) {
        const std::string name = GetNameServices().GetDisplayName(m_nSelectedClass, true, true, nullptr);
        FormatMsgString(&text, "@mygift_showmsg_classstarrank", name.c_str());
    } else {
        // The total travels in a pointer argument as an int, so a larger one is capped at INT_MAX.
        if (m_nTotalOf == m_nSelectedPerson)
            CGlobalEvent::Fire(vqEvents::kSignTaskReward, Tag(m_nSelectedPerson),
                               Tag(static_cast<int>(std::min<int64_t>(m_nTotalStars, INT_MAX))));
        const int total = static_cast<int>(std::min<int64_t>(totalStars(), INT_MAX));
        if (m_nSelectedPerson == vqRewardsUser::Id()) {
            FormatMsgString(&text, "@mygift_showmsg_starcount", total);
        } else {
            const std::string name = GetNameServices().GetDisplayName(m_nSelectedPerson, false, true, nullptr);
            FormatMsgString(&text, "@mygift_showmsg_childstarcount", name.c_str(), total);
        }
    }
    auto* number = dynamic_cast<CLCText*>(m_pNumber);
    if (number == nullptr)
        return;
    // The text is set before the width is read, because the centring depends on the new width:
    // over a "Record" at 100 that is 200 wide, a text of 80 starts at 160.
    number->SetText(text.c_str());
    // Centred over "Record", its bottom kept.
    const float width = number->getContentSize().width;
    number->setPositionX(m_pRecord->getPositionX() + (m_pRecord->getContentSize().width - width) / 2);
}

void vqRedStarListScene::switchMode(int mode) {
    if (mode == m_nMode)
        return;
    // The rows go, but m_records and m_rankEntries stay. Both row counters return to 0 so that the
    // rows are built again from the start.
    m_pList->RemoveAllCells();
    m_nRecordRowsShown = 0;
    m_nRankRowsShown = 0;
    m_nMode = mode;
    m_pDetailed->SetChecked(mode == kDetailed);
    m_pRanking->SetChecked(mode == kRanking);
    if (mode == kDetailed) {
        // Pages already fetched are shown without a request, and m_nPageIndex still points to the
        // next one.
        if (!m_records.empty()) {
            showRecordRows();
            return;
        }
        // A page count of 0 means not known yet, which lets the first request through. If a page
        // is already out, requestRewards declines and that page's reply fills the list.
        m_nPageIndex = 1;
        m_nPageCount = 0;
        requestRewards();
        return;
    }
    // Only a ranking merged with the members counts as finished; anything less is requested again.
    if (m_bRankMerged)
        showRankRows();
    else
        requestRanking();
}

bool vqRedStarListScene::requestRewards() {
    // Nothing is sent while a page is out, after the last known page, or when a class is selected.
    // Repeated events from the list are therefore harmless and don't fetch a page twice.
    if (m_bPageOut || (m_nPageCount > 0 && m_nPageIndex > m_nPageCount) || m_nSelectedPerson < 1)
        return false;
    CVQHttpClient* client = GetApiServerServices().GetApiClient();
    char url[160];
    std::snprintf(url, sizeof url, "/rest/zonesign/getStuSignTaskRewardInfo.ashx?stuid=%u&rewtype=1&pidx=%u&psize=%u",
                  static_cast<unsigned>(m_nSelectedPerson), static_cast<unsigned>(m_nPageIndex),
                  static_cast<unsigned>(kPageSize));
    m_pList->setBounceable(false);
    if (client == nullptr ||
        !client->Request(url, this, httpresponse_selector(vqRedStarListScene::OnRewardsReply), Tag(m_nSelection)))
        return false;
    // Set only once the client has taken the request. A refused one leaves the flag clear, so the
    // same page can be asked for again, and shows no box that no reply would end.
    m_bPageOut = true;
    showWaiting();
    return true;
}

void vqRedStarListScene::OnRewardsReply(int status, vqHttpResponse* response, void* userData) {
    // Comes before the test of the selection, because a dropped reply has its own wait to end too.
    endWaiting();
    if (FromTag(userData) != m_nSelection)
        return;
    // Only a reply to the current selection may clear the flag; an old one would otherwise allow a
    // second request beside the one still out.
    m_bPageOut = false;
    vqJson* reply = CheckHttpResult(status, response, 0, nullptr, nullptr);
    vqJson* data = reply ? reply->getObject("data", false) : nullptr;
    // On failure m_nPageIndex has not moved, so the next request asks for the same page.
    if (data == nullptr)
        return;
    m_nTotalStars = std::max<int64_t>(0, data->getInt64("total_reward", 0));
    // Marks whose total this is, so that the showNumber call below may fire its event.
    m_nTotalOf = m_nSelectedPerson;
    const int64_t rows = std::clamp<int64_t>(data->getInt64("total_rows", 0), 0, static_cast<int64_t>(kMaxRecords));
    // Rounds up so that a partly filled last page counts: 45 rows at a page size of 20 would make
    // 3 pages.
    m_nPageCount = static_cast<int>((rows + kPageSize - 1) / kPageSize);
    // The inner minimum keeps the unsigned subtraction from wrapping; a full list leaves room for
    // 0 records.
    const size_t room = kMaxRecords - std::min(kMaxRecords, m_records.size());
    for (vqStarRewardRecord& record : vqStarRewardRecord::ListFromJson(data, std::min<size_t>(room, kPageSize)))
        m_records.push_back(std::move(record));
    showNumber();
    // After the last page the index is one past the count, and that is what stops both
    // requestRewards and the list's call for more.
    if (m_nPageIndex <= m_nPageCount)
        ++m_nPageIndex;
    // If the user has moved to the ranking meanwhile, the records are kept and appear when he
    // comes back.
    if (m_nMode == kDetailed)
        showRecordRows();
}

CLCBase* vqRedStarListScene::makeRecordRow(const vqStarRewardRecord& record) const {
    CLCBase* row = CLCBase::Clone(m_pRecordTemplate);
    if (row == nullptr)
        return nullptr;
    row->setVisible(true);
    SetText(row, "Time", TimeLabel(record.rewardTime));
    SetText(row, "Reason", record.reason);
    CLCBase* box = row->FindByName("Teacher_stars");
    CLCBase* star = box ? box->FindByName("Stars01") : nullptr;
    const float width = star ? star->getContentSize().width : 0;
    // The template's own star is the first, so the loop adds one fewer: a reward of 4 adds 3
    // copies, each a step further left. With the star at x 200 and width 30 they stand at 165, 130
    // and 95.
    for (int k = 1; star && k < StarsShown(record.rewardNumber); ++k) {
        CLCBase* copy = CLCBase::Clone(star);
        if (copy == nullptr)
            break;
        copy->setPosition(CCPoint(star->getPositionX() - k * (width + width / 6), star->getPositionY()));
        box->addChild(copy);
    }
    return row;
}

// Adds rows only for the records that have none yet, so each page is appended to those before it.
// The list jumps to its beginning with the first rows alone; later pages leave the reader where he
// was.
void vqRedStarListScene::showRecordRows() {
    const bool first = m_nRecordRowsShown == 0;
    for (; m_nRecordRowsShown < m_records.size(); ++m_nRecordRowsShown)
        if (CLCBase* row = makeRecordRow(m_records[m_nRecordRowsShown]))
            m_pList->AddNode(row);
    m_pList->Relayout(0);
    if (first)
        m_pList->ScrollToBeginning(false);
    // The list asks for more only while a further page exists.
    m_pList->EnableShowNext(m_nPageIndex <= m_nPageCount);
    showEmptyState();
}

void vqRedStarListScene::requestRanking() {
    // A person's ranking tab has no class to rank, so the user is told and the empty picture
    // appears; switchMode has already cleared the rows.
    if (m_nSelectedClass == 0) {
        GetDialogServices().ShowMsgBox(GetMsgString("@mygift_showmsg_noclass", ""), "", 0, nullptr, nullptr);
        showEmptyState();
        return;
    }
    CVQHttpClient* client = GetApiServerServices().GetApiClient();
    char url[120];
    std::snprintf(url, sizeof url, "/rest/zonesign/getZoneSignRewardInfo.ashx?zid=%u&rewtype=1",
                  static_cast<unsigned>(m_nSelectedClass));
    // The wait is shown only for a request that was accepted, since OnRankReply ends exactly one.
    if (client && client->Request(url, this, httpresponse_selector(vqRedStarListScene::OnRankReply), Tag(m_nSelection)))
        showWaiting();
}

// The reply names pupils with their counts, and the class's members are then merged in. They come
// from this screen's own cache, else from the zone's cached members, else from a read that answers
// later.
void vqRedStarListScene::OnRankReply(int status, vqHttpResponse* response, void* userData) {
    endWaiting();
    if (FromTag(userData) != m_nSelection)
        return;
    vqJson* reply = CheckHttpResult(status, response, 0, nullptr, nullptr);
    if (reply == nullptr)
        return;
    m_rankEntries = vqRankEntry::ListFromArray(reply, "data", "stu_user_id", "reward_number");
    const int classId = m_nSelectedClass;
    if (cachedMembers(classId)) {
        mergeAndShow(classId);
        return;
    }
    CGroupInfo* zone = GetSessionDataServices().FindZone(classId);
    if (zone && zone->LoadMembersFromCache()) {
        m_memberCache.push_back({classId, vqClassMemberCache::PupilsOf(*zone)});
        mergeAndShow(classId);
        return;
    }
    const int selection = m_nSelection;
    // This wait is ended by the callback, by the branch for a read that did not start, or by
    // selectEntry when it cancels the read.
    showWaiting();
    if (!m_rankRead.read(zone, [this, zone, classId, selection](int result) {
            endWaiting();
            if (selection != m_nSelection || result != 0)
                return;
            // Keeps a single entry per class in the cache.
            if (cachedMembers(classId) == nullptr)
                m_memberCache.push_back({classId, vqClassMemberCache::PupilsOf(*zone)});
            mergeAndShow(classId);
        })) {
        endWaiting();
        // Without the members the reply's own entries are shown. m_bRankMerged stays false, so a
        // later switch to the ranking requests it again.
        showRankRows();
    }
}

// The star ranking is never cut: everyone sees the whole class.
const vqClassMemberCache* vqRedStarListScene::cachedMembers(int classId) const {
    // The pointer leads into the vector and holds only until the next push_back, so it is looked
    // up anew for each use. Null means the class's members have not been stored.
    for (const vqClassMemberCache& cache : m_memberCache)
        if (cache.classId == classId)
            return &cache;
    return nullptr;
}

void vqRedStarListScene::mergeAndShow(int classId) {
    const vqClassMemberCache* members = cachedMembers(classId);
    if (members == nullptr)
        return;
    vqClassRanking::Viewer viewer;
    viewer.cut = false;
    viewer.selfId = vqRewardsUser::Id();
    vqClassRanking::MergeWithMembers(&m_rankEntries, members->pupils, viewer);
    // Set before the mode is tested: if another mode is on screen, a later switch finds the
    // ranking ready.
    m_bRankMerged = true;
    if (m_nMode != kRanking)
        return;
    // The merge may change the entries and their order, so rows already built are thrown away and
    // counted again from 0.
    m_pList->RemoveAllCells();
    m_nRankRowsShown = 0;
    showRankRows();
}

CLCBase* vqRedStarListScene::makeRankRow(const vqRankEntry& entry, int index) const {
    CLCBase* row = CLCBase::Clone(m_pRankTemplate);
    if (row == nullptr)
        return nullptr;
    row->setVisible(true);
    if (auto* name = FindChildAs<CLCText>(row, "_UserNickName"))
        name->SetNickName(entry.userId, false, "%s");
    if (auto* picture = FindChildAs<CLCImage>(row, "_userImage"))
        picture->SetUserLogo(entry.userId, false);
    SetText(row, "Number", std::to_string(entry.count));
    if (auto* medal = FindChildAs<CLCImage>(row, "Medal")) {
        // Members without stars may stand among the first three of a merged ranking; they get no
        // medal. Index 0 with a count above 0 shows no01.png.
        const bool shown = index < 3 && entry.count != 0;
        medal->setVisible(shown);
        if (shown) {
            char picture[40];
            std::snprintf(picture, sizeof picture, "ui/RedFlower/no%02d.png", index + 1);
            medal->SetImageFile(picture);
        }
    }
    row->setTag(entry.userId);
    return row;
}

// Builds one batch per call and goes on where the last one stopped. With 50 entries and batches of
// 20 the calls would end at 20, 40 and 50, after which the list no longer asks for more.
void vqRedStarListScene::showRankRows() {
    const bool first = m_nRankRowsShown == 0;
    const size_t end = std::min(m_rankEntries.size(), m_nRankRowsShown + kRankRowsPerBatch);
    for (; m_nRankRowsShown < end; ++m_nRankRowsShown)
        if (CLCBase* row = makeRankRow(m_rankEntries[m_nRankRowsShown], static_cast<int>(m_nRankRowsShown)))
            m_pList->AddNode(row);
    m_pList->Relayout(0);
    if (first)
        m_pList->ScrollToBeginning(false);
    m_pList->EnableShowNext(m_nRankRowsShown < m_rankEntries.size());
    showEmptyState();
}

// Judges by the rows in the list, so it has to run after they are added or removed. The list and
// the empty picture are never visible together.
void vqRedStarListScene::showEmptyState() {
    const bool empty = m_pList->GetCellCount() == 0;
    m_pListControl->setVisible(!empty);
    SetShown(m_pNoFlower, empty);
}

bool vqRedStarListScene::OnButton(int id, void*, void*, void* userData) {
    if (id != CLCButton::kEventClicked)
        return false;
    switch (FromTag(userData)) {
    case kReturn:
        keyBackClicked();
        break;
    case kRule:
        vqAppEntryFactories::PushOrTell(vqUserRuleScene::SceneOfKind(kRuleOfSignIn), pageDesc);
        break;
    case kUser:
        // There may be no selector, and an open one is not opened twice.
        if (m_pSelector && !m_pSelector->IsOpen())
            m_pSelector->Open();
        break;
    }
    return true;
}

bool vqRedStarListScene::OnModeButton(int id, void*, void*, void* userData) {
    if (id == CLCCheckButton::kEventClicked)
        switchMode(FromTag(userData));
    return true;
}

// Only the next page: rows take no taps.
bool vqRedStarListScene::OnListEvent(int id, void*, void*, void*) {
    if (id != CListView::kShowNext)
        return false;
    // The ranking is already in memory, so its next batch is built at once; a person's next page
    // has to be requested.
    if (m_nMode == kRanking || m_nSelectedClass)
        showRankRows();
    else
        requestRewards();
    return true;
}
