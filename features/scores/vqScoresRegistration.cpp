/*
 * Sets up the "scores" feature by pairing the app id of each of its three scenes with the static
 * function that creates it.
 */
#include "features/scores/vqScoresRegistration.h"

#include "features/scores/demo/CDemoScene.h"
#include "features/scores/reports/CDataStat.h"
#include "features/scores/vqScoreQueryScene.h"

vqScoresRegistration::vqScoresRegistration()
    : vqFeatureRegistration("scores"), m_scoreQuery(vqScoreQueryScene::kAppId, vqScoreQueryScene::sceneForEntry),
      m_reports(CDataStat::kAppId, CDataStat::sceneForEntry),
      m_showcase(CDemoScene::kAppId, CDemoScene::sceneForEntry) {}
