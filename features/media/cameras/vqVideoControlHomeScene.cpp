/*
 * Leads from a list of schools or cameras to the live video of one camera. The first entry sends
 * the request that fits the mode, and each reply handler fills the records and builds the next
 * view; a camera's device reply ends in ShowCamera, through which this scene opens its video. A
 * tapped school pushes a new scene of this class, while a camera tapped beside the video is
 * switched in place. Video, bar and message panel are lent to the full-screen scene, and
 * m_bInFullScreen tells onEnter and onExit of the loan.
 */
#include "features/media/cameras/vqVideoControlHomeScene.h"

#include "app/public/CUserLoginInfo.h"
#include "app/public/vqApiSvr.h"
#include "app/public/vqAppClients.h"
#include "app/public/vqAppEntry.h"
#include "app/public/vqAppSession.h"
#include "app/public/vqAppSettings.h"
#include "app/public/vqShellServices.h"
#include "base/vqJson.h"
#include "engine/core/CCArray.h"
#include "engine/core/CCCommon.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/media/cameras/vqCameraPlayback.h"
#include "features/media/cameras/vqVideoControlFullScreenScene.h"
#include "features/media/cameras/vqVideoControlRecords.h"
#include "runtime/vqEventIds.h"
#include "runtime/CVQHttpClient.h"
#include "runtime/vqReplyChecks.h"
#include "runtime/vqTextTables.h"
#include "ui/layers/CWaitMsg.h"
#include "ui/scene/vqLayoutVariant.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/base/CLCLayout.h"
#include "ui/widgets/content/CLCImage.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/content/CLCVideo.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCText.h"

#include <algorithm>
#include <cmath>

using namespace cocos2d;

namespace media {

namespace {

constexpr const char* kHomeLayout = "ui/NewLiveV2/course_details.json";
constexpr const char* kVideoLayout = "ui/NewLiveV2/liveing.json";
constexpr const char* kPortraitCellLayout = "ui/FriendList/mail.json";
constexpr const char* kTabsLayout = "ui/ClassMoments/contribution.json";
constexpr const char* kTeachingIcon = "images/teachering.png";
constexpr const char* kPublicIcon = "images/public.png";
constexpr ccColor3B kSelectedTabColour = {254, 101, 83};

void SetTextOf(CLCBase* parent, const char* name, const std::string& text) {
    // Works for labels and buttons alike; a missing parent, a missing name or another kind of
    // control is passed over.
    CLCBase* control = parent ? parent->FindByName(name) : nullptr;
    if (auto* label = dynamic_cast<CLCText*>(control))
        label->SetText(text.c_str());
    else if (auto* button = dynamic_cast<CLCButton*>(control))
        button->SetText(text.c_str());
}

// A template taken out of its tree, autoreleased: whoever keeps it retains it.
CLCBase* TakenOut(CLCBase* control) {
    CLCBase* taken = CLCBase::TakeOut(control);
    if (taken)
        taken->autorelease();
    return taken;
}

// A part of a layout file, taken out of it (autoreleased); null when the file or the part is missing.
CLCBase* TakeFromLayout(const char* layout, const char* name) {
    ui::Widget* widget = LoadLayoutWidget(layout);
    CLCBase* tree = widget ? CLCBase::CreateFromWidget(CCPointZero, widget) : nullptr;
    CLCBase* part = tree ? tree->FindByName(name) : nullptr;
    if (!part) {
        CCLog("video monitoring: %s lacks %s", layout, name);
        return nullptr;
    }
    return TakenOut(part);
}

// The node's rectangle of that size in the window.
CCRect WorldRect(CCNode* node, const CCSize& size) {
    // Two opposite corners are converted and sorted, so the size comes out positive whichever way
    // the node is turned: (10, 200) and (110, 50) give x 10, y 50, width 100, height 150.
    const CCPoint a = node->convertToWorldSpace(CCPointZero);
    const CCPoint b = node->convertToWorldSpace(CCPoint(size.width, size.height));
    return CCRect(std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y));
}

void Keep(CLCBase*& slot, CLCBase* control) {
    // Retained before the old one is released, so storing the control already in the slot cannot
    // destroy it. Null empties the slot.
    CC_SAFE_RETAIN(control);
    CC_SAFE_RELEASE(slot);
    slot = control;
}

}  // namespace

