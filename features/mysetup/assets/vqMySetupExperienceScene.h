#pragma once

#include "features/mysetup/assets/vqAssetDetailPage.h"

#include <string>
#include <vector>

class CLCCheckButton;

// The signed-in user's level with its progress and the history of the user's experience. Teachers and staff
// also see the rankings of the country and of the province, city and county of their school; only the reply
// to the latest ranking request is shown.
class vqMySetupExperienceScene : public vqAssetDetailPage {
public:
    static constexpr const char* kLayout = "ui/MySetup/my_experience_detail.json";
    static constexpr int kRuleKind = 6;

    static vqMySetupExperienceScene* create();
    // The page in a new scene; null when the layout does not load.
    static cocos2d::CCScene* scene();
    // A stored rank holds the level in its hundreds and the progress within it below.
    static int LevelOf(int rank) { return rank / 100; }
    static int ProgressOf(int rank) { return rank % 100; }

    bool init() override;
    void onEnter() override;

    bool onDetailTabClicked(int id, void* p1, void* p2, void* userData);
    bool onRankTabClicked(int id, void* p1, void* p2, void* userData);
    // A scope box's tap; userData holds its kind (0 country to 3 county).
    bool onScopeClicked(int id, void* p1, void* p2, void* userData);
    void requestAreaRank();
    void onRankReply(int status, vqHttpResponse* response, void* userData);

    ~vqMySetupExperienceScene() override;
    int RankRequests() const { return m_nRankTicket; }

private:
    vqMySetupExperienceScene();
    void showLevel(int rank);
    void showTab(bool detail);
    void prepareScopes();
    void chooseScope(int kind);
    void addRankRow(int rank, int64_t userId, int64_t amount);

    bool m_bDetailTabActive = false;
    bool m_bRankRequested = false;
    int m_nScope = 0;
    // Province, city and county of the user's school; 0 when unknown.
    int m_areas[3] = {};
    CLCCheckButton* m_scopes[4] = {};
    std::string m_countryTitle;
    CLCBase* m_pRankRow = nullptr;
    CListView* m_pRankList = nullptr;
    // The number of the latest ranking request: earlier replies are dropped.
    int m_nRankTicket = 0;
};
