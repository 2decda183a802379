#include "features/login/vqLoginRegistration.h"

#include "features/login/CRegisterTeacherScene.h"
#include "features/login/vqProfessionSpace.h"
#include "features/login/vqQRLoginScene.h"

vqLoginRegistration::vqLoginRegistration()
    : vqFeatureRegistration("login"),
      m_teacherRegistration(
          CRegisterTeacherScene::kAppId,
          [](const vqAppEntry& entry) { return CRegisterTeacherScene::sceneForLink(entry.params); }),
      m_professionSpaces(vqProfessionSpace::kAppId,
                         [](const vqAppEntry&) { return vqProfessionSpace::scene(); }),
      m_qrLogin(vqQRLoginScene::kAppId,
                [](const vqAppEntry& entry) { return vqQRLoginScene::scene(entry.params); }) {}
