/*
 * Shows either the course home or one filtered course list, depending on whether m_param is set.
 * init settles that from the given filter or the launch values, and the first onEnter starts
 * loading through Reload. The replies of a load reach OnTypeListReply and OnListEvent and are
 * counted down by m_pending in OnRequestDone; at zero, Rebuild turns m_channels into rows. m_busy
 * keeps a reload from starting while a load or a next page is out.
 */
#include "features/mooc/home/CMoocHome.h"

#include "app/public/CGroupInfo.h"
#include "app/public/CUserLoginInfo.h"
#include "app/public/vqAppClients.h"
#include "app/public/vqAppEntry.h"
#include "app/public/vqAppSession.h"
#include "app/public/vqSessionDataServices.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCLayerColor.h"
#include "features/mooc/detail/CMoocShow.h"
#include "features/mooc/list/CMoocRec.h"
#include "features/mooc/mine/CMoocSelf.h"
#include "features/mooc/list/CMoocTypeTitle.h"
#include "features/mooc/public/CMoocType.h"
#include "features/mooc/public/CSelectMoocTypeAndGrade.h"
#include "features/mooc/public/vqMoocGrades.h"
#include "features/mooc/records/CMoocInfo.h"
#include "features/mooc/records/CMoocRecList.h"
#include "features/mooc/records/vqMoocSession.h"
#include "runtime/CURI.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqGlobalParams.h"
#include "runtime/vqGradeMasks.h"
#include "runtime/vqScreenStateServices.h"
#include "runtime/vqTextTables.h"
#include "ui/scene/CNewCommonTitle.h"
#include "ui/widgets/popups/CLabelSelect.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCEmpty.h"

#include <charconv>
#include <iterator>
#include <string>
#include <vector>

using namespace cocos2d;

namespace {

constexpr ccColor3B kBackground = {239, 239, 239};
constexpr ccColor3B kBar = {16, 140, 207};
constexpr int kListZOrder = 100;
constexpr int kTouchEnded = 2;
constexpr int kChannelPageSize = 4;
constexpr int kFilteredPageSize = 20;
constexpr const char* kTypeListKey = "Mooc_TypeList1";
constexpr ccColor3B kMenuBackground = {3, 157, 149};
constexpr ccColor3B kMenuSeparator = {15, 132, 126};

// The manager menu's lists: the label and the state bit of each.
constexpr struct {
    const char* label;
    int tag;
} kManagerLists[] = {
    {"@mooc_ch_poster", CMoocInfo::kTagPoster},     {"@mooc_ch_recommand", CMoocInfo::kTagRecommended},
    {"@mooc_ch_unaudit", CMoocInfo::kTagUnaudited}, {"@mooc_ch_auditfail", CMoocInfo::kTagAuditFailed},
    {"@mooc_ch_deleted", CMoocInfo::kTagDeleted},   {"@mooc_ch_allpublic", CMoocInfo::kTagPublic}};
constexpr const char* kSpecialItemUri = "special_item_uri";
// Launch texts longer than this are no URI of this app.
constexpr size_t kMaxLaunchText = 4096;

// A launch value that is a whole positive number, else 0.
int PositiveParam(const CURI& uri, const char* name) {
    const char* text = uri.GetParam(name, "");
    const char* end = text + std::char_traits<char>::length(text);
    int value = 0;
    // The text counts only if it was read to its very end: "12" gives 12, while "12a", "-3", an
    // empty text and a number too large for int all give 0.
    const auto [stop, error] = std::from_chars(text, end, value);
    return error == std::errc() && stop == end && value > 0 ? value : 0;
}

// The number is stored as the pointer value itself, so the pointer must not be read through; null
// gives 0.
int SpecialParam(const char* name) {
    return static_cast<int>(reinterpret_cast<intptr_t>(GetGlobalParam(name)));
}

}  // namespace

CCScene* CMoocHome::scene() {
    return SceneHolding(create(nullptr));
}

// The filter is copied, so a caller may pass a local one, as OpenSubList does. With null, init
// reads the launch values, which can still make this a filtered list.
CMoocHome* CMoocHome::create(const CMoocListParam* param) {
    auto* home = new CMoocHome();
    if (param)
        home->m_param = std::make_unique<CMoocListParam>(*param);
    if (!home->init()) {
        delete home;
        return nullptr;
    }
    home->autorelease();
    return home;
}

CMoocHome::~CMoocHome() {
    vqApp::CancelRequestsOf(this);
    // The top-level home's close ends what the app kept for this visit.
    if (IsTopLevel())
        if (vqMoocSession* session = vqMoocSession::Current())
            session->Reset();
}

