/*
 * Ties the personal settings to their application entries: the settings home builds its scene from
 * the entry's parameters, while the messenger binding passes null for both of its arguments.
 */
#include "features/mysetup/vqMySetupRegistration.h"

#include "features/mysetup/binding/WeixinBindScene.h"
#include "features/mysetup/home/vqMySetupHomeScene.h"

vqMySetupRegistration::vqMySetupRegistration()
    : vqFeatureRegistration("mysetup"),
      m_settingsHome(vqMySetupHomeScene::kPageAppId,
                     [](const vqAppEntry& entry) { return vqMySetupHomeScene::scene(entry.params); }),
      m_messengerBinding(vqMySetupHomeScene::WeixinBindScene::kAppId, [](const vqAppEntry&) {
          return vqMySetupHomeScene::WeixinBindScene::scene(nullptr, nullptr);
      }) {}
