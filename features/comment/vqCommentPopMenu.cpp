/*
 * Slides a sheet of actions for one comment up from below and turns the tapped button into an
 * event for the manager or a delete request to its delegate. Setup runs in steps that depend on
 * each other: init finds the widgets and adds the ban button, then the first onEnter hides what
 * the user may not do and starts the slide. From there visit drives the animation each frame.
 * Button and background taps start the same slide in reverse, and its last frame pops the scene.
 */
#include "features/comment/vqCommentPopMenu.h"

#include "app/public/vqAppSession.h"
#include "app/public/vqSessionDataServices.h"
#include "engine/core/CCCommon.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/comment/vqCommentController.h"
#include "features/comment/vqCommentDelegate.h"
#include "runtime/vqTextTables.h"
#include "ui/common/vqPopupScene.h"
#include "ui/layers/CTouchNodeInfo.h"
#include "ui/widgets/controls/CLCButton.h"

#include <algorithm>

using namespace cocos2d;

namespace {

constexpr int kBackgroundPriority = 30;
constexpr int kButtonPriority = 20;
constexpr float kBanGap = 2;

}  // namespace

CCScene* vqComment::openPopMenu(vqJson* record, vqCommentManager* manager) {
    // The constructor dereferences both pointers, so they are checked before anything is created.
    vqCommentPopMenu* sheet = record && manager ? vqCommentPopMenu::create(record, manager) : nullptr;
    return vqWrapPopup(sheet);
}

vqComment::vqCommentPopMenu* vqComment::vqCommentPopMenu::create(vqJson* record, vqCommentManager* manager) {
    auto* sheet = new vqCommentPopMenu(record, manager);
    if (!sheet->init()) {
        sheet->release();
        return nullptr;
    }
    sheet->autorelease();
    return sheet;
}

vqComment::vqCommentPopMenu::vqCommentPopMenu(vqJson* record, vqCommentManager* manager)
    : m_pDelegate(manager->getDelegate()), m_pManager(manager), m_record(record->clone()) {
    // The listener interface is not a CCObject itself, so it is retained only when the
    // implementing object is also one. Any other manager must outlive the sheet.
    m_pHeldManager = dynamic_cast<CCObject*>(manager);
    if (m_pHeldManager)
        m_pHeldManager->retain();
}

vqComment::vqCommentPopMenu::~vqCommentPopMenu() {
    if (m_pHeldManager)
        m_pHeldManager->release();
}

bool vqComment::vqCommentPopMenu::init() {
    if (!CEasyScene::init() || !LoadLayoutAsControls(kLayout))
        return false;
    m_pBackground = CLCBase::AsControl(FindControl("Panel_40"));
    m_pSheet = CLCBase::AsControl(FindControl("Panel_1"));
    // Indexed by button code. The empty slot belongs to kBan, which has no widget in the layout
    // and is cloned from the reply button below.
    const char* names[] = {"Button_3", "Button_4", nullptr, "Button_2"};
    for (int code : {kReply, kDelete, kCancel})
        m_pButtons[code] = m_pSheet ? m_pSheet->FindByName(names[code]) : nullptr;
    if (!m_pBackground || !m_pSheet || !m_pButtons[kReply] || !m_pButtons[kDelete] || !m_pButtons[kCancel]) {
        CCLog("comments: %s lacks its widgets", kLayout);
        return false;
    }
    m_restOpacity = m_pBackground->getOpacity();
    m_pBackground->EnsureTouchPriority(kBackgroundPriority);
    m_pBackground->AddTouchNode(m_pBackground, this,
                                touchnode_selector(vqCommentPopMenu::onBackgroundTouched), false);
    // The ban button sits one button height plus the gap above reply, and the sheet grows by as
    // much: 82 for a button 80 high. If the clone is not a CLCButton, the kBan slot stays null and
    // later loops skip it.
    CLCBase* ban = CLCBase::Clone(m_pButtons[kReply]);
    if (auto* button = dynamic_cast<CLCButton*>(ban)) {
        button->SetText(GetRscString("@comment_label_forbidden"));
        ban->setPosition(m_pButtons[kReply]->getPosition() +
                         CCPoint(0, m_pButtons[kReply]->getContentSize().height + kBanGap));
        m_pSheet->addChild(ban);
        m_pSheet->setContentSize(m_pSheet->getContentSize() +
                                 CCSize(0, ban->getContentSize().height + kBanGap));
        m_pButtons[kBan] = ban;
    }
    for (int code = kReply; code <= kCancel; ++code) {
        if (!m_pButtons[code])
            continue;
        m_pButtons[code]->EnsureTouchPriority(kButtonPriority);
        m_pButtons[code]->event.SetHandler(this, event_selector(vqCommentPopMenu::onButton),
                                           reinterpret_cast<void*>(static_cast<intptr_t>(code)));
    }
    return true;
}

