/*
 * Loads templates page by page with a form post and turns the entries of a reply into records plus
 * list rows. Configure picks the query from a page type and empties the list; the first onEnter,
 * the search button and the list's paging events then go through Load, and its reply arrives in
 * OnListReply. The records array and the list rows describe the same templates, so they are
 * filled, cleared and trimmed together. A serial number ties a reply to the newest load, and
 * pagesLoaded decides which page is asked for next.
 */
#include "features/teaching_resources/older/CRscListView.h"

#include "app/public/CGroupInfo.h"
#include "app/public/CUserLoginInfo.h"
#include "app/public/vqApiSvr.h"
#include "app/public/vqAppClients.h"
#include "app/public/vqAppSession.h"
#include "app/public/vqAppSettings.h"
#include "app/public/vqSessionDataServices.h"
#include "base/vqHttpParams.h"
#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "engine/core/CCArray.h"
#include "features/teaching_resources/older/CRscInfo.h"
#include "runtime/CVQHttpClient.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqNameServices.h"
#include "runtime/vqReplyChecks.h"
#include "runtime/vqTextTables.h"
#include "ui/common/vqStdFontSize.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCEmpty.h"
#include "ui/widgets/content/CLCSwitchs.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCSelectKPBase.h"
#include "ui/widgets/controls/CLCTitle.h"

#include <algorithm>
#include <cstdint>
#include <set>
#include <string>

using namespace cocos2d;

namespace {

constexpr int kClassForm = 201;
constexpr int kMicroLectures = 4;
constexpr int kSurveyTemplates = 5;
constexpr int kPrivateListKind = 8;
constexpr int kAuditOrder = 2;
constexpr int kPathLevels = 5;
// Index-aligned with the levels array in FillFields, from the widest level to the narrowest; the
// two must keep the same order.
constexpr const char* kPathFields[kPathLevels] = {"course", "book_version", "node_vol", "node_unit",
                                                  "node_section"};
const ccColor3B kCaptionColour = {128, 128, 128};
const ccColor3B kSearchGround = {29, 191, 18};
const ccColor3B kRecommendGround = {215, 245, 215};
const ccColor3B kGapColour = {211, 211, 211};

// One row of the page type table. A specialCourse of -1 means the page has no fixed course; a
// positive one is sent as the course and also changes which picker the header gets.
struct PageKind {
    int pageType;
    int mode;
    int specialCourse;
};
constexpr PageKind kPageKinds[] = {
    {1, CRscListView::kSearch, -1},         {100, CRscListView::kSearch, 10010000},
    {101, CRscListView::kSearch, 10010001}, {102, CRscListView::kSearch, 10010002},
    {103, CRscListView::kSearch, 10010003}, {4, CRscListView::kFavourites, -1},
    {2, CRscListView::kUploads, -1},        {5, CRscListView::kInAudit, -1},
    {6, CRscListView::kRejected, -1},       {7, CRscListView::kPrivate, -1}};

// The ratio between the standard size for 1000 and 1000 itself, so a standard size of 1500 gives a
// scale of 1.5.
float Scale() {
    return static_cast<float>(StdFontSize(1000)) / 1000.0f;
}

float CaptionFont() {
    return static_cast<float>(StdFontSize(35));
}

// Gives 0 when nobody is logged in, and FillFields leaves user_id out of the form for 0.
int UserId() {
    CUserLoginInfo* user = vqApp::GetLoginUserInfo();
    return user ? user->m_nUserID : 0;
}

// The school years of the user's classes, one bit a year.
int GradeMask() {
    int mask = 0;
    for (CGroupInfo* zone : GetSessionDataServices().FindZonesOfForm(kClassForm)) {
        const int year = zone ? zone->m_nClassStudyYear : 0;
        // The range keeps the shift between 0 and 29, clear of the sign bit. Classes of years 1
        // and 3 give 1 | 4 = 5; a null zone counts as year 0 and adds nothing.
        if (year >= 1 && year <= 30)
            mask |= 1 << (year - 1);
    }
    return mask;
}

}  // namespace

CRscListView* CRscListView::create() {
    auto* view = new CRscListView();
    if (!view->init()) {
        delete view;
        return nullptr;
    }
    view->autorelease();
    return view;
}

