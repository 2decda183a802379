/*
 * Fills and runs one app icon cell: name, logo, unread badge, edit marks and the shadow of a
 * running download. Init shares ownership of a layout made elsewhere and swaps its placeholder for
 * a badge that asks the cell's reminder object for the count. Download events drive the shadow and
 * clear the downloading flags at the end. The home grid's ids sit in a session attachment shared
 * by the cells, where the all-apps tile looks them up to sum the other apps.
 */
#include "features/home/vqNewAppCell.h"

#include "app/public/vqAppDispatch.h"
#include "app/public/vqSessionAttachment.h"
#include "app/public/vqShellApp.h"
#include "app/public/vqShellServices.h"
#include "app/public/CAppInfo.h"
#include "engine/core/actions/CCActionComposite.h"
#include "engine/core/actions/CCActionInterval.h"
#include "engine/core/CCProgressTimer.h"
#include "engine/core/CCSprite.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqTextTables.h"
#include "ui/layers/CReminderNode.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/base/vqDownloadImageNode.h"
#include "ui/widgets/controls/CLCText.h"

#include <algorithm>
#include <utility>

using namespace cocos2d;

namespace {

constexpr const char* kMarks[] = {"Image_jia", "Image_jian", "Image_yixuan"};
constexpr float kShakeScale = 1.005f;
constexpr float kScaleStep = 0.08f;
constexpr float kRotateStep = 0.07f;
constexpr float kShakeDegrees = 1;
constexpr int kLogoZOrder = 1;
constexpr int kOverlayZOrder = 1;
constexpr int kTimerZOrder = 3;
constexpr const char* kOverlayPicture = "images/cooldown_256.png";
constexpr const char* kOpenPrefix = "open://";

// The ids the signed-in session's home grid shows; the next login's grid starts without them.
struct HomeAppIdsOfSession {
    std::vector<int> ids;
};

// Without a session the static empty list is returned, so callers need no null test. The reference
// otherwise points into the session's data and must not be held beyond it.
const std::vector<int>& HomeAppIds() {
    static const std::vector<int> none;
    const HomeAppIdsOfSession* session = GetSessionAttachment<HomeAppIdsOfSession>();
    return session ? session->ids : none;
}

// The app's logo fills the icon, over its placeholder picture, once it has downloaded; the default cache
// file keeps it for the next start.
void showLogo(CLCBase* icon, int appId) {
    vqDownloadImageNode* logo = GetDownloadImageNodeServices().CreateDownloadImageNode();
    if (!icon || !logo ||
        !logo->InitWithCacheFile(icon->getContentSize(), vqApp::GetAppLogoResource(appId), std::string()))
        return;
    icon->addChild(logo, kLogoZOrder);
    logo->StartTask();
}

}  // namespace

int vqNewAppCell::CAppCellReminderObject::GetCount() {
    if (!cell)
        return 0;
    if (CAppInfo* info = App())
        return info->GetCount();
    const std::vector<int>& home = HomeAppIds();
    int sum = 0;
    for (CAppInfo* info : GetShellServices().GetAppInfos()) {
        // A negative count is taken as 0. With apps counting 3, -1 and 5 and the last one on the
        // grid, the tile shows 3.
        if (info && std::find(home.begin(), home.end(), info->m_nAppId) == home.end())
            sum += std::max(0, info->GetCount());
    }
    return sum;
}

// The all-apps tile has no app, so this and the two changes below do nothing there.
void vqNewAppCell::CAppCellReminderObject::Decrease() {
    if (CAppInfo* info = App())
        info->Decrease();
}

void vqNewAppCell::CAppCellReminderObject::Increase() {
    if (CAppInfo* info = App())
        info->Increase();
}

void vqNewAppCell::CAppCellReminderObject::Reset() {
    if (CAppInfo* info = App())
        info->Reset();
}

// The overlay goes first because it hangs in the layout's tree, which may outlive the cell. Detach
// comes before the release because the badge may still hold the reminder and ask for a count.
vqNewAppCell::~vqNewAppCell() {
    RemoveDownloadOverlay();
    if (reminder)
        reminder->Detach();
    CC_SAFE_RELEASE(reminder);
    CC_SAFE_RELEASE(app);
    CC_SAFE_RELEASE(layout);
}

