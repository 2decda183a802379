/*
 * Checks what the rows of the contact list show for friends and for friend notices. Each test
 * fills the session or the shell first, opens the list, has the wanted row built and reads its
 * controls by name. The cases cover remarks, many notices at once and texts far too long for a
 * row.
 */
#include "features/contacts/vqFriendPanelItem.h"

#include "tests/features/contacts/ContactListFixture.h"

#include "base/vqText.h"
#include "features/contacts/vqFriendListView.h"
#include "features/contacts/vqFriendObject.h"
#include "ui/widgets/content/CLCHorImageList.h"
#include "ui/widgets/controls/CLCText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using contactstest::ContactList;
using contactstest::Kind;

class ContactRows : public ContactList {
protected:
    // The row of that kind (and id, unless -1), built as the list shows it.
    vqFriendPanelItem* row(int kind, int id = -1) {
        // Needs screen to be set by the test; without a screen or a matching row the result is
        // null.
        vqFriendListView* list = screen ? screen->List() : nullptr;
        const int index = list ? rowIndexOfKind(list, kind, id) : -1;
        if (index < 0)
            return nullptr;
        // Loads the cell explicitly before asking for its node, so the row need not be scrolled
        // into view.
        list->LoadCellAt(index);
        return dynamic_cast<vqFriendPanelItem*>(list->GetNodeAt(index));
    }
    static std::string text(vqFriendPanelItem* item, const char* name) {
        auto* control =
            item && item->content ? dynamic_cast<CLCText*>(item->content->FindByName(name)) : nullptr;
        // The marker keeps a missing control apart from one whose text is empty.
        return control ? control->GetDisplayText() : "<none>";
    }
    static CLCHorImageList* avatars(vqFriendPanelItem* item) {
        return item && item->content ? dynamic_cast<CLCHorImageList*>(item->content->FindByName("_imagelist"))
                                     : nullptr;
    }

    vqFriendListScene* screen = nullptr;
};

TEST_F(ContactRows, AFriendShowsItsNameWithItsRemark) {
    struct Case {
        int id;
        const char* name;
        const char* remark;
        std::string shown;
    } cases[] = {
        {1, "Bob", "Ann", "Bob(Ann)"},
        {2, "Bob", "", "Bob"},
    };
    for (const Case& c : cases) {
        CFriendUserInfo* info = session.addFriend(c.id, 0);
        info->m_strInitials = "BOB";
        info->m_strUserName = c.name;
        info->m_strRemark = c.remark;
    }
    screen = open();
    ASSERT_NE(screen, nullptr);
    for (const Case& c : cases) {
        // Both friends share the same initials, and the second one ends the group, where the row
        // has a kind of its own.
        const int kind = c.id == 2 ? Kind::kFriendLast : Kind::kFriend;
        EXPECT_EQ(text(row(kind, c.id), "_UserNickName"), c.shown) << c.name << "/" << c.remark;
    }
}

// Any chat peer can send friend notices: the count holds them all, the strip one avatar per user that fits.
TEST_F(ContactRows, SeveralNoticesCountEveryNoticeAndShowEachSenderOnce) {
    struct Case {
        const char* what;
        std::vector<int> senders;
        int avatars;  // -1: as many as fit, fewer than the senders
    } cases[] = {
        {"two notices of one user and one of another", {5, 5, 6}, 2},
        {"thousands of users", std::vector<int>(), -1},
    };
    // Gives 3000 different senders, 1001 to 4000, so the count must read 3000 while the strip
    // stays below 50 pictures.
    for (int user = 1; user <= 3000; ++user)
        cases[1].senders.push_back(1000 + user);
    for (const Case& c : cases) {
        shell.notices.clear();
        // The running number gives each notice its own id, so the two from sender 5 remain two
        // notices: the count is 3, the avatars 2.
        for (size_t i = 0; i < c.senders.size(); ++i)
            shell.notices.push_back({c.senders[i], static_cast<int>(i + 1), 0, "hello"});
        // Opened anew for each case, after its notices are in place.
        screen = open();
        ASSERT_NE(screen, nullptr);
        vqFriendPanelItem* item = row(Kind::kNewFriendsMany);
        ASSERT_NE(item, nullptr) << c.what;
        EXPECT_EQ(text(item, "new_friends"), std::to_string(c.senders.size())) << c.what;
        CLCHorImageList* strip = avatars(item);
        ASSERT_NE(strip, nullptr) << c.what;
        if (c.avatars >= 0) {
            EXPECT_EQ(strip->GetImageCount(), c.avatars) << c.what;
        } else {
            EXPECT_GT(strip->GetImageCount(), 0) << c.what;
            EXPECT_LT(strip->GetImageCount(), 50) << c.what;
        }
    }
}

// A notice's message and a friend's name come from outside: a huge one is cut on a whole character.
TEST_F(ContactRows, HugeNamesAndMessagesAreCutWithTheirSuffix) {
    std::string huge;
    for (int i = 0; i < 1000; ++i)
        huge += "\xE5\x88\x98";  // three bytes a character
    CFriendUserInfo* info = session.addFriend(9, 0);
    info->m_strInitials = "L";
    info->m_strUserName = huge;
    // A single notice gets the row kind that shows its message, unlike the row for several, which
    // shows a count.
    shell.notices = {{77, 1, 0, huge}};
    screen = open();
    ASSERT_NE(screen, nullptr);
    struct Case {
        const char* what;
        std::string shown;
    } cases[] = {
        {"the friend's name", text(row(Kind::kFriendLast, 9), "_UserNickName")},
        {"the notice's message", text(row(Kind::kNewFriendsOne), "_UserSchool")},
    };
    for (const Case& c : cases) {
        // Guards the arithmetic below: size is unsigned, so subtracting 2 from a shorter text
        // would wrap round to a huge number.
        ASSERT_GT(c.shown.size(), 2u) << c.what;
        EXPECT_LT(vq_utf8_char_count(c.shown.c_str()), 100) << c.what;
        EXPECT_EQ(c.shown.substr(c.shown.size() - 2), "..") << c.what;
        // Without the two dots the rest must be whole three-byte characters: 10 of them make 32
        // bytes with the suffix, and 30 divides by 3. A cut inside a character would leave a
        // remainder of 1 or 2.
        EXPECT_EQ((c.shown.size() - 2) % 3, 0u) << c.what << ": cut inside a character";
    }
}

}  // namespace