vqVideoControlHomeScene* vqVideoControlHomeScene::create(CVideoControlCameraInfo* camera, CCArray* cameraList,
                                                         int mode, int schoolId) {
    auto* screen = new vqVideoControlHomeScene();
    if (!screen->Init(camera, cameraList, mode, schoolId)) {
        screen->release();
        return nullptr;
    }
    screen->autorelease();
    return screen;
}

CCScene* vqVideoControlHomeScene::scene(CVideoControlCameraInfo* camera, CCArray* cameraList, int mode,
                                        int schoolId) {
    return SceneHolding(create(camera, cameraList, mode, schoolId));
}

CCScene* vqVideoControlHomeScene::sceneForEntry(const vqAppEntry&) {
    // kDecide leaves the first view to FirstEntry, which picks it by the user's role.
    return scene(nullptr, nullptr, kDecide, 0);
}

vqVideoControlHomeScene::~vqVideoControlHomeScene() {
    // Any of these may still be null when Init stopped half-way. m_pCamera and m_pList are missing
    // here because this class takes no reference to them.
    CC_SAFE_RELEASE(m_pCameraList);
    CC_SAFE_RELEASE(m_pSchoolList);
    CC_SAFE_RELEASE(m_pVideoPanel);
    CC_SAFE_RELEASE(m_pVideoArea);
    CC_SAFE_RELEASE(m_pMessagePanel);
    CC_SAFE_RELEASE(m_pBar);
    CC_SAFE_RELEASE(m_pVideo);
    CC_SAFE_RELEASE(m_pTabs);
    CC_SAFE_RELEASE(m_pCellTemplate);
}

bool vqVideoControlHomeScene::Init(CVideoControlCameraInfo* camera, CCArray* cameraList, int mode,
                                   int schoolId) {
    if (!CEasyScene::init() || !LoadLayoutAsControls(kHomeLayout))
        return false;
    m_pCamera = camera;
    // A list passed in is shared with the caller, not copied; without one the scene starts with an
    // empty list of its own to fill from the reply.
    m_pCameraList = cameraList ? cameraList : CCArray::create();
    m_pCameraList->retain();
    m_pSchoolList = CCArray::create();
    m_pSchoolList->retain();
    m_nMode = mode;
    m_nSchoolId = schoolId;
    m_bLandscape = vqApp::IsLandscape();
    // The order matters: in landscape BindLayout supplies the row template that LoadTemplates then
    // requires.
    return BindLayout() && LoadTemplates();
}

bool vqVideoControlHomeScene::BindLayout() {
    auto* root = static_cast<CLCBase*>(rootControl);
    m_pList = FindChildAs<CLCListView>(root, "ListView_5");
    CLCBase* side = root->FindByName("ListView_81");
    CLCBase* panel = root->FindByName("Panel_17");
    CLCBase* back = root->FindByName("return");
    // Everything needed is checked before the layout is altered; a false here makes create return
    // null.
    if (!m_pList || !side || !panel || !back || !panel->FindByName("Label_title")) {
        CCLog("video monitoring: %s lacks its widgets", kHomeLayout);
        return false;
    }
    // The panel leaves the layout and is held by the slot alone until ShowSchools or
    // BuildCameraView puts it on screen.
    Keep(m_pVideoPanel, TakenOut(panel));
    if (m_bLandscape) {
        // Taken before the loop below, which looks for the same name to hide it; portrait gets its
        // row from another layout file in LoadTemplates.
        Keep(m_pCellTemplate, TakenOut(root->FindByName("Panel__download0")));
        m_pVideoPanel->setPosition(side->getPosition());
    }
    // The layout is the live lessons': only the list, the top menu and the video panel serve here.
    for (const char* hidden : {"Panel_n2", "Panel_83", "Panel_5_", "Panel__download0", "Panel_14", "Panel_47",
                               "Panel_14_0", "Panel_13", "Panel_92", "Panel_26", "Panel_kuang"}) {
        if (CLCBase* item = root->FindByName(hidden))
            item->setVisible(false);
    }
    // Drops the rows that came with the layout, so that the list starts empty.
    m_pList->listView->RemoveAllCells();
    side->setVisible(false);
    back->event.SetHandler(this, event_selector(vqVideoControlHomeScene::OnReturnClicked), nullptr);
    if (CLCBase* top = root->FindByName("top_menu"))
        SetTextOf(top, "Button_top_z", GetRscString("@videocontrol_title", ""));
    m_pList->event.SetHandler(this, event_selector(vqVideoControlHomeScene::OnListEvent), nullptr);
    return true;
}