// CCArray::create hands back an autoreleased array, so the retain is what keeps it until the
// destructor.
CRscListView::CRscListView() : records(CCArray::create()) {
    records->retain();
}

CRscListView::~CRscListView() {
    // Requests name this object as their target, so they are cancelled before anything it owns
    // goes away.
    vqApp::CancelRequestsOf(this);
    CC_SAFE_RELEASE(records);
    CC_SAFE_RELEASE(kpPicker);
}

// Can be called again on the same view: the list is set up once, while kind, rows and paging start
// over. Nothing is fetched here; that waits for onEnter or an explicit Load.
bool CRscListView::Configure(const CCSize& size, int type, int pageType, bool isReviewer) {
    resourceType = type;
    reviewer = isReviewer;
    // A page type that is not in the table leaves mode and specialCourse as they were. Page type
    // 101, for example, gives kSearch with course 10010001.
    for (const PageKind& kind : kPageKinds) {
        if (kind.pageType == pageType) {
            mode = kind.mode;
            specialCourse = kind.specialCourse;
        }
    }
    // The table gives the audit page no fixed course, so this case has to come after the lookup.
    if (mode == kInAudit && resourceType == kSurveyTemplates)
        specialCourse = 10010002;
    if (!listView && !InitList(1, 0, "list", CCPoint(0, 0), size))
        return false;
    // A reply to the previous setup would add its rows to the emptied list. The cancelled request
    // will not reset loading either, so that is done by hand.
    vqApp::CancelRequestsOf(this);
    loading = false;
    Clear();
    event.SetHandler(this, event_selector(CRscListView::OnPageEvent), nullptr);
    listView->EnableShowNext(true);
    return true;
}

void CRscListView::onEnter() {
    CLCListView::onEnter();
    // onEnter runs again whenever the view comes back on stage, and the flag limits fetching to
    // the first time. UpdateRecord clears it to ask for a fresh load on the next entry.
    if (!loaded) {
        loaded = true;
        Load(true);
    }
}

// Depends on mode and resourceType, so both must be set before Clear runs.
bool CRscListView::HasHeader() const {
    return mode == kSearch || (mode == kInAudit && resourceType >= 3 && resourceType <= 7);
}

// Rows, records and both counters are reset together: pagesLoaded so that the next request asks
// for page 1, rowsAdded so that row groups start at kFirstRowGroup again. The header is rebuilt
// each time.
void CRscListView::Clear() {
    listView->RemoveAllCells();
    pagesLoaded = 0;
    rowsAdded = 0;
    records->removeAllObjects();
    if (HasHeader())
        AddHeader();
    listView->Relayout(0);
}

void CRscListView::AddHeaderRow(CCNode* row) {
    if (auto* control = CLCBase::AsControl(row)) {
        // The running position keeps header rows in the order they were added, all inside the one
        // header group.
        control->SetLayoutOrder(kHeaderGroup, headerPosition++, 0);
        control->Build();
    }
    AddItem(row, -1);
}

void CRscListView::AddHeader() {
    headerPosition = 0;
    // The picker is created once and holds a reference of its own, so the textbook path the user
    // chose survives the removal of all cells in Clear.
    if (!kpPicker) {
        kpPicker = CLCSelectKPBase::CreateForSelect(specialCourse > 0 ? "rsc.search.kpext" : "rsc.search.kp",
                                                    specialCourse > 0 ? specialCourse : -1, CaptionFont());
        CC_SAFE_RETAIN(kpPicker);
    }
    if (kpPicker)
        AddHeaderRow(kpPicker);
    const float width = getContentSize().width;
    // The gap never gets thinner than 1: at a scale of 0.4 the product is 0.8 and the maximum
    // lifts it to 1.
    CLCEmpty* gap = CLCEmpty::create();
    gap->Init(std::max(1.0f, 2 * Scale()), width);
    AddHeaderRow(gap);
    if (resourceType == kMicroLectures && mode != kInAudit)
        AddRangeSwitches();
    CLCButton* search = CLCButton::create();
    CLCColorButtonStyle style;
    style.text = "@rsc_search";
    style.fillColor = kSearchGround;
    style.borderColor = kSearchGround;
    style.textColor = ccWHITE;
    // The button is 5.4 font sizes wide and 1.8 high, so a caption font of 35 gives 189 by 63.
    style.size = CCSize(3 * 1.8f * CaptionFont(), 1.8f * CaptionFont());
    search->InitColorButton(style, CaptionFont());
    search->event.SetHandler(this, event_selector(CRscListView::OnSearchClicked), nullptr);
    AddHeaderRow(search);
    // FillFields sets recommend when the request is built, and the header is rebuilt when the
    // reply arrives, so the note matches the rows that follow it.
    if (recommend) {
        CLCTitle* note = CLCTitle::create();
        note->InitText(GetRscString("@rsc_recommand_msg", ""), CaptionFont(), 0, {33, 33, 33}, width);
        note->layerColor = kRecommendGround;
        AddHeaderRow(note);
    } else {
        AddHeaderRow(CLCEmpty::CreateSeparator(40 * Scale(), kGapColour));
    }
}

