#pragma once

#include <functional>

namespace cocos2d {
class CCScene;
}

// What the join-group screen reads of a group it is asked to join (the user data of its scene).
struct vqAddGroupParam {
    int groupId = 0;
    int memberCount = 0;
    int groupType = 301;
    int openMode = 4;
};

// The contact screens the contact list opens. Each makes a new scene (autoreleased), or answers null while
// that screen is not built; the issues that build them fill these in.
struct vqContactScreens {
    std::function<cocos2d::CCScene*()> contactSearch;
    std::function<cocos2d::CCScene*()> friendRequests;
    std::function<cocos2d::CCScene*()> organisationHome;
    // Mode 0 the groups, 1 the classes.
    std::function<cocos2d::CCScene*(int mode)> groupList;
    std::function<cocos2d::CCScene*()> labelList;
    std::function<cocos2d::CCScene*()> aidesList;
    std::function<cocos2d::CCScene*()> findUsers;
    std::function<cocos2d::CCScene*(int userId)> personPage;
    // The remark editor of a friend.
    std::function<cocos2d::CCScene*(int userId)> remarkEditor;
    std::function<cocos2d::CCScene*(const vqAddGroupParam& group)> joinGroup;

    static vqContactScreens& Get();
    // Pushes the scene, or tells the user that the screen of that text key is not in this version; false
    // when nothing was pushed.
    static bool PushOrTell(cocos2d::CCScene* scene, const char* titleKey);
};

// Replaces the contact screens for its scope (tests record what would be pushed).
class vqScopedContactScreens {
public:
    explicit vqScopedContactScreens(vqContactScreens screens);
    ~vqScopedContactScreens();
    vqScopedContactScreens(const vqScopedContactScreens&) = delete;
    vqScopedContactScreens& operator=(const vqScopedContactScreens&) = delete;

private:
    vqContactScreens m_previous;
};
