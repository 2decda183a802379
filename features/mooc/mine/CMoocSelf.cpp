/*
 * Shows a scene with one vertical list of menu rows and turns a tap on a row into a pushed course
 * home or a notice. The types are stored before init runs, init lays out the empty list, and the
 * first onEnter fills it. Each row carries its Entry number as the handler's user data;
 * OnItemEvent reads it back, and OpenList has FilterFor turn it into a filter.
 */
#include "features/mooc/mine/CMoocSelf.h"

#include "app/public/CUserLoginInfo.h"
#include "app/public/vqAppEntry.h"
#include "app/public/vqAppSession.h"
#include "app/public/vqSessionDataServices.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/mooc/home/CMoocHome.h"
#include "features/mooc/mine/CMoocSelfMenuItem.h"
#include "features/mooc/public/CMoocType.h"
#include "features/mooc/records/CMoocListParam.h"
#include "features/mooc/records/vqMoocSession.h"
#include "runtime/vqGlobalParams.h"
#include "runtime/vqScreenStateServices.h"
#include "runtime/vqTextTables.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCEmpty.h"

using namespace cocos2d;

namespace {

constexpr ccColor3B kBackground = {239, 239, 239};
constexpr ccColor3B kBar = {16, 140, 207};
constexpr int kListZOrder = 100;
constexpr int kUserTypePupil = 1;
constexpr int kUserTypeParent = 2;

}  // namespace

CMoocSelf* CMoocSelf::create(const CCRetainedList<CMoocType>* types) {
    auto* self = new CMoocSelf();
    // Null types leave m_types empty, so the address FilterFor hands out is valid either way.
    if (types)
        for (CMoocType* type : *types)
            self->m_types.append(type);
    if (!self->init()) {
        delete self;
        return nullptr;
    }
    self->autorelease();
    return self;
}

bool CMoocSelf::init() {
    if (!CCommonScene::init())
        return false;
    setColor(kBackground);
    UseNewTitleBar(kBar, GetRscString("@blog_ch_self"), false, ccWHITE);
    // The list starts at y 0 instead of mainPosition.y, so its height adds that offset: with y 50
    // and height 900 it is 950 tall and still ends at the area's top.
    const CCSize listSize(mainSize.width, mainPosition.y + mainSize.height);
    m_listView = CListView::create();
    if (!m_listView || !m_listView->InitWithViewSize(listSize, CListView::kDirectionVertical, 0))
        return false;
    m_listView->setPosition(ccp(mainPosition.x, 0));
    addChild(m_listView, kListZOrder);
    return true;
}

void CMoocSelf::onEnter() {
    // Set before the m_entered check, so coming back from a pushed scene makes this list the
    // current one again.
    SetGlobalParam("curlistview", m_listView);
    CCommonScene::onEnter();
    // onEnter runs again when a scene above is popped; without this check the rows would be added
    // twice.
    if (m_entered)
        return;
    m_entered = true;
    const float s = GetScreenStateServices().GetDesignScale();
    if (CLCEmpty* spacer = CLCEmpty::CreateSeparator(20 * s, kBackground))
        m_listView->AddNode(spacer);
    const CUserLoginInfo* user = vqApp::GetLoginUserInfo();
    AddItem("@mooc_m_bought", "ui/Mooc/myclass.png", kBought);
    AddItem("@mooc_m_favorite", "ui/Mooc/favorite.png", kFavourites);
    if (user && user->m_nUserType != kUserTypePupil && user->m_nUserType != kUserTypeParent)
        AddItem("@mooc_m_create", "ui/Mooc/create.png", kCreated);
    if (GetSessionDataServices().HasAppPower(vqMoocSession::CourseAppId(), -1, 0)) {
        AddItem("@mooc_m_upload", "ui/Mooc/create.png", kUpload);
        AddItem("@mooc_m_upload_bat", "ui/Mooc/create.png", kUploadBatch);
    }
    m_listView->Reload();
    m_listView->ScrollToBeginning(false);
}

void CMoocSelf::AddItem(const char* text, const char* icon, int id) {
    CMoocSelfMenuItem* row = CMoocSelfMenuItem::create();
    if (!row || !row->SetItem(m_listView->getContentSize().width, text, icon))
        return;
    // The id travels as a number inside the pointer and is never dereferenced: 3001 goes in and
    // OnItemEvent gets 3001 back.
    row->event.SetHandler(this, event_selector(CMoocSelf::OnItemEvent),
                          reinterpret_cast<void*>(intptr_t{id}));
    if (row->Build())
        m_listView->AddNode(row);
}

bool CMoocSelf::OnItemEvent(int id, void* p1, void*, void* userData) {
    if (id != CLCBase::kEventItemTouch)
        return false;
    const int entry = static_cast<int>(reinterpret_cast<intptr_t>(userData));
    if (entry == kUpload || entry == kUploadBatch)
        vqAppEntryFactories::TellNotInThisVersion(static_cast<CMoocSelfMenuItem*>(p1)->text);
    else
        OpenList(entry);
    return true;
}

// kBought gives isBuy with tag 0, kFavourites gives collect with tag 35, and kCreated leaves both
// flags false with tag 35.
CMoocListParam CMoocSelf::FilterFor(int entry) const {
    CMoocListParam filter;
    const CUserLoginInfo* user = vqApp::GetLoginUserInfo();
    filter.userId = user ? user->m_nUserID : 0;
    filter.isBuy = entry == kBought;
    filter.collect = entry == kFavourites;
    filter.tag = entry == kBought ? 0 : kOwnCoursesTag;
    filter.withPicker = false;
    filter.withPoster = false;
    filter.withManagerMenu = false;
    // Borrowed, not copied: the filter must not be used after this scene is gone.
    filter.types = &m_types;
    return filter;
}

void CMoocSelf::OpenList(int entry) {
    const CMoocListParam filter = FilterFor(entry);
    if (CMoocHome* home = CMoocHome::create(&filter))
        CCDirector::sharedDirector()->pushScene(SceneHolding(home));
}
