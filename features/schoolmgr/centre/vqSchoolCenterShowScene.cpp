#include "features/schoolmgr/centre/vqSchoolCenterShowScene.h"

#include "app/public/vqSchoolMgrContext.h"
#include "engine/core/CCCommon.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/schoolmgr/public/vqSchoolBannerLink.h"
#include "features/schoolmgr/public/vqSchoolInfo.h"
#include "features/schoolmgr/public/vqSchoolMgrHelpers.h"
#include "features/schoolmgr/public/vqSchoolMgrInfo.h"
#include "features/schoolmgr/teachers/vqSchoolTeacherMngScene.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqTextTables.h"
#include "ui/layers/CTouchNodeInfo.h"
#include "ui/scene/PopSceneOnClick.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/base/vqDownloadImageNode.h"
#include "ui/widgets/content/CLCImage.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCText.h"

#include <cstdint>
#include <string>
#include <vector>

using namespace cocos2d;

namespace {

constexpr int kOkButton = 1000;
constexpr int kPopupZOrder = 200;
constexpr int kPopupPriority = -20;
constexpr int kPopupButtonPriority = -201;
constexpr intptr_t kDissolve = 1;
constexpr intptr_t kCancel = 2;
constexpr int kNoRight = 2;
constexpr int kPictureArrived = CLCImage::kNodeEventBase + vqDownloadImageNode::kEventArrived;

// A row of the layout's list held by the page and taken out of the list.
CCRetained<CLCBase> TakeRow(CLCListView* list, const char* name) {
    CCRetained<CLCBase> row;
    CLCBase* taken = CLCBase::TakeOut(list->FindRow(name));
    row.reset(taken);
    if (taken)
        taken->release();
    return row;
}

}  // namespace

vqSchoolCenterShowScene::vqSchoolCenterShowScene(int mode, int viewerZoneId)
    : mode(mode), viewerZoneId(viewerZoneId), mgrInfo(vqSchoolMgrInfo::create()) {}

vqSchoolCenterShowScene* vqSchoolCenterShowScene::create(int mode, int viewerZoneId) {
    if (mode != kSeenByBranch && mode != kBranchOfCentre)
        return nullptr;
    auto* page = new vqSchoolCenterShowScene(mode, viewerZoneId);
    if (!page->init()) {
        delete page;
        return nullptr;
    }
    page->autorelease();
    return page;
}

CCScene* vqSchoolCenterShowScene::scene(int mode, int viewerZoneId) {
    vqSchoolCenterShowScene* page = create(mode, viewerZoneId);
    return page ? CEasyScene::SceneHolding(page) : nullptr;
}

vqSchoolCenterShowScene::~vqSchoolCenterShowScene() = default;

void vqSchoolCenterShowScene::setSchool(vqSchoolInfo* record) {
    school.reset(record);
}

bool vqSchoolCenterShowScene::init() {
    if (!CEasyScene::init() || !LoadLayoutAsControls(kLayout))
        return false;
    auto* root = static_cast<CLCBase*>(rootControl);
    titleLabel = FindChildAs<CLCText>(root, "Label_2");
    list = FindChildAs<CLCListView>(root, "ListView_24");
    popup.reset(root->FindByName("popup_send_0"));
    auto* cancel = popup ? FindChildAs<CLCButton>(popup.get(), "button_cancel_0") : nullptr;
    auto* confirm = popup ? FindChildAs<CLCButton>(popup.get(), "button_cancel") : nullptr;
    if (!mgrInfo || !titleLabel || !list || !cancel || !confirm || !popup->FindByName("image_14") ||
        !TakeRows()) {
        CCLog("school management: %s lacks its widgets", kLayout);
        return false;
    }
    BindPopSceneOnClick(root->FindByName("Button_back"));
    // Off the page until asked for: a hidden layer would still take the touches meant for the page.
    popup->removeFromParent();
    popup->setVisible(true);
    popup->EnsureTouchPriority(kPopupPriority);
    popup->SetKeepUnhandled(true);
    for (CLCButton* button : {cancel, confirm}) {
        button->EnsureTouchPriority(kPopupButtonPriority);
        button->event.SetHandler(this, event_selector(vqSchoolCenterShowScene::onPopupButton),
                                 reinterpret_cast<void*>(button == confirm ? kDissolve : kCancel));
    }
    titleLabel->SetText(GetRscString(mode == kSeenByBranch ? "@choolMgr_center_school" : "@choolMgr_branch_school", ""));
    return true;
}

bool vqSchoolCenterShowScene::TakeRows() {
    for (const char* gap : {"Panel_36", "Panel_25_0", "Panel_36_0"})
        TakeRow(list, gap);
    nameRow = TakeRow(list, "Panel_22");
    countRow = TakeRow(list, "Panel_25");
    dissolveRow = TakeRow(list, "Panel_40");
    CCRetained<CLCBase> banner = TakeRow(list, "Image_21");
    bannerImage.reset(dynamic_cast<CLCImage*>(banner.get()));
    if (!bannerImage || !nameRow || !countRow || !dissolveRow || !nameRow->FindByName("Label_23") ||
        !countRow->FindByName("Label_93") || !FindChildAs<CLCButton>(countRow.get(), "Button_61") ||
        !FindChildAs<CLCButton>(dissolveRow.get(), "Button_41"))
        return false;
    bannerImage->setTag(kBannerTag);
    CLCBase* overlay = CLCBase::Clone(bannerImage.get());
    bannerOverlay.reset(dynamic_cast<CLCImage*>(overlay));
    return bannerOverlay.get() != nullptr;
}

