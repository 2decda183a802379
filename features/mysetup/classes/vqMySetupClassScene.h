#pragma once

#include "features/mysetup/vqPoppingPage.h"

#include <optional>
#include <string>
#include <vector>

namespace cocos2d {
class CCScene;
}
class CGroupInfo;
class CLCBase;
class CLCListView;
class vqHttpResponse;

// The ids of the class zones (forms 201 and 202) among the zones whose edu role has any bit of the mask, in
// the zones' order.
std::vector<int> CollectClassZonesByEduRole(const std::vector<CGroupInfo*>& zones, int mask);

// The classes the user belongs to, each as its school's name and the class's. Teachers leave a class they
// do not head; the others join one. A leave waits for the platform's list of the classes the user heads:
// until it has been read, a tap asks for it again and leaves nothing.
class vqMySetupClassScene : public vqPoppingPage {
public:
    static constexpr const char* kLayout = "ui/MySetup/my_join_class.json";

    static vqMySetupClassScene* create();
    static cocos2d::CCScene* scene();
    ~vqMySetupClassScene() override;
    bool init() override;
    void onEnter() override;

    void requestHeadmasterClasses(int userId);
    void onHeadmasterClasses(int status, vqHttpResponse* response, void* userData);
    bool onRowButton(int id, void* p1, void* p2, void* userData);
    bool onJoinClicked(int id, void* p1, void* p2, void* userData);
    void onLeaveAnswered(int eventId, int buttonId, void* box, void* sender);
    void onLeft(int status, vqHttpResponse* response, void* userData);
    void onZonesReloaded(int result, int userData);

    // The platform has said which classes the user heads.
    bool KnowsHeadedClasses() const { return m_headed.has_value(); }
    bool IsAskingHeadedClasses() const { return m_bAskingHeaded; }
    // The class zones the rows show, top down.
    const std::vector<int>& GetShownClasses() const { return m_shown; }

private:
    vqMySetupClassScene() = default;
    void rebuild();
    void addRow(int classId, int role);
    void askToLeave(int classId);
    void openJoinClass();

    CLCListView* m_pList = nullptr;
    CLCBase* m_pTemplate = nullptr;  // retained
    CLCBase* m_pJoin = nullptr;
    std::optional<std::vector<int>> m_headed;
    bool m_bAskingHeaded = false;
    int m_nLeaving = 0;
    std::vector<int> m_shown;
};
