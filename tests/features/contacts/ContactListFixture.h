#pragma once

// The contact list on a signed-in teacher, with the shell's friend notices and the chat recorded.
#include "features/contacts/vqFriendListScene.h"

#include "app/public/CFriendUserInfo.h"
#include "app/public/vqChatServices.h"
#include "app/public/vqShellServices.h"
#include "engine/core/CCScene.h"
#include "features/contacts/vqFriendListView.h"
#include "features/contacts/vqFriendObject.h"
#include "testing/FakeHttpServer.h"
#include "testing/RecordingChat.h"
#include "testing/ScopedService.h"
#include "testing/SignedInScreenFixture.h"
#include "testing/TestAppBase.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace contactstest {

using Kind = vqFriendObject::Kind;

// The shell as the contact list asks it: the friend notices and the customer-service window.
class NoticeShell : public vqShellServices {
public:
    std::vector<vqFriendNotice> GetFriendNotices() override { return notices; }
    bool OpenCustomerService() override { return ++serviceWindows > 0; }
    std::vector<vqFriendNotice> notices;
    int serviceWindows = 0;
};

struct Row {
    int kind;
    int id;
    bool operator==(const Row& other) const { return kind == other.kind && id == other.id; }
};

inline std::ostream& operator<<(std::ostream& out, const Row& row) {
    return out << "{" << row.kind << "," << row.id << "}";
}

struct Friend {
    int id;
    const char* initials;
    int relMode = 0;
    int star = 0;
};

class ContactList : public vqtest::SignedInScreenFixture {
protected:
    explicit ContactList(cocos2d::CCSize window = cocos2d::CCSize(1080, 1920))
        : SignedInScreenFixture(window) {}
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(startSignedIn(app, server, vqtest::SessionUser::teacher(7, "Tom")));
    }
    void addFriends(const std::vector<Friend>& friends) {
        for (const Friend& f : friends) {
            CFriendUserInfo* info = session.addFriend(f.id, f.relMode);
            info->m_strInitials = f.initials;
            info->m_strUserName = std::string("user") + std::to_string(f.id);
            info->m_nStar = f.star;
        }
    }
    void clearFriends() {
        for (CFriendUserInfo* info : session.friends)
            info->release();
        session.friends.clear();
    }
    // Friends with those initials, ids counting from firstId.
    void addWithInitials(const std::vector<std::string>& initials, int firstId) {
        std::vector<Friend> friends;
        for (size_t i = 0; i < initials.size(); ++i)
            friends.push_back({firstId + static_cast<int>(i), initials[i].c_str()});
        addFriends(friends);
    }
    // One friend under each letter, "AX" to "ZX", ids from 200.
    void addAlphabet() {
        std::vector<std::string> initials;
        for (char letter = 'A'; letter <= 'Z'; ++letter)
            initials.push_back(std::string(1, letter) + "X");
        addWithInitials(initials, 200);
    }
    vqFriendListScene* open() {
        cocos2d::CCScene* scene = vqFriendListScene::scene();
        EXPECT_NE(scene, nullptr);
        if (!scene)
            return nullptr;
        runScene(scene);
        harness.step();
        return dynamic_cast<vqFriendListScene*>(scene->getUserObject());
    }
    // Every row after the top entries: the customer-service, star and letter sections.
    static std::vector<Row> sections(vqFriendListView* list) {
        std::vector<Row> rows;
        bool pastEntries = false;
        for (int i = 0; i < list->GetCellCount(); ++i) {
            vqFriendObject* row = list->RecordAt(i);
            pastEntries = pastEntries || row->kind >= Kind::kServiceHeading;
            if (pastEntries && row->kind != Kind::kSpacer)
                rows.push_back({row->kind, row->id});
        }
        return rows;
    }
    static std::vector<int> topKinds(vqFriendListView* list) {
        std::vector<int> kinds;
        for (int i = 0; i < list->GetCellCount(); ++i) {
            const int kind = list->RecordAt(i)->kind;
            if (kind >= Kind::kServiceHeading && kind != Kind::kNewFriendsOne &&
                kind != Kind::kNewFriendsMany)
                break;
            if (kind != Kind::kSpacer)
                kinds.push_back(kind);
        }
        return kinds;
    }
    int rowIndexOfKind(vqFriendListView* list, int kind, int id = -1) {
        for (int i = 0; i < list->GetCellCount(); ++i) {
            vqFriendObject* row = list->RecordAt(i);
            if (row->kind == kind && (id < 0 || row->id == id))
                return i;
        }
        return -1;
    }
    // A tap on the row as the list reports it.
    bool tapRow(vqFriendListView* list, int index) {
        list->LoadCellAt(index);
        cocos2d::CCNode* node = list->GetNodeAt(index);
        return node && list->OnCellClicked(node);
    }

    vqtest::FakeHttpServer server;
    NoticeShell shell;
    vqtest::ScopedService<vqShellServices> shellRegistered{shell};
    vqtest::RecordingChat chat;
    vqtest::ScopedService<vqChatServices> chatRegistered{chat};
    vqtest::TestAppBase app;
};

}  // namespace contactstest
