#pragma once

#include "features/surveys/first/CRshListScene.h"

#include <vector>

namespace cocos2d {
class CCArray;
class CCScene;
}  // namespace cocos2d
class vqHttpResponse;

// One member of a class or group in the respondent list.
class CRshZoneUserInfo : public cocos2d::CCObject {
public:
    static CRshZoneUserInfo* create();
    int userId = 0;
    bool submitted = false;
};

// Who in the condition's class or group (zone) has submitted and who has not. A submitted member opens the
// respondent browser on him, anybody else his person page.
class CRshShowUserList : public CRshListScene {
public:
    static constexpr int kPageSize = 2000;

    static CRshShowUserList* create();
    static cocos2d::CCScene* scene();
    ~CRshShowUserList() override;

    bool init() override;
    void OnMembersReply(int status, vqHttpResponse* response, void* userData);
    bool OnMemberTapped(int id, void* p1, void* p2, void* userData);

    const std::vector<CRshZoneUserInfo*>& GetMembers() const { return members; }

private:
    CRshShowUserList() = default;
    void OnFirstEnter() override;
    void ShowMembers(int submittedCount);
    void AddMemberList(bool submitted, int count);

    std::vector<CRshZoneUserInfo*> members;   // retained
    cocos2d::CCArray* respondents = nullptr;  // retained, for the browser
};
