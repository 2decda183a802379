/*
 * Builds a share sheet, slides it in over the screen below and carries out the tapped target. open
 * finds a local picture and pushes the scene; init settles kind and mask, builds one of two
 * layouts and may start a link look-up or a picture download. visit drives both slides, and taps
 * go through onPanelTouched to choose, but only when nothing is sliding or loading. Closing
 * normally runs from startClosing through visit to keyBackClicked, which pops the scene; an in-app
 * share calls keyBackClicked directly.
 */
#include "features/comment/vqShareWxWbScene.h"

#include "app/public/CResourceRef.h"
#include "app/public/vqApiSvr.h"
#include "app/public/vqAppClients.h"
#include "app/public/vqAppDispatch.h"
#include "app/public/vqAppReports.h"
#include "app/public/vqAppSettings.h"
#include "app/public/vqChatServices.h"
#include "app/public/vqKeyValueStore.h"
#include "app/public/vqMomentsServices.h"
#include "base/vqFileSystem.h"
#include "base/vqJson.h"
#include "engine/core/CCCommon.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "engine/core/CCSprite.h"
#include "engine/core/actions/CCActionComposite.h"
#include "engine/core/actions/CCActionInterval.h"
#include "runtime/CDownloadImageTask.h"
#include "runtime/CPlatformInterface.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqTextTables.h"
#include "ui/layers/CTouchNodeInfo.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCImage.h"

#include <algorithm>
#include <string>
#include <utility>

using namespace cocos2d;

namespace {

// The platform's own application files every shared link in its key-value store.
constexpr int kPlatformAppId = 201;
// Lower values get a touch first: a cell (10) wins over the sheet (20) it lies on, and the sheet
// over the dim panel (30).
constexpr int kSheetPriority = 20;
constexpr int kDimPriority = 30;
constexpr int kCellPriority = 10;
constexpr const char* kSpinnerPicture = "images/waiting.png";
constexpr float kSpinnerTurnSeconds = 3;
constexpr int kSpinnerOrder = 10;

// Ties a panel name in the layout to its target. inApp is also true for the copy cell, which is
// why choose tests kCopyLink before it.
struct Cell {
    const char* name;
    int target;
    bool inApp;
};
// Outside-app cells carry target numbers 0 to 4; they are shown only on the reduced layout.
constexpr Cell kFullCells[] = {
    {"Panel_7", 0, false},
    {"Panel_7_0", 1, false},
    {"Panel_7_0_1", 2, false},
    {"Panel_7_1", 3, false},
    {"Panel_7_0_0", 4, false},
    {"Panel_7_1_0", vqShareWxWbScene::kChat, true},
    {"Panel_7_1_0_1", vqShareWxWbScene::kMoments, true},
    {"Panel_7_0_1_0", vqShareWxWbScene::kCopyLink, true},
};

// Building a std::string from a null pointer is undefined, so optional C strings pass through here
// and null becomes "".
std::string Text(const char* value) {
    return value ? value : "";
}

// The first cached copy of the picture reference, from the largest size down; "" when none is on disk.
std::string CachedPicture(const char* reference) {
    CResourceRef ref(reference);
    // If only levels 1 and 0 are on disk, levels 3 and 2 are passed over and the path of level 1
    // is returned.
    for (int level : {3, 2, 1, 0}) {
        const std::string path = ref.GetCachePath(level);
        if (!path.empty() && vq_file_exists(path.c_str()))
            return path;
    }
    return "";
}

}  // namespace

bool vqShareWxWbScene::open(int appId, int subId, int kind, const char* link, const char* title,
                            const char* description, const char* picture, bool pictureIsResource,
                            const char* inAppLink, unsigned flags) {
    // A resource picture is kept in two forms: the cached file's path for the sheet, and the
    // reference itself for the in-app targets. With no cached copy the path is empty and the
    // reference still goes along.
    const std::string path = pictureIsResource && picture ? CachedPicture(picture) : Text(picture);
    const std::string resource = pictureIsResource ? Text(picture) : "";
    CCScene* scene = vqShareWxWbScene::scene(appId, subId, kind, link, title, description, path.c_str(),
                                             inAppLink, resource.c_str(), flags);
    if (!scene)
        return false;
    CCDirector::sharedDirector()->pushScene(scene);
    return true;
}

