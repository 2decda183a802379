#pragma once

#include "features/contacts/groups/vqFriendGroupTextEditor.h"

namespace cocos2d {
class CCScene;
}

// The group's introduction: at most 100 characters, sent also when empty.
class vqFriendGroupReinfoScene : public vqFriendGroupTextEditor {
public:
    static constexpr const char* kLayout = "ui/FriendList/introductiongroup.json";
    static constexpr int kMostChars = 100;
    static vqFriendGroupReinfoScene* create();
    static cocos2d::CCScene* SceneFor(int zoneId);

protected:
    vqFriendGroupReinfoScene() : vqFriendGroupTextEditor(kMostChars) {}
    const char* Layout() const override { return kLayout; }
    bool InitialText(CGroupInfo* zone, std::string* text) override;
    const char* Check(const std::string&) const override { return nullptr; }
    const char* RequestPath() const override { return "/rest/zone/recomment.ashx"; }
    void AddFields(vqHttpParams* form, const std::string& text) const override;
    void Apply(CGroupInfo* zone, const std::string& text) override;
};

// The group's name: 2 to 16 characters, not only blanks.
class vqFriendGroupRenameScene : public vqFriendGroupTextEditor {
public:
    static constexpr const char* kLayout = "ui/FriendList/changegroupchatname.json";
    static constexpr int kMostChars = 16;
    static constexpr int kLeastChars = 2;
    static vqFriendGroupRenameScene* create();
    static cocos2d::CCScene* SceneFor(int zoneId);

protected:
    vqFriendGroupRenameScene() : vqFriendGroupTextEditor(kMostChars) {}
    const char* Layout() const override { return kLayout; }
    void Prepare() override;
    bool InitialText(CGroupInfo* zone, std::string* text) override;
    const char* Check(const std::string& text) const override;
    const char* RequestPath() const override { return "/rest/chat/rename.ashx"; }
    void AddFields(vqHttpParams* form, const std::string& text) const override;
    void Apply(CGroupInfo* zone, const std::string& text) override;
};

// A member's card name in the group (the user's own unless the opener names another member): at most 10
// characters, not only blanks. The members page shows a saved name at once (event 1010 with the user).
class vqFriendGroupUserRenameScene : public vqFriendGroupTextEditor {
public:
    static constexpr const char* kLayout = "ui/FriendList/changegroupchatname_0.json";
    static constexpr int kMostChars = 10;
    static vqFriendGroupUserRenameScene* create();
    // userId 0: the signed-in user's own card name.
    static cocos2d::CCScene* SceneFor(int zoneId, int userId);

    int GetUserId() const { return m_nUserId; }
    bool IsEditingOwnCard() const { return m_bOwnCard; }

protected:
    vqFriendGroupUserRenameScene() : vqFriendGroupTextEditor(kMostChars) {}
    const char* Layout() const override { return kLayout; }
    void Prepare() override;
    bool InitialText(CGroupInfo* zone, std::string* text) override;
    bool Counts() const override { return false; }
    const char* Check(const std::string& text) const override;
    const char* RequestPath() const override { return "/rest/userzone/modify_cname.ashx"; }
    void AddFields(vqHttpParams* form, const std::string& text) const override;
    void Apply(CGroupInfo* zone, const std::string& text) override;
    int NoticeGroupId() const override { return GetZoneId(); }

private:
    int m_nUserId = 0;
    bool m_bOwnCard = false;
};
