/*
 * Runs the floating teaching menu: Init brings up the bars, the hand-over channel, the phone link
 * and the listeners, and Close takes them down again. Work then arrives by three ways: global
 * events in OnGlobal, menu commands in DoCommand and phone messages in HandlePhoneCommand, which
 * passes most of them to the classroom tools. The phone link depends on the signed-in user and the
 * class in the draw info, so it is started anew after a login. Close must bear being called twice,
 * as the launcher calls it and the destructor does so again.
 */
#include "features/teachtool/menu/CTeachToolMenu.h"

#include "app/public/CGroupInfo.h"
#include "app/public/CUserLoginInfo.h"
#include "app/public/vqAppClients.h"
#include "app/public/vqAppSession.h"
#include "app/public/vqClassLogServices.h"
#include "app/public/vqClassroomToolServices.h"
#include "app/public/vqSessionDataServices.h"
#include "base/vqClock.h"
#include "base/vqJson.h"
#include "engine/core/CCCommon.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCEGLView.h"
#include "engine/core/CCScheduler.h"
#include "features/teachtool/bars/CTTSideMenuBar.h"
#include "features/teachtool/desktop/CTTHalfScreen.h"
#include "features/teachtool/launcher/vqTeachToolHandOver.h"
#include "features/teachtool/menu/vqClassSituationPage.h"
#include "features/teachtool/menu/vqPhoneAward.h"
#include "features/teachtool/settings/CTTDrawInfo.h"
#include "runtime/CGlobalEvent.h"
#include "runtime/CPlatformInterface.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqGlobalParams.h"
#include "runtime/vqTextTables.h"
#include "ui/widgets/popups/vqAutoClearMsg.h"

#include <algorithm>

using namespace cocos2d;

namespace {

// The menu constructed last; GetCurrent hands it out without a reference, and Close clears it.
CTeachToolMenu* g_current = nullptr;
constexpr float kHandOverCheckSeconds = 0.25f;
constexpr size_t kMaxIds = 1000;

std::vector<int> idList(vqJson& message) {
    std::vector<int> ids;
    message.getIntVector("list", &ids);
    // Limits what one phone message can ask for: of 1500 ids the first 1000 are kept.
    if (ids.size() > kMaxIds)
        ids.resize(kMaxIds);
    return ids;
}

}  // namespace

CTeachToolMenu::CTeachToolMenu()
    : m_pSituation(new vqClassSituationPage), m_handOver(std::make_unique<vqTeachToolHandOver>()) {
    g_current = this;
    CCEGLView* view = CCEGLView::sharedOpenGLView();
    float screenWidth = view ? view->getScreenSize().width : 0;
    m_pDrawInfo = new CTTDrawInfo(screenWidth, GetPlatformInterface().HasManyTouchPoints(), 96);
}

// Close still uses the situation page, so the releases have to follow it.
CTeachToolMenu::~CTeachToolMenu() {
    Close();
    m_pSituation->release();
    m_pDrawInfo->release();
}

void CTeachToolMenu::Close() {
    // Timers and listeners go first, so that none of them calls into a menu whose bars are already
    // gone.
    CCDirector::sharedDirector()->getScheduler()->unscheduleAllForTarget(this);
    CGlobalEvent::RemoveListenersOf(this);
    ReleaseBars();
    StopPhoneLink();
    ReleaseDrawWindow();
    ForgetSceneStacks();
    CTTHalfScreen::EndCurrent();
    m_pSituation->Cancel();
    // A newer menu may have taken the place already, and its pointer must stay.
    if (g_current == this)
        g_current = nullptr;
}

CTeachToolMenu* CTeachToolMenu::GetCurrent() {
    return g_current;
}

int CTeachToolMenu::GetClassId() const {
    return m_pDrawInfo->m_nClassId;
}

bool CTeachToolMenu::LogAction(int action, int value, const char* text) {
    return GetClassLogServices().AddActionLog(vq_now(), GetClassId(), action, value, text ? text : "");
}

