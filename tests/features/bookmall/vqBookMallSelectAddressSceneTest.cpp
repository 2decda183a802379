/*
 * Runs the address book screen in its two modes, picking an address for another screen and
 * managing the stored ones, against canned replies. SetUp registers the replies and puts an empty
 * scene at the bottom of the stack; open() then pushes the screen and waits until both addresses
 * are loaded. Tests call the screen's own methods and check three results: the list's cells, the
 * requests sent, and the calls and record that reach the opener.
 */
#include "tests/features/bookmall/BookMallFixture.h"

#include "base/vqJson.h"
#include "engine/core/CCScene.h"
#include "features/bookmall/address/vqBookMallSelectAddressScene.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/controls/CLCCheckButton.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using bookmall_test::BookMallFixture;

// Two addresses with a bare number between them, which the screen has to skip. Gran's mobile is
// empty, so her line has to use phone instead.
constexpr const char* kBook = R"({"result":0,"data":[
    {"addressid":"61","username":"Ben","mobile":"13900002002","detail":"2 Park Lane","isdefault":true},
    7,
    {"addressid":"62","username":"Gran","mobile":"","phone":"020-8888","detail":"3 Hill Road","isdefault":false}]})";

// Stands in for the screen that opens the address book.
class Opener : public cocos2d::CCObject {
public:
    // The four numbers are only there to fit the selector's signature; the tests care just how
    // often the opener is told.
    void done(int, int, int, int) { ++calls; }
    int calls = 0;
};

class AddressBook : public BookMallFixture {
protected:
    // The base class goes first, since the replies and the first scene are set on what it
    // provides.
    void SetUp() override {
        BookMallFixture::SetUp();
        api.on("GET", "/bookmall/GetAllUserAddress", vqtest::jsonReply(kBook));
        api.on("POST", "/bookmall/UpdateUserAddress", vqtest::jsonReply(R"({"result":0})"));
        api.on("GET", "/bookmall/RemoveUserAddress", vqtest::jsonReply(R"({"result":0})"));
        harness.director().runWithScene(cocos2d::CCScene::create());
        harness.step();
    }
    // The screen keeps chosen and writes to it on loading and on picking, so it must outlive the
    // screen; null means the opener wants no record. Returns null if the book doesn't load.
    vqBookMallSelectAddressScene* open(int mode, vqBookMallAddressInfo* chosen) {
        cocos2d::CCScene* scene = vqBookMallSelectAddressScene::scene(
            mode, chosen, &opener, bookmall_address_selector(Opener::done));
        if (scene == nullptr)
            return nullptr;
        // Counted before the push, so the request of this screen is seen even if an earlier one is
        // on record.
        const size_t before = sent("/bookmall/GetAllUserAddress").size();
        harness.director().pushScene(scene);
        harness.step();
        auto* screen = static_cast<vqBookMallSelectAddressScene*>(scene->getUserData());
        return harness.stepUntil([&] { return sent("/bookmall/GetAllUserAddress").size() > before; }) && settle() &&
                       harness.stepUntil([&] { return screen->addresses().size() == 2; })
                   ? screen
                   : nullptr;
    }
    std::vector<vqtest::RecordedRequest> sent(const std::string& path) {
        std::vector<vqtest::RecordedRequest> found;
        for (const vqtest::RecordedRequest& request : api.requests())
            if (request.path == path)
                found.push_back(request);
        return found;
    }
    // Separators sit in the list as well, so a list position is not an address index. The cell is
    // found by its name and by its tag, which holds the index; null if there is none.
    CLCBase* cell(vqBookMallSelectAddressScene* screen, int index) {
        for (int i = 0; i < screen->list()->GetCellCount(); ++i)
            if (CLCBase* c = CLCBase::AsControl(screen->list()->GetNodeAt(i)); c && c->name == "Panel_85" &&
                                                                               c->getTag() == index)
                return c;
        return nullptr;
    }
    // Accepts the null that cell() may return and gives false for it, as it does for a cell
    // without the box.
    static bool Checked(CLCBase* cell) {
        auto* box = cell ? dynamic_cast<CLCCheckButton*>(cell->FindByName("CheckBox_46")) : nullptr;
        return box && box->checked;
    }

    Opener opener;
};

