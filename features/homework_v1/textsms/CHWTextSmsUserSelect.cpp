/*
 * Lets a teacher tick pupils class by class and posts the ticked ids of the changed classes. The
 * first onEnter starts the loading: a member read for each class without cached members, plus one
 * request for the saved recipients, all counted in pendingLoads. The last one to finish builds the
 * page. A send tap copies the ticks into the CTextSmsZone records, tests the limit and posts the
 * changed classes, with pendingLoads now counting the saves. The stage field decides which
 * callbacks and taps still take effect.
 */
#include "features/homework_v1/textsms/CHWTextSmsUserSelect.h"

#include "app/public/CGroupInfo.h"
#include "app/public/CGroupUserInfo.h"
#include "app/public/vqAppClients.h"
#include "app/public/vqAppSettings.h"
#include "app/public/vqSessionDataServices.h"
#include "base/vqHttpParams.h"
#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "engine/core/CCArray.h"
#include "engine/core/CCLayerColor.h"
#include "engine/core/CCScene.h"
#include "engine/core/ui/Widget.h"
#include "features/homework_v1/textsms/CTextSmsZone.h"
#include "runtime/CVQHttpClient.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqGlobalParams.h"
#include "runtime/vqReplyChecks.h"
#include "runtime/vqScreenStateServices.h"
#include "runtime/vqTextTables.h"
#include "ui/layers/vqTouchState.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCEmpty.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/content/CLCSwitchs.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <iterator>
#include <string>

using namespace cocos2d;

namespace {

constexpr int kClassForm = 201;
constexpr int kTeacherRoles = 0x10 | 0x20;
constexpr int kPupilRole = 1;
constexpr int kParentRole = 2;
constexpr int kListZOrder = 100;
constexpr float kContentFont = 35;
constexpr float kSpacerHeight = 40;
constexpr ccColor3B kNoticeColour{255, 0, 0};
constexpr ccColor3B kSpacerColour{245, 245, 245};
constexpr ccColor3B kCaptionColour{128, 128, 128};
constexpr ccColor4B kPageColour{245, 245, 245, 255};
constexpr const char* kRecipientsPath = "/rest/zone/getNonSmartMobStuByCls.ashx";
constexpr const char* kUpdatePath = "/rest/zone/updStuParentMobStatus.ashx?zone_id=%d";

// StartLoading and BuildPage both take their classes from here, so the page is built by the same
// filter as the requests.
std::vector<CGroupInfo*> ClassZones() {
    std::vector<CGroupInfo*> classes;
    for (CGroupInfo* zone : GetSessionDataServices().GetZoneList()) {
        if (zone && zone->m_nModeForm == kClassForm && zone->m_nZoneId != 0)
            classes.push_back(zone);
    }
    return classes;
}

// Teachers are never listed, and neither are the pupils' parents, who are members of the class too.
bool IsPupil(const CGroupUserInfo* member) {
    // A teacher flag excludes a member whatever else is set. The parent flag excludes him only
    // when the pupil flag is missing, so a role of 3 (parent and pupil) is still listed.
    if (!member || member->m_nUserId == 0 || (member->m_nEduRole & kTeacherRoles) != 0)
        return false;
    return (member->m_nEduRole & kParentRole) == 0 || (member->m_nEduRole & kPupilRole) != 0;
}

std::vector<int> NonZero(const std::vector<int>& ids) {
    std::vector<int> kept;
    std::copy_if(ids.begin(), ids.end(), std::back_inserter(kept), [](int id) { return id != 0; });
    return kept;
}

}  // namespace

CHWTextSmsUserSelect* CHWTextSmsUserSelect::create() {
    auto* screen = new CHWTextSmsUserSelect();
    if (!screen->init()) {
        // Drops the sole reference, so the destructor runs on whatever init had made up to its
        // failure.
        screen->release();
        return nullptr;
    }
    screen->autorelease();
    return screen;
}

CCScene* CHWTextSmsUserSelect::scene() {
    CHWTextSmsUserSelect* screen = create();
    if (!screen)
        return nullptr;
    CCScene* holder = CCScene::create();
    holder->addChild(screen);
    holder->setUserObject(screen);
    return holder;
}

CHWTextSmsUserSelect::~CHWTextSmsUserSelect() {
    // init can fail before the arrays exist; the macro skips a null pointer.
    CC_SAFE_RELEASE(zoneRecords);
    CC_SAFE_RELEASE(classLists);
}