bool CTeachToolMenu::Init() {
    EnsureRootScene();
    ShowBars();
    // When another process owns the channel, this menu still works; it just never polls for
    // requests.
    if (m_handOver->Open())
        CCDirector::sharedDirector()->getScheduler()->scheduleSelector(
            schedule_selector(CTeachToolMenu::CheckHandOver), this, kHandOverCheckSeconds, false);
    StartPhoneLink();
    ShowClassHint();
    // One handler serves these events and tells them apart by id. An event added here also needs a
    // case in OnGlobal.
    for (int id : {kSendToPhoneEvent, kClassChangedEvent, vqEvents::kLoggingOut, vqEvents::kLoggedIn,
                   vqEvents::kQuitting, vqEvents::kWebWindowShown})
        CGlobalEvent::AddListener(id, 0, this, globalevent_selector(CTeachToolMenu::OnGlobal), this);
    return true;
}

void CTeachToolMenu::OnGlobal(int id, void* p1, void* p2, void*) {
    switch (id) {
        case kSendToPhoneEvent:
            // The first pointer carries the number itself, not an address, so it must not be
            // dereferenced.
            SendToPhone(static_cast<int>(reinterpret_cast<intptr_t>(p1)), p2);
            break;
        case kClassChangedEvent:
            SetClass(static_cast<int>(reinterpret_cast<intptr_t>(p1)));
            break;
        case vqEvents::kWebWindowShown:
            // A page the tools opened comes up after the switch raised the bars.
            RaiseBars();
            break;
        case vqEvents::kLoggedIn:
            // The link follows the signed-in user: a new teacher's class, never the last one's phones.
            m_pDrawInfo->Load();
            // Load has to come first, because the link takes its class id from the draw info.
            StartPhoneLink();
            RebuildUserMenus();
            break;
        case vqEvents::kLoggingOut:
            RebuildUserMenus(false);
            // One login's books are never shown to the next.
            ForgetBookScenes();
            // Logging out goes on into the quitting steps, so the phone link and the half screen
            // end in both cases.
            [[fallthrough]];
        case vqEvents::kQuitting:
            StopPhoneLink();
            CTTHalfScreen::EndCurrent();
            break;
        default:
            break;
    }
}

// The first three handlers return whether they know the id and put the outcome in done, so a known
// command that fails ends with false and is not offered further. DoDesktopCommand has a single
// result, and its false lets the search go on to the class page.
bool CTeachToolMenu::DoCommand(int id) {
    // Over a full-screen video only the phone's pad code goes on.
    if (id != 1011 && IsFullScreenVideoShowing()) {
        ShowAutoClearMsg("@ct_video_fullscreen");
        return false;
    }
    // The range is half open: the first id past kMaxClassItems items is no class.
    if (id >= kFirstClassItem && id < kFirstClassItem + static_cast<int>(kMaxClassItems))
        return SwitchClass(id);
    bool done = false;
    if (DoBarCommand(id, &done) || DoPlainCommand(id, &done) || DoScreenCommand(id, &done))
        return done;
    if (DoDesktopCommand(id))
        return true;
    if (id != kClassWebPage)
        return false;
    // Without a login the command leads to the sign-in page and still counts as handled; it is not
    // logged.
    if (!vqApp::IsLoggedIn()) {
        SignInFallback();
        return true;
    }
    m_pSituation->Open();
    LogAction(id, 0, "");
    return true;
}

void CTeachToolMenu::ShowClassHint() {
    if (!vqApp::IsLoggedIn()) {
        ShowAutoClearMsg("@ct_nologin");
        return;
    }
    // A class id with no zone in the session data is treated like having no class.
    CGroupInfo* zone = GetClassId() != 0 ? GetSessionDataServices().FindZone(GetClassId()) : nullptr;
    if (!zone) {
        ShowAutoClearMsg("@ct_cur_noclass");
        return;
    }
    std::string text;
    FormatMsgString(&text, "@ct_cur_class", zone->m_strZoneName.c_str());
    ShowAutoClearMsg(text.c_str());
}