void vqSchoolCenterShowScene::onEnter() {
    const bool first = IsFirstEnter();
    CEasyScene::onEnter();
    if (!first || !school)
        return;
    if (mode == kSeenByBranch)
        titleLabel->SetText(GetRscString(
            viewerZoneId == school->zoneId ? "@choolMgr_center_school" : "@schoolMgr_otherbranch", ""));
    list->RemoveAll();
    if (!mgrInfo->getBannerInfo(school->province, school->city, school->county, school->zoneId, this,
                                (SEL_CallbackInfo)(&vqSchoolCenterShowScene::onBannerReply), school.get()))
        onBannerReply(vqSchoolMgrInfo::kStatusFailed, nullptr);
}

void vqSchoolCenterShowScene::cleanup() {
    unschedule(schedule_selector(vqSchoolCenterShowScene::fadeStep));
    mgrInfo->cancelRequests();
    CEasyScene::cleanup();
}

// Whatever the banner's outcome the rows are built; without a picture the layout's stays, with no fade.
void vqSchoolCenterShowScene::onBannerReply(int, void*) {
    currentBannerUrl = school->bannerImageName;
    bannerOverlay->removeFromParent();
    bannerOverlay->setAnchorPoint(CCPointZero);
    bannerOverlay->setPosition(CCPointZero);
    bannerImage->addChild(bannerOverlay.get());
    if (!currentBannerUrl.empty()) {
        bannerImage->event.SetHandler(this, event_selector(vqSchoolCenterShowScene::onBannerLoaded), nullptr);
        bannerImage->SetImageURL(currentBannerUrl.c_str());
        bannerImage->AddTouchNode(bannerImage.get(), this, touchnode_selector(vqSchoolCenterShowScene::openBannerLink),
                                  false);
    }
    AddRows();
}

void vqSchoolCenterShowScene::AddRows() {
    SetChildText(nameRow.get(), "Label_23", school->name);
    std::string count;
    SetChildText(countRow.get(), "Label_93", FormatRscString(&count, "@choolMgr_member_count", school->memberCount));
    FindChildAs<CLCButton>(countRow.get(), "Button_61")
        ->event.SetHandler(this, event_selector(vqSchoolCenterShowScene::onTeachersTapped), nullptr);
    std::vector<CLCBase*> rows = {bannerImage.get(), nameRow.get(), countRow.get()};
    if (mode == kBranchOfCentre && vqSchoolMgrContext::getInstance().GetAccessLevel() < kNoRight) {
        FindChildAs<CLCButton>(dissolveRow.get(), "Button_41")
            ->event.SetHandler(this, event_selector(vqSchoolCenterShowScene::onDissolveTapped), nullptr);
        rows.push_back(dissolveRow.get());
    }
    for (CLCBase* row : rows) {
        row->setVisible(true);
        list->AddItem(row, -1);
    }
    list->Relayout(0);
    list->SetContentOffset(CCPointZero, false);
}

bool vqSchoolCenterShowScene::onBannerLoaded(int event, void*, void*, void*) {
    if (event != kPictureArrived || m_fading)
        return false;
    m_fading = true;
    fade.Start(bannerImage.get(), bannerOverlay.get());
    schedule(schedule_selector(vqSchoolCenterShowScene::fadeStep), vqSchoolBannerFade::kInterval);
    return true;
}

void vqSchoolCenterShowScene::fadeStep(float) {
    if (!fade.Step(bannerImage.get(), bannerOverlay.get())) {
        unschedule(schedule_selector(vqSchoolCenterShowScene::fadeStep));
        m_fading = false;
    }
}

void vqSchoolCenterShowScene::openBannerLink(CCNode*, int phase) {
    if (phase == kTouchNodeTapped && !currentBannerUrl.empty())
        OpenSchoolBannerLink(school->bannerUrl);
}

bool vqSchoolCenterShowScene::onTeachersTapped(int event, void*, void*, void*) {
    if (event != vqEvents::kClicked)
        return false;
    CCScene* teachers = vqSchoolTeacherMngScene::scene(1, school->zoneId);
    if (!teachers)
        return false;
    CCDirector::sharedDirector()->pushScene(teachers);
    return true;
}

bool vqSchoolCenterShowScene::onDissolveTapped(int event, void*, void*, void*) {
    if (event != vqEvents::kClicked || popup->getParent())
        return false;
    static_cast<CLCBase*>(rootControl)->addChild(popup.get(), kPopupZOrder);
    return true;
}

bool vqSchoolCenterShowScene::onPopupButton(int event, void*, void*, void* userData) {
    if (event != vqEvents::kClicked)
        return false;
    popup->removeFromParent();
    if (reinterpret_cast<intptr_t>(userData) != kDissolve || m_dissolving)
        return true;
    m_dissolving = mgrInfo->unbindCenterSchool(school->zoneId, this,
                                               (SEL_CallbackInfo)(&vqSchoolCenterShowScene::onUnbindReply));
    return true;
}

void vqSchoolCenterShowScene::onUnbindReply(int code, void*) {
    m_dissolving = false;
    if (code != vqSchoolMgrInfo::kStatusOk) {
        GetDialogServices().ShowMessageBox(GetMsgString(GetRscString("@choolMgr_disscenter_fail", ""), ""),
                                           {{"@btntxt_ok", kOkButton}});
        return;
    }
    if (changedFlag)
        *changedFlag = true;
    if (openerMgrInfo)
        openerMgrInfo->schoolsLoaded = false;
    CCDirector::sharedDirector()->popScene();
}