CCScene* vqShareWxWbScene::scene(int appId, int subId, int kind, const char* link, const char* title,
                                 const char* description, const char* picturePath, const char* inAppLink,
                                 const char* resource, unsigned flags) {
    // The sheet starts with one reference from new. A failed init releases it here; otherwise
    // autorelease gives it up later, after the scene has taken its own.
    auto* sheet = new vqShareWxWbScene();
    if (!sheet->init(appId, subId, kind, link, title, description, picturePath, inAppLink, resource, flags)) {
        sheet->release();
        return nullptr;
    }
    sheet->autorelease();
    CCScene* scene = CCScene::create();
    scene->addChild(sheet);
    scene->setUserObject(sheet);
    // The sheet's shade dims the screen it was opened from, which stays drawn under it.
    scene->setTransparent(true);
    return scene;
}

vqShareWxWbScene::~vqShareWxWbScene() {
    if (m_pLinkStore)
        m_pLinkStore->release();
    if (m_pPictureTask) {
        // The handler goes first, so that cancelling cannot call back into an object being
        // destroyed.
        m_pPictureTask->ClearHandler();
        m_pPictureTask->Cancel();
        m_pPictureTask->release();
    }
}

// The order matters: the mask is set before the layout is built, because buildFull reads it, and
// the rest position is taken afterwards, because both builders may resize the sheet.
bool vqShareWxWbScene::init(int appId, int subId, int kind, const char* link, const char* title,
                            const char* description, const char* picturePath, const char* inAppLink,
                            const char* resource, unsigned flags) {
    CCLog("vqShareWxWbScene::init url=%s Title=%s pszDesc=%s pszImageName=%s", Text(link).c_str(),
          Text(title).c_str(), Text(description).c_str(), Text(picturePath).c_str());
    if (!CEasyScene::init())
        return false;
    m_strLink = Text(link);
    m_strInAppLink = Text(inAppLink);
    m_strResource = Text(resource);
    m_nAppId = appId;
    m_nSubId = subId;
    // The outside-app row is never offered; without the in-app targets nothing is left.
    unsigned mask = (flags & kInAppTargets) ? 0 : kInAppTargets;
    // The caller's kInAppTargets bit works the other way round from the mask's: set in flags, it
    // takes the in-app targets away and the sheet is refused.
    if (mask == 0)
        return false;
    // The low eight flag bits are replaced, the higher ones kept. Flags 0x101 give 0x100 | 0x2 |
    // 0x200 = 0x302; flags 0x102 were already refused above.
    m_nMask = (flags & ~0xffu) | mask | kBuilt;
    m_nKind = kind;
    m_strTitle = Text(title);
    m_strDescription = Text(description);
    m_strPicture = Text(picturePath);
    // The app logo stands in for a missing resource, except for kPicture.
    if (m_strResource.empty() && kind != kPicture)
        m_strResource = vqApp::GetAppLogoResource(0);
    // For kServerPicture the string is a server reference, not a file path, so the test would wipe
    // it before downloadPicture could use it.
    if (kind != kServerPicture && !m_strPicture.empty() && !vq_file_exists(m_strPicture.c_str()))
        m_strPicture.clear();
    const bool built = kind == kReduced ? buildReduced() : buildFull();
    if (!built)
        return false;
    // The reduced layout only changes how the sheet looks; from here on the content is treated as
    // a web page.
    if (kind == kReduced)
        m_nKind = kWebPage;
    m_home = m_pSheet->getPosition();
    m_sheetSize = m_pSheet->getContentSize();
    // The sheet starts one full height below its place: with home at y 0 and a height of 300 it
    // begins at -300, and visit brings it up.
    m_pSheet->setPositionY(m_home.y - m_sheetSize.height);
    if (m_pDim)
        m_pDim->setOpacity(0);
    m_fTime = 0;
    m_bAnimating = true;
    // The two loading kinds are turned into the kind that is really shared, so the targets never
    // see kServerPicture or kStoredLink.
    if (m_nKind == kServerPicture) {
        m_nKind = kPicture;
        downloadPicture();
    } else if (m_nKind == kStoredLink) {
        m_nKind = kWebPage;
        fetchStoredLink();
    }
    setKeypadEnabled(true);
    return true;
}

// A missing panel is skipped, so callers can pass a look-up result unchecked. The watched panels
// share onPanelTouched, which tells them apart by pointer or name.
void vqShareWxWbScene::watch(CLCBase* panel, int priority) {
    if (!panel)
        return;
    panel->EnsureTouchPriority(priority);
    panel->AddTouchNode(panel, this, touchnode_selector(vqShareWxWbScene::onPanelTouched), false);
}

