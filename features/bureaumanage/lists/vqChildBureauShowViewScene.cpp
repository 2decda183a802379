/*
 * Shows one child bureau or one school: its banner, name, member count and, for a bureau that has
 * them, a row leading to its child bureaus. The mode is fixed at creation, and the opener then
 * sets the matching record, which has to be there before the first enter because the banner is
 * requested only then. The banner reply fills m_pBannerRecord, from which the picture is loaded
 * and the link is opened; the picture's arrival starts a fade driven by a scheduled tick. Taps on
 * the rows push the next page.
 */
#include "features/bureaumanage/lists/vqChildBureauShowViewScene.h"

#include "base/vqJson.h"
#include "engine/core/CCCommon.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/bureaumanage/home/vqBureauBannerLink.h"
#include "features/bureaumanage/home/vqBureauManagerScene.h"
#include "features/bureaumanage/lists/vqBureauDepartmentMngScene.h"
#include "features/bureaumanage/lists/vqBureauListPages.h"
#include "features/bureaumanage/staff/vqBureauTeacherMngScene.h"
#include "features/bureaumanage/vqBureauPages.h"
#include "features/schoolmgr/public/vqSchoolDepartmentInfo.h"
#include "features/schoolmgr/public/vqSchoolInfo.h"
#include "features/schoolmgr/public/vqSchoolMgrHelpers.h"
#include "features/schoolmgr/public/vqSchoolMgrInfo.h"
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

using namespace cocos2d;

namespace {

// A record for the banner reply to fill.
vqSchoolInfo* EmptySchool() {
    vqJson none;
    return vqSchoolInfo::create(&none);
}

}  // namespace

vqChildBureauShowViewScene::vqChildBureauShowViewScene(int mode, bool childBureaus)
    : m_nMode(mode),
      m_bChildBureaus(mode == kChildBureau && childBureaus),
      m_pBannerRecord(EmptySchool()),
      m_pRequests(vqSchoolMgrInfo::create()) {
    pageAppId = vqBureauManagerScene::kAppId;
}

vqChildBureauShowViewScene* vqChildBureauShowViewScene::create(int mode, bool childBureaus) {
    // Other modes are refused here, so the rest of the class has just two to tell apart.
    if (mode != kChildBureau && mode != kSchool)
        return nullptr;
    auto* view = new vqChildBureauShowViewScene(mode, childBureaus);
    if (!view->init()) {
        view->release();
        return nullptr;
    }
    view->autorelease();
    return view;
}

CCScene* vqChildBureauShowViewScene::scene(int mode, bool childBureaus) {
    vqChildBureauShowViewScene* view = create(mode, childBureaus);
    return view ? CEasyScene::SceneHolding(view) : nullptr;
}

vqChildBureauShowViewScene::~vqChildBureauShowViewScene() = default;

void vqChildBureauShowViewScene::setChildBureau(vqSchoolDepartmentInfo* bureau) {
    m_pChildBureau.reset(bureau);
}

void vqChildBureauShowViewScene::setSchool(vqSchoolInfo* school) {
    m_pSchool.reset(school);
}

const std::string& vqChildBureauShowViewScene::GetBannerLink() const {
    // The same string a tap on the banner opens.
    return m_pBannerRecord->bannerUrl;
}

bool vqChildBureauShowViewScene::init() {
    if (!CEasyScene::init() || !LoadLayoutAsControls(kLayout))
        return false;
    auto* root = static_cast<CLCBase*>(rootControl);
    m_pList = FindChildAs<CLCListView>(root, "ListView_11");
    m_pTitle = FindChildAs<CLCText>(root, "Label_6");
    if (!m_pRequests || !m_pBannerRecord || !m_pList || !m_pTitle || !TakeRows()) {
        CCLog("bureau management: %s lacks its widgets", kLayout);
        return false;
    }
    // TakeRows has taken the rows out and put back those in use, so the list is laid out again and
    // its offset set to zero.
    m_pList->Relayout(0);
    m_pList->SetContentOffset(CCPointZero, false);
    BindPopSceneOnClick(root->FindByName("Button_3"));
    return true;
}

