/*
 * Delivers chat messages to a signed-in program, presses a button of the delete-all box and
 * compares the unread badge and the store's file with what they held before. The cases share one
 * program and one record store, so messages kept by one case are still there in the next. The
 * emptying case therefore runs last.
 */
#include "features/mysetup/system/vqDeleteAllChatBox.h"

#include "app/shell/vqChatRecordStore.h"
#include "app/shell/vqShellObject.h"
#include "base/vqEdition.h"
#include "testing/ChatArrival.h"
#include "testing/SignedInShellFixture.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

namespace {

// The parent program's signed-in user with two unread chat messages filed in the record store.
class DeleteAllChat : public vqtest::SignedInShellFixture {
protected:
    // The program goes first, while the store and edition members it runs with still exist;
    // members are destroyed only after this body.
    ~DeleteAllChat() override { app.reset(); }
    void SetUp() override { startSignedIn(R"({"result":0,"app":[]})"); }

    void deliver(const std::string& id) { vqtest::DeliverChatMessage(*app, 7, kUserId, 0, id); }
    int chatBadge() {
        // A missing counter gives -1, which no expected count can match.
        CReminderObject* counter = shell.GetHomeCounter(vqShellObject::kChatCounter);
        return counter ? counter->GetCount() : -1;
    }
    std::string storeFile() {
        std::ifstream in(app->GetUserShareDir() + "ChatList.dat", std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    vqEdition::ScopedForTest edition{Edition::Parent};
    vqRegisteredProvider<vqChatRecordStore, vqChatRecordServices> store;
};

TEST_F(DeleteAllChat, OnlyTheParentProgramsOkEmptiesTheRecordStore) {
    struct Case {
        const char* what;
        Edition edition;
        int button;
        bool emptied;
    } cases[] = {
        {"student OK", Edition::Student, vqDeleteAllChatBox::kOkButton, false},
        {"parent cancel", Edition::Parent, vqDeleteAllChatBox::kCancelButton, false},
        {"parent OK", Edition::Parent, vqDeleteAllChatBox::kOkButton, true},
    };
    ASSERT_TRUE(store.get().IsStoreOpen());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        deliver(std::string(c.what) + " 1");
        deliver(std::string(c.what) + " 2");
        // Written out before the press, so that a kept store shows more than its four-byte version
        // word on disk.
        store.get().GetChatFile().Save(true);
        const int unread = chatBadge();
        ASSERT_GE(unread, 2);
        {
            // Overrides the fixture's parent edition until the block ends, covering both the box's
            // creation and the press.
            const vqEdition::ScopedForTest program(c.edition);
            vqDeleteAllChatBox* box = vqDeleteAllChatBox::create();
            box->Show();
            ASSERT_FALSE(dialogs.boxes.empty());
            EXPECT_EQ("@msg_deleteallchat", dialogs.boxes.back().text);
            dialogs.press(c.button);
        }
        if (c.emptied) {
            EXPECT_EQ(0, chatBadge());
            // The explicit length keeps the three zero bytes, which a plain C string would drop.
            EXPECT_EQ(std::string("\x02\0\0\0", 4), storeFile()) << "only the version word is left";
        } else {
            EXPECT_EQ(unread, chatBadge());
            EXPECT_GT(storeFile().size(), 4u);
        }
    }
}

}  // namespace
