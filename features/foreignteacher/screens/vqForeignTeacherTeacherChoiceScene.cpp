/*
 * Lists teachers, lets one be chosen and passes that one to goOn. initChoice must succeed first,
 * since the other methods use the list and the button untested. appendTeachers turns teachers into
 * cells, and a tap on a row or its box ends in onTeacherChosen, which moves the check mark.
 * m_pChosen and the selected state of m_pGoOn change together: selected means that nothing is
 * chosen and the button is inert.
 */
#include "features/foreignteacher/screens/vqForeignTeacherTeacherChoiceScene.h"

#include "engine/core/CCCommon.h"
#include "runtime/vqEventIds.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/content/CLCImage.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCCheckButton.h"
#include "ui/widgets/controls/CLCText.h"
#include "ui/widgets/vqListViewCellNodeData.h"

using namespace cocos2d;

vqForeignTeacherTeacherChoiceScene::~vqForeignTeacherTeacherChoiceScene() {
    CC_SAFE_RELEASE(m_pTemplate);
}

bool vqForeignTeacherTeacherChoiceScene::initChoice(const char* layout) {
    if (!CEasyScene::init() || !LoadLayoutAsControls(layout))
        return false;
    m_pList = FindChildAs<CLCListView>(root(), "ListView_11");
    m_pTemplate = m_pList ? CLCBase::TakeTemplate(m_pList, "Panel_18_1") : nullptr;
    m_pGoOn = FindChildAs<CLCButton>(FindChildAs<CLCBase>(root(), "Panel_18"), "Button_20_0");
    if (m_pList == nullptr || m_pList->listView == nullptr || m_pTemplate == nullptr || m_pGoOn == nullptr) {
        CCLog("foreign-teacher lessons: %s lacks its teacher list", layout);
        return false;
    }
    bindClick(FindChildAs<CLCBase>(root(), "Image_1"), "Button_3",
              event_selector(vqForeignTeacherBaseScene::OnPopSceneEvent));
    m_pList->lrBorderGap = 0;
    m_pList->tbBorderGap = 0;
    m_pList->listView->spacing = 0;
    m_pList->listView->SetDelegate(this);
    m_pList->event.SetHandler(this, event_selector(vqForeignTeacherTeacherChoiceScene::onListEvent), nullptr);
    m_pGoOn->event.SetHandler(this, event_selector(vqForeignTeacherTeacherChoiceScene::onGoOnClicked), nullptr);
    m_pGoOn->SetSelected(true);
    if (CLCBase* empty = root()->FindByName("Panel_5"))
        empty->setVisible(false);
    m_pList->setVisible(true);
    return true;
}

bool vqForeignTeacherTeacherChoiceScene::onListEvent(int id, void* p1, void*, void*) {
    if (id == CListView::kShowNext) {
        onShowNext();
        return true;
    }
    if (id != CListView::kRowTapped)
        return false;
    // A tap on the row chooses as its check box does.
    auto* row = static_cast<CCNode*>(p1);
    // CreateCellNode stores the row's check box as its user object, which is how the box is found
    // here.
    if (auto* box = row ? dynamic_cast<CLCCheckButton*>(row->getUserObject()) : nullptr)
        onTeacherChosen(vqEvents::kClicked, box, nullptr, nullptr);
    return true;
}

bool vqForeignTeacherTeacherChoiceScene::onTeacherChosen(int id, void* p1, void*, void*) {
    auto* box = static_cast<CLCCheckButton*>(p1);
    auto* data = box ? static_cast<vqListViewCellNodeData*>(box->getUserData()) : nullptr;
    if (id != vqEvents::kClicked || data == nullptr)
        return false;
    if (m_pChosen != nullptr && m_pChosen != data) {
        // The earlier choice may have no row node at the moment. Nothing needs unchecking then,
        // because CreateCellNode sets the box from m_pChosen when it builds the row.
        CCNode* row = m_pList->GetItemAt(m_pList->listView->GetCellDataIndex(m_pChosen));
        if (auto* previous = row ? dynamic_cast<CLCCheckButton*>(row->getUserObject()) : nullptr) {
            previous->checked = false;
            previous->UpdateState();
        }
    }
    m_pChosen = data;
    box->checked = true;
    box->UpdateState();
    m_pGoOn->SetSelected(false);
    return true;
}