// Empties the list of its known rows, binds them and adds back the ones this mode shows. The local
// holders keep the rows alive in between; a row not added back, such as Button_63, is let go on
// return.
bool vqChildBureauShowViewScene::TakeRows() {
    CCRetained<CLCBase> banner, name, members, unused, bureaus;
    HoldTakenOut(banner, CLCBase::TakeOut(m_pList->FindRow("Panel_73")));
    HoldTakenOut(name, CLCBase::TakeOut(m_pList->FindRow("Panel_25")));
    HoldTakenOut(members, CLCBase::TakeOut(m_pList->FindRow("Button_62")));
    HoldTakenOut(unused, CLCBase::TakeOut(m_pList->FindRow("Button_63")));
    HoldTakenOut(bureaus, CLCBase::TakeOut(m_pList->FindRow("Panel_33")));
    const bool hasBanner = banner && m_fade.Prepare(FindChildAs<CLCImage>(banner.get(), "Image_21"));
    m_pName = name ? FindChildAs<CLCText>(name.get(), "Label_76") : nullptr;
    m_pCount = members ? FindChildAs<CLCText>(members.get(), "Label_27_1") : nullptr;
    auto* membersButton = dynamic_cast<CLCButton*>(members.get());
    auto* bureausButton = bureaus ? dynamic_cast<CLCButton*>(bureaus->FindByName("Button_37")) : nullptr;
    // The child bureaus button is required even when its row will not be shown, so both modes need
    // the same layout.
    if (!hasBanner || !m_pName || !m_pCount || !membersButton || !bureausButton)
        return false;
    // The image has two hooks: touches lead to the link, while its own events report the
    // downloaded picture.
    m_fade.image()->AddTouchNode(m_fade.image(), this,
                                 touchnode_selector(vqChildBureauShowViewScene::onBannerTouched), false);
    m_fade.image()->event.SetHandler(this, event_selector(vqChildBureauShowViewScene::onBannerEvent), nullptr);
    membersButton->setZOrder(0);
    membersButton->event.SetHandler(this, event_selector(vqChildBureauShowViewScene::onMembersClicked), nullptr);
    bureausButton->event.SetHandler(this, event_selector(vqChildBureauShowViewScene::onChildBureausClicked), nullptr);
    // The layout's own texts stand for a child bureau; only a school replaces them.
    if (m_nMode == kSchool) {
        m_pTitle->SetText(GetRscString("@bureaMgr_school_detail", ""));
        SetChildText(members.get(), "Label_85", GetRscString("@bureaMgr_teacher_label", ""));
    }
    // The order of adding is the order of the rows: banner, name, members, then the child bureaus
    // if there are any.
    for (CLCBase* row : {banner.get(), name.get(), members.get()}) {
        row->setVisible(true);
        m_pList->AddItem(row, -1);
    }
    if (m_bChildBureaus) {
        bureaus->setVisible(true);
        m_pList->AddItem(bureaus.get(), -1);
    }
    return true;
}

void vqChildBureauShowViewScene::onEnter() {
    // Coming back to the page only writes the name and count again from the held record, which may
    // have changed meanwhile; the banner is not asked for again.
    if (!IsFirstEnter()) {
        ShowUnit();
        CEasyScene::onEnter();
        return;
    }
    CEasyScene::onEnter();
    RequestBanner();
    ShowUnit();
}

void vqChildBureauShowViewScene::cleanup() {
    // The banner request was given this page as its target, so it is cancelled before the page is
    // cleaned up.
    m_pRequests->cancelRequests();
    CEasyScene::cleanup();
}

// A child bureau's banner is its area's (the record's zone 0), a school's its own.
void vqChildBureauShowViewScene::RequestBanner() {
    // The area goes into the record as well as into the call, and the record itself is passed
    // along for the reply. A child bureau with id 57 is asked for as unit 57 with zone 0; a school
    // of zone 912 uses 912 for both. Without a record for the mode nothing is sent.
    vqSchoolInfo* record = m_pBannerRecord.get();
    int unit = 0;
    if (m_nMode == kChildBureau && m_pChildBureau) {
        record->province = m_pChildBureau->province;
        record->city = m_pChildBureau->city;
        record->county = m_pChildBureau->county;
        record->zoneId = 0;
        unit = m_pChildBureau->id;
    } else if (m_nMode == kSchool && m_pSchool) {
        record->province = m_pSchool->province;
        record->city = m_pSchool->city;
        record->county = m_pSchool->county;
        record->zoneId = m_pSchool->zoneId;
        unit = m_pSchool->zoneId;
    } else {
        return;
    }
    m_pRequests->getBannerInfo(record->province, record->city, record->county, unit, this,
                               (SEL_CallbackInfo)(&vqChildBureauShowViewScene::onBannerInfo), record);
}