bool CMoocHome::init() {
    if (!CCommonScene::init())
        return false;
    m_gap = 40 * GetScreenStateServices().GetDesignScale();
    if (m_param) {
        m_gradeCode = m_param->gradeCode;
        if (m_param->types)
            for (CMoocType* type : *m_param->types)
                m_types.append(type);
    } else {
        readLaunch();
    }
    // The copied filter still points at the caller's type list, which may go away first; from here
    // on it uses the list this screen holds.
    if (m_param)
        m_param->types = &m_types;
    // The user's own stages widen m_gradeCode alone. The filter keeps its gradeCode, so a filtered
    // list's own request is not changed by this.
    if (!holdsPower())
        m_gradeCode |= userGradeStages();
    setColor(kBackground);
    UseNewTitleBar(kBar, GetRscString("@mooc_title"), m_param && m_param->withPicker, ccWHITE);
    const CUserLoginInfo* user = vqApp::GetLoginUserInfo();
    if (CNewCommonTitle* bar = GetNewTitleBar()) {
        if (IsTopLevel() && (!user || (user->m_nUserType != 1 && user->m_nUserType != 2)))
            bar->AddButton("ui/Mooc/add.png", kAddCourse);
        if (IsTopLevel())
            bar->AddButton("ui/Mooc/my.png", kMyCourses);
        // m_param is null on the top-level home, so IsTopLevel must be tested before
        // withManagerMenu is read.
        if (holdsPower() && (IsTopLevel() || m_param->withManagerMenu))
            bar->AddButton("ui/Mooc/more.png", kManagerMenu);
        bar->UpdateLayout();
    }
    // The list fills everything below the bar, down to the window's bottom edge.
    const CCSize listSize(mainSize.width, mainPosition.y + mainSize.height);
    m_listView = CListView::create();
    if (!m_listView || !m_listView->InitWithViewSize(listSize, CListView::kDirectionVertical, 0))
        return false;
    m_listView->setPosition(ccp(mainPosition.x, 0));
    addChild(m_listView, kListZOrder);
    // The list's rows leave the rest of the area to the screen's own colour.
    if (CCLayerColor* ground = CCLayerColor::create(ccc4(kBackground.r, kBackground.g, kBackground.b, 255),
                                                    listSize.width, listSize.height)) {
        ground->setPosition(m_listView->getPosition());
        addChild(ground, kListZOrder - 1);
    }
    if (!IsTopLevel()) {
        m_listView->EnableShowPrev(true);
        m_listView->EnableShowNext(true);
        m_listView->SetHandler(this, event_selector(CMoocHome::OnListViewEvent), nullptr);
    }
    return true;
}

// A user filter wins over a single item, and that over the URI's type, tag and grade_code.
// special_user_id is just a switch: the id used is the logged-in user's, and without a login the
// item id is tried next. If nothing is asked for, m_param stays null and the screen is the
// top-level home.
void CMoocHome::readLaunch() {
    const char* text = static_cast<const char*>(GetGlobalParam(kSpecialItemUri));
    const std::string launchUri = text && std::char_traits<char>::length(text) <= kMaxLaunchText ? text : "";
    const CURI uri(launchUri.c_str());
    if (vqMoocSession* session = vqMoocSession::Current())
        session->SetAppId(launchUri.empty() ? vqMoocSession::kDefaultAppId
                                            : PositiveParam(uri, "mooc_appid"));
    CMoocListParam filter;
    const CUserLoginInfo* user = vqApp::GetLoginUserInfo();
    if (SpecialParam("special_user_id") && user) {
        filter.userId = user->m_nUserID;
    } else if (const int item = SpecialParam("special_item_id")) {
        filter.id = item;
    } else {
        filter.type = PositiveParam(uri, "type");
        filter.tag = PositiveParam(uri, "tag");
        filter.gradeCode = PositiveParam(uri, "grade_code");
        if (!filter.type && !filter.tag && !filter.gradeCode)
            return;
    }
    m_gradeCode = filter.gradeCode;
    m_param = std::make_unique<CMoocListParam>(filter);
}

bool CMoocHome::holdsPower() const {
    return GetSessionDataServices().HasAppPower(vqMoocSession::CourseAppId(), -1, 0);
}

// The masks of the groups' years are joined with OR, so two groups of the same year count once. A
// user without groups passes 0 to WholeStagesOf.
int CMoocHome::userGradeStages() const {
    int grades = 0;
    for (const CGroupInfo* zone : GetSessionDataServices().GetZoneList())
        if (zone && zone->m_nYearNum > 0)
            grades |= GradeToMask(zone->m_nYearNum);
    return vqMoocGrades::WholeStagesOf(grades);
}