// Only the layout itself and Panel_3 are required; other missing widgets are skipped.
bool vqShareWxWbScene::buildFull() {
    if (!LoadLayoutAsControls(kLayout))
        return false;
    m_pSheet = CLCBase::AsControl(FindControl("Panel_3"));
    m_pDim = CLCBase::AsControl(FindControl("Panel_2"));
    if (!m_pSheet)
        return false;
    // Read before init sets the opacity to 0, since visit fades towards the value the layout gave.
    m_nDimOpacity = m_pDim ? m_pDim->getOpacity() : 255;
    watch(m_pSheet, kSheetPriority);
    watch(m_pDim, kDimPriority);
    watch(GetCell("Panel_27"), kCellPriority);
    for (const Cell& cell : kFullCells) {
        CLCBase* panel = GetCell(cell.name);
        if (!panel)
            continue;
        // The copy cell is shown whatever the mask says. With init's mask, which has 0x2 but not
        // 0x1, the five outside cells are hidden and the three others shown.
        const bool shown = cell.inApp ? (m_nMask & kInAppTargets) || cell.target == kCopyLink
                                      : (m_nMask & kOutsideTargets) != 0;
        panel->setVisible(shown);
        if (shown)
            watch(panel, kCellPriority);
    }
    if (auto* icon = dynamic_cast<CLCImage*>(
            GetCell("Panel_7_0_1_0") ? GetCell("Panel_7_0_1_0")->FindByName("Image_4") : nullptr)) {
        if (m_nMask & kBuilt)
            icon->SetImageFile("ui/controls/fuzhilianjie_jy.png");
    }
    if (m_nMask & kOutsideTargets)
        return true;
    // Without the outside row the in-app cells take the first row's places.
    const std::pair<const char*, const char*> moves[] = {
        {"Panel_7_1_0", "Panel_7"}, {"Panel_7_1_0_1", "Panel_7_0"}, {"Panel_7_0_1_0", "Panel_7_0_1"}};
    // Only x changes. The places belong to outside cells, which do not move themselves, so the
    // order of the moves is free.
    for (auto [moved, place] : moves) {
        if (GetCell(moved) && GetCell(place))
            GetCell(moved)->setPositionX(GetCell(place)->getPositionX());
    }
    CLCBase* row = GetCell("Panel_7_1_0_1");
    if (row && !vqApp::IsLandscape()) {
        const float height = row->getContentSize().height;
        // The sheet loses one cell height, and the label and line above come down by the same
        // amount to stay inside it. A sheet of 500 with cells of 120 becomes 380, and a label at y
        // 460 goes to 340.
        m_pSheet->setContentSize(m_pSheet->getContentSize() - CCSize(0, height));
        for (const char* name : {"Label_11", "Panel_12"}) {
            if (CLCBase* moved = GetCell(name))
                moved->setPositionY(moved->getPositionY() - height);
        }
    }
    return true;
}

bool vqShareWxWbScene::buildReduced() {
    if (!LoadLayoutAsControls(kReducedLayout))
        return false;
    m_pSheet = CLCBase::AsControl(FindControl("Panel_3"));
    m_pDim = CLCBase::AsControl(FindControl("Panel_2"));
    if (!m_pSheet)
        return false;
    m_nDimOpacity = m_pDim ? m_pDim->getOpacity() : 255;
    if (CLCBase* line = GetCell("Panel_12")) {
        // The line's y becomes the new height, which cuts off the line and what lies above it: a
        // line at y 220 leaves a sheet 220 high.
        m_pSheet->setContentSize(CCSize(m_pSheet->getContentSize().width, line->getPositionY()));
        line->setVisible(false);
    }
    if (CLCBase* label = GetCell("Label_11"))
        label->setVisible(false);
    watch(m_pSheet, kSheetPriority);
    watch(m_pDim, kDimPriority);
    // Panel_7 and Panel_7_1 are outside cells in kFullCells, so a tap on them ends in
    // refuseOutside; Panel_27 closes the sheet.
    for (const char* name : {"Panel_7", "Panel_7_1", "Panel_27"})
        watch(GetCell(name), kCellPriority);
    return true;
}

// Gives null when no layout is loaded or the name is absent, so the result needs a check before
// use.
CLCBase* vqShareWxWbScene::GetCell(const char* name) const {
    CLCBase* root = CLCBase::AsControl(rootControl);
    return root ? root->FindByName(name) : nullptr;
}

void vqShareWxWbScene::onPanelTouched(CCNode* node, int phase) {
    // Taps are dropped during a slide and while a link or picture is loading, so a target never
    // gets content that is still being resolved.
    if (phase != kTouchNodeTapped || m_bAnimating || IsLoading())
        return;
    CLCBase* panel = CLCBase::AsControl(node);
    // The sheet is watched only to catch taps between its cells; otherwise they would reach the
    // dim panel and close it.
    if (!panel || panel == m_pSheet)
        return;
    if (panel == m_pDim || panel->name == "Panel_27") {
        startClosing();
        return;
    }
    choose(panel->name);
}