bool vqForeignTeacherTeacherChoiceScene::onGoOnClicked(int id, void*, void*, void*) {
    if (id != vqEvents::kClicked)
        return false;
    // Inert until a teacher is chosen.
    if (m_pGoOn->IsSelected() || chosenTeacher() == nullptr)
        return true;
    goOn(chosenTeacher());
    return true;
}

CForeignTeacherTeacherInfo* vqForeignTeacherTeacherChoiceScene::chosenTeacher() const {
    return m_pChosen ? dynamic_cast<CForeignTeacherTeacherInfo*>(m_pChosen->GetObject()) : nullptr;
}

// 0 stands for no choice, and appendTeachers likewise takes a keepId of 0 as nothing to keep.
int64_t vqForeignTeacherTeacherChoiceScene::chosenId() const {
    const CForeignTeacherTeacherInfo* chosen = chosenTeacher();
    return chosen ? chosen->id : 0;
}

void vqForeignTeacherTeacherChoiceScene::appendTeachers(
    const CCRetainedList<CForeignTeacherTeacherInfo>& teachers, int64_t keepId) {
    CListView* list = m_pList->listView;
    const bool wasEmpty = list->GetCellCount() == 0;
    // `teachers` is the whole list so far, not just the new part: with 10 rows and 15 teachers,
    // indexes 10 to 14 are appended. Teachers already shown must therefore keep their places.
    for (size_t i = static_cast<size_t>(list->GetCellCount()); i < teachers.size(); ++i) {
        vqListViewCellNodeData* data = vqListViewCellNodeData::createWithObject(teachers[i]);
        m_pList->AppendCell(data);
        // Restores a choice by id after the rows were cleared, because the old cell is gone and
        // m_pChosen has to point to the new one.
        if (keepId != 0 && teachers[i]->id == keepId) {
            m_pChosen = data;
            m_pGoOn->SetSelected(false);
        }
    }
    // Only the first filling loads from scratch; later additions keep the scroll position.
    if (wasEmpty)
        list->Reload();
    else
        list->ReloadKeepPosition();
    showRowsOrEmpty();
}

void vqForeignTeacherTeacherChoiceScene::clearRows() {
    m_pList->RemoveAll();
    // m_pChosen points to a cell of the list, so it must not outlive the rows.
    clearChoice();
}

void vqForeignTeacherTeacherChoiceScene::clearChoice() {
    m_pChosen = nullptr;
    m_pGoOn->SetSelected(true);
}

void vqForeignTeacherTeacherChoiceScene::showRowsOrEmpty() {
    const bool rows = m_pList->GetCellCount() > 0;
    if (CLCBase* empty = root()->FindByName("Panel_5"))
        empty->setVisible(!rows);
    m_pList->setVisible(rows);
}

float vqForeignTeacherTeacherChoiceScene::GetCellHeight(vqListViewCellNodeData*) {
    return m_pTemplate->getContentSize().height;
}

CCNode* vqForeignTeacherTeacherChoiceScene::CreateCellNode(vqListViewCellNodeData* data) {
    // A cell whose object is not a teacher gets no row.
    auto* teacher = dynamic_cast<CForeignTeacherTeacherInfo*>(data->GetObject());
    CLCBase* row = teacher ? CLCBase::Clone(m_pTemplate) : nullptr;
    if (row == nullptr)
        return nullptr;
    row->setVisible(true);
    ShowForeignTeacherPicture(teacher, FindChildAs<CLCImage>(row, "_userImage"));
    SetChildText(row, "_UserNickName", teacher->nickname);
    if (auto* box = FindChildAs<CLCCheckButton>(row, "CheckBox_58")) {
        box->manualCheck = true;
        // The mark comes from m_pChosen, not from an earlier node, so it survives the row being
        // built again.
        box->checked = data == m_pChosen;
        box->UpdateState();
        // The box carries its cell for onTeacherChosen, which casts the pointer back to this same
        // type.
        box->setUserData(data);
        box->event.SetHandler(this, event_selector(vqForeignTeacherTeacherChoiceScene::onTeacherChosen), nullptr);
        row->setUserObject(box);
    }
    return row;
}
