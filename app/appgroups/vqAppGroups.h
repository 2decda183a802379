#pragma once

#include "app/common/vqSessionStoreHost.h"
#include "engine/core/CCObject.h"

#include <memory>
#include <vector>

class vqAgreements;
class vqAppGroupInfo;
class vqJson;
class vqUserRuleInfo;

// The groups that arrange app tiles, from the agreement document of type 7, and the user's own app list
// with its recommended and typed groups. Main thread only.
class vqAppGroups : public cocos2d::CCObject {
public:
    static constexpr int kAgreementType = 7;

    vqAppGroups(std::shared_ptr<const vqSessionStoreHost> host, vqAgreements& agreements);
    ~vqAppGroups() override;

    // Applies the cached document and refreshes it when due; a newer one is applied when it arrives.
    bool RequestAppGroups();
    void OnAppGroupsAgreement(int result, vqUserRuleInfo* rule);
    // Applies a document (the cached one for null) unless its version is the one applied last.
    bool LoadAppGroups(vqUserRuleInfo* rule);
    void ClearAppGroups();
    const std::vector<vqAppGroupInfo*>& AllGroups() const { return m_groups[kAll]; }
    const std::vector<vqAppGroupInfo*>& TeacherGroups() const { return m_groups[kTeacher]; }
    const std::vector<vqAppGroupInfo*>& StudentGroups() const { return m_groups[kStudent]; }
    const std::vector<vqAppGroupInfo*>& ManagerGroups() const { return m_groups[kManager]; }

    // The recommended group and the typed groups of an app list, then the user's own group from
    // "myapplist.json". Always true.
    bool LoadMyAppList(vqJson* appList);
    vqAppGroupInfo* FindMyAppsGroup() const;
    // The user's own group, made empty when missing.
    vqAppGroupInfo* MakeMyAppsGroup();
    // Moves the app to the end of the user's own group, which is made when missing.
    void AddToMyApps(int appId);
    // False without the user's own group or when it cannot be written.
    bool SaveMyApps();
    const std::vector<vqAppGroupInfo*>& MyAppList() const { return m_myApps; }

private:
    enum Kind { kAll, kTeacher, kStudent, kManager, kKinds };
    std::string MyAppsFile() const;
    static void ReleaseAll(std::vector<vqAppGroupInfo*>* groups);

    std::shared_ptr<const vqSessionStoreHost> m_pHost;
    vqAgreements& m_agreements;
    std::vector<vqAppGroupInfo*> m_groups[kKinds];  // retained
    int m_nVersion = 0;
    std::vector<vqAppGroupInfo*> m_myApps;  // retained
};