vqNewAppCell* vqNewAppCell::create(CLCBase* layout, CAppInfo* app) {
    auto* cell = new vqNewAppCell();
    if (!cell->Init(layout, app)) {
        delete cell;
        return nullptr;
    }
    cell->autorelease();
    return cell;
}

bool vqNewAppCell::Init(CLCBase* cellLayout, CAppInfo* info) {
    if (!cellLayout)
        return false;
    // Init may run again on the same cell: the reminder is kept, and the new layout and app are
    // retained before the old ones are released, so passing the same object again does not free
    // it.
    if (!reminder)
        reminder = new CAppCellReminderObject(this);
    CC_SAFE_RETAIN(cellLayout);
    CC_SAFE_RELEASE(layout);
    layout = cellLayout;
    CC_SAFE_RETAIN(info);
    CC_SAFE_RELEASE(app);
    app = info;
    ShowMark(Mark::None);
    if (app) {
        if (auto* name = dynamic_cast<CLCText*>(layout->FindByName("Label_56"))) {
            name->SetText(app->m_strName.c_str());
            name->ShrinkToOneLine();
        }
        showLogo(layout->FindByName("Button_icon"), app->m_nAppId);
    }
    if (CLCBase* placeholder = layout->FindByName("Image_40")) {
        const CCSize size = placeholder->getContentSize();
        // The position is taken as the lower left corner: a placeholder at (100, 40), 30 by 20 in
        // size, puts the badge at (115, 50). This has to be read before the placeholder is
        // removed.
        const CCPoint centre = ccpAdd(placeholder->getPosition(), ccp(size.width / 2, size.height / 2));
        CCNode* parent = placeholder->getParent();
        reminderNode = CReminderNode::create();
        if (reminderNode && parent) {
            reminderNode->AttachToNode(parent, reminder, false, 1.0f, 0, 0);
            reminderNode->setPosition(centre);
        }
        placeholder->removeFromParent();
    }
    return true;
}

void vqNewAppCell::ShowMark(Mark shown) {
    mark = shown;
    for (size_t i = 0; i < std::size(kMarks); ++i) {
        // Mark and kMarks must keep the same order, shifted by one: Remove is 2 and shows entry 1,
        // Image_jian, while None is 0 and matches no entry.
        if (CLCBase* image = layout->FindByName(kMarks[i]))
            image->setVisible(static_cast<int>(shown) == static_cast<int>(i) + 1);
    }
    if (reminderNode)
        reminderNode->setVisible(shown == Mark::None);
}

// Two pulses of 0.16 seconds run beside two wobbles of 0.21, so the shake lasts 0.42 seconds. It
// ends at the scale read here and a rotation of 0.
void vqNewAppCell::Shake() {
    const float scale = layout->getScale();
    CCFiniteTimeAction* pulse = CCSequence::createWithTwoActions(
        CCScaleTo::create(kScaleStep, scale * kShakeScale), CCScaleTo::create(kScaleStep, scale));
    CCFiniteTimeAction* wobble = CCSequence::create(CCRotateTo::create(kRotateStep, kShakeDegrees),
                                                    CCRotateTo::create(kRotateStep, -kShakeDegrees),
                                                    CCRotateTo::create(kRotateStep, 0.0f), nullptr);
    layout->runAction(CCSpawn::createWithTwoActions(CCRepeat::create(pulse, 2), CCRepeat::create(wobble, 2)));
}