bool vqVideoControlHomeScene::LoadTemplates() {
    if (!m_bLandscape)
        Keep(m_pCellTemplate, TakeFromLayout(kPortraitCellLayout, "button_new_friends"));
    CLCBase* area = TakeFromLayout(kVideoLayout, "Panel_video");
    CLCBase* message = area ? area->FindByName("bg") : nullptr;
    CLCBase* bar = area ? area->FindByName("Image_107") : nullptr;
    // Message and bar are looked up inside the area, so this test also covers an area that could
    // not be loaded.
    if (!m_pCellTemplate || !message || !bar)
        return false;
    Keep(m_pVideoArea, area);
    Keep(m_pMessagePanel, message);
    m_pBar = vqVideoControlBar::create(bar, this, m_nQuality);
    if (!m_pBar)
        return false;
    // create returns the bar autoreleased; this reference keeps it for the scene and is given back
    // in the destructor.
    m_pBar->retain();
    if (CLCBase* hidden = area->FindByName("Panel_video_0"))
        hidden->setVisible(false);
    m_pMessagePanel->event.SetHandler(this, event_selector(vqVideoControlHomeScene::OnMessagePanelEvent),
                                      nullptr);
    return true;
}

void vqVideoControlHomeScene::onEnter() {
    // Read before the base class's onEnter, so that call cannot change which branch is taken.
    const bool first = IsFirstEnter();
    CEasyScene::onEnter();
    if (first)
        FirstEntry();
    else if (m_bInFullScreen)
        ReturnFromFullScreen();
}

void vqVideoControlHomeScene::onExit() {
    // On the way to full screen the video is left alone, because the next scene takes over the
    // same control.
    if (!m_bInFullScreen && m_pVideo) {
        m_pVideo->CaptureCover(true);
        StopVideo();
    }
    CEasyScene::onExit();
}

void vqVideoControlHomeScene::keyBackClicked() {
    CCDirector::sharedDirector()->popScene();
}

void vqVideoControlHomeScene::FirstEntry() {
    CUserLoginInfo* user = vqApp::GetLoginUserInfo();
    const int role = user ? user->m_nUserRole : 0;
    // Only the exact area manager role starts with the schools; higher roles start with cameras.
    // Without a logged-in user the role counts as 0.
    if (m_nMode == kDecide)
        m_nMode = role == kAreaManagerRole ? kSchoolList : kCameraList;
    if (CLCBase* button = static_cast<CLCBase*>(rootControl)->FindByName("top_menu")) {
        if (CLCBase* more = button->FindByName("Button_13")) {
            // Offered only where no school was chosen and the list is not the schools', to area
            // managers and the roles above them.
            more->setVisible(m_nSchoolId == 0 && m_nMode != kSchoolList && role >= kAreaManagerRole);
            more->event.SetHandler(this, event_selector(vqVideoControlHomeScene::OnButton13Clicked), nullptr);
        }
    }
    // A camera view needs both a camera and a filled list; lacking either, it asks for the camera
    // list like the remaining modes.
    if (m_nMode == kSchoolList)
        SendRequest(vqVideoControlService::AreaSchoolsPath(),
                    httpresponse_selector(vqVideoControlHomeScene::OnSchoolListReply));
    else if (m_nMode == kCameraView && m_pCamera && m_pCameraList->count() > 0)
        RequestCamera(m_pCamera);
    else
        SendRequest(vqVideoControlService::CameraListPath(m_nAreaFilter, m_nSchoolId),
                    httpresponse_selector(vqVideoControlHomeScene::OnCameraListReply));
}

void vqVideoControlHomeScene::SendRequest(const std::string& path, SEL_HttpResponse handler) {
    vqApiSvr* server = vqApp::GetApiSvr();
    CVQHttpClient* client = server ? server->GetApiSocket() : nullptr;
    // The waiting box goes up only when a request is really under way, so none is left standing
    // that no reply would take down.
    if (client && client->Request(path.c_str(), this, handler, nullptr))
        ShowWaitingBox(nullptr, "", ccWHITE, ccBLACK);
}