void vqComment::vqCommentPopMenu::onEnter() {
    const bool first = IsFirstEnter();
    CEasyScene::onEnter();
    if (!first)
        return;
    CUserLoginInfo* user = vqApp::GetLoginUserInfo();
    // With no logged-in user, the comment counts as someone else's.
    const bool own = user && m_record->getInt("from_user", 0) == user->m_nUserID;
    if (!(own ? m_pManager->canReplyOwn() : m_pManager->canManageComments()))
        hideButton(kReply);
    // Banning is for those who manage the comments and hold the lobby power, and never of oneself.
    if (own || !m_pManager->canManageComments() || !GetSessionDataServices().HasGlobalLobbyPower())
        hideButton(kBan);
    // Measured after the hiding, because hideButton shrinks the sheet and the slide distance is
    // its final height.
    m_restPosition = m_pSheet->getPosition();
    m_sheetSize = m_pSheet->getContentSize();
    m_pSheet->setPositionY(m_restPosition.y - m_sheetSize.height);
    m_pBackground->setOpacity(0);
    m_fElapsed = 0;
    m_bAnimating = true;
}

// A hidden button leaves no gap: the sheet shrinks and the buttons above it move down.
void vqComment::vqCommentPopMenu::hideButton(int code) {
    CLCBase* button = m_pButtons[code];
    // A second call for the same button must not shrink the sheet again.
    if (!button || !button->isVisible())
        return;
    button->setVisible(false);
    // The ban button also gives back its gap, undoing exactly what init added.
    const float height = button->getContentSize().height + (code == kBan ? kBanGap : 0);
    for (int other = kReply; other <= kCancel; ++other) {
        CLCBase* above = m_pButtons[other];
        if (above && above != button && above->getPositionY() > button->getPositionY())
            above->setPositionY(above->getPositionY() - height);
    }
    m_pSheet->setContentSize(m_pSheet->getContentSize() - CCSize(0, height));
}

void vqComment::vqCommentPopMenu::visit() {
    if (m_bAnimating) {
        // Clamped so that progress ends at exactly 1 even after a long frame.
        m_fElapsed = std::min(kSlideSeconds, m_fElapsed + CCDirector::sharedDirector()->getDeltaTime());
        const float progress = m_fElapsed / kSlideSeconds;
        // For a sheet 300 high at progress 0.25, opening puts it 225 below its rest position and
        // closing 75.
        const float below = (m_bClosing ? progress : 1 - progress) * m_sheetSize.height;
        m_pSheet->setPositionY(m_restPosition.y - below);
        m_pBackground->setOpacity(
            static_cast<GLubyte>(m_restOpacity * (m_bClosing ? 1 - progress : progress)));
        if (m_fElapsed >= kSlideSeconds) {
            m_bAnimating = false;
            if (m_bClosing) {
                // Draws the final frame before the scene is popped, then returns so that it is not
                // drawn twice.
                CEasyScene::visit();
                keyBackClicked();
                return;
            }
        }
    }
    CEasyScene::visit();
}

void vqComment::vqCommentPopMenu::keyBackClicked() {
    CCDirector* director = CCDirector::sharedDirector();
    // Pops only while this sheet's own scene is running, so another scene on top is left alone.
    if (director->getRunningScene() == getParent())
        director->popScene();
}

bool vqComment::vqCommentPopMenu::onButton(int id, void*, void*, void* userData) {
    // Clicks during a slide are swallowed, so a double tap acts once.
    if (id != CLCButton::kEventClicked || m_bAnimating)
        return true;
    switch (static_cast<int>(reinterpret_cast<intptr_t>(userData))) {
        case kReply:
            // The pointer refers to the sheet's own clone of the record, not to the one passed to
            // create.
            m_pManager->onCommentEvent(0, -98, reinterpret_cast<intptr_t>(m_record.get()), 0);
            break;
        case kDelete:
            if (m_pDelegate)
                m_pDelegate->execute(m_pManager, 0, vqCommentController::kDeleteComment,
                                     m_record->getInt("id", 0));
            break;
        case kBan:
            m_pManager->onCommentEvent(0, -90, m_record->getInt("from_user", 0), 0);
            break;
        default:
            break;
    }
    startClosing();
    return true;
}

void vqComment::vqCommentPopMenu::onBackgroundTouched(CCNode*, int phase) {
    if (phase == kTouchNodeTapped && !m_bAnimating)
        startClosing();
}

void vqComment::vqCommentPopMenu::startClosing() {
    // Callers check m_bAnimating first: starting mid-slide would make the sheet jump to its fully
    // open position.
    m_bClosing = true;
    m_bAnimating = true;
    m_fElapsed = 0;
}