// Public, or one of the user's schools, each listed once.
void CRscListView::AddRangeSwitches() {
    rangeSwitches = CLCSwitchs::create();
    rangeSwitches->InitSwitchs(true, getContentSize().width);
    const std::string caption = std::string(GetRscString("@btntxt_common_range", "")) + ":";
    rangeSwitches->SetCaption(caption.c_str(), false, CaptionFont(), kCaptionColour);
    // The value 0 stands for the public range. schoolId holds what the last request sent, which
    // restores the user's choice when the header is rebuilt.
    rangeSwitches->AddItem("@rsc_search_public", schoolId == 0, 0);
    std::set<int> listed;
    for (CGroupInfo* zone : GetSessionDataServices().GetZoneList()) {
        const int school = zone ? zone->m_nSchoolId : 0;
        // insert reports false in second for a school already listed, so zones of schools 12, 7
        // and 12 give two switches. School 0 is skipped because that value already means public.
        if (school == 0 || !listed.insert(school).second)
            continue;
        // A school's name is its own text, never a text key.
        std::string name = GetNameServices().GetDisplayName(school, true, true, nullptr);
        // A leading @ would make the name look like a text key, so "@Home" is passed on as "
        // @Home".
        if (!name.empty() && name[0] == '@')
            name = " " + name;
        rangeSwitches->AddItem(name.c_str(), school == schoolId, school);
    }
    AddHeaderRow(rangeSwitches);
    CLCEmpty* gap = CLCEmpty::create();
    gap->Init(std::max(1.0f, 2 * Scale()), getContentSize().width);
    AddHeaderRow(gap);
}

bool CRscListView::OnSearchClicked(int id, void*, void*, void*) {
    if (id != vqEvents::kClicked)
        return false;
    // Stays set for later pages too, so that they are asked for with the picker's path rather than
    // as recommendations.
    searchMode = true;
    Load(true);
    return true;
}

bool CRscListView::OnPageEvent(int id, void*, void*, void*) {
    if (id == CListView::kShowPrev)
        return Load(true);
    if (id == CListView::kShowNext)
        return Load(false);
    return false;
}

// Returns true only when a request was really started. Rows on screen are left alone here;
// OnListReply replaces them once a good reply is in.
bool CRscListView::Load(bool refresh) {
    if (refresh) {
        // A search or a reload replaces what an earlier load still on its way would add.
        vqApp::CancelRequestsOf(this);
        loading = false;
    }
    // A next page is refused while one is on its way, otherwise the same page number would be
    // asked for twice.
    if (loading)
        return false;
    vqApiSvr* api = vqApp::GetApiSvr();
    CVQHttpClient* client = api ? api->GetApiSocket() : nullptr;
    if (!client)
        return false;
    vqHttpParams form;
    // FillFields derives the page number from pagesLoaded, so a refresh sets it to 0 just for that
    // call. With 3 pages shown, the form says page 1 and the count returns to 3, which still fits
    // the rows if the refresh fails.
    const int shownBefore = pagesLoaded;
    if (refresh)
        pagesLoaded = 0;
    FillFields(&form);
    pagesLoaded = refresh ? shownBefore : pagesLoaded;
    ++loadSerial;
    // Packs the serial and the refresh flag into the one pointer a request carries. Serial 5 with
    // refresh becomes 11, and OnListReply gets back 11 >> 1 = 5 and 11 & 1 = 1.
    const intptr_t data = (static_cast<intptr_t>(loadSerial) << 1) | (refresh ? 1 : 0);
    if (!client->PostForm("/rest/hwtemplate/gettemplate.ashx", this,
                          httpresponse_selector(CRscListView::OnListReply), reinterpret_cast<void*>(data),
                          true, &form))
        return false;
    loading = true;
    // The waiting box is for an empty page on stage; with records showing, further pages load
    // without covering them.
    if (isRunning() && RecordCount() == 0)
        GetDialogServices().ShowWaitingBoxOnRunningScene("", ccWHITE, ccBLACK);
    return true;
}

