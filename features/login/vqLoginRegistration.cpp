#include "features/login/vqLoginRegistration.h"

#include "features/login/teacher/CRegisterTeacherScene.h"
#include "features/login/spaces/vqProfessionSpace.h"
#include "features/login/signin/vqQRLoginScene.h"

vqLoginRegistration::vqLoginRegistration()
    : vqFeatureRegistration("login"),
      m_teacherRegistration(
          CRegisterTeacherScene::kAppId,
          [](const vqAppEntry& entry) { return CRegisterTeacherScene::sceneForLink(entry.params); }),
      m_professionSpaces(vqProfessionSpace::kAppId,
                         [](const vqAppEntry&) { return vqProfessionSpace::scene(); }),
      m_qrLogin(vqQRLoginScene::kAppId,
                [](const vqAppEntry& entry) { return vqQRLoginScene::scene(entry.params); }) {}
