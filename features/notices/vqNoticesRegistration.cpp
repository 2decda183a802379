/*
 * Ties each app id to the function that makes its scene, and the content parser's id to a factory
 * making a new parser per call; the members do the registering.
 */
#include "features/notices/vqNoticesRegistration.h"

#include "features/notices/current/vqNoticeContentParser.h"

#include "features/notices/current/CNewNoticeListScene.h"
#include "features/notices/officialdoc/vqOfficialDocMainScene.h"

vqNoticesRegistration::vqNoticesRegistration()
    : vqFeatureRegistration("notices"),
      m_notices(CNewNoticeListScene::kAppId, CNewNoticeListScene::sceneForEntry),
      m_officialDocs(vqOfficialDocMainScene::kAppId, vqOfficialDocMainScene::sceneForEntry),
      m_parser(vqNoticeContentParser::kAppId, [] { return vqNoticeContentParser::create(); }) {}
