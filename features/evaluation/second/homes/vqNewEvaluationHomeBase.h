#pragma once

#include "features/evaluation/second/common/CNewEvaluationBaseScene.h"
#include "features/evaluation/second/data/vqEvalutionStaticsMgrData.h"
#include "runtime/CVQHttpClient.h"
#include "ui/layers/CTouchNodeInfo.h"

#include <string>
#include <vector>

namespace cocos2d {
class CCNode;
class CCScene;
}  // namespace cocos2d
class CLCBase;
class CLCButton;
class CLCListView;
class vqHttpResponse;

// What the teacher's and the administrator's evaluation homes share: the top bar, three tabs over the
// participation, the school's evaluation months and the management entries.
class vqNewEvaluationHomeBase : public CNewEvaluationBaseScene {
public:
    static constexpr const char* kLayout = "ui/NewEvaluation/shouyexz.json";
    static constexpr size_t kMaxRows = 10000;

    ~vqNewEvaluationHomeBase() override;
    bool init() override;
    void onEnter() override;

    // Shows one of the panels; the first showing of the statistics asks for the months.
    void SelectTab(int index);
    bool OnTabButton(int id, void* p1, void* p2, void* userData);
    bool OnChildrenButton(int id, void* p1, void* p2, void* userData);
    void OnDateTapped(cocos2d::CCNode* node, int phase);

    int GetSchoolId() const { return schoolId; }
    int GetSelectedTab() const { return selectedTab; }
    CLCListView* GetPanel(int index) const { return index >= 0 && index < 3 ? panels[index] : nullptr; }
    // The rows of a panel in their shown order.
    std::vector<CLCBase*> RowsOf(int index) const;

protected:
    vqNewEvaluationHomeBase() = default;
    // The tab bar of this home and the one removed.
    virtual const char* OwnTabBar() const = 0;
    virtual const char* OtherTabBar() const = 0;
    virtual const char* FirstTabName() const = 0;
    virtual bool BuildManagement(CLCListView* panel) = 0;
    virtual void LoadFirstPanel() = 0;
    virtual void OpenMonth(int monthCode) = 0;

    // False after telling the user that the school is not known.
    bool CheckSchool() const;
    bool Get(const std::string& path, SEL_HttpResponse handler);
    // A copy of the first panel's row showing the number and the share of part in total, appended; its tap
    // area "beij" carries the value and, when tappable, calls the handler.
    CLCBase* AddParticipationRow(int shown, int part, int total, bool tappable, SEL_TouchNodeHandler handler,
                                 int value);
    void BindEntry(CLCBase* entry, SEL_TouchNodeHandler handler, int tag);
    void Relayout(int index);
    // Pushes the scene, or says that it is not in this version.
    static void Open(cocos2d::CCScene* scene);

    int schoolId = 0;
    CLCBase* rowTemplate = nullptr;
    CLCBase* monthTemplate = nullptr;

private:
    bool SetUpTabs();
    bool SetUpPanels();
    void RequestSchoolDates();
    void OnSchoolDatesReply(int status, vqHttpResponse* response, void* userData);

    CLCListView* panels[3] = {};
    CLCButton* tabs[3] = {};
    int selectedTab = -1;
    bool monthsLoaded = false;
};