bool CHWTextSmsUserSelect::init() {
    buttonOrder.push_back(kSend);
    if (!CCommonScene::init())
        return false;
    SetTitle(GetRscString("@hwtextsmsuserselect_title", ""));
    scale = GetScreenStateServices().GetDesignScale();
    contentFontSize = kContentFont * scale;
    zoneRecords = CCArray::create();
    // create returns an autoreleased array, so it needs this reference to outlive the current
    // frame; the destructor gives it back. The same holds for classLists.
    zoneRecords->retain();
    classLists = CCArray::create();
    classLists->retain();
    vqJson* settings = vqApp::GetShareSettings();
    // Without settings the limit is 0, and then one chosen of 30 listed pupils (3%) is already too
    // many.
    limitPercent = CTextSmsZone::LimitPercent(settings ? settings->getChildInt("setting", "TextSms", 0) : 0);
    listView = CListView::create();
    // Whole units and at least 1: a scale of 0.4 gives 1, a scale of 1.3 gives 2.
    const float spacing = std::floor(std::max(1.0f, 2 * scale));
    if (!listView || !listView->InitWithViewSize(mainSize, CListView::kDirectionVertical, spacing))
        return false;
    // Below the last class the page shows, not the black of the window.
    CCLayerColor* page = CCLayerColor::create(kPageColour, mainSize.width, mainSize.height);
    page->setPosition(mainPosition);
    addChild(page, kListZOrder - 1);
    listView->setPosition(mainPosition);
    addChild(listView, kListZOrder);
    return true;
}

void CHWTextSmsUserSelect::onEnter() {
    // Read before the base class's onEnter runs, and used to load just once: coming back from
    // another scene must not reload and lose the ticks.
    const bool first = IsFirstEnter();
    CCommonScene::onEnter();
    SetGlobalParam("curlistview", listView);
    if (first)
        StartLoading();
}

void CHWTextSmsUserSelect::UpdateContentRect() {
    // The touch area is set in world coordinates, so the list's own origin is converted first.
    const CCPoint origin = listView->convertToWorldSpace(CCPointZero);
    g_touchArea = CCRect(origin.x, origin.y, listView->getViewSize().width, listView->getViewSize().height);
    g_touchAreaEnabled = true;
}

void CHWTextSmsUserSelect::StartLoading() {
    pendingLoads = 0;
    zoneIds.clear();
    for (CGroupInfo* zone : ClassZones()) {
        zone->LoadMembersFromCache();
        // A class with cached members adds nothing to pendingLoads. Its id is still collected
        // below, because the recipients request asks about all classes.
        if (!zone->MembersLoaded() && !ReadZoneMembers(zone))
            return OnLoadFailed();
        zoneIds.push_back(zone->m_nZoneId);
    }
    if (zoneIds.empty())
        return OnLoadFailed();
    GetDialogServices().ShowWaitingBoxOnRunningScene("", ccWHITE, ccBLACK);
    // Sent even when all members were cached, so at least one counted load is pending and its
    // reply reaches OnLoadStepDone.
    if (!RequestRecipients(zoneIds))
        return OnLoadFailed();
}

bool CHWTextSmsUserSelect::ReadZoneMembers(CGroupInfo* zone) {
    const auto callback = static_cast<SEL_vqCallBack>(&CHWTextSmsUserSelect::OnMembersRead);
    // A read already on its way (the homework list asks every class) is joined rather than waited for.
    if (!zone->ReadMembers(this, callback, 0, 0, false, false) && !zone->JoinMembersRead(this, callback, 0))
        return false;
    // Counted only when a callback is to come; counting a refused read would leave the page
    // waiting forever.
    ++pendingLoads;
    return true;
}

bool CHWTextSmsUserSelect::RequestRecipients(const std::vector<int>& ids) {
    CVQHttpClient* client = vqApp::GetApiClient();
    if (!client)
        return false;
    vqHttpParams params;
    params.addIntList("zoneArray", NonZero(ids));
    if (!client->PostForm(kRecipientsPath, this, httpresponse_selector(CHWTextSmsUserSelect::OnRecipientsReply),
                          nullptr, true, &params))
        return false;
    ++pendingLoads;
    return true;
}

void CHWTextSmsUserSelect::OnMembersRead(int result, int) {
    if (result != 0)
        return OnLoadFailed();
    OnLoadStepDone();
}

void CHWTextSmsUserSelect::OnRecipientsReply(int status, vqHttpResponse* response, void*) {
    // The whole answer is needed before the page can tick anybody, so a reply without "data" fails
    // the loading instead of showing an empty choice that might then be saved.
    vqJson* reply = CheckHttpResult(status, response, 0, nullptr, nullptr, false, 0);
    const std::vector<vqJsonNode*>* data = reply ? reply->getArray("data") : nullptr;
    if (!data)
        return OnLoadFailed();
    zoneRecords->removeAllObjects();
    for (vqJsonNode* node : *data) {
        // An element that is no object reads as ids 0 and is skipped by the check below.
        vqJson* row = node ? node->getObject() : nullptr;
        const int zoneId = row ? row->getInt("zone_id", 0) : 0;
        const int userId = row ? row->getInt("user_id", 0) : 0;
        // Only the classes asked about count; a zone the user does not have is left out.
        if (userId == 0 || std::find(zoneIds.begin(), zoneIds.end(), zoneId) == zoneIds.end())
            continue;
        // A record appears here only for a class with a saved pupil; for the others CollectChoices
        // makes one later.
        RecordOf(zoneId, true)->savedUsers.push_back(userId);
    }
    OnLoadStepDone();
}