void vqChildBureauShowViewScene::ShowUnit() {
    // Stays null when the record for this mode was not set; the layout's texts are then left
    // alone.
    const std::string* name = nullptr;
    int members = 0;
    if (m_nMode == kChildBureau && m_pChildBureau) {
        name = &m_pChildBureau->name;
        members = m_pChildBureau->memberCount;
    } else if (m_nMode == kSchool && m_pSchool) {
        name = &m_pSchool->name;
        members = m_pSchool->memberCount;
    }
    if (!name)
        return;
    SetTextWithEllipsis(*name, m_pName, "..");
    std::string count;
    FormatRscString(&count, "@choolMgr_member_count", members);
    m_pCount->SetText(count.c_str());
}

// A picture that is empty or already shown is not loaded again.
void vqChildBureauShowViewScene::onBannerInfo(int status, void*) {
    // A failed reply leaves the current picture as it is.
    if (status != vqSchoolMgrInfo::kStatusOk)
        return;
    const std::string& image = m_pBannerRecord->bannerImageName;
    if (image.empty() || image == m_strShownImage)
        return;
    // Noted when the load is asked for, not when the picture arrives, so a second reply with the
    // same name does not start another load.
    m_strShownImage = image;
    m_fade.image()->SetImageURL(image.c_str());
}

// The fade starts once the new picture is there.
bool vqChildBureauShowViewScene::onBannerEvent(int event, void*, void*, void*) {
    // The image passes on its download node's events with kNodeEventBase added, so the arrival is
    // matched as the sum of the two.
    if (event == CLCImage::kNodeEventBase + vqDownloadImageNode::kEventArrived) {
        m_fade.Start();
        schedule(schedule_selector(vqChildBureauShowViewScene::onBannerTick), vqBureauBannerFade::kInterval);
    }
    return true;
}

void vqChildBureauShowViewScene::onBannerTick(float) {
    // Tick returns false when the fade has nothing more to do, which ends the schedule; the next
    // picture to arrive starts it again.
    if (!m_fade.Tick())
        unschedule(schedule_selector(vqChildBureauShowViewScene::onBannerTick));
}

void vqChildBureauShowViewScene::onBannerTouched(CCNode*, int phase) {
    // The link is read at the tap, so it is whatever the record holds by then.
    if (phase == kTouchNodeTapped)
        OpenBannerLink(m_pBannerRecord->bannerUrl);
}

bool vqChildBureauShowViewScene::onMembersClicked(int event, void*, void*, void*) {
    if (event == vqEvents::kClicked)
        openMembers();
    return true;
}

bool vqChildBureauShowViewScene::onChildBureausClicked(int event, void*, void*, void*) {
    if (event == vqEvents::kClicked)
        openChildBureaus();
    return true;
}

// Picks the staff page of the bureau or the teachers page of the school. Returns false, with
// nothing pushed, if the record is not set or the page could not be made.
bool vqChildBureauShowViewScene::openMembers() {
    CCScene* page = nullptr;
    if (m_nMode == kChildBureau && m_pChildBureau)
        page = vqBureauListPages::ChildBureauStaff(m_pChildBureau.get());
    else if (m_nMode == kSchool && m_pSchool)
        page = vqBureauListPages::SchoolTeachers(m_pSchool.get());
    if (!page)
        return false;
    CCDirector::sharedDirector()->pushScene(page);
    return true;
}

bool vqChildBureauShowViewScene::openChildBureaus() {
    // The flag implies child bureau mode, so only the record needs checking besides it.
    if (!m_bChildBureaus || !m_pChildBureau)
        return false;
    CCScene* page = vqBureauDepartmentMngScene::scene(vqBureauDepartmentMngScene::kChildBureaus);
    // The list page is reached through the scene's user object. If it is absent or of another
    // type, the scene is not pushed, as the list could not be told its bureau.
    auto* list = page ? dynamic_cast<vqBureauDepartmentMngScene*>(page->getUserObject()) : nullptr;
    if (!list)
        return false;
    // Set before the push, so the list has its bureau by the time it is entered.
    list->setOrganisation(m_pChildBureau->id);
    CCDirector::sharedDirector()->pushScene(page);
    return true;
}