void vqVideoControlHomeScene::OnSchoolListReply(int status, vqHttpResponse* response, void*) {
    vqJson* reply = CheckHttpResult(status, response, 0, nullptr, nullptr);
    if (!reply)
        return;
    HideWaitingBox();
    // The old records go first, so a further reply replaces the schools instead of adding to them.
    m_pSchoolList->removeAllObjects();
    vqVideoControlService::ReadSchools(reply, m_pSchoolList);
    ShowSchools();
}

void vqVideoControlHomeScene::ShowSchools() {
    ClearCells();
    if (m_pSchoolList->count() == 0) {
        ShowMessageCell("@videocontrol_no_camera");
        return;
    }
    for (unsigned i = 0; i < m_pSchoolList->count(); ++i) {
        auto* school = static_cast<CVideoControlSchoolInfo*>(m_pSchoolList->objectAtIndex(i));
        std::string text;
        FormatRscString(&text, "@videocontrol_video_school_title", school->schoolName.c_str(),
                        school->deviceCount);
        // The record travels with its row and comes back in OnRecordTapped when the row or its
        // button is used.
        AddCell(MakeCell(kTeachingIcon, text, "@videocontrol_video_showdetail"), school);
    }
    if (m_bLandscape) {
        // The side shows what to do next in place of a video.
        addChild(m_pVideoPanel);
        m_pVideoArea->setPosition(CCPointZero);
        m_pVideoPanel->addChild(m_pVideoArea);
        vqCameraPlayback::SetMessage(m_pMessagePanel, GetRscString("@videocontrol_video_sel_school", ""));
    }
    LayoutList();
}

void vqVideoControlHomeScene::OnCameraListReply(int status, vqHttpResponse* response, void*) {
    vqJson* reply = CheckHttpResult(status, response, 0, nullptr, nullptr);
    if (!reply)
        return;
    HideWaitingBox();
    m_pCameraList->removeAllObjects();
    vqVideoControlService::ReadCameras(reply, m_pCameraList);
    if (m_pCameraList->count() == 0) {
        // Set before ClearCells, which empties the whole list view only outside the camera view.
        m_nMode = kCameraList;
        ClearCells();
        ShowMessageCell("@videocontrol_no_camera");
        LayoutList();
        return;
    }
    // The first camera opens without a tap; the empty list has been dealt with above, so index 0
    // exists.
    RequestCamera(static_cast<CVideoControlCameraInfo*>(m_pCameraList->objectAtIndex(0)));
}

void vqVideoControlHomeScene::RequestCamera(CVideoControlCameraInfo* camera) {
    // No reference is taken: the record must stay in m_pCameraList for as long as it is the
    // current camera.
    m_pCamera = camera;
    // The camera playing so far stops at once, not only when the new one's addresses arrive.
    if (m_pVideo) {
        m_pVideo->CaptureCover(true);
        StopVideo();
    }
    SendRequest(vqVideoControlService::DevicePath(*camera),
                httpresponse_selector(vqVideoControlHomeScene::OnDeviceReply));
}

void vqVideoControlHomeScene::OnDeviceReply(int status, vqHttpResponse* response, void*) {
    // Hidden before the reply is judged, so a failed one does not leave the box on screen.
    HideWaitingBox();
    vqJson* reply = ParseHttpJson(status, response, 0, 0, 0, false);
    if (!reply || status != 200 || !m_pCamera)
        return;
    vqVideoControlService::ReadDevice(reply, m_pCamera);
    // The panel is built only once; for each later camera the reply just opens the video in the
    // panel already there.
    if (m_bVideoPanelShown) {
        ShowCamera();
        return;
    }
    BuildCameraView();
}