// This also runs when a screen pushed on top is closed. The global is then set back to this list,
// since a sub-list puts its own there, and m_entered prevents a second load.
void CMoocHome::onEnter() {
    SetGlobalParam("curlistview", m_listView);
    CCommonScene::onEnter();
    if (!m_entered) {
        m_entered = true;
        Reload();
    }
}

bool CMoocHome::OnCommand(int id, void* p1, void* p2, void* userData) {
    if (id == kAddCourse) {
        vqAppEntryFactories::TellNotInThisVersion(GetRscString("@mooc_etd_new"));
        return true;
    }
    if (id == kMyCourses) {
        OpenMyCourses();
        return true;
    }
    if (id == kManagerMenu) {
        ShowManagerMenu();
        return true;
    }
    return CCommonScene::OnCommand(id, p1, p2, userData);
}

void CMoocHome::OpenMyCourses() {
    if (CMoocSelf* self = CMoocSelf::create(&m_types))
        CCDirector::sharedDirector()->pushScene(SceneHolding(self));
}

// Callers append the list to m_channels and raise m_pending before they call Request, because
// OnListEvent reads m_channels[0] and counts the reply off.
CMoocRecList* CMoocHome::newList(const CMoocListParam& filter, int pageSize) {
    CMoocRecList* list = CMoocRecList::create();
    list->param = filter;
    list->param.types = &m_types;
    list->pageSize = pageSize;
    list->SetHandler(this, event_selector(CMoocHome::OnListEvent), nullptr);
    return list;
}

// Asks for the one filtered list, for the type list, or, once the types are known, for the
// channels directly. A call while m_busy is set does nothing.
void CMoocHome::Reload() {
    if (m_busy)
        return;
    if (m_param) {
        SetTitle(m_param->GetTitle().c_str());
    }
    m_pending = 0;
    m_channels.clear();
    if (m_param) {
        CMoocRecList* list = newList(*m_param, kFilteredPageSize);
        m_channels.append(list);
        ++m_pending;
        list->Request(false);
    } else if (m_types.empty()) {
        std::string key = kTypeListKey;
        // Each app other than the default has its own type list: app id 7 would read
        // "Mooc_TypeList1_7".
        if (vqMoocSession::CourseAppId() != vqMoocSession::kDefaultAppId)
            key += "_" + std::to_string(vqMoocSession::CourseAppId());
        ++m_pending;
        // A false result means that no reply is awaited, so the count is taken back; otherwise
        // m_pending would not reach zero.
        if (!vqApp::GetServerValue(key.c_str(), this, kvcallback_selector(CMoocHome::OnTypeListReply),
                                   nullptr, vqMoocSession::CourseAppId()))
            --m_pending;
    } else {
        requestChannels();
    }
    // This extra count makes OnRequestDone run once for the start itself. With one request out the
    // count goes 1, 2, 1 and the waiting box appears; with none it goes 0, 1, 0 and the screen is
    // rebuilt at once.
    ++m_pending;
    OnRequestDone();
}

// The channels are requested before this reply is counted off: with three types the count goes 1,
// 4, 3. The other order would reach 0 and rebuild without channels. After a failed reply m_types
// stays empty and the load ends without channels.
void CMoocHome::OnTypeListReply(int result, void*, const char* text) {
    if (result == 0)
        CMoocType::ReadTree(text, &m_types);
    requestChannels();
    OnRequestDone();
}

void CMoocHome::requestChannels() {
    for (CMoocType* type : m_types) {
        CMoocListParam filter;
        filter.type = type->type;
        filter.tag = CMoocInfo::kTagRecommended;
        filter.gradeCode = m_gradeCode;
        CMoocRecList* list = newList(filter, kChannelPageSize);
        m_channels.append(list);
        ++m_pending;
        list->Request(false);
    }
}

// Counts off one step of the load. The last one rebuilds the list, and m_busy is cleared after
// that.
void CMoocHome::OnRequestDone() {
    if (--m_pending > 0) {
        m_busy = true;
        GetDialogServices().ShowWaitingBoxOnRunningScene("", ccWHITE, ccBLACK);
        return;
    }
    m_pending = 0;
    GetDialogServices().HideWaitingBox();
    Rebuild();
    m_busy = false;
}

