/*
 * Binds three app ids to functions that build their scenes; none of them looks at the entry it is
 * given. The flowers, the tasks and the sign-in each get a registration member.
 */
#include "features/rewards/vqRewardsRegistration.h"

#include "features/rewards/flowers/vqFlowerListScene.h"
#include "features/rewards/signin/vqSignInScene.h"
#include "features/rewards/tasks/CTaskList.h"

vqRewardsRegistration::vqRewardsRegistration()
    : vqFeatureRegistration("rewards"),
      m_flowers(vqFlowerListScene::kAppId, [](const vqAppEntry&) { return vqFlowerListScene::scene(); }),
      m_tasks(CTaskList::kAppId, [](const vqAppEntry&) { return CTaskList::scene(); }),
      m_signIn(vqSignInScene::kAppId, [](const vqAppEntry&) { return vqSignInScene::scene(false); }) {}