void vqVideoControlHomeScene::BuildCameraView() {
    // Runs while the old mode is still set: coming from a list mode it clears the list view as
    // well as the recorded rows.
    ClearCells();
    m_nMode = kCameraView;
    m_pVideoArea->setPosition(CCPointZero);
    const CCSize titleSize = m_pVideoPanel->getContentSize();
    // The panel grows by the video area: a title strip 60 high and an area 360 high make 420. As y
    // runs upwards, the title moves up by the same 360. Doing this twice would add the height
    // twice.
    m_pVideoPanel->SetSize(CCSize(titleSize.width, titleSize.height + m_pVideoArea->getContentSize().height));
    if (CLCBase* title = m_pVideoPanel->FindByName("Label_title"))
        title->setPositionY(m_pVideoArea->getContentSize().height + title->getPositionY());
    m_pVideoPanel->addChild(m_pVideoArea);
    if (m_bLandscape)
        addChild(m_pVideoPanel);
    else
        m_pList->AddItem(m_pVideoPanel, -1);
    // From here on FollowVisibility may park the video, and further device replies skip this
    // method.
    m_bVideoPanelShown = true;
    ShowCamera();
    // Tabs exist in portrait only. They come before the rows because AddTabs sets the area by
    // which AddCameraCells filters.
    if (!m_bLandscape && static_cast<int>(m_pCameraList->count()) > kTabsAbove)
        AddTabs();
    // With a single camera there is nothing to switch to, so no rows are added.
    if (m_pCameraList->count() > 1)
        AddCameraCells();
    LayoutList();
}

void vqVideoControlHomeScene::AddTabs() {
    Keep(m_pTabs, TakeFromLayout(kTabsLayout, "Panel_5_"));
    // Without the tab layout the filter is left as it was, so the rows are not limited to an area
    // that could not be changed.
    if (!m_pTabs)
        return;
    m_nAreaFilter = CVideoControlCameraInfo::kTeachingArea;
    const std::pair<const char*, const char*> tabs[] = {
        {"CheckBox_contribution_new", "@videocontrol_area_teaching"},
        {"CheckBox_detail_new", "@videocontrol_change_public"}};
    int area = CVideoControlCameraInfo::kTeachingArea;
    for (const auto& [name, key] : tabs) {
        CLCBase* tab = m_pTabs->FindByName(name);
        if (!tab)
            continue;
        for (const char* label : {"Label_r", "Label_b"})
            SetTextOf(tab, label, GetRscString(key, ""));
        // The area's number itself is carried in the pointer, and OnTabClicked casts it back; it
        // points at nothing and must not be followed.
        tab->event.SetHandler(this, event_selector(vqVideoControlHomeScene::OnTabClicked),
                              reinterpret_cast<void*>(static_cast<intptr_t>(area++)));
    }
    m_pList->AddItem(m_pTabs, -1);
    ShowTabs();
}

void vqVideoControlHomeScene::ShowTabs() {
    int area = CVideoControlCameraInfo::kTeachingArea;
    // The names must stand in the same order as in AddTabs, since a tab's area follows from its
    // place: the first is the teaching area, the second the number after it.
    for (const char* name : {"CheckBox_contribution_new", "CheckBox_detail_new"}) {
        CLCBase* tab = m_pTabs->FindByName(name);
        const bool selected = area++ == m_nAreaFilter;
        CLCBase* on = tab ? tab->FindByName("Label_r") : nullptr;
        CLCBase* off = tab ? tab->FindByName("Label_b") : nullptr;
        if (on)
            on->setVisible(selected);
        if (auto* text = dynamic_cast<CLCText*>(on))
            text->SetTextColor(kSelectedTabColour);
        if (off)
            off->setVisible(!selected);
    }
}

bool vqVideoControlHomeScene::OnTabClicked(int id, void*, void*, void* userData) {
    const int area = static_cast<int>(reinterpret_cast<intptr_t>(userData));
    // A click on the tab already selected would rebuild the same rows, so it ends here.
    if (id != vqEvents::kClicked || area == m_nAreaFilter)
        return true;
    m_nAreaFilter = area;
    ShowTabs();
    // The mode is the camera view by now, so this removes the camera rows but leaves the video
    // panel and the tabs in the list.
    ClearCells();
    AddCameraCells();
    LayoutList();
    return true;
}

void vqVideoControlHomeScene::AddCameraCells() {
    for (unsigned i = 0; i < m_pCameraList->count(); ++i) {
        auto* camera = static_cast<CVideoControlCameraInfo*>(m_pCameraList->objectAtIndex(i));
        // Filter 0 lets every camera through; otherwise only those of the selected area get a row.
        if (m_nAreaFilter != 0 && camera->areaType != m_nAreaFilter)
            continue;
        const char* icon =
            camera->areaType == CVideoControlCameraInfo::kTeachingArea ? kTeachingIcon : kPublicIcon;
        AddCell(MakeCell(icon, camera->deviceName, "@videocontrol_video_change"), camera);
    }
}

