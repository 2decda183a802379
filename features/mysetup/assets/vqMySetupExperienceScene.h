#pragma once

#include "features/mysetup/assets/vqAssetDetailPage.h"

#include "engine/core/CCGeometry.h"

#include <string>
#include <vector>

class CLCCheckButton;
class vqHttpParams;

// The signed-in user's level with its progress and the history of the user's experience. Teachers and staff
// also see the rankings of the country, of the province, city and county of their school, of their school and
// of their class, with a picker where there are several; the class moments open one class's ranking through
// "CurClassID". Only the reply to the latest ranking request is shown.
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
    // A scope box's tap; userData holds its place (0 country to 3 county, 4 school, 5 class, 6 one class).
    bool onScopeClicked(int id, void* p1, void* p2, void* userData);
    // A picker row's box; userData holds the school or class id.
    bool onPickerBoxClicked(int id, void* p1, void* p2, void* userData);
    void onPickerRowTouched(cocos2d::CCNode* row, int phase);
    void requestAreaRank();
    void requestZoneRank(int zoneId);
    void onRankReply(int status, vqHttpResponse* response, void* userData);

    ~vqMySetupExperienceScene() override;
    int RankRequests() const { return m_nRankTicket; }

private:
    vqMySetupExperienceScene();
    void showLevel(int rank);
    void showTab(bool detail);
    void prepareScopes();
    void collectZones();
    void hideScope(int place);
    void chooseScope(int place);
    void chooseZoneScope(const std::vector<int>& ids);
    void showPicker(const std::vector<int>& ids);
    void pick(int zoneId);
    void openClassRank(int classId);
    void showRankingList(bool picker);
    void postRank(vqHttpParams& params);
    void addRankRow(int rank, int64_t userId, int64_t amount);

    static constexpr int kScopePlaces = 7;

    bool m_bDetailTabActive = false;
    bool m_bRankRequested = false;
    int m_nScope = 0;
    // Province, city and county of the user's school; 0 when unknown.
    int m_areas[3] = {};
    CLCCheckButton* m_scopes[kScopePlaces] = {};
    bool m_registered[kScopePlaces] = {};
    // The class ids of the user's classes, and the ids of the user's schools: school zones, then the schools
    // of the classes that no school zone names.
    std::vector<int> m_classes;
    std::vector<int> m_schools;
    // The class the class moments asked for.
    int m_nViewClassId = 0;
    // Whether the picker lists classes rather than schools.
    bool m_bPickingClass = false;
    std::string m_countryTitle;
    cocos2d::CCSize m_rankListSize;
    cocos2d::CCSize m_pickerSize;
    CLCBase* m_pRankRow = nullptr;
    CLCBase* m_pPickerRow = nullptr;
    CLCBase* m_pPickerHeader = nullptr;
    CListView* m_pRankList = nullptr;
    // The number of the latest ranking request: earlier replies are dropped.
    int m_nRankTicket = 0;
};
