#pragma once

#include "features/classmoments/contribution/vqContributionRows.h"
#include "ui/scene/CEasyScene.h"

#include <string>
#include <vector>

class CLCBase;
class CListView;
class vqHttpResponse;

// The contributions behind a class's experience, twenty rows at a time: one member's actions with their
// time and value, or (member 0) the whole class's values by day and action.
class vqClassMomentsPersonScene : public CEasyScene {
public:
    static constexpr const char* kLayout = "ui/ClassMoments/contribution_details.json";

    CREATE_FUNC(vqClassMomentsPersonScene);
    ~vqClassMomentsPersonScene() override;

    bool init() override;
    void onEnter() override;
    void keyBackClicked() override;

    // Set by the opener before the page is shown.
    void setMember(int classId, int userId) {
        m_nClassId = classId;
        m_nUserId = userId;
    }
    void onReply(int status, vqHttpResponse* response, void* userData);
    // The next step of rows; from the first row again when resetting.
    void showRows(bool reset);

    CListView* list() const { return m_pList; }
    int userId() const { return m_nUserId; }

private:
    bool request();
    CLCBase* makeRow(const vqContributionRecord& record) const;
    bool OnBack(int id, void* p1, void* p2, void* userData);
    bool OnListEvent(int id, void* p1, void* p2, void* userData);

    int m_nClassId = 0;
    int m_nUserId = 0;
    std::string m_strTimeCursor = "0";
    std::vector<vqContributionRecord> m_rows;
    size_t m_nNext = 0;
    CListView* m_pList = nullptr;
    CLCBase* m_pPlus = nullptr;   // retained
    CLCBase* m_pMinus = nullptr;  // retained
};