CLCBase* vqVideoControlHomeScene::MakeCell(const char* icon, const std::string& text, const char* buttonKey) {
    CLCBase* cell = CLCBase::Clone(m_pCellTemplate);
    // A null result may be handed straight to AddCell, which ignores it.
    if (!cell)
        return nullptr;
    // The copy is shown explicitly, as its template may have been hidden in the layout.
    cell->setVisible(true);
    // The portrait row is the contact list's: its own picture and text give way to the camera's.
    for (const char* own : {"icon", "title"}) {
        if (CLCBase* part = m_bLandscape ? nullptr : cell->FindByName(own))
            part->setVisible(false);
    }
    const char* iconName = m_bLandscape ? "Image__kejian" : "new_friends_image";
    if (auto* image = dynamic_cast<CLCImage*>(cell->FindByName(iconName)))
        image->SetImageFile(icon);
    SetTextOf(cell, m_bLandscape ? "_kejianname" : "new_friends", text);
    // Only the landscape row has this button; in portrait a tap on the row itself does its work.
    if (m_bLandscape)
        SetTextOf(cell, "Button_45", GetRscString(buttonKey, ""));
    return cell;
}

void vqVideoControlHomeScene::AddCell(CLCBase* cell, CCObject* record) {
    if (!cell)
        return;
    // setUserData keeps a bare pointer, so the school or camera list must hold the record for as
    // long as the row can be tapped.
    cell->setUserData(record);
    if (CLCBase* button = m_bLandscape ? cell->FindByName("Button_45") : nullptr)
        button->event.SetHandler(this, event_selector(vqVideoControlHomeScene::OnCellButton), record);
    m_pList->AddItem(cell, -1);
    // Remembered so that ClearCells can tell these rows from the video panel and tabs in the same
    // list.
    m_cells.push_back(cell);
}

void vqVideoControlHomeScene::ShowMessageCell(const char* key) {
    CLCBase* cell = MakeCell(kPublicIcon, GetRscString(key, ""), "");
    if (!cell)
        return;
    if (CLCBase* icon = cell->FindByName(m_bLandscape ? "Image__kejian" : "new_friends_image"))
        icon->setVisible(false);
    if (CLCBase* button = cell->FindByName("Button_45"))
        button->setVisible(false);
    // With a null record a tap on the message does nothing: both tap handlers test for it.
    AddCell(cell, nullptr);
}

void vqVideoControlHomeScene::ClearCells() {
    // The index is looked up afresh for each row, because every removal moves up the rows behind
    // it.
    for (CLCBase* cell : m_cells)
        m_pList->RemoveCell(m_pList->GetCellAt(m_pList->GetNodeIndex(cell)));
    // The list no longer holds these rows, so the pointers must not be used again.
    m_cells.clear();
    // In the camera view the list also holds the video panel and the tabs, which have to survive a
    // change of rows.
    if (m_nMode != kCameraView)
        m_pList->listView->RemoveAllCells();
}

bool vqVideoControlHomeScene::OnListEvent(int id, void* p1, void*, void*) {
    // Both scrolling and a new layout can move the video into or out of sight.
    if (id == CListView::kScrollAction || id == CListView::kAfterReload)
        FollowVisibility();
    if (id != CListView::kRowTapped && id != CListView::kOwnerTap)
        return false;
    CLCBase* row = CLCBase::AsControl(static_cast<CCObject*>(p1));
    // The video panel, the tabs and the message row carry no record, so tapping them opens
    // nothing.
    if (row && row->getUserData())
        OnRecordTapped(static_cast<CCObject*>(row->getUserData()));
    return true;
}

bool vqVideoControlHomeScene::OnCellButton(int id, void*, void*, void* userData) {
    if (id == vqEvents::kClicked && userData)
        OnRecordTapped(static_cast<CCObject*>(userData));
    return true;
}

