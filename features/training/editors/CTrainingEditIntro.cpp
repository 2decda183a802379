/*
 * Shows the record's introduction in an editor and, on OK, puts the edited content back into the
 * same record; BuildControls loads it through StartContent and Save reads it through ReadContent.
 */
#include "features/training/editors/CTrainingEditIntro.h"

#include "engine/core/CCScene.h"
#include "features/training/records/CTrainingInfo.h"
#include "ui/scene/CMultiContentEdit.h"

#include <string>

CTrainingEditIntro::CTrainingEditIntro(CTrainingInfo* record) : CTrainingSubEditor("@tr_e_detail") {
    m_record.reset(record);
}

CTrainingEditIntro* CTrainingEditIntro::create(CTrainingInfo* record) {
    if (!record)
        return nullptr;
    auto* screen = new CTrainingEditIntro(record);
    if (!screen->init()) {
        // Not autoreleased yet, so a failed init has to delete it here.
        delete screen;
        return nullptr;
    }
    screen->autorelease();
    return screen;
}

cocos2d::CCScene* CTrainingEditIntro::scene(CTrainingInfo* record) {
    CTrainingEditIntro* screen = create(record);
    return screen ? SceneHolding(screen) : nullptr;
}

void CTrainingEditIntro::BuildControls() {
    AddCaption("@tr_e_intro");
    StartContent(m_record->intro);
    SortAndShow();
}

bool CTrainingEditIntro::Save() {
    // Refusing returns before anything is read, so the record keeps its introduction and the
    // screen stays open.
    if (!GetContent() || GetContent()->IsEmpty()) {
        Refuse("@msg_cmn_empty");
        return false;
    }
    std::string intro;
    if (!ReadContent(&intro))
        return false;
    m_record->intro = intro;
    Close();
    return true;
}
