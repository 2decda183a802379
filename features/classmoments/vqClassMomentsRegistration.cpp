/*
 * Connects the class moments screens to the rest of the app for as long as the registration object
 * lives. The constructor fills the shared factory slots that other code calls through, then
 * describes those slots with a check for each; the destructor empties them again. The app entry
 * and the content parser are held as members, so they go with the object.
 */
#include "features/classmoments/vqClassMomentsRegistration.h"

#include "app/public/vqClassLogServices.h"
#include "features/blogs/public/vqBlogScreens.h"
#include "features/classmoments/contribution/vqClassMomentsContributionScene.h"
#include "features/classmoments/ranking/vqClassMomentsTopScene.h"
#include "features/classmoments/share/vqClassMomentsContentParser.h"
#include "features/classmoments/share/vqClassMomentsShareScene.h"
#include "features/classmoments/vqClassMomentsFactories.h"
#include "features/classmoments/vqClassMomentsKindCells.h"
#include "features/classmoments/vqClassMomentsScene.h"
#include "features/classmoments/vqClassMomentsTalentInfo.h"

vqClassMomentsRegistration::vqClassMomentsRegistration()
    : vqFeatureRegistration("classmoments"),
      m_classMoments(vqClassMomentsScene::kAppId, vqClassMomentsScene::sceneForEntry),
      m_parser(vqClassMomentsContentParser::kAppId, [] { return vqClassMomentsContentParser::create(); }) {
    vqClassMomentsFactories& factories = vqClassMomentsFactories::Get();
    factories.sharedPostScene = vqClassMomentsShareScene::scene;
    factories.contributionScene = vqClassMomentsContributionScene::sceneFor;
    factories.appendTalentWork = vqClassMomentsTalentInfo::AppendToPage;
    factories.kindCell = vqClassMomentsKindCells::Make;
    factories.honourList = [] { return GetClassLogServices().CreateClassHonourList(); };
    factories.blogList = vqBlogs::MakeClassFeedList;
    // Fixes the ranking to the weekly filter; the caller supplies the place, school, class and
    // level.
    factories.rankingScene = [](int province, int city, int county, int schoolId, int classId, int level) {
        return vqClassMomentsTopScene::sceneFor(vqClassRankingFilter::kWeekly, province, city, county,
                                                schoolId, classId, level);
    };
    // Builds a check from a pointer to a slot member. It reads the slot when called, not now, so
    // it turns false once the destructor has emptied the slot.
    const auto set = [](auto slot) {
        return [slot] { return static_cast<bool>(vqClassMomentsFactories::Get().*slot); };
    };
    AddScreenSlot("shared post", set(&vqClassMomentsFactories::sharedPostScene));
    AddScreenSlot("class ranking", set(&vqClassMomentsFactories::rankingScene));
    AddScreenSlot("class contribution", set(&vqClassMomentsFactories::contributionScene));
    AddScreenSlot("art-show, campaign and check-in cells", set(&vqClassMomentsFactories::kindCell));
    AddScreenSlot("talent works in the feed", set(&vqClassMomentsFactories::appendTalentWork));
    AddScreenSlot("class honours", set(&vqClassMomentsFactories::honourList));
    AddScreenSlot("class blogs", set(&vqClassMomentsFactories::blogList), "the blogs' list");
}

// Empties the slots this object filled. The body runs before the members are destroyed, so the
// slots are already empty when the app entry and parser registrations go. Callers have to test a
// slot before using it, as the moments scene does for the ranking.
vqClassMomentsRegistration::~vqClassMomentsRegistration() {
    vqClassMomentsFactories& factories = vqClassMomentsFactories::Get();
    factories.sharedPostScene = nullptr;
    factories.contributionScene = nullptr;
    factories.appendTalentWork = nullptr;
    factories.kindCell = nullptr;
    factories.honourList = nullptr;
    factories.blogList = nullptr;
    factories.rankingScene = nullptr;
}
