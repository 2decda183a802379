#include "features/homework/vqHomeworkRegistration.h"

#include "features/homework/scores/vqQueryStuScore.h"
#include "features/homework/student/vqHomeworkScene.h"
#include "features/homework/wrongbook/older/CWrongList.h"

vqHomeworkRegistration::vqHomeworkRegistration()
    : vqFeatureRegistration("homework"),
      m_home(vqHomeworkScene::kAppId, vqHomeworkScene::sceneForEntry),
      m_scoreQuery(vqQueryStuScore::kAppId, [](const vqAppEntry&) { return vqQueryStuScore::scene(); }),
      m_olderWrongBook(CWrongList::kAppId, [](const vqAppEntry&) { return CWrongList::scene(); }) {}
