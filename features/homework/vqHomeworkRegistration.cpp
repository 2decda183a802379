/*
 * Ties the homework feature's app ids to functions that build a scene or a content parser when one
 * is asked for. Building the object puts the entries in place, and its members hold them for as
 * long as it lives.
 */
#include "features/homework/vqHomeworkRegistration.h"

#include "features/homework/scores/vqQueryStuScore.h"
#include "features/homework/student/vqHomeworkScene.h"
#include "features/homework/vqNewHomeworkContentParser.h"
#include "features/homework/wrongbook/older/vqWrongListAppContentParser.h"
#include "features/homework/wrongbook/older/CWrongList.h"

// Members are built in the header's order, so m_teacherScreens exists before
// m_teacherScreensRegistered takes it and is destroyed after it.
vqHomeworkRegistration::vqHomeworkRegistration()
    : vqFeatureRegistration("homework"),
      m_home(vqHomeworkScene::kAppId, vqHomeworkScene::sceneForEntry),
      m_scoreQuery(vqQueryStuScore::kAppId, [](const vqAppEntry&) { return vqQueryStuScore::scene(); }),
      m_olderWrongBook(CWrongList::kAppId, [](const vqAppEntry&) { return CWrongList::scene(); }),
      m_parser(vqNewHomeworkContentParser::kAppId, [] { return vqNewHomeworkContentParser::create(); }),
      m_olderParser(vqNewHomeworkContentParser::kOlderAppId,
                    [] { return vqNewHomeworkContentParser::create(); }),
      m_wrongParser(CWrongList::kAppId, [] { return vqWrongListAppContentParser::create(); }) {}
