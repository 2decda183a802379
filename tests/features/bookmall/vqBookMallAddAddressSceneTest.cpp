#include "tests/features/bookmall/BookMallFixture.h"

#include "app/public/CAreaInfo.h"
#include "engine/core/CCRetained.h"
#include "engine/core/CCScene.h"
#include "features/bookmall/address/vqBookMallAddAddressScene.h"
#include "testing/RecordingLoginRoads.h"
#include "testing/ScopedService.h"
#include "ui/widgets/content/CLCEdit.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using bookmall_test::BookMallFixture;

// Counts the editor's completion calls.
class Opener : public cocos2d::CCObject {
public:
    // The four arguments are ignored; only the fact of the call matters to the test.
    void OnDone(int, int, int, int) { ++done; }
    int done = 0;
};

// Holds what must outlive the editor: the opener it calls back, the province it is given and the
// setup service it asks for an area.
class AddressEditor : public BookMallFixture {
protected:
    void SetUp() override {
        BookMallFixture::SetUp();
        api.on("POST", "/bookmall/AddUserAddress", vqtest::jsonReply(R"({"result":0})"));
        // A new cocos2d object starts with one reference of its own. Releasing it once the holder
        // has the object leaves the holder as sole owner, so the object goes away with the
        // fixture.
        province.reset(new CAreaInfo());
        province->release();
        // A region of level 1 is its own province, so both ids carry the same number, which the
        // request must later repeat as "province".
        province->m_nId = province->m_nProvinceId = 440000;
        province->m_nLevel = 1;
        province->m_strName = "Guangdong";
        opener.reset(new Opener());
        opener->release();
    }
    // Opens the editor for a new address, with no address passed in. The screen object travels as
    // the scene's user data; null means that no scene was made.
    vqBookMallAddAddressScene* open() {
        cocos2d::CCScene* scene = vqBookMallAddAddressScene::scene(
            vqBookMallAddAddressScene::kAdd, opener.get(), bookmall_address_selector(Opener::OnDone), nullptr);
        if (scene == nullptr)
            return nullptr;
        harness.director().pushScene(scene);
        harness.step();
        return static_cast<vqBookMallAddAddressScene*>(scene->getUserData());
    }
    // The edit field has the same name in each row, so the row is looked up first and the field
    // inside it. A failed ASSERT leaves only this helper, not the calling test.
    void type(const char* row, const char* text) {
        auto* edit = dynamic_cast<CLCEdit*>(CLCBase::AsControl(named(row))->FindByName("TextField_62"));
        ASSERT_NE(edit, nullptr) << row;
        edit->SetText(text);
    }

    vqtest::RecordingMySetup mySetup;
    vqtest::ScopedService<vqMySetupServices> mySetupRegistered{mySetup};
    cocos2d::CCRetained<CAreaInfo> province;
    cocos2d::CCRetained<Opener> opener;
};

TEST_F(AddressEditor, ChecksBeforeSendingAndSendsTheMobileNumberAsTyped) {
    EXPECT_EQ(vqBookMallAddAddressScene::scene(vqBookMallAddAddressScene::kEdit, nullptr, nullptr, nullptr), nullptr)
        << "a change needs the address";
    cocos2d::CCScene* below = harness.director().getRunningScene();
    vqBookMallAddAddressScene* editor = open();
    ASSERT_NE(editor, nullptr);
    // A name of blanks only must count as missing, although the field is not empty.
    type("Panel_85", "   ");
    type("Panel_85_0", "+8613800138000");
    type("Panel_85_0_1_3", "1 School Road");
    tap("Panel_57");
    ASSERT_EQ(dialogs.boxes.size(), 1u);
    EXPECT_EQ(dialogs.boxes.back().text, "");
    // With the name mended, the second box can only come from the region, which has not been
    // picked yet.
    type("Panel_85", "Ben");
    tap("Panel_57");
    ASSERT_EQ(dialogs.boxes.size(), 2u) << "no region yet";
    EXPECT_TRUE(api.requestsTo("/bookmall/AddUserAddress").empty());

    // The picker gets the address of the editor's own area pointer. Writing the province through
    // that slot does what a choice in the picker would do, and the pop then returns to the editor.
    tap("Label_35");
    ASSERT_NE(mySetup.areaSlot, nullptr) << "the region opens the area picker bound to the editor";
    *mySetup.areaSlot = province.get();
    harness.director().popScene();
    harness.steps(2);
    tap("Panel_57");
    ASSERT_TRUE(api.waitForRequests(1));
    ASSERT_TRUE(harness.stepUntil([&] { return opener->done == 1; }));
    const std::vector<vqtest::RecordedRequest> sent = api.requestsTo("/bookmall/AddUserAddress");
    ASSERT_EQ(sent.size(), 1u);
    vqJson body;
    ASSERT_TRUE(body.parse(sent[0].body.c_str()));
    // The plus sign and country code must survive: the number is sent as text, exactly as typed.
    EXPECT_STREQ(body.getString("mobile", ""), "+8613800138000");
    EXPECT_STREQ(body.getString("username", ""), "Ben");
    EXPECT_EQ(body.getInt("province", 0), 440000);
    EXPECT_EQ(body.getInt("userid", 0), 2002);
    // The fallback "x" would come back if the key were absent, so this also proves that a new
    // address sends the key.
    EXPECT_STREQ(body.getString("addressid", "x"), "");
    harness.steps(2);
    EXPECT_EQ(harness.director().getRunningScene(), below) << "a good save closes the editor";
}

}  // namespace