// A name that is not in the table does nothing.
void vqShareWxWbScene::choose(const std::string& name) {
    for (const Cell& cell : kFullCells) {
        if (name != cell.name)
            continue;
        if (cell.target == kCopyLink)
            copyLink();
        else if (cell.inApp)
            shareInApp(cell.target);
        else
            refuseOutside(name);
    }
}

// No outside app takes content on this system: the answer they give when none is installed.
void vqShareWxWbScene::refuseOutside(const std::string& name) {
    // Panel_7 and Panel_7_0 match neither test and get the last text.
    const char* text = name == "Panel_7_1" || name == "Panel_7_0_0" ? "@sharescene_tiptxt_qqnoinstalled"
                       : name == "Panel_7_0_1"                      ? "@sharescene_tiptxt_wbnoinstalled"
                                                                    : "@sharescene_tiptxt_wxnoinstalled";
    GetDialogServices().ShowMessageBox(GetMsgString(text), {{"@btntxt_ok", vqAnswers::kOk}});
}

void vqShareWxWbScene::shareInApp(int target) {
    // Held while the next screen is made: popping lets go of the sheet.
    retain();
    // Pops at once, without the slide, so the sheet has left the scene stack before the next
    // screen opens.
    keyBackClicked();
    if (m_nKind == kFriendsPage)
        m_nKind = kWebPage;
    std::string title = m_strTitle;
    std::string description = m_strDescription;
    // Plain content with the moments flag gets a fixed title, and its own title replaces the
    // description: title "A" with description "B" is shared with "A" as the description.
    if (m_nKind == kPlain && (m_nMask & kMomentsTitle)) {
        description = title;
        title = GetMsgString("@Share_Title_moments");
    }
    vqJson share;
    share.setInt("type", m_nKind);
    // In-app targets get the in-app link; m_strLink is what copyLink uses.
    share.setStdString("url", m_strInAppLink);
    share.setStdString("title", title);
    share.setStdString("description", description);
    share.setStdString("resource", m_strResource);
    if (target == kMoments)
        share.setInt("flags", static_cast<int>(m_nMask));
    report(target);
    if (target == kChat)
        GetChatServices().OpenForwardScreen(&share);
    else
        GetMomentsServices().OpenMomentsShare(&share);
    // Balances the retain at the top. The sheet may be destroyed here, so no member may be used
    // afterwards.
    release();
}

void vqShareWxWbScene::copyLink() {
    // The first text that is not empty wins: with no link but a description, the description is
    // copied, and the title is the last resort.
    const std::string& text = !m_strLink.empty()          ? m_strLink
                              : !m_strDescription.empty() ? m_strDescription
                                                          : m_strTitle;
    GetPlatformInterface().CopyTextToClipboard(text);
    GetDialogServices().ShowMessageBox(GetMsgString("@sharescene_tiptxt_copyurl"),
                                       {{"@btntxt_ok", vqAnswers::kOk}});
    startClosing();
}

void vqShareWxWbScene::report(int target) {
    vqJson data;
    data.setInt("app_id", m_nAppId);
    data.setInt("sub_id", m_nSubId);
    data.setInt("target_type", target);
    vqApp::ReportClientAction("share", &data);
}

// At this point m_strLink holds a key, which OnLinkValue replaces with the stored link. Without
// share settings the sign is empty.
void vqShareWxWbScene::fetchStoredLink() {
    vqJson* settings = vqApp::GetShareSettings();
    const std::string sign = settings ? settings->getChildString("setting", "KVSign", "") : "";
    auto* store = new vqKeyValueStore(
        [] {
            vqApiSvr* servers = vqApp::GetApiSvr();
            return servers ? servers->GetApiSocket() : nullptr;
        },
        sign, kPlatformAppId);
    m_pLinkStore = store;
    // Set before the request goes out: if the answer came during the call, setting it later would
    // leave the sheet loading for good.
    m_bLinkLoading = true;
    showSpinner();
    store->GetServerValue(m_strLink.c_str(), this, kvcallback_selector(vqShareWxWbScene::OnLinkValue),
                          nullptr);
}

void vqShareWxWbScene::OnLinkValue(int result, void*, const char* text) {
    // Cleared first, because hideSpinnerWhenIdle asks IsLoading.
    m_bLinkLoading = false;
    hideSpinnerWhenIdle();
    // A failed look-up leaves the key as it was; nothing is shown.
    if (result == 0 && text && *text)
        m_strLink = text;
}

