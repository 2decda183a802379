/*
 * Connects the homework scenes to the rest of the program for as long as the registration object
 * lives. The list scene is reached through an app entry, the other six through function pointers
 * in the shared HWV1Screens object, which the constructor sets and the destructor clears.
 */
#include "features/homework_v1/vqHomeworkV1Registration.h"

#include "features/homework_v1/HWV1Screens.h"
#include "features/homework_v1/composing/CHomeWorkEdit.h"
#include "features/homework_v1/pupils/CHomeWorkUserList.h"
#include "features/homework_v1/scenes/CHomeWorkListScene.h"
#include "features/homework_v1/teacher/CHomeWorkEditExplain.h"
#include "features/homework_v1/teacher/CHomeWorkShow.h"
#include "features/homework_v1/views/CHomeWorkStuShow.h"
#include "features/homework_v1/views/CHomeWorkStuView.h"

vqHomeworkV1Registration::vqHomeworkV1Registration()
    : vqFeatureRegistration("homework_v1"),
      m_list(CHomeWorkListScene::kAppId, [](const vqAppEntry& entry) -> cocos2d::CCScene* {
          // An entry of this app that names another scene gets a placeholder, not the list.
          if (entry.entry != "CHomeWorkListScene::scene")
              return vqAppEntryFactories::CreatePlaceholder(entry);
          return CHomeWorkListScene::scene();
      }) {
    HWV1Screens::Get().pupilView = &CHomeWorkStuShow::scene;
    HWV1Screens::Get().composer = &CHomeWorkEdit::scene;
    HWV1Screens::Get().teacherView = &CHomeWorkShow::scene;
    HWV1Screens::Get().classPupils = &CHomeWorkUserList::scene;
    HWV1Screens::Get().pupilAnswers = &CHomeWorkStuView::scene;
    HWV1Screens::Get().explanationEditor = &CHomeWorkEditExplain::scene;
}

// Each pointer set in the constructor needs its counterpart here. This body runs before m_list is
// destroyed, so the pointers are cleared while the list entry still exists.
vqHomeworkV1Registration::~vqHomeworkV1Registration() {
    HWV1Screens::Get().pupilView = nullptr;
    HWV1Screens::Get().composer = nullptr;
    HWV1Screens::Get().teacherView = nullptr;
    HWV1Screens::Get().classPupils = nullptr;
    HWV1Screens::Get().pupilAnswers = nullptr;
    HWV1Screens::Get().explanationEditor = nullptr;
}