bool CMoocHome::OnListEvent(int id, void*, void*, void*) {
    if (id != CMoocRecList::kReplied)
        return false;
    CMoocRecList* first = m_channels.empty() ? nullptr : m_channels[0];
    const size_t count = first ? first->items.size() : 0;
    if (!IsTopLevel())
        m_listView->EnableShowNext(count > 0 && count != m_loadedCount);
    if (m_paging) {
        // Every next page ends the paging, whether or not it brought courses; it is no load step.
        if (first && count != m_loadedCount) {
            // The rows already shown stay: with 20 courses before and 33 now, items 20 to 32 are
            // added below them.
            AddSection(first, m_loadedCount, false);
            m_listView->ReloadKeepPosition();
        }
        m_paging = false;
        m_busy = false;
        return true;
    }
    OnRequestDone();
    return true;
}

bool CMoocHome::OnListViewEvent(int id, void*, void*, void*) {
    if (id == CListView::kShowPrev) {
        Reload();
        return true;
    }
    // m_paging sends the reply down the paging branch of OnListEvent, and m_busy blocks Reload,
    // which would clear the channel being paged. The old count is noted before Request, as the new
    // courses are found by it.
    if (id == CListView::kShowNext && !m_channels.empty() && !m_busy && !m_paging) {
        m_paging = true;
        m_busy = true;
        m_loadedCount = m_channels[0]->items.size();
        m_channels[0]->Request(true);
        return true;
    }
    return false;
}

// The home keeps its mixed section and title even when that is empty, but leaves out channels
// without courses. A filtered list shows its one channel without a title.
void CMoocHome::Rebuild() {
    if (m_param && m_param->id) {
        showSingleCourse();
        return;
    }
    m_listView->RemoveAllCells();
    if (IsTopLevel()) {
        mixRecommended();
        AddSection(m_recommended.get(), 0, true);
        for (CMoocRecList* channel : m_channels)
            if (!channel->items.empty())
                AddSection(channel, 0, true);
    } else if (!m_channels.empty()) {
        AddSection(m_channels[0], 0, false);
    }
    m_listView->Reload();
    m_listView->ScrollToBeginning(false);
}

void CMoocHome::showSingleCourse() {
    m_listView->EnableShowPrev(false);
    m_listView->EnableShowNext(false);
    // The course is looked up by id in the cache, not in the list's items. If it is not there or
    // has the deleted bit, the user gets a message and the screen closes.
    CMoocInfo* course = CMoocRecList::FindCachedInfo(m_param->id);
    if (course && !(course->tag & CMoocInfo::kTagDeleted)) {
        OpenCourse(course);
        return;
    }
    ShowMessageAndClose(GetMsgString("@mooc_delete_successed"), 0);
}

// Takes the n-th course of each channel in round n, so that no type crowds out the others. With
// channels of 4, 1 and 2 courses, round 0 gives three and round 1 adds the first channel's second.
// A round that adds nothing ends the loop, so the section may stay shorter.
void CMoocHome::mixRecommended() {
    m_recommended.reset(CMoocRecList::create());
    for (size_t round = 0; m_recommended->items.size() < kRecommendedCount; ++round) {
        bool added = false;
        for (CMoocRecList* channel : m_channels)
            if (round < channel->items.size() && m_recommended->items.size() < kRecommendedCount) {
                m_recommended->items.append(channel->items[round]);
                added = true;
            }
        if (!added)
            break;
    }
}

// Starting at from lets this serve both a full build and a next page. It does not reload the list
// view; callers do that once after their last section.
void CMoocHome::AddSection(CMoocRecList* list, size_t from, bool withTitle) {
    const float width = m_listView->getContentSize().width;
    if (withTitle) {
        CMoocTypeTitle* title = CMoocTypeTitle::create();
        title->SetType(CMoocType::Find(m_types, list == m_recommended.get() ? 0 : list->param.type), width);
        title->event.SetHandler(this, event_selector(CMoocHome::OnSectionTitleEvent), nullptr);
        addControl(title);
    }
    for (size_t i = from; i < list->items.size(); ++i) {
        CMoocRec* cell = CMoocRec::create();
        if (!cell || !cell->SetCourse(list->items[i], width))
            continue;
        cell->event.SetHandler(this, event_selector(CMoocHome::OnCellEvent), nullptr);
        addControl(cell);
    }
    CLCEmpty* spacer = CLCEmpty::CreateSeparator(m_gap / 2, kBackground);
    if (spacer) {
        spacer->SetLayoutWidth(width);
        addControl(spacer);
    }
}

// A control whose Build fails is left out, and the other rows are not affected.
void CMoocHome::addControl(CLCBase* control) {
    if (!control || !control->Build())
        return;
    m_listView->AddNode(control);
}

