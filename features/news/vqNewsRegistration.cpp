/*
 * Ties the portal's scene and the content parser to their app ids by passing a function that
 * creates each.
 */
#include "features/news/vqNewsRegistration.h"

#include "features/news/vqNewsVqzoContentParser.h"
#include "features/news/vqNewsVqzoHomeScene.h"

vqNewsRegistration::vqNewsRegistration()
    : vqFeatureRegistration("news"),
      m_portal(vqNewsVqzoHomeScene::kAppId, vqNewsVqzoHomeScene::sceneFromApp),
      m_parser(vqNewsVqzoContentParser::kAppId, [] { return vqNewsVqzoContentParser::create(); }) {}
