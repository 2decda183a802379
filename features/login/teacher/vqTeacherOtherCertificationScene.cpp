/*
 * Shows the record's name and phone number in a list built in code at the height of the layout's
 * template row. initScreen takes the template out, adds the empty list and hides the layout's
 * three panels; the first onEnter with a record then clones the template, fills the copy and adds
 * it. The template itself is kept as the original and is not put into the list.
 */
#include "features/login/teacher/vqTeacherOtherCertificationScene.h"

#include "engine/core/CCCommon.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/login/vqSideScene.h"
#include "runtime/vqDialogServices.h"
#include "ui/widgets/base/vqSchoolManagementServices.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCText.h"

using namespace cocos2d;

namespace {

constexpr int kListZ = 100;

}  // namespace

CCScene* vqTeacherOtherCertificationScene::scene(int mode) {
    auto* screen = new vqTeacherOtherCertificationScene(mode);
    if (!screen->initScreen()) {
        screen->release();
        return CCScene::create();
    }
    screen->autorelease();
    return vqSideScene::Wrap(screen);
}

vqTeacherOtherCertificationScene::~vqTeacherOtherCertificationScene() {
    // Still null when initScreen failed before it reached the template, which the macro allows
    // for.
    CC_SAFE_RELEASE(m_pRowTemplate);
}

bool vqTeacherOtherCertificationScene::initScreen() {
    if (!InitScreen(kLayout))
        return false;
    CLCBase* certificate = CLCBase::AsControl(FindControl("Button_132"));
    // The reference is held from here on, so a failed check below leaves its release to the
    // destructor.
    m_pRowTemplate = CLCBase::TakeOut(CLCBase::AsControl(FindControl("Panel_39")));
    // The button in the template and the three panels are checked here because later code,
    // HidePanels included, uses them unchecked.
    if (!certificate || !m_pRowTemplate || !m_pRowTemplate->FindByName("Button_39") ||
        !FindControl("Panel_106") || !FindControl("Panel_106_0") || !FindControl("Panel_106_2")) {
        CCLog("certification: %s lacks its widgets", kLayout);
        return false;
    }
    certificate->event.SetHandler(this, event_selector(vqTeacherOtherCertificationScene::OnCertificateButton),
                                  nullptr);
    GetSchoolManagementServices().SetChildrenZOrder(m_pRowTemplate->FindByName("Button_39"));
    const CCSize screen = CCDirector::sharedDirector()->getWinSize();
    m_pList = CLCListView::create();
    // The height of 0.1 is only a start: the view size is set from the template right after, and
    // the list takes the template's y.
    if (!m_pList || !m_pList->InitList(1, 0, "list", CCPointZero, CCSize(screen.width, 0.1f)))
        return false;
    m_pList->SetViewSize(m_pRowTemplate->getContentSize());
    m_pList->setPositionY(m_pRowTemplate->getPositionY());
    addChild(m_pList, kListZ);
    HidePanels();
    // Before a record is shown, only mode 1 shows the status.
    ShowStatus(GetMode() == 1);
    return true;
}

void vqTeacherOtherCertificationScene::HidePanels() {
    for (const char* name : {"Panel_106", "Panel_106_0", "Panel_106_2"})
        FindControl(name)->setVisible(false);
}

// The status shows in both modes once the record is shown.
void vqTeacherOtherCertificationScene::onEnter() {
    // Read before the base class handles the entry. Later entries, such as a return from a screen
    // above, keep the row already built.
    const bool first = IsFirstEnter();
    vqCertificationScreen::onEnter();
    if (!first || !HasRecord())
        return;
    m_strName = RecordText("real_name");
    m_strPhone = RecordText("phone_no");
    ShowStatus(true);
    HidePanels();
    m_pList->setVisible(true);
    if (m_pList->listView)
        m_pList->listView->RemoveAllCells();
    // If no copy can be made, the list is left empty and still laid out.
    if (CLCBase* row = CLCBase::Clone(m_pRowTemplate)) {
        row->setVisible(true);
        // A copy makes the button's content afresh: it goes over the background again.
        CLCBase* button = row->FindByName("Button_39");
        GetSchoolManagementServices().SetChildrenZOrder(button);
        GetSchoolManagementServices().SetListMenuButtonBackground(button, true);
        SetChildText(row, "Label_57_0", m_strName);
        SetChildText(row, "Label_57_0_1", m_strPhone);
        m_pList->AddItem(row, -1);
    }
    m_pList->Relayout(0);
}

bool vqTeacherOtherCertificationScene::OnCertificateButton(int id, void*, void*, void*) {
    if (id == CLCButton::kEventClicked)
        GetDialogServices().ShowMsgBox("@msg_teacher_notsupport", nullptr, kMsgBoxFailIcon, nullptr, nullptr);
    return true;
}
