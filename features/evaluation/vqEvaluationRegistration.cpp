#include "features/evaluation/vqEvaluationRegistration.h"

#include "features/evaluation/first/vqEvaluationEntry.h"
#include "features/evaluation/first/vqEvaluationScreens.h"
#include "features/evaluation/second/home/vqNewEvaluationPersonalScene.h"
#include "features/evaluation/second/homes/vqNewEvaluationAdminHomeScene.h"
#include "features/evaluation/second/homes/vqNewEvaluationTeacherHomeScene.h"
#include "features/evaluation/second/lists/vqNewEvaluationItemListScene.h"
#include "features/evaluation/second/report/vqNewEvaluationDownloadReportScene.h"
#include "features/evaluation/second/templates/vqNewEvaluationTemplateScreens.h"
#include "features/evaluation/second/vqNewEvaluationEntry.h"
#include "features/evaluation/second/vqNewEvaluationScreens.h"

namespace {

// The second design reads its app id from the entry's one number.
cocos2d::CCScene* OpenSecondDesign(const vqAppEntry& entry) {
    return CreateNewEvaluationHomeScene(entry.numbers.empty() ? entry.appId : entry.numbers.front());
}

}  // namespace

vqEvaluationRegistration::vqEvaluationRegistration()
    : vqFeatureRegistration("evaluation"),
      m_firstDesign(kFirstDesignAppId, [](const vqAppEntry&) { return CreateEvaluationHomeScene(); }),
      m_secondDesign(kSecondDesignAppIds[0], OpenSecondDesign),
      m_secondDesignCap(kSecondDesignAppIds[1], OpenSecondDesign) {
    const auto set = [](auto slot) { return [slot] { return static_cast<bool>(vqEvaluationScreens::Get().*slot); }; };
    AddScreenSlot("evaluation children list", set(&vqEvaluationScreens::childrenList), "the children list");
    AddScreenSlot("evaluation statistics", set(&vqEvaluationScreens::statistics), "the evaluation statistics");
    AddScreenSlot("evaluation history", set(&vqEvaluationScreens::historyTotal), "the evaluation history");
    AddScreenSlot("evaluation term picker", set(&vqEvaluationScreens::termPicker), "the term picker");
    AddScreenSlot("evaluation question editor", set(&vqEvaluationScreens::questionEditor), "the question editor");
    const auto second = [](auto slot) { return [slot] { return static_cast<bool>(vqNewEvaluationScreens::Get().*slot); }; };
    vqNewEvaluationScreens::Get().personalHome = [](int flag, int role, int pupil) {
        return vqNewEvaluationPersonalScene::scene(flag != 0, role, pupil);
    };
    vqNewEvaluationScreens::Get().itemList = [](int role, int mode, int school, const vqNewEvaluationListValues& values) {
        return vqNewEvaluationItemListScene::scene(role, mode, school, values);
    };
    vqNewEvaluationScreens::Get().teacherHome = vqNewEvaluationTeacherHomeScene::scene;
    vqNewEvaluationScreens::Get().adminHome = vqNewEvaluationAdminHomeScene::scene;
    FillNewEvaluationTemplateScreens(vqNewEvaluationScreens::Get());
    vqNewEvaluationScreens::Get().reportDownload = vqNewEvaluationDownloadReportScene::ForTerm;
    AddScreenSlot("second evaluation pupil's home", second(&vqNewEvaluationScreens::personalHome), "the pupil's home");
    AddScreenSlot("second evaluation item list", second(&vqNewEvaluationScreens::itemList), "the item list");
    AddScreenSlot("second evaluation teacher home", second(&vqNewEvaluationScreens::teacherHome), "the teacher home");
    AddScreenSlot("second evaluation administrator home", second(&vqNewEvaluationScreens::adminHome),
                  "the administrator home");
    AddScreenSlot("second evaluation question editor", second(&vqNewEvaluationScreens::questionEditor),
                  "the question editor");
    AddScreenSlot("second evaluation title editor", second(&vqNewEvaluationScreens::titleEditor), "the title editor");
    AddScreenSlot("second evaluation grade template", second(&vqNewEvaluationScreens::gradeTemplate),
                  "the grade template");
    AddScreenSlot("second evaluation offline upload", second(&vqNewEvaluationScreens::offlineUpload),
                  "the offline upload");
    AddScreenSlot("second evaluation report download", second(&vqNewEvaluationScreens::reportDownload),
                  "the report download");
}
