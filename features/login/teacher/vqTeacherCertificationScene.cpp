/*
 * Takes six named rows out of the layout's list, keeps them retained, and puts back the three for
 * name, number and picture when the screen is first entered with a record. initScreen fails if a
 * needed widget is missing, so onEnter uses them unchecked.
 */
#include "features/login/teacher/vqTeacherCertificationScene.h"

#include "engine/core/CCCommon.h"
#include "engine/core/CCScene.h"
#include "features/login/vqSideScene.h"
#include "runtime/vqTextTables.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/content/CLCImage.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/richtext/CRichEdit.h"

using namespace cocos2d;

namespace {

// The order matters: m_rows is filled in this order and the row constants below index it. Index 4,
// the picture row, is "Panel_106_0_1_2".
constexpr const char* kRows[] = {"Panel_106",         "Panel_106_0",     "Panel_106_0_1",
                                 "Panel_106_0_1_2_3", "Panel_106_0_1_2", "Panel_106_1"};
constexpr size_t kNameRow = 0;
constexpr size_t kNumberRow = 1;
constexpr size_t kPictureRow = 4;
constexpr int kNameLength = 10;

// The edit shows a text and takes no typing.
void MakeReadOnly(CLCEdit* edit) {
    edit->inputEnabled = false;
    // The inner editor, when there is one, is switched off as well as the edit around it.
    if (CRichEdit* editor = edit->GetEditor()) {
        editor->editable = false;
        editor->setTouchEnabled(false);
    }
}

}  // namespace

CCScene* vqTeacherCertificationScene::scene(int mode) {
    auto* screen = new vqTeacherCertificationScene(mode);
    if (!screen->initScreen()) {
        screen->release();
        return CCScene::create();
    }
    screen->autorelease();
    return vqSideScene::Wrap(screen);
}

vqTeacherCertificationScene::~vqTeacherCertificationScene() {
    // Rows are stored as they are taken, so this also frees those of an initScreen that stopped
    // halfway.
    for (CLCBase* row : m_rows)
        row->release();
}

bool vqTeacherCertificationScene::initScreen() {
    if (!InitScreen(kLayout))
        return false;
    m_pList = dynamic_cast<CLCListView*>(FindControl("ListView_108"));
    for (const char* name : kRows) {
        CLCBase* row = m_pList ? CLCBase::TakeOut(m_pList->FindByName(name)) : nullptr;
        if (!row) {
            CCLog("certification: %s lacks %s", kLayout, name);
            return false;
        }
        m_rows.push_back(row);
    }
    // Both rows name their edit "TextField_115", so each is looked up within its own row and not
    // on the whole screen.
    m_pName = dynamic_cast<CLCEdit*>(m_rows[kNameRow]->FindByName("TextField_115"));
    m_pNumber = dynamic_cast<CLCEdit*>(m_rows[kNumberRow]->FindByName("TextField_115"));
    if (!m_pName || !m_pNumber || !GetPicture())
        return false;
    m_pName->SetMaxLength(kNameLength);
    m_pNumber->SetHint(GetRscString("@teacher_certif_input", ""));
    for (CLCEdit* edit : {m_pName, m_pNumber})
        MakeReadOnly(edit);
    ShowStatus(GetMode() == 1);
    m_pList->Relayout(0);
    return true;
}

CLCImage* vqTeacherCertificationScene::GetPicture() const {
    // The picture needs at least five rows; with fewer the answer is null instead of a read past
    // the end.
    return m_rows.size() > kPictureRow ? dynamic_cast<CLCImage*>(m_rows[kPictureRow]->FindByName("Image_141"))
                                       : nullptr;
}

void vqTeacherCertificationScene::onEnter() {
    // Read before the base class handles the entry, so nothing done there can change the answer.
    const bool first = IsFirstEnter();
    vqCertificationScreen::onEnter();
    if (!first || !HasRecord())
        return;
    m_pName->SetText(RecordText("real_name").c_str());
    m_pNumber->SetText(RecordText("cert_no").c_str());
    const std::string picture = RecordText("cert_image");
    // Without a picture address the image keeps what the layout gave it.
    if (!picture.empty())
        GetPicture()->SetImageURL(picture.c_str());
    if (m_pList->listView)
        m_pList->listView->RemoveAllCells();
    for (size_t row : {kNameRow, kNumberRow, kPictureRow}) {
        m_rows[row]->setVisible(true);
        m_pList->AddItem(m_rows[row], -1);
    }
    m_pList->Relayout(0);
}