// Builds the query for the current mode and, on search pages, also updates schoolId and recommend,
// which the next header reads. Ids and masks left at 0 are not sent.
void CRscListView::FillFields(vqHttpParams* form) {
    form->addInt("template_type", resourceType);
    int type = 0;
    int user = 0;
    int grade = 0;
    int school = 0;
    int course = -1;
    if (mode == kSearch) {
        grade = GradeMask();
        // Without a selection the first switch counts, which is the public range.
        if (rangeSwitches)
            school = rangeSwitches->GetItemValue(
                rangeSwitches->HasSelection() ? rangeSwitches->GetSelectedIndex() : 0);
        schoolId = school;
        if (!searchMode) {
            recommend = true;
            // For a user of role 3 the recommendations are narrowed to the picker's course, unless
            // the page has a fixed one.
            CUserLoginInfo* me = vqApp::GetLoginUserInfo();
            if (me && me->m_nUserRole == 3 && specialCourse <= 0 && kpPicker && kpPicker->courseId > 0)
                course = kpPicker->courseId;
        }
        type = 1;
    } else if (mode == kUploads || mode == kFavourites) {
        // The values of these modes double as the server's list type, so changing the enum changes
        // the request.
        type = mode;
        user = UserId();
    } else if (mode == kInAudit || mode == kRejected) {
        type = mode;
        // A reviewer's request carries no user_id and is therefore not limited to one user's
        // templates.
        user = reviewer ? 0 : UserId();
    } else if (mode == kPrivate) {
        type = kPrivateListKind;
    }
    // An explicit search sends the picked path and drops the grade mask unless the page has a
    // fixed course. The local course is still -1 here, so the later course field is not added a
    // second time.
    if (searchMode && mode == kSearch) {
        recommend = false;
        const int levels[kPathLevels] = {
            kpPicker ? kpPicker->courseId : -1, kpPicker ? kpPicker->versionId : -1,
            kpPicker ? kpPicker->volumeId : -1, kpPicker ? kpPicker->chapterId : -1,
            kpPicker ? kpPicker->sectionId : -1};
        for (int level = 0; level < kPathLevels; ++level) {
            // Levels not chosen are negative and left out: course 3 and version 12 with the rest
            // at -1 send two fields.
            if (levels[level] >= 0)
                form->addInt(kPathFields[level], levels[level]);
        }
        if (specialCourse <= 0)
            grade = 0;
    } else if (specialCourse > 0) {
        course = specialCourse;
        grade = 0;
    }
    if (course > 0)
        form->addInt("course", course);
    if (reviewer)
        grade = 0;
    form->addInt("type", type);
    // Pages count from 1, so with two pages loaded the request asks for page 3.
    form->addInt("p", pagesLoaded + 1);
    form->addInt("size", kPageSize);
    if (user != 0)
        form->addInt("user_id", user);
    if (grade != 0)
        form->addInt("grade_code", grade);
    if (school != 0)
        form->addInt("school_id", school);
    if (mode == kInAudit)
        form->addInt("order", kAuditOrder);
    form->addInt("client_version", vqApp::GetClientVersion());
}

void CRscListView::OnListReply(int status, vqHttpResponse* response, void* userData) {
    const auto data = reinterpret_cast<intptr_t>(userData);
    // A reply to a superseded load is ignored before it can touch loading, the waiting box or the
    // rows.
    if ((data >> 1) != loadSerial)
        return;
    // Done before the reply is checked, so that a failed load does not block the next one.
    loading = false;
    GetDialogServices().HideWaitingBox();
    vqJson* reply =
        CheckHttpResult(status, response, 0, nullptr, nullptr, isRunning() && RecordCount() == 0, 0);
    if (!reply)
        return;
    // Old rows are dropped only now that a usable reply is here. Clear also puts pagesLoaded at 0,
    // and the increment below then makes it 1.
    if ((data & 1) != 0)
        Clear();
    listView->EnableShowNext(AddRecords(reply));
    ++pagesLoaded;
}