// A failure tells the user whatever its value: the downloads report theirs with -1.
void vqNewAppCell::OnDownloadEvent(int type, int value, bool quiet) {
    // With another type a negative value ends the download without a box, whatever quiet says.
    if (value < 0 && type != vqShellApp::kDownloadFailed) {
        RemoveDownloadOverlay();
        if (app)
            app->m_bDownloading = false;
        return;
    }
    if (type == vqShellApp::kDownloadProgress) {
        ShowDownloadProgress(value);
    } else if (type == vqShellApp::kDownloadFailed) {
        RemoveDownloadOverlay();
        if (!quiet && app) {
            std::string text;
            FormatMsgString(&text, "@msg_downloadfail", app->m_strName.c_str());
            GetDialogServices().ShowMessageBox(text.c_str(), {{"@btntxt_ok", vqAnswers::kOk}});
        }
        ClearDownloading();
    } else if (type == vqShellApp::kDownloadDone) {
        RemoveDownloadOverlay();
        // ClearDownloading resets this flag, so a second done event, or one without a running
        // download, stops here and shows no box.
        if (!app || !app->m_bDownloading)
            return;
        ClearDownloading();
        // A web package is opened by the home page once it is there.
        if (!app->m_nReactWeb && !quiet)
            TellInstallerSaved();
    }
}

// A program's installer is kept, never run on this desktop: the user is told where it is.
void vqNewAppCell::TellInstallerSaved() {
    const std::string uri = app->GetRawLaunchURI();
    const int installed = uri.rfind(kOpenPrefix, 0) == 0 ? 0 : vqApp::GetInstalledAppVersion(uri);
    if (installed >= app->m_nVersion)
        return;
    GetDialogServices().ShowMessageBox(vqApp::DownloadSavedText(app->m_strInstallURI).c_str(),
                                       {{"@btntxt_ok", vqAnswers::kOk}});
}

// The shadow over the icon shrinks as the package arrives.
void vqNewAppCell::ShowDownloadProgress(int percent) {
    // The first event builds the shadow at 100 whatever its percent, and later ones shrink it. If
    // the icon or the picture is missing, nothing is kept and the next event tries again.
    if (!overlayTimer) {
        CLCBase* icon = layout->FindByName("Button_icon");
        CCNode* parent = icon ? icon->getParent() : nullptr;
        CCSprite* shadow = parent ? CCSprite::create(kOverlayPicture) : nullptr;
        if (!shadow)
            return;
        overlay = CCNode::create();
        // The cell's own reference keeps overlay valid for RemoveDownloadOverlay even if the
        // parent has dropped it by then.
        overlay->retain();
        const CCSize size = icon->getContentSize();
        overlay->setPosition(ccpAdd(icon->getPosition(), ccp(size.width / 2, size.height / 2)));
        parent->addChild(overlay, kOverlayZOrder);
        overlayTimer = CCProgressTimer::create(shadow);
        overlayTimer->setType(kCCProgressTimerTypeRadial);
        overlayTimer->setReverseProgress(true);
        // Fits the picture to the icon's width, so one twice as wide gets a scale of 0.5; the test
        // avoids a division by zero.
        if (shadow->getContentSize().width > 0)
            overlayTimer->setScale(size.width / shadow->getContentSize().width);
        overlayTimer->setPercentage(100);
        overlay->addChild(overlayTimer, kTimerZOrder);
        return;
    }
    // 30 percent leaves 70 of the shadow; 120 is clamped to 100 and leaves 0.
    overlayTimer->setPercentage(100.0f - static_cast<float>(std::clamp(percent, 0, 100)));
}

// May be called with no overlay. The timer is not retained and goes with overlay, so both pointers
// are cleared together.
void vqNewAppCell::RemoveDownloadOverlay() {
    if (overlay) {
        overlay->removeFromParent();
        overlay->release();
    }
    overlay = nullptr;
    overlayTimer = nullptr;
}

void vqNewAppCell::ClearDownloading() {
    if (!app)
        return;
    app->m_bDownloading = false;
    // The list may hold a different record of the same app, so the match is by id, not by pointer.
    for (CAppInfo* listed : GetShellServices().GetAppInfos()) {
        if (listed && listed->m_nAppId == app->m_nAppId)
            listed->m_bDownloading = false;
    }
}

void vqNewAppCell::SetHomeAppIds(std::vector<int> ids) {
    // Without a session the ids are dropped.
    if (HomeAppIdsOfSession* session = GetSessionAttachment<HomeAppIdsOfSession>())
        session->ids = std::move(ids);
}

const std::vector<int>& vqNewAppCell::GetHomeAppIds() {
    return HomeAppIds();
}