bool CMoocHome::OnCellEvent(int id, void* p1, void*, void*) {
    if (id != CLCBase::kEventItemTouch)
        return false;
    OpenCourse(static_cast<CMoocRec*>(p1)->GetCourse());
    return true;
}

bool CMoocHome::OnSectionTitleEvent(int id, void* p1, void*, void*) {
    if (id != CMoocTypeTitle::kAll)
        return false;
    const CMoocType* type = static_cast<CMoocTypeTitle*>(p1)->GetType();
    OpenSubList(type ? type->type : 0, CMoocInfo::kTagRecommended, m_gradeCode, true);
    return true;
}

// create copies the filter and retains its types, so a local object is enough here.
void CMoocHome::OpenSubList(int type, int tag, int gradeCode, bool withManagerMenu) {
    CMoocListParam filter;
    filter.withManagerMenu = withManagerMenu;
    filter.type = type;
    filter.tag = tag;
    filter.gradeCode = gradeCode;
    filter.types = &m_types;
    filter.withPicker = type != 0;
    if (CMoocHome* list = create(&filter))
        CCDirector::sharedDirector()->pushScene(SceneHolding(list));
}

void CMoocHome::OpenCourse(CMoocInfo* course) {
    CMoocShow* show = course ? CMoocShow::create(course) : nullptr;
    if (!show)
        return;
    CCScene* scene = SceneHolding(show);
    // A screen opened for one course has no rows to return to, so it is replaced, and going back
    // from the course skips it.
    if (m_param && m_param->id)
        CCDirector::sharedDirector()->replaceScene(scene);
    else
        CCDirector::sharedDirector()->pushScene(scene);
}

void CMoocHome::OnTitleClicked(CCObject* sender, int event) {
    if (event != kTouchEnded || !m_param || !m_param->withPicker || m_types.empty()) {
        CCommonScene::OnTitleClicked(sender, event);
        return;
    }
    std::vector<const vqMoocPickerType*> types(m_types.begin(), m_types.end());
    auto* picker = new CSelectMoocTypeAndGrade();
    // reset takes its own reference and release gives up the one from new, which leaves m_picker
    // as the owner.
    m_picker.reset(picker);
    picker->release();
    const float barHeight = GetNewTitleBar() ? GetNewTitleBar()->getContentSize().height : 0;
    picker->ShowWithType(types, m_param->type, m_param->gradeCode, true, false, barHeight);
    picker->SetHandler(this, event_selector(CMoocHome::OnPickerEvent), picker);
}

bool CMoocHome::OnPickerEvent(int code, void*, void*, void*) {
    if (code != CSelectMoocTypeAndGrade::kConfirmed || !m_picker || !m_param)
        return true;
    m_param->type = m_picker->chosenTypes.empty() ? 0 : m_picker->chosenTypes[0];
    m_param->gradeCode = m_gradeCode = m_picker->chosenGradeCode;
    Reload();
    return true;
}

void CMoocHome::ShowManagerMenu() {
    CLabelSelect* menu = CLabelSelect::create();
    if (!menu)
        return;
    // The labels must keep the order of kManagerLists, because OnManagerMenuEvent looks up the tag
    // by the chosen index.
    for (const auto& list : kManagerLists)
        menu->AddLabel(GetRscString(list.label), list.tag);
    menu->separatorColor = kMenuSeparator;
    menu->SetHandlerRetained(this, event_selector(CMoocHome::OnManagerMenuEvent), nullptr);
    CCNode* anchor = nullptr;
    CCArray* items = GetNewTitleBar() ? GetNewTitleBar()->getChildren() : nullptr;
    for (unsigned i = 0; items && i < items->count() && !anchor; ++i) {
        auto* item = static_cast<CCNode*>(items->objectAtIndex(i));
        if (item->getUserData() == reinterpret_cast<void*>(static_cast<intptr_t>(kManagerMenu)))
            anchor = item;
    }
    menu->Show(anchor ? anchor : GetNewTitleBar(), kMenuBackground, 255);
}

// A null select gives index -1, which is turned away like any index outside kManagerLists. The new
// list keeps this screen's type and grade but offers no manager menu.
bool CMoocHome::OnManagerMenuEvent(int id, void* select, void*, void*) {
    const int index = select ? static_cast<CLabelSelect*>(select)->GetSelectedIndex() : -1;
    if (id != CNodeSelect::kChosen || index < 0 || index >= static_cast<int>(std::size(kManagerLists)))
        return true;
    OpenSubList(m_param ? m_param->type : 0, kManagerLists[index].tag,
                m_param ? m_param->gradeCode : m_gradeCode, false);
    return true;
}
