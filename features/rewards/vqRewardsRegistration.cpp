#include "features/rewards/vqRewardsRegistration.h"

#include "features/rewards/flowers/vqFlowerListScene.h"

vqRewardsRegistration::vqRewardsRegistration()
    : vqFeatureRegistration("rewards"),
      m_flowers(vqFlowerListScene::kAppId, [](const vqAppEntry&) { return vqFlowerListScene::scene(); }) {}
