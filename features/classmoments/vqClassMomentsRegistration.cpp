#include "features/classmoments/vqClassMomentsRegistration.h"

#include "app/public/vqClassLogServices.h"
#include "features/classmoments/contribution/vqClassMomentsContributionScene.h"
#include "features/classmoments/ranking/vqClassMomentsTopScene.h"
#include "features/classmoments/share/vqClassMomentsContentParser.h"
#include "features/classmoments/share/vqClassMomentsShareScene.h"
#include "features/classmoments/vqClassMomentsFactories.h"
#include "features/classmoments/vqClassMomentsKindCells.h"
#include "features/classmoments/vqClassMomentsScene.h"
#include "features/classmoments/vqClassMomentsTalentInfo.h"

#include <memory>

namespace {

// The classroom's class log as the feed's class-honours kind.
class vqClassMomentsHonourList : public vqClassMomentsEmbeddedList {
public:
    explicit vqClassMomentsHonourList(std::unique_ptr<vqEmbeddedPagedList> list) : m_list(std::move(list)) {
        m_list->onPageLoaded = [this] {
            if (onPageLoaded)
                onPageLoaded();
        };
    }
    cocos2d::CCNode* GetNode() override { return m_list->GetNode(); }
    void SetClass(int classId) override { m_list->SetClass(classId); }
    bool LoadPage(bool first) override { return m_list->LoadPage(first); }
    bool HasMorePages() override { return m_list->HasMorePages(); }
    int GetItemCount() override { return m_list->GetItemCount(); }

private:
    std::unique_ptr<vqEmbeddedPagedList> m_list;
};

std::unique_ptr<vqClassMomentsEmbeddedList> MakeHonourList() {
    std::unique_ptr<vqEmbeddedPagedList> list = GetClassLogServices().CreateClassHonourList();
    return list ? std::make_unique<vqClassMomentsHonourList>(std::move(list)) : nullptr;
}

}  // namespace

vqClassMomentsRegistration::vqClassMomentsRegistration()
    : vqFeatureRegistration("classmoments"),
      m_classMoments(vqClassMomentsScene::kAppId, vqClassMomentsScene::sceneForEntry),
      m_parser(vqClassMomentsContentParser::kAppId, [] { return vqClassMomentsContentParser::create(); }) {
    vqClassMomentsFactories& factories = vqClassMomentsFactories::Get();
    factories.sharedPostScene = vqClassMomentsShareScene::scene;
    factories.contributionScene = vqClassMomentsContributionScene::sceneFor;
    factories.appendTalentWork = vqClassMomentsTalentInfo::AppendToPage;
    factories.kindCell = vqClassMomentsKindCells::Make;
    factories.honourList = MakeHonourList;
    factories.rankingScene = [](int province, int city, int county, int schoolId, int classId, int level) {
        return vqClassMomentsTopScene::sceneFor(vqClassRankingFilter::kWeekly, province, city, county,
                                                schoolId, classId, level);
    };
}

vqClassMomentsRegistration::~vqClassMomentsRegistration() {
    vqClassMomentsFactories& factories = vqClassMomentsFactories::Get();
    factories.sharedPostScene = nullptr;
    factories.contributionScene = nullptr;
    factories.appendTalentWork = nullptr;
    factories.kindCell = nullptr;
    factories.honourList = nullptr;
    factories.rankingScene = nullptr;
}