// Returns whether at least one new record was added. A page that brings nothing new therefore
// switches off the offer of a next page.
bool CRscListView::AddRecords(vqJson* reply) {
    std::vector<vqJsonNode*>* entries = reply->getArray("data");
    const bool wasEmpty = RecordCount() == 0;
    bool added = false;
    for (vqJsonNode* node : entries ? *entries : std::vector<vqJsonNode*>{}) {
        vqJson* entry = node && node->kind == vqJsonNode::kObject ? node->getObject() : nullptr;
        CRscInfo* record = entry ? CRscInfo::create() : nullptr;
        // Templates can shift between pages when the server's list changes meanwhile, so an id
        // already shown is skipped rather than listed twice.
        if (!record || !record->ReadJson(*entry, reviewer) || FindRecord(record->template_id))
            continue;
        // Whatever is on this page is a favourite by definition. Both flags start equal, and
        // UpdateRecord later takes a difference between them as a change.
        if (mode == kFavourites) {
            record->is_collect = true;
            record->collect_before_show = true;
        }
        // Groups follow the records in arrival order, however many a reply brings.
        if (!record->BuildDetailView(this, nullptr, kFirstRowGroup + rowsAdded, selectMode))
            continue;
        ++rowsAdded;
        records->addObject(record);
        added = true;
    }
    if (!added)
        return false;
    listView->Relayout(0);
    // Only the first rows scroll the list to its start; later pages leave the reader's position
    // alone.
    if (wasEmpty)
        listView->ScrollToBeginning(false);
    return true;
}

int CRscListView::RecordCount() const {
    return static_cast<int>(records->count());
}

CRscInfo* CRscListView::FindRecord(int templateId) const {
    for (unsigned i = 0; i < records->count(); ++i) {
        auto* record = static_cast<CRscInfo*>(records->objectAtIndex(i));
        if (record->template_id == templateId)
            return record;
    }
    return nullptr;
}

void CRscListView::RemoveRows(CRscInfo* record) {
    // Runs from the end because removing a node shifts the ones after it. A record can own several
    // rows, recognised by their user object.
    for (int i = listView->GetCellCount() - 1; i >= 0; --i) {
        CCNode* node = listView->GetNodeAt(i);
        if (node && node->getUserObject() == record)
            listView->RemoveNode(node);
    }
}

void CRscListView::Forget(CRscInfo* record) {
    // Rows and array may hold the last references, so this one keeps the record valid until both
    // removals are done.
    record->retain();
    RemoveRows(record);
    records->removeObject(record);
    record->release();
    listView->Relayout(0);
}

void CRscListView::UpdateShownRecords() {
    // UpdateRecord may take records out of the array, and walking the array itself would then skip
    // the neighbour of a removed one.
    std::vector<CRscInfo*> shown;
    for (unsigned i = 0; i < records->count(); ++i)
        shown.push_back(static_cast<CRscInfo*>(records->objectAtIndex(i)));
    for (CRscInfo* record : shown) {
        record->retain();
        UpdateRecord(record);
        record->release();
    }
}

void CRscListView::UpdateRecord(CRscInfo* changed) {
    CRscInfo* record = FindRecord(changed->template_id);
    // True for a change in either direction. Records on this page start as favourites, so for them
    // it means un-favourited; for a record not on the page it means newly favourited, and clearing
    // loaded fetches the list again on the next entry.
    const bool unFavourited = mode == kFavourites && changed->is_collect != changed->collect_before_show;
    if (!record) {
        if (unFavourited)
            loaded = false;
        return;
    }
    // The detail screen may work on its own object for the same template, in which case its values
    // are copied over first.
    if (record != changed)
        record->RefreshFrom(*changed);
    if (changed->removed || unFavourited) {
        Forget(record);
        return;
    }
    if (changed->changed && record->info_text) {
        record->UpdateInfoLine();
        listView->Relayout(0);
    }
}
