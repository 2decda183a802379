#pragma once

#include <functional>
#include <vector>

namespace cocos2d {
class CCObject;
}

// The classes the signed-in teacher teaches, kept on the signed-in session so that a later login never
// finds them. The homes refill the list from their own replies as well.
class vqEvaHelperDataMgr {
public:
    static constexpr int kTeacherRole = 3;
    static constexpr size_t kMaxClasses = 10000;

    // The signed-in session's list; null while nobody is signed in.
    static vqEvaHelperDataMgr* GetInstance();
    // 3 when the class is one of the teacher's classes, else 0.
    static int RoleInClass(int classId);

    // Asks for the user's classes; done(200 or 400) runs with the target retained until then. The session
    // holds the request: when it ends first, the reply is dropped. False when nothing was sent.
    static bool RequestTeacherClasses(int userId, cocos2d::CCObject* target, std::function<void(int)> done);

    vqEvaHelperDataMgr() = default;
    ~vqEvaHelperDataMgr();
    vqEvaHelperDataMgr(const vqEvaHelperDataMgr&) = delete;
    vqEvaHelperDataMgr& operator=(const vqEvaHelperDataMgr&) = delete;

    void Clear() { classIds.clear(); }
    void Add(int classId);
    const std::vector<int>& GetClassIds() const { return classIds; }
    // The request leaves the session's hold once answered.
    void Forget(cocos2d::CCObject* request);

private:
    std::vector<int> classIds;
    // Retained: a reply reaches only a request someone holds.
    std::vector<cocos2d::CCObject*> pending;
};