void vqVideoControlHomeScene::OnRecordTapped(CCObject* record) {
    if (auto* school = dynamic_cast<CVideoControlSchoolInfo*>(record)) {
        // The new scene gets no cameras, so it requests those of this school by its id.
        CCDirector::sharedDirector()->pushScene(scene(nullptr, nullptr, kCameraList, school->schoolId));
        return;
    }
    auto* camera = dynamic_cast<CVideoControlCameraInfo*>(record);
    if (!camera)
        return;
    if (m_nMode == kCameraList) {
        CCDirector::sharedDirector()->pushScene(scene(camera, m_pCameraList, kCameraView, m_nSchoolId));
        return;
    }
    // Back at the top the video is in view: the chosen camera opens once its addresses come.
    m_bParkedOffScreen = false;
    // The parked flag is cleared before the scroll: otherwise a scroll event bringing the video
    // into view would make FollowVisibility open the previous camera again.
    m_pList->listView->ScrollToBeginning(false);
    RequestCamera(camera);
}

bool vqVideoControlHomeScene::CreateVideo() {
    vqJson item;
    item.setInt("type", CLCVideo::kTypeCode);
    CLCVideo* video = CLCVideo::create();
    const CCSize size = m_pVideoArea->getContentSize();
    // Leaving before m_pVideo is set means that the next ShowCamera tries again to make the
    // control.
    if (!video || !video->InitFromJson(&item, size.width))
        return false;
    video->videoWidth = static_cast<int>(size.width);
    video->videoHeight = static_cast<int>(size.height);
    video->serverState = 200;
    video->watchLogEnabled = false;
    video->maxHeight = size.height;
    video->event.SetHandler(this, event_selector(vqVideoControlHomeScene::OnVideoEvent), nullptr);
    video->Build();
    video->SetBarVisible(false);
    m_pVideo = video;
    m_pVideo->retain();
    m_pVideoArea->addChild(m_pVideo);
    // The bar came with the area, before the video. Added again at a high z order it lies above
    // the picture; m_pBar's reference keeps it alive between the two calls.
    m_pBar->Node()->removeFromParent();
    m_pVideoArea->addChild(m_pBar->Node(), 1000);
    return true;
}

void vqVideoControlHomeScene::ShowCamera() {
    if (!m_pCamera)
        return;
    SetTextOf(m_pVideoPanel, "Label_title", m_pCamera->deviceName);
    // In full screen the panel has that scene as its parent and must stay there, since a quality
    // change reaches this method from there too.
    if (!m_pMessagePanel->getParent())
        m_pVideoArea->addChild(m_pMessagePanel);
    // The control is made on first need and then reused for every camera.
    if (!m_pVideo && !CreateVideo())
        return;
    // Out of view it opens when scrolled back.
    if (m_bParkedOffScreen)
        return;
    vqCameraPlayback::Show(m_pVideo, m_pMessagePanel, m_pCamera, CurrentAddress());
    LayoutList();
}

const std::string& vqVideoControlHomeScene::CurrentAddress() const {
    // m_pCamera must be set. The result refers into the record, so it is valid only while that
    // record lives.
    return m_nQuality == vqVideoControlBar::kHighQuality ? m_pCamera->hdVideoAddress
                                                         : m_pCamera->videoAddress;
}

void vqVideoControlHomeScene::StopVideo() {
    // Callers test m_pVideo first and capture the cover before coming here.
    m_pVideo->Stop();
    CLCVideo::RemoveFromVideoList(m_pVideo);
}

bool vqVideoControlHomeScene::OnVideoEvent(int id, void*, void*, void*) {
    if (!m_pCamera)
        return false;
    switch (id) {
        case CLCVideo::kEventError:
            // Failed stores the error text; ShowCamera then shows it in the panel instead of
            // opening the address again.
            vqCameraPlayback::Failed(m_pVideo, m_pCamera);
            ShowCamera();
            return true;
        case CLCVideo::kEventFirstFrame:
            vqCameraPlayback::FirstPicture(m_pVideo, m_pCamera);
            // Waits 0.3 s, so the list is laid out again outside the video's own event.
            scheduleOnce(schedule_selector(vqVideoControlHomeScene::LayoutAndScrollUp), 0.3f);
            return true;
        case CLCBase::kEventItemTouch:
            m_pBar->Node()->setVisible(!m_pBar->Node()->isVisible());
            LayoutList();
            return true;
        default:
            return false;
    }
}

bool vqVideoControlHomeScene::OnMessagePanelEvent(int id, void*, void*, void*) {
    // The panel stands in for the video after an error, so a click on it has to toggle the bar
    // just as a touch on the video does.
    if (id == vqEvents::kClicked)
        m_pBar->Node()->setVisible(!m_pBar->Node()->isVisible());
    return true;
}