TEST_F(AddressBook, APickFollowsTheOpenersAddressAndHandsTheChosenOneBack) {
    vqBookMallAddressInfo chosen;
    // Only the id matches the book; the outdated name shows whether loading refreshes the opener's
    // record.
    chosen.addressid = "62";
    chosen.username = "Old name";
    vqBookMallSelectAddressScene* screen = open(vqBookMallSelectAddressScene::kPick, &chosen);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(chosen.username, "Gran") << "the opener's copy follows the book";
    EXPECT_EQ(opener.calls, 1);
    ASSERT_EQ(screen->list()->GetCellCount(), 4) << "an address and its separator each; the number is no address";
    EXPECT_EQ(Text(cell(screen, 0), "Label_90"), "Ben 13900002002");
    EXPECT_EQ(Text(cell(screen, 1), "Label_90"), "Gran 020-8888");
    // The tick follows the address marked as default, Ben, and not the opener's choice, which is
    // Gran.
    EXPECT_TRUE(Checked(cell(screen, 0)));
    EXPECT_FALSE(Checked(cell(screen, 1)));
    EXPECT_FALSE(cell(screen, 0)->FindByName("Panel_48_0")->isVisible()) << "nothing is deleted while picking";

    const int depth = harness.director().getSceneStackCount();
    // Picking copies the address into chosen, calls the opener a second time after the call made
    // on loading, and closes the screen, which leaves the stack one scene shorter.
    screen->pick(0);
    harness.steps(2);
    EXPECT_EQ(chosen.addressid, "61");
    EXPECT_EQ(chosen.detail, "2 Park Lane");
    EXPECT_EQ(opener.calls, 2);
    EXPECT_EQ(harness.director().getSceneStackCount(), depth - 1);
}

// With no record to refresh, loading doesn't call the opener, so the count stays 0 until a real
// pick.
TEST_F(AddressBook, PickingWithoutARecordStillTellsTheOpenerAndCloses) {
    vqBookMallSelectAddressScene* screen = open(vqBookMallSelectAddressScene::kPick, nullptr);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(opener.calls, 0);
    const int depth = harness.director().getSceneStackCount();
    // With two addresses the valid indexes are 0 and 1, so 2 is the first one past the end.
    screen->pick(screen->addresses().size());
    harness.steps(2);
    EXPECT_EQ(opener.calls, 0) << "an address past the book picks nothing";
    EXPECT_EQ(harness.director().getSceneStackCount(), depth);
    screen->pick(1);
    harness.steps(2);
    EXPECT_EQ(opener.calls, 1);
    EXPECT_EQ(harness.director().getSceneStackCount(), depth - 1);
}

TEST_F(AddressBook, ManagingSetsTheDefaultAndDeletesAfterAskingThenReloads) {
    vqBookMallSelectAddressScene* screen = open(vqBookMallSelectAddressScene::kManage, nullptr);
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(cell(screen, 0)->FindByName("Panel_48_0")->isVisible());

    // The ticks move at once, before any step of the harness, so the user doesn't wait for the
    // server to see the change.
    screen->setDefault(1);
    EXPECT_FALSE(Checked(cell(screen, 0)));
    EXPECT_TRUE(Checked(cell(screen, 1)));
    // One read came from opening the screen; the second shows that the book is loaded again after
    // the update.
    ASSERT_TRUE(harness.stepUntil([&] { return sent("/bookmall/GetAllUserAddress").size() == 2; }));
    ASSERT_EQ(sent("/bookmall/UpdateUserAddress").size(), 1u);
    vqJson body;
    ASSERT_TRUE(body.parse(sent("/bookmall/UpdateUserAddress")[0].body.c_str()));
    EXPECT_EQ(std::string(body.getString("addressid", "")), "62");
    EXPECT_TRUE(body.getBool("isdefault", false));
    EXPECT_EQ(body.getInt("userid", 0), 2002);
    ASSERT_TRUE(settle());

    // Only raises the question; the request goes out after Ok, and then the book is read a third
    // time.
    screen->remove(0);
    ASSERT_FALSE(dialogs.boxes.empty());
    EXPECT_EQ(dialogs.boxes.back().text, "@msg_bookmall_is_del_address");
    dialogs.press(vqtest::DialogAnswer::Cancel);
    harness.steps(3);
    EXPECT_TRUE(sent("/bookmall/RemoveUserAddress").empty()) << "cancel keeps the address";
    screen->remove(0);
    dialogs.press(vqtest::DialogAnswer::Ok);
    ASSERT_TRUE(harness.stepUntil([&] { return sent("/bookmall/GetAllUserAddress").size() == 3; }));
    ASSERT_EQ(sent("/bookmall/RemoveUserAddress").size(), 1u);
    EXPECT_EQ(sent("/bookmall/RemoveUserAddress")[0].query, "addressId=61");
    EXPECT_EQ(opener.calls, 0) << "managing hands nothing back";
}

}  // namespace