bool CTeachToolMenu::IsClassPageRequested() const {
    return m_pSituation->IsWaiting();
}

void CTeachToolMenu::SignInFallback() {
    GetPlatformInterface().BringMainWindowToFront();
    vqApp::Logout(false, false, false);
    vqApp::ShowLoginScene(true, false, nullptr, nullptr, nullptr, false, nullptr);
}

// The old link is stopped first, so a restart after a login never leaves two. The result is true
// on every path, also when no link starts for want of a class, a login or a relay, so it does not
// tell whether the link runs.
bool CTeachToolMenu::StartPhoneLink() {
    StopPhoneLink();
    CUserLoginInfo* user = vqApp::GetLoginUserInfo();
    if (GetClassId() == 0 || !vqApp::IsLoggedIn() || !user)
        return true;
    vqHostPort relay = vqApp::GetClassroomRelayEntry();
    if (relay.host.empty()) {
        // Lives for the whole process, so repeated starts log the missing relay once.
        static bool told = false;
        if (!told)
            CCLog("no classroom relay is configured: the phone link stays off");
        told = true;
        return true;
    }
    CCSize work = GetPlatformInterface().GetWorkAreaSize();
    // The values are matched by position: host, port, user, class, then the work area's width and
    // height. Swapping two integers would still compile.
    vqPhoneLinkSetup setup{relay.host,
                           relay.port,
                           user->m_nUserID,
                           GetClassId(),
                           static_cast<int>(work.width),
                           static_cast<int>(work.height)};
    GetClassroomServices().StartPhoneLink(setup, this);
    return true;
}

// Forgetting the announced phones makes each of them announced again on the next link.
bool CTeachToolMenu::StopPhoneLink() {
    GetClassroomServices().StopPhoneLink();
    m_announcedPhones.clear();
    return true;
}

// Maps the kinds used inside the program to the phone's own codes, for example 3 and 4 to 7, and
// 12 to 28. Kind 1 without data still sends a message, just without a list; kind 9 needs no data,
// and the other known kinds return false on null.
bool CTeachToolMenu::SendToPhone(int kind, void* data) {
    if (!GetClassroomServices().IsPhoneLinkRunning())
        return false;
    // Only meaningful for kinds that carry JSON. For kind 1 the same pointer is a vector of ids,
    // so json must not be used there.
    auto* json = static_cast<vqJson*>(data);
    switch (kind) {
        case 1: {
            vqJson message;
            if (auto* ids = static_cast<std::vector<int>*>(data))
                message.addIntVector("list", ids);
            return GetClassroomServices().SendToPhone(5, message);
        }
        case 3:
        case 4:
            return json && GetClassroomServices().SendToPhone(7, *json);
        case 7:
            return json && GetClassroomServices().SendToPhone(9, *json);
        case 8:
            return json && GetClassroomServices().SendToPhone(10, *json);
        case 9: {
            vqJson closed;
            return GetClassroomServices().SendToPhone(11, closed);
        }
        case 12:
            return json && GetClassroomServices().SendToPhone(28, *json);
        default:
            return false;
    }
}