void CHWTextSmsUserSelect::OnLoadStepDone() {
    // With two uncached classes the counter starts at 3: the first two callbacks leave 2 and 1 and
    // return, the third reaches 0 and builds the page. After a failure the stage alone stops this
    // path.
    if (stage != Stage::Loading || --pendingLoads > 0)
        return;
    GetDialogServices().HideWaitingBox();
    stage = Stage::Choosing;
    BuildPage();
}

void CHWTextSmsUserSelect::OnLoadFailed() {
    // Several reads may fail; the user is told once.
    if (stage != Stage::Loading)
        return;
    // Set before the message is shown, so that further failing reads find the stage changed and
    // stay silent.
    stage = Stage::Failed;
    GetDialogServices().HideWaitingBox();
    ShowMessageAndClose("@readclassfail", kMsgBoxOk | kMsgBoxFailIcon);
}

void CHWTextSmsUserSelect::BuildPage() {
    auto* notice = CLCEdit::create();
    std::string text;
    FormatRscString(&text, "@hw_edit_textsms_msg", limitPercent);
    notice->fontSize = contentFontSize;
    notice->SetTextColor(kNoticeColour);
    notice->SetLayoutWidth(listView->getViewSize().width);
    notice->SetText(text.c_str());
    AddRow(notice);
    for (CGroupInfo* zone : ClassZones()) {
        // The finished reads are picked up through the cache; a class that still has no members
        // there gets no list and is therefore never saved.
        if (zone->LoadMembersFromCache())
            AddClassList(zone);
    }
    listView->SortCells(CompareControlOrder);
    listView->Relayout(0);
    listView->ScrollToBeginning(false);
}

void CHWTextSmsUserSelect::AddRow(CLCBase* row) {
    row->layoutOrder = 0;
    // The rising number keeps the rows in the order they were added: the notice, then a spacer and
    // a list for each class.
    row->layoutSubOrder = nextSortGroup++;
    row->Build();
    listView->AddNode(row);
}

void CHWTextSmsUserSelect::AddClassList(CGroupInfo* zone) {
    const float width = listView->getViewSize().width;
    CLCEmpty* spacer = CLCEmpty::CreateSeparator(kSpacerHeight * scale, kSpacerColour);
    spacer->Init(kSpacerHeight * scale, width);
    AddRow(spacer);
    auto* pupils = CLCSwitchs::create();
    pupils->fontSize = contentFontSize;
    pupils->InitSwitchs(false, width);
    // The tag is the list's link back to its class; CollectChoices and SaveChangedClasses look up
    // the record by it.
    pupils->setTag(zone->m_nZoneId);
    pupils->SetCaption((zone->GetDisplayName() + ":").c_str(), true, contentFontSize, kCaptionColour);
    // No record is made while building: null means that nobody of this class is saved, and all its
    // switches start off.
    CTextSmsZone* record = RecordOf(zone->m_nZoneId, false);
    for (CGroupUserInfo* member : zone->Members()) {
        if (!IsPupil(member))
            continue;
        const bool saved = record && std::find(record->savedUsers.begin(), record->savedUsers.end(),
                                               member->m_nUserId) != record->savedUsers.end();
        pupils->AddItem(member->m_strUserName.c_str(), saved, member->m_nUserId);
    }
    classLists->addObject(pupils);
    AddRow(pupils);
}

// The record returned belongs to zoneRecords. With create false the caller must expect null.
CTextSmsZone* CHWTextSmsUserSelect::RecordOf(int zoneId, bool create) {
    for (unsigned i = 0; i < zoneRecords->count(); ++i) {
        auto* record = static_cast<CTextSmsZone*>(zoneRecords->objectAtIndex(i));
        if (record->zoneId == zoneId)
            return record;
    }
    if (!create)
        return nullptr;
    CTextSmsZone* record = CTextSmsZone::create(zoneId);
    zoneRecords->addObject(record);
    return record;
}

void CHWTextSmsUserSelect::OnSendButton(CCObject*, int touchPhase) {
    // Taps during loading or saving are dropped; a tap while saving would otherwise rewrite the
    // choices the replies refer to.
    if (touchPhase != ui::TOUCH_EVENT_ENDED || stage != Stage::Choosing)
        return;
    if (CollectChoices()) {
        std::string text;
        FormatMsgString(&text, "@hw_textsms_userexceed", limitPercent);
        GetDialogServices().ShowMsgBox(text.c_str(), nullptr, kMsgBoxOk | kMsgBoxExclamationIcon, nullptr, nullptr);
        return;
    }
    SaveChangedClasses();
}