void vqVideoControlHomeScene::OnQualityChosen(int quality) {
    m_pBar->CloseMenu();
    // Choosing the current quality only closes the menu; the running stream is not opened again.
    if (quality == m_nQuality)
        return;
    // Stored before ShowCamera, because CurrentAddress picks the address by it.
    m_nQuality = quality;
    m_pBar->SetQuality(quality);
    ShowCamera();
}

void vqVideoControlHomeScene::OnFullScreenToggled() {
    // The full-screen scene's bar and back key both end here. The flag stays set through the pop,
    // and ReturnFromFullScreen clears it.
    if (m_bInFullScreen) {
        CCDirector::sharedDirector()->popScene();
        return;
    }
    if (!m_pVideo)
        return;
    CCScene* full = vqVideoControlFullScreenScene::scene(m_pVideo, this, m_pBar, m_pMessagePanel);
    if (!full)
        return;
    // Set before the push, so that onExit sees it and neither stops the video nor takes its cover.
    m_bInFullScreen = true;
    CCDirector::sharedDirector()->pushScene(full);
}

void vqVideoControlHomeScene::ReturnFromFullScreen() {
    m_bInFullScreen = false;
    const CCSize size = m_pVideoArea->getContentSize();
    // Full screen's onExit has detached the three controls; they get their normal size, place and
    // parent back here.
    m_pBar->Place(false, size.width);
    m_pBar->Node()->setPosition(CCPointZero);
    m_pBar->Node()->setRotation(0);
    m_pVideoArea->addChild(m_pBar->Node(), 1000);
    m_pVideo->SetSize(size);
    m_pVideo->setPosition(CCPointZero);
    // Events went to the full-screen scene until now; without this they would still be sent there.
    m_pVideo->event.SetHandler(this, event_selector(vqVideoControlHomeScene::OnVideoEvent), nullptr);
    m_pVideoArea->addChild(m_pVideo);
    m_pMessagePanel->SetSize(size);
    // Added after the video at the same z order, so the message is drawn over it.
    m_pVideoArea->addChild(m_pMessagePanel);
    // The full-screen scene stopped the video as it left, so it is opened again here.
    ShowCamera();
}

void vqVideoControlHomeScene::LayoutList() {
    m_pList->listView->Reload();
}

void vqVideoControlHomeScene::FollowVisibility() {
    // In landscape the video stands beside the list; in full screen another scene shows it.
    if (m_bLandscape || m_bInFullScreen || !m_pVideo || !m_bVideoPanelShown)
        return;
    const bool inView = VideoInView();
    // Parks once per scroll out of view. A video that is hidden already, as when the error message
    // is up, is not parked.
    if (!inView && !m_bParkedOffScreen && m_pVideo->isVisible()) {
        m_bParkedOffScreen = true;
        m_pVideo->CaptureCover(true);
        StopVideo();
        m_pVideo->setVisible(false);
    } else if (inView && m_bParkedOffScreen) {
        // Cleared first, because ShowCamera does not open anything while the flag is set.
        m_bParkedOffScreen = false;
        ShowCamera();
    }
}

bool vqVideoControlHomeScene::VideoInView() {
    CListView* list = m_pList->listView;
    // An area that is not on the running scene has no place in the window, so it counts as out of
    // view.
    if (!list || !m_pVideoArea->isRunning())
        return false;
    return WorldRect(m_pVideoArea, m_pVideoArea->getContentSize())
        .intersectsRect(WorldRect(list, list->getViewSize()));
}

void vqVideoControlHomeScene::LayoutAndScrollUp(float) {
    // Laid out first, so that the scroll goes to the beginning of the new layout.
    LayoutList();
    m_pList->listView->ScrollToBeginning(false);
}

bool vqVideoControlHomeScene::OnReturnClicked(int id, void*, void*, void*) {
    if (id == vqEvents::kClicked)
        CCDirector::sharedDirector()->popScene();
    return true;
}

bool vqVideoControlHomeScene::OnButton13Clicked(int id, void*, void*, void*) {
    if (id == vqEvents::kClicked)
        GetShellServices().RunURI("vqshell://vqapp?appid=1243");
    return true;
}

}  // namespace media