// True means that the code is known, not that the tool succeeded: the comma operator drops each
// tool's own result. Code 12 with an empty payload therefore also returns true.
bool CTeachToolMenu::HandlePhoneCommand(vqJson& message, const std::vector<uint8_t>& payload) {
    vqClassroomToolServices& tools = GetClassroomToolServices();
    // A message without a code reads as 0 and ends in the default case.
    int code = message.getInt("cmd", 0);
    switch (code) {
        // Accepted without any action, so the caller does not see it as unknown.
        case 2:
            return true;
        case 3:
            return GetPlatformInterface().PressPresentationKey(message.getInt("vkey", 0)), true;
        case 4:
            return ToggleMainWindow(), true;
        case 5:
            return tools.ShowRandomPick(idList(message)), true;
        case 6:
            return ShowAward(message), true;
        case 7:
            return tools.ShowCountdown(message), true;
        case 8:
            return tools.ShowImageList(message), true;
        case 9:
            return tools.ApplyPhoneTransform(message), true;
        case 10:
            return tools.RotateImage(message), true;
        case 11:
            return tools.CloseImageView(), true;
        // Only bytes that were decoded are appended; without a payload nothing changes.
        case 12:
            return !payload.empty() && tools.AppendImageBytes(payload), true;
        // These codes share one call, and the code goes along so that the receiver can tell them
        // apart.
        case 13:
        case 14:
        case 15:
        case 27:
            return tools.KeypadCommand(code, message, GetClassId()), true;
        case 16:
        case 17:
        case 18:
        case 19:
            return tools.RouteTeachToolEvent(code, message), true;
        case 21:
            return tools.StartRush(), true;
        case 22:
            return tools.StopRush(), true;
        case 23:
            return tools.OpenClickRead(message), true;
        case 24:
            return tools.ClickReadControl(message), true;
        case 26:
            return tools.DictationMessage(message), true;
        case 28:
            return tools.SelectImage(message), true;
        default:
            return false;
    }
}

bool CTeachToolMenu::ShowAward(vqJson& message) {
    // A missing count becomes 0 and a missing reason an empty text; the id list has been cut to
    // its limit before.
    vqPhoneAward award = vqPhoneAward::Compose(idList(message), message.getInt("cnt", 0),
                                               message.getString("reason", ""), std::rand);
    return GetClassroomToolServices().ShowAward(award.shownIds, award.text.c_str());
}

bool CTeachToolMenu::ToggleMainWindow() {
    // With only the root scene on the stack no tool is open, so there is nothing to toggle.
    if (CCDirector::sharedDirector()->getSceneStackCount() <= 1)
        return false;
    CCEGLView* view = CCEGLView::sharedOpenGLView();
    // Read before the window is brought forward, since that call may change the answer. A
    // minimised window ends up in front, any other ends up minimised.
    bool wasMinimised = view && view->isWindowMinimized();
    GetPlatformInterface().BringMainWindowToFront();
    if (view && !wasMinimised)
        view->minimizeWindow();
    return true;
}

// A phone that reconnects under the same id is announced once for as long as the link lasts.
void CTeachToolMenu::OnPhoneConnected(const std::string& clientId) {
    if (std::find(m_announcedPhones.begin(), m_announcedPhones.end(), clientId) != m_announcedPhones.end())
        return;
    m_announcedPhones.push_back(clientId);
    ShowAutoClearMsg("@ct_phone_connected");
}

void CTeachToolMenu::OnPhoneScreenClose() {
    GetClassroomToolServices().ClosePhoneScreen();
}

void CTeachToolMenu::CheckHandOver(float) {
    // Requests are counted, not merged: two that arrived between checks are passed on as two.
    for (int requests = m_handOver->TakeClassTestRequests(); requests > 0; --requests)
        OnClassTestRequest();
}

// The request goes to the left bar as a click on the class test from the resource centre.
void CTeachToolMenu::OnClassTestRequest() {
    if (m_pLeftBar) {
        m_pLeftBar->OnClassTestRequest();
        return;
    }
    // OpenClassTest looks at this parameter during the call. It is removed right after, or a later
    // opening by hand would also count as coming from the resource centre.
    SetGlobalParam("from_resource", GlobalParamInt(1));
    OpenClassTest();
    RemoveGlobalParam("from_resource");
}

bool CTeachToolMenu::OpenClassTest() {
    const uint64_t chapter = GetCurrentIndexId();
    // Any non-null parameter counts, whatever its value. Chapter 0 goes over as an empty text and
    // 42 as its digits; the temporary string lives until the call returns, so the pointer must not
    // be kept beyond it.
    return GetClassroomToolServices().OpenClassTestOnChapter(0, GetGlobalParam("from_resource") != nullptr,
                                                             chapter ? std::to_string(chapter).c_str() : "");
}
