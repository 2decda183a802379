/*
 * Builds and shows the pages of a live room other than its chat. create() takes the templates out
 * of the layout, onLessonRead() makes the tab bar and the courseware rows from the lesson, and
 * fill() puts the current page into the shared list. A tap on a tab only stores the tab and calls
 * the tabChanged hook; filling is left to the room. Courseware downloads and the member request
 * end in handlers on this object, which update the page afterwards. The list, hub, lesson and
 * online ids are plain pointers that have to outlive it.
 */
#include "features/live/vqLiveRoomPages.h"

#include "features/live/vqLiveMemberRows.h"

#include "base/vqFileSystem.h"
#include "base/vqJson.h"
#include "features/live/vqLiveData.h"
#include "features/live/vqLiveDirectoryRows.h"
#include "features/live/vqLiveItemInfo.h"
#include "features/live/vqLiveWidgets.h"
#include "features/live/vqLiveTabBar.h"
#include "runtime/CDownloadTask.h"
#include "runtime/CPlatformInterface.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqResourcePlaceServices.h"
#include "runtime/vqTextTables.h"
#include "ui/layers/CHorMenuBar.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/FillContentListView.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCText.h"

#include <algorithm>
#include <utility>

using namespace cocos2d;

namespace vqLiveVideoV2 {
namespace {

// A lesson's courseware is cut at this many rows, as on the detail screen.
constexpr size_t kMaxCoursewareRows = 500;
// The separators, at 2, are drawn over the tab bar, at 1.
constexpr int kTabBarZ = 1;
constexpr int kContentOrder = 100;
constexpr int kTabSeparatorZ = 2;

void ShowMessage(const char* key) {
    GetDialogServices().ShowMsgBox(key, nullptr, kMsgBoxOk, nullptr, nullptr);
}

// The child comes with a reference that the caller has to release, as emptyTabArea() and the
// destructor do. A null parent gives null, so optional parts of a layout need no check before the
// call.
CLCBase* TakeChild(CLCBase* parent, const char* name) {
    return parent ? CLCBase::TakeOut(parent->FindByName(name)) : nullptr;
}

}  // namespace

std::vector<int> LiveRoomTabs(int liveType) {
    switch (liveType) {
        case vqLiveItemInfo::kMeeting:
            return {kRoomTabChat, kRoomTabMeetingIntroduction, kRoomTabMeetingCourseware, kRoomTabMembers};
        case vqLiveItemInfo::kSeries:
            return {kRoomTabChat, kRoomTabDirectory, kRoomTabIntroduction, kRoomTabTeacher,
                    kRoomTabCourseware};
        // A kind without a case of its own gets the tabs of a plain course.
        default:
            return {kRoomTabChat, kRoomTabIntroduction, kRoomTabTeacher, kRoomTabCourseware};
    }
}

vqLiveRoomPages::vqLiveRoomPages(CLCListView* list, vqLiveData* hub, vqLiveItemInfo* lesson,
                                 const std::vector<int32_t>* onlineIds, Hooks hooks)
    : m_pList(list), m_pHub(hub), m_pLesson(lesson), m_pOnlineIds(onlineIds), m_hooks(std::move(hooks)) {}

// The result is autoreleased, so the caller has to retain it to keep it beyond the current frame.
// tabArea may be null: the pages then work without a bar, and selectTab() is the way to change
// them.
vqLiveRoomPages* vqLiveRoomPages::create(CLCListView* list, CLCBase* tabArea, vqLiveData* hub,
                                         vqLiveItemInfo* lesson, const std::vector<int32_t>* onlineIds,
                                         Hooks hooks) {
    if (!list || !hub || !lesson || !onlineIds)
        return nullptr;
    auto* pages = new vqLiveRoomPages(list, hub, lesson, onlineIds, std::move(hooks));
    if (!pages->init(tabArea)) {
        // The destructor also gives back what init() had taken before it failed; members not
        // reached yet are still null.
        delete pages;
        return nullptr;
    }
    pages->autorelease();
    return pages;
}

vqLiveRoomPages::~vqLiveRoomPages() {
    // An unfinished download has this object as its handler, so it goes before everything else.
    CDownloadTask::Drop(m_pDownload);
    for (CLCBase* row : m_coursewareRows)
        row->release();
    // Each member here holds one reference, from TakeChild() or retain(), and may be null.
    // m_pTabArea is not among them because it is never retained. A new member that keeps a
    // reference has to be added.
    for (CCObject* held : std::initializer_list<CCObject*>{
             m_pTabBar, m_pSelectedSample, m_pNormalSample, m_pNotePanel, m_pCoursewareTemplate,
             m_pMemberRows, m_pDirHeader, m_pSubRowTemplate, m_pSubRowTemplatePlain})
        CC_SAFE_RELEASE(held);
}

bool vqLiveRoomPages::init(CLCBase* tabArea) {
    m_pNotePanel = TakeChild(m_pList, "Panel_47");
    m_pCoursewareTemplate = TakeChild(m_pList, "Panel__download0");
    m_pMemberRows = vqLiveMemberRows::create(m_pList);
    // create() hands out an autoreleased object, so it is retained here and released in the
    // destructor.
    CC_SAFE_RETAIN(m_pMemberRows);
    m_pDirHeader = TakeChild(m_pList, "Panel_13");
    m_pSubRowTemplate = TakeChild(m_pList, "Panel_14");
    m_pSubRowTemplatePlain = TakeChild(m_pList, "Panel_14_0");
    // Only this panel is required, because addNote() and showIntroduction() use it without a
    // check.
    if (!m_pNotePanel)
        return false;
    if (tabArea)
        emptyTabArea(tabArea);
    return true;
}

// Of the layout's sample tabs only the separators stay; the bar comes once the lesson's kind is known.
void vqLiveRoomPages::emptyTabArea(CLCBase* tabArea) {
    // Separators and samples have to be taken out before removeAllChildren(), which empties the
    // area of everything still in it.
    CLCBase* separators[] = {TakeChild(tabArea, "Panel_g_1"), TakeChild(tabArea, "Panel_g_2")};
    m_tabSize = tabArea->getContentSize();
    m_pSelectedSample = TakeChild(tabArea, "chat");
    m_pNormalSample = TakeChild(tabArea, "teacher_introduce");
    tabArea->removeAllChildren();
    for (CLCBase* separator : separators) {
        if (!separator)
            continue;
        tabArea->addChild(separator, kTabSeparatorZ);
        // addChild() holds its own reference, so the one from TakeChild() is given up here.
        separator->release();
    }
    m_pTabArea = tabArea;
}

void vqLiveRoomPages::buildTabBar() {
    // Titles for all tab ids; LiveRoomTabs() decides which of them this lesson shows and in what
    // order. A new tab needs an entry in both.
    static const std::vector<std::pair<int, const char*>> kTitles = {
        {kRoomTabChat, "@livevideo_tab_chart"},
        {kRoomTabDirectory, "@livevideo_editcourse_dir"},
        {kRoomTabIntroduction, "@livevideo_editintroducetype_course"},
        {kRoomTabTeacher, "@livevideo_editintroducetype_teacher"},
        {kRoomTabCourseware, "@livevideo_editresourcetype_course"},
        {kRoomTabMeetingIntroduction, "@livevideo_editintroducetype_meeting"},
        {kRoomTabMeetingCourseware, "@livevideo_editresourcetype_meeting"},
        {kRoomTabMembers, "@livevideo_tab_meeting_meber"}};
    // A lesson read a second time keeps the bar it has, while buildCourseware() makes its rows
    // anew on every call.
    if (!m_pTabArea || m_pTabBar)
        return;
    auto* selected = m_pSelectedSample ? FindChildAs<CLCText>(m_pSelectedSample, "Label_56") : nullptr;
    auto* normal = m_pNormalSample ? FindChildAs<CLCText>(m_pNormalSample, "Label_56") : nullptr;
    // The font size comes from the selected sample's label, or from the default when the layout
    // has no such sample.
    m_pTabBar = CreateLiveTabBar(m_tabSize, selected ? selected->fontSize : kLiveTabFontSize);
    if (!m_pTabBar)
        return;
    AddLiveTabs(m_pTabBar, selected, normal, kTitles, LiveRoomTabs(m_pLesson->liveType));
    m_pTabBar->retain();
    m_pTabBar->setPosition(CCPointZero);
    m_pTabBar->setOpacity(0);
    m_pTabBar->SetHandler(this, event_selector(vqLiveRoomPages::onTabBarEvent), nullptr);
    m_pTabArea->addChild(m_pTabBar, kTabBarZ);
    // Marks the tab that is current already, which selectTab() may have changed before there was a
    // bar.
    m_pTabBar->SelectItemById(m_nTab);
}

bool vqLiveRoomPages::onTabBarEvent(int id, void* item, void*, void*) {
    if (id != CHorMenuBar::kTapEvent)
        return false;
    // The test is for 0 and above because 0 is the chat tab; a negative id means the tapped item
    // is no tab.
    if (const int tab = LiveTabIdOf(m_pTabBar, item); tab >= 0)
        selectTab(tab);
    return true;
}

void vqLiveRoomPages::selectTab(int tab) {
    // Stored before the hook runs, so that the room reads the new tab from currentTab() and fill()
    // shows it. The hook is called even when the tab was current already.
    m_nTab = tab;
    if (m_pTabBar)
        m_pTabBar->SelectItemById(tab);
    if (m_hooks.tabChanged)
        m_hooks.tabChanged();
}

bool vqLiveRoomPages::onMembersPage() const {
    return m_nTab == kRoomTabMembers;
}

void vqLiveRoomPages::onLessonRead() {
    buildTabBar();
    buildCourseware();
}

void vqLiveRoomPages::buildCourseware() {
    // Only the references held here are given up. The list itself is not touched, so new rows show
    // up with the next fill().
    for (CLCBase* row : m_coursewareRows)
        row->release();
    m_coursewareRows.clear();
    if (!m_pCoursewareTemplate)
        return;
    const size_t count = std::min(m_pLesson->attach.size(), kMaxCoursewareRows);
    for (size_t i = 0; i < count; ++i) {
        CLCBase* row = MakeCoursewareRow(m_pCoursewareTemplate, m_pLesson->attach[i], static_cast<int>(i),
                                         i + 1 == count, true, this,
                                         event_selector(vqLiveRoomPages::onCoursewareButton));
        if (!row)
            continue;
        // The label follows what is on disk when the row is built: a file with a local copy offers
        // to open it at once.
        if (auto* button = FindChildAs<CLCButton>(row, "Button_45"); button && !localCopyOf(i).empty())
            button->SetText(GetRscString("@living_attachment_openbtn", ""));
        // fill() empties the list at each change of page, so the rows need a reference of their
        // own to be added again later.
        row->retain();
        m_coursewareRows.push_back(row);
    }
}

void vqLiveRoomPages::fill() {
    // Every page starts from an empty list, since the pages share it and the note panel is a
    // single object.
    m_pList->listView->RemoveAllCells();
    switch (m_nTab) {
        case kRoomTabChat:
            break;
        case kRoomTabCourseware:
        case kRoomTabMeetingCourseware:
            showCourseware();
            break;
        case kRoomTabMembers:
            // Members are fetched on the first visit to the page. m_bMembersAsked keeps further
            // visits from sending a second request while one is running, and the list stays empty
            // until the reply. A request that could not be sent leaves the flag false, so the next
            // fill() tries again.
            if (m_pLesson->membersLoaded)
                showMembers();
            else if (!m_bMembersAsked)
                m_bMembersAsked = m_pHub->requestMeetingMembers(
                    m_pLesson, this, httpresponse_selector(vqLiveRoomPages::onMeetingMembersReply));
            break;
        case kRoomTabDirectory:
            // No handler: in the room the directory only shows the parts.
            if (m_pDirHeader)
                AddSubLiveHeader(m_pList, m_pDirHeader, *m_pLesson);
            AddSubLiveRows(m_pList, m_pSubRowTemplate, m_pSubRowTemplatePlain, *m_pLesson, nullptr, nullptr);
            break;
        // Both kinds of introduction show the lesson's detail; only the teacher tab shows the
        // teacher's.
        default:
            showIntroduction(m_nTab == kRoomTabTeacher);
            break;
    }
    relayout();
}

void vqLiveRoomPages::relayout() {
    m_pList->setOpacity(255);
    m_pList->setColor({255, 255, 255});
    m_pList->Relayout(0);
}

void vqLiveRoomPages::showCourseware() {
    for (CLCBase* row : m_coursewareRows)
        m_pList->AddItem(row, -1);
    // There are no rows either when the layout lacks the row template or the lesson has not been
    // read yet, and the same note appears then.
    if (m_coursewareRows.empty())
        addNote(m_pLesson->liveType == vqLiveItemInfo::kMeeting ? "@livevideo_detail_noattach_meeting"
                                                                : "@livevideo_detail_noattach_course");
}

// Introductions are outside content, read in the restricted mode.
void vqLiveRoomPages::showIntroduction(bool teacher) {
    const std::string& content = teacher ? m_pLesson->teacherDetail : m_pLesson->detail;
    vqJson json;
    const bool parsed = !content.empty() && json.parse(content.c_str());
    // The note stands in for empty content, content that is not JSON, and content from which the
    // fill gives 0. The order matters: the document reaches FillContentListView() only once it has
    // parsed.
    if (!parsed ||
        FillContentListView(m_pList, &json, m_pNotePanel->getContentSize().width, kContentOrder) == 0)
        addNote("@livevideo_detail_nodetail");
}

void vqLiveRoomPages::addNote(const char* key) {
    // The one panel serves all notes, so its text is set anew each time.
    SetChildText(m_pNotePanel, "Label_23", GetRscString(key, ""));
    m_pList->AddItem(m_pNotePanel, -1);
}

// Looks at the disk on every call, so a copy deleted in the meantime counts as absent and is
// fetched again. The index is not checked here and has to lie within the lesson's attachments.
std::string vqLiveRoomPages::localCopyOf(size_t index) const {
    vqDownloadPlace place;
    const std::string& reference = m_pLesson->attach[index].unique;
    if (reference.empty() || !GetResourcePlaceServices().LocateDownload(reference, "", 0, &place) ||
        place.localPath.empty() || !vq_file_exists(place.localPath.c_str()))
        return std::string();
    return place.localPath;
}

// A copy on this computer opens at once, through the platform's document types only; anything else is
// fetched first.
bool vqLiveRoomPages::onCoursewareButton(int id, void*, void*, void* userData) {
    const intptr_t index = reinterpret_cast<intptr_t>(userData);
    // One download runs at a time: taps on any courseware button are ignored until the current one
    // has ended.
    if (id != vqEvents::kClicked || index < 0 || index >= static_cast<intptr_t>(m_coursewareRows.size()) ||
        m_pDownload)
        return true;
    const std::string local = localCopyOf(static_cast<size_t>(index));
    if (!local.empty()) {
        if (!GetPlatformInterface().OpenDocument(local))
            ShowMessage("doc_open_fail");
        return true;
    }
    m_pDownload = CDownloadTask::create();
    // The reference lasts until CDownloadTask::Drop(), in the download handler or the destructor.
    m_pDownload->retain();
    m_nDownloadRow = index;
    m_pDownload->SetHandler(this, event_selector(vqLiveRoomPages::onCoursewareDownloaded), nullptr);
    // Shown before the start, because the handler that hides it may be called directly below.
    GetDialogServices().ShowWaitingBoxOnRunningScene("", ccWHITE, ccBLACK);
    // A task that is over at once is reported by calling the handler from here: kFailed when
    // Init() refuses, or when Start() returns false without the state being kDone, and kDone when
    // the work is already finished. In the remaining case the waiting box stays up until the
    // task's own event arrives.
    if (!m_pDownload->Init(m_pLesson->attach[static_cast<size_t>(index)].unique.c_str()) ||
        (!m_pDownload->Start() && m_pDownload->GetState() != CBackgroundTask::kDone))
        onCoursewareDownloaded(CBackgroundTask::kFailed, nullptr, m_pDownload, nullptr);
    else if (m_pDownload->GetState() == CBackgroundTask::kDone)
        onCoursewareDownloaded(CBackgroundTask::kDone, nullptr, m_pDownload, nullptr);
    return true;
}

bool vqLiveRoomPages::onCoursewareDownloaded(int state, void*, void* task, void*) {
    const bool ended = state == CBackgroundTask::kDone || state == CBackgroundTask::kFailed ||
                       state == CBackgroundTask::kNotAvailableYet;
    // States that do not end the download are passed over, and so are events from a task that is
    // not the current one.
    if (!m_pDownload || task != m_pDownload || !ended)
        return true;
    // Copied first, because the member is reset before the row's button is looked up.
    const intptr_t row = m_nDownloadRow;
    CDownloadTask::Drop(m_pDownload);
    m_nDownloadRow = -1;
    GetDialogServices().HideWaitingBox();
    if (state != CBackgroundTask::kDone) {
        ShowMessage("download_file_error");
        return true;
    }
    // The rows may have been rebuilt while the file was loading, and there may be fewer of them
    // now.
    if (row >= 0 && row < static_cast<intptr_t>(m_coursewareRows.size()))
        if (auto* button = FindChildAs<CLCButton>(m_coursewareRows[static_cast<size_t>(row)], "Button_45"))
            button->SetText(GetRscString("@living_attachment_openbtn", ""));
    ShowMessage("download_file_success");
    return true;
}

void vqLiveRoomPages::onMeetingMembersReply(int status, vqHttpResponse* response, void*) {
    GetDialogServices().HideWaitingBox();
    // Cleared before the reply is examined, so that after a failed one the next fill() of the page
    // asks again.
    m_bMembersAsked = false;
    if (!vqLiveData::parseIdList(&m_pLesson->meetingMembers, status, response))
        return;
    m_pLesson->membersLoaded = true;
    // The user may have moved to another tab by now, and the list then belongs to that page. The
    // members stay in the lesson, so a later fill() shows them without a request.
    if (!onMembersPage())
        return;
    m_pList->listView->RemoveAllCells();
    showMembers();
    relayout();
}

// Members not online first, then everybody online, members or not.
void vqLiveRoomPages::showMembers() {
    // The online ids are read at this moment, so the page reflects who is online when it is
    // filled. Without the row builder, or when it refuses the lists, the note appears and
    // membersShown is not called.
    if (!m_pMemberRows || !m_pMemberRows->add(m_pLesson->meetingMembers, *m_pOnlineIds)) {
        addNote("@livevideo_living_membertoobig");
        return;
    }
    if (m_hooks.membersShown)
        m_hooks.membersShown();
}

}  // namespace vqLiveVideoV2