// The picture is a reference on the server: the sheet shares its cached copy once it is here.
void vqShareWxWbScene::downloadPicture() {
    m_pPictureTask = CDownloadImageTask::create();
    // Paired with the release in the destructor; the handler also compares reports with this
    // pointer.
    m_pPictureTask->retain();
    m_bPictureLoading = true;
    showSpinner();
    m_pPictureTask->SetHandler(this, event_selector(vqShareWxWbScene::OnPictureDownloaded), nullptr);
    // A start that returns false is no failure if the task is already done. Real failures go
    // through the normal handler, so the loading flag and spinner are cleared in one place.
    if (!m_pPictureTask->InitImage(m_strPicture.c_str(), 0, 0, 0, 0) ||
        (!m_pPictureTask->Start() && m_pPictureTask->GetState() != CBackgroundTask::kDone))
        OnPictureDownloaded(CBackgroundTask::kFailed, nullptr, m_pPictureTask, nullptr);
}

bool vqShareWxWbScene::OnPictureDownloaded(int state, void*, void* task, void*) {
    const bool ended = state == CBackgroundTask::kDone || state == CBackgroundTask::kFailed ||
                       state == CBackgroundTask::kNotAvailableYet;
    // Progress reports, reports of another task and a second final report are ignored.
    // kNotAvailableYet also ends the wait, without a new picture.
    if (task != m_pPictureTask || !m_bPictureLoading || !ended)
        return true;
    m_bPictureLoading = false;
    // A failed download shares the content as it was. The copy's place comes from the download layer,
    // which reads the caller's reference as outside input.
    if (state == CBackgroundTask::kDone)
        m_strPicture = m_pPictureTask->GetLocalPath();
    hideSpinnerWhenIdle();
    return true;
}

void vqShareWxWbScene::showSpinner() {
    // Made on first use and then only shown or hidden. If the picture cannot be loaded, the sheet
    // goes on without a spinner.
    if (!m_pSpinner) {
        m_pSpinner = CCSprite::create(kSpinnerPicture);
        if (!m_pSpinner)
            return;
        const CCSize& size = getContentSize();
        // Centred, two thirds of the way up: on a 640 by 960 layer that is (320, 640).
        m_pSpinner->setPosition(CCPoint(size.width / 2, size.height * 2 / 3));
        m_pSpinner->runAction(CCRepeatForever::create(CCRotateBy::create(kSpinnerTurnSeconds, 360)));
        addChild(m_pSpinner, kSpinnerOrder);
    }
    m_pSpinner->setVisible(true);
}

// Both kinds of loading share one spinner, so it stays until neither is running.
void vqShareWxWbScene::hideSpinnerWhenIdle() {
    if (m_pSpinner && !IsLoading())
        m_pSpinner->setVisible(false);
}

void vqShareWxWbScene::startClosing() {
    // A second request while closing would set the time back to 0 and restart the slide.
    if (m_bClosing)
        return;
    m_bClosing = true;
    m_bAnimating = true;
    m_fTime = 0;
}

void vqShareWxWbScene::visit() {
    if (m_bAnimating) {
        // Time is capped at the slide's length, so a long frame cannot carry the sheet past its
        // end position.
        m_fTime = std::min(kSlideSeconds, m_fTime + CCDirector::sharedDirector()->getDeltaTime());
        const float p = m_fTime / kSlideSeconds;
        // After 0.125 of 0.5 seconds p is 0.25. A sheet 400 high is then 300 below its place when
        // opening and 100 below when closing; a dim opacity of 200 stands at 50 or 150.
        const float below = (m_bClosing ? p : 1 - p) * m_sheetSize.height;
        m_pSheet->setPositionY(m_home.y - below);
        if (m_pDim)
            m_pDim->setOpacity(static_cast<GLubyte>(m_nDimOpacity * (m_bClosing ? 1 - p : p)));
        if (m_fTime >= kSlideSeconds) {
            m_bAnimating = false;
            if (m_bClosing) {
                m_bClosing = false;
                // The final frame is drawn before the pop, and the return keeps this method from
                // using the sheet after it.
                CEasyScene::visit();
                keyBackClicked();
                return;
            }
        }
    }
    CEasyScene::visit();
}

void vqShareWxWbScene::keyBackClicked() {
    CCDirector* director = CCDirector::sharedDirector();
    // Pops only while the sheet's own scene is running, so a call made under another screen does
    // not close that screen.
    if (director->getRunningScene() == getParent())
        director->popScene();
}

// Unlike the back key, this closes with the slide.
void vqShareWxWbScene::OnBackClicked(CCObject*, int event) {
    if (event == kTouchNodeTapped)
        startClosing();
}