CLCSwitchs* CHWTextSmsUserSelect::CollectChoices() {
    // Each tap collects from scratch, since appending to the choices of an earlier tap would list
    // pupils twice.
    for (unsigned i = 0; i < zoneRecords->count(); ++i)
        static_cast<CTextSmsZone*>(zoneRecords->objectAtIndex(i))->chosenUsers.clear();
    for (unsigned i = 0; i < classLists->count(); ++i) {
        auto* pupils = static_cast<CLCSwitchs*>(classLists->objectAtIndex(i));
        // A class without listed pupils has no base for the limit and is never saved.
        if (pupils->GetItemCount() == 0)
            continue;
        // Created even when nobody is ticked: a class whose last saved pupil was unticked needs an
        // empty choice to compare and post.
        CTextSmsZone* record = RecordOf(pupils->getTag(), true);
        for (int item = 0; item < pupils->GetItemCount(); ++item) {
            if (pupils->GetItem(item)->selected)
                record->chosenUsers.push_back(pupils->GetItemValue(item));
        }
        // Leaving here keeps the later classes' choices empty. That does no harm, as OnSendButton
        // then saves nothing and the next tap collects again.
        if (CTextSmsZone::ExceedsLimit(static_cast<int>(record->chosenUsers.size()), pupils->GetItemCount(),
                                       limitPercent))
            return pupils;
    }
    return nullptr;
}

void CHWTextSmsUserSelect::SaveChangedClasses() {
    pendingLoads = 0;
    saveFailed = false;
    CVQHttpClient* client = vqApp::GetApiClient();
    for (unsigned i = 0; client && i < classLists->count(); ++i) {
        const int zoneId = static_cast<CLCSwitchs*>(classLists->objectAtIndex(i))->getTag();
        // A saved user no longer among the listed pupils cannot be ticked, so his class counts as
        // changed and the post leaves him out.
        CTextSmsZone* record = RecordOf(zoneId, false);
        // Only listed classes are saved: a class shown without pupils keeps what the server has.
        if (!record || static_cast<CLCSwitchs*>(classLists->objectAtIndex(i))->GetItemCount() == 0 ||
            !record->IsChanged())
            continue;
        char path[96];
        snprintf(path, sizeof(path), kUpdatePath, zoneId);
        vqHttpParams params;
        params.addIntList("stuArray", NonZero(record->chosenUsers));
        // The zone id itself travels in the pointer argument, so there is nothing to allocate or
        // free for the reply.
        if (client->PostForm(path, this, httpresponse_selector(CHWTextSmsUserSelect::OnSaveReply),
                             reinterpret_cast<void*>(static_cast<intptr_t>(zoneId)), true, &params))
            ++pendingLoads;
    }
    // With no post on its way no reply would end the saving, so the stage stays at Choosing and
    // the button keeps working.
    if (pendingLoads == 0) {
        GetDialogServices().ShowMsgBox("@hw_textsms_noupdate", nullptr, kMsgBoxOk | kMsgBoxExclamationIcon,
                                       nullptr, nullptr);
        return;
    }
    // From here until the last reply chosenUsers must stay as posted, because OnSaveReply copies
    // it to savedUsers.
    stage = Stage::Saving;
    GetDialogServices().ShowWaitingBoxOnRunningScene("", ccWHITE, ccBLACK);
}

void CHWTextSmsUserSelect::OnSaveReply(int status, vqHttpResponse* response, void* userData) {
    const int zoneId = static_cast<int>(reinterpret_cast<intptr_t>(userData));
    // The waiting box stays up for the other classes still on their way; a refusal is shown as it comes.
    vqJson* reply = ParseHttpReply(status, response, 0, 0, 0, true, 0, false);
    if (reply && NormalizeReplyResult(reply) == 0) {
        // The class is saved: a second save sends only the rest.
        if (CTextSmsZone* record = RecordOf(zoneId, false))
            record->savedUsers = record->chosenUsers;
    } else {
        // Remembered until the last reply, so one refused class keeps the page open even if the
        // classes after it succeed.
        saveFailed = true;
    }
    if (--pendingLoads > 0)
        return;
    GetDialogServices().HideWaitingBox();
    if (saveFailed) {
        // The ticks are still there, and the next tap posts the classes whose saved and chosen
        // pupils differ.
        stage = Stage::Choosing;
        return;
    }
    stage = Stage::Done;
    ShowMessageAndClose("@hw_textsms_updateok", kMsgBoxOk | kMsgBoxSuccessIcon);
}
