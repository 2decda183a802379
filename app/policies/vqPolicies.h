#pragma once

#include "app/public/vqCallBackParam.h"
#include "app/policies/CPermissionMod.h"
#include "app/common/vqSessionStoreHost.h"
#include "engine/core/CCObject.h"

#include <memory>
#include <string>
#include <vector>

class vqHttpResponse;

// The permissions of staff users: the meta policy (every module, permission and value) and the user's own
// policy (the values held and the courses granted), each stored as received in the user's folder. Pupils
// and parents hold none. A logout empties everything, so the next user never answers with these.
// Main thread only.
class vqPolicies : public cocos2d::CCObject {
public:
    explicit vqPolicies(std::shared_ptr<const vqSessionStoreHost> host);
    ~vqPolicies() override;
    // The session that filled it ends: what it asked for is dropped and what it holds goes.
    void EndSession();

    // Each clears its arrival flag and asks again; the objects are built once both documents arrived.
    bool RequestMetaPolicy();
    bool RequestUserPolicy();
    // Asks for both documents; the callback hears 0 once both arrived and loaded, -1 at the first failure
    // (once either way). Users without policies hear 0 at once. False (no callback) without an API client.
    bool ReadPolicies(cocos2d::CCObject* target, SEL_vqCallBack callback);
    void OnMetaPolicyReply(int status, vqHttpResponse* response, void* userData);
    void OnUserPolicyReply(int status, vqHttpResponse* response, void* userData);
    // False when the stored document does not parse (the policy also without its "area" object).
    bool LoadMetaPolicy();
    bool LoadPolicy();
    void ClearPolicies();

    // The value held for a module and permission named by their English names; 0 when none.
    int GetPermissionValue(const char* moduleEnName, const char* permissionEnName) const;
    bool HasPolicyCourses() const;
    // Course list [0] grants every course; an empty list or a negative first entry grants none.
    bool IsPolicyCourse(int courseId) const;
    int GetAreaVersion() const { return m_nAreaVersion; }

    struct HeldValue {
        int modId;
        std::string modEnName;
        int permId;
        std::string permEnName;
        int valueId;
    };
    const std::vector<HeldValue>& HeldValues() const { return m_held; }
    const std::vector<HeldValue>& HeldEduValues() const { return m_heldEdu; }

private:
    enum class Document { Meta, Policy };
    bool IsStaff() const;
    bool Send(Document document);
    void OnReply(Document document, int status, vqHttpResponse* response, void* userData);
    std::string FileOf(Document document) const;
    void FinishRead(int result);

    std::shared_ptr<const vqSessionStoreHost> m_pHost;
    std::vector<CPermissionMod> m_modules;
    std::vector<CPermissionMod> m_eduModules;
    std::vector<HeldValue> m_held;
    std::vector<HeldValue> m_heldEdu;
    std::vector<int> m_courses;
    int m_nAreaVersion = 0;
    bool m_bMetaArrived = false;
    bool m_bPolicyArrived = false;
    _vqCallBackParam* m_pPendingRead = nullptr;  // owned until it fires
};
