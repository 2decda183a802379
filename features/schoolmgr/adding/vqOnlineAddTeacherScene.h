#pragma once

#include "ui/scene/CEasyScene.h"

#include <string>

namespace cocos2d {
class CCScene;
}
class CLCEdit;
class vqHttpResponse;
class vqSchoolMngData;

// The search of a teacher by mobile number: the account found decides whether the result page (with or
// without adding) or nothing opens. UI thread only.
class vqOnlineAddTeacherScene : public CEasyScene {
public:
    static constexpr const char* kLayout = "ui/NewSchoolManager/zxtj.json";

    // Values of the record's `searchState`.
    enum State {
        kNoAnswer = 0,
        kUnknownNumber = 1,
        kOfThisSchool = 2,
        kOfAnotherSchool = 3,
        kAddable = 4,
        kEndsSearch = 5,
        kBureauPending = 6,
        kOfBureau = 8,
    };

    // The record (not null) is retained.
    static vqOnlineAddTeacherScene* create(vqSchoolMngData* record);
    static cocos2d::CCScene* scene(vqSchoolMngData* record);
    ~vqOnlineAddTeacherScene() override;

    bool init() override;
    void onExit() override;

    bool search(int id, void* p1, void* p2, void* userData);
    void onUserInfoReply(int status, vqHttpResponse* response, void* userData);
    void requestOrganisation(int userId, int kind);
    void onOrganisationReply(int status, vqHttpResponse* response, void* userData);
    void showOutcome();

private:
    explicit vqOnlineAddTeacherScene(vqSchoolMngData* record);
    bool IsLatest(void* userData) const;
    void* SearchToken() const;
    void ReplyCame();
    void StopWaiting();

    vqSchoolMngData* mngData;
    CLCEdit* numberField = nullptr;
    // Each search has its number: only the reply of the latest one decides the outcome.
    int m_nSearch = 0;
    std::string m_typed;
    int m_nWaiting = 0;
};
