#include "features/notices/vqNoticesRegistration.h"

#include "features/notices/current/CNewNoticeListScene.h"

vqNoticesRegistration::vqNoticesRegistration()
    : vqFeatureRegistration("notices"),
      m_notices(CNewNoticeListScene::kAppId, CNewNoticeListScene::sceneForEntry) {}
