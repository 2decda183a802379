/*
 * Exercises the field that chooses who receives a message: option flags decide the rows of its
 * sheet, and a row either commits a range directly or opens a selector scene. The recording class
 * tools capture the arguments of each selector and play back its answer, which the field takes
 * over in a following frame. A committed choice updates the text line and, 0.1 s later, fires an
 * event that the Committed listener records. Names come from a cache or from a fetch answered
 * later.
 */
#include "ui/widgets/content/CLCSelectRecvObject.h"

#include "engine/core/CCArray.h"
#include "engine/core/CCDirector.h"
#include "engine/core/ui/Button.h"
#include "runtime/vqGlobalParams.h"
#include "runtime/vqTextTables.h"
#include "testing/FakeScreenApp.h"
#include "testing/RecordingClassTools.h"
#include "testing/RecordingNames.h"
#include "testing/RecordingSessionUser.h"
#include "tests/ui/widgets/content/SheetFieldTest.h"
#include "ui/widgets/popups/CButtonSelectView.h"

#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

using cocos2d::CCObject;

namespace {

// Id of the area that tests enter in user.areas. Other area ids, such as 42 and 77, have no record
// there.
constexpr int kArea = 330100;

// Listens for the commit event and keeps its sender and order number. It lives in the fixture, so
// it outlasts the fields that fire at it.
class Committed : public CCObject {
public:
    bool OnEvent(int id, void* p1, void* p2, void*) {
        // Other events are left unhandled and unrecorded, so the vectors count commits alone.
        if (id != CLCSelectRecvObject::kEventCommitted)
            return false;
        senders.push_back(p1);
        // The order number travels inside the pointer argument, so it is cast back through
        // intptr_t rather than dereferenced.
        orders.push_back(static_cast<int>(reinterpret_cast<intptr_t>(p2)));
        return true;
    }
    std::vector<void*> senders;
    std::vector<int> orders;
};

class ReceiverFieldTest : public popupstest::SheetFieldTest {
protected:
    // The names are entered with true in the key, which marks groups rather than users. Class 503
    // is left out on purpose for the test of late names.
    ReceiverFieldTest() {
        auto tables = std::make_unique<rapidjson::Document>();
        tables->Parse(R"({"RscStrings":{"btntxt_common_byzone":"zone","btntxt_common_byschoolzone":"school zone",
            "btntxt_common_bygrade":"grade","btntxt_common_byschool":"my school","btntxt_common_bybranch":"branch",
            "btntxt_common_bylowlevel":"lower","lc_selectzone_county":" schools","lc_selectzone_branchare":" areas",
            "cancel":"Cancel","lc_selectzone_add":"Add"},"MsgStrings":{}})");
        vqSetTextTables(std::move(tables));
        names.names[names.Key(501, true)] = "Class 1";
        names.names[names.Key(502, true)] = "Class 2";
        names.names[names.Key(900, true)] = "Our School";
    }
    // Runs before the members are destroyed, so the fields can still reach the names, the tools
    // and the listener while they go.
    ~ReceiverFieldTest() override {
        scene->removeAllChildren();
        harness.step();
        vqSetTextTables(nullptr);
    }
    // Flags and width are set before Build, and the handler is in place before anything can be
    // committed. The order 4 has no meaning beyond being recognisable in the event.
    CLCSelectRecvObject* Make(int flags) {
        CLCSelectRecvObject* field = CLCSelectRecvObject::create();
        field->optionFlags = flags;
        field->layoutOrder = 4;
        field->SetLayoutWidth(900);
        field->event.SetHandler(&committed, event_selector(Committed::OnEvent), nullptr);
        scene->addChild(field);
        EXPECT_TRUE(field->Build());
        harness.step();
        return field;
    }
    // Plays a selector that is left with an empty choice; the field reacts in the frame that
    // follows.
    void Back() {
        tools.ChooseZones({});
        harness.step();
    }

    vqtest::FakeScreenApp app;
    vqtest::RecordingSessionUser user;
    vqtest::RecordingNames names;
    vqtest::RecordingClassTools tools;
    Committed committed;
};

// Rows follow the sheet's own order and end with "Cancel". Flag 0x20 adds rows for the user's own
// area and needs an area with a record: with -1 or the unknown 42 those rows are missing, while
// "grade" or "my school" remains. The area's third value picks the wording of its second row: 3
// gives "Eastdale schools" here, 2 gives "Eastdale areas" further down.
TEST_F(ReceiverFieldTest, TheSheetOffersTheAllowedRangesInItsOrder) {
    struct Case {
        const char* what;
        int flags;
        int powerZone;
        std::vector<std::string> titles;
    } cases[] = {
        {"every kind", 0x02 | 0x40 | 0x04 | 0x08 | 0x10 | 0x200 | 0x80, -1,
         {"zone", "school zone", "grade", "my school", "branch", "lower", "school zone", "grade", "Cancel"}},
        {"the own county", 0x20 | 0x04, kArea, {"Eastdale", "Eastdale schools", "grade", "Cancel"}},
        {"no area to manage", 0x20 | 0x04, -1, {"grade", "Cancel"}},
        {"an area the tree does not know", 0x20 | 0x08, 42, {"my school", "Cancel"}},
    };
    user.areas = {{kArea, "Eastdale", 3}};
    for (const Case& c : cases) {
        user.firstPowerZone = c.powerZone;
        CLCSelectRecvObject* field = Make(c.flags);
        field->OnDefaultClick();
        EXPECT_EQ(SheetTitles(), c.titles) << c.what;
        EXPECT_TRUE(tools.zoneSelectors.empty()) << c.what;
        Sheet()->removeFromParent();
        field->removeFromParent();
    }
}

// With kZonesOnly the click skips the sheet and opens the selector at once. Range, disabled flags
// and the second list are handed over by pointer.
TEST_F(ReceiverFieldTest, ZonesOnlyOpensTheSelectorAndCommitsWhatItChose) {
    CLCSelectRecvObject* field = Make(CLCSelectRecvObject::kZonesOnly);
    field->disableFlags = 0x10;
    cocos2d::CCScene* composing = cocos2d::CCDirector::sharedDirector()->getRunningScene();
    field->OnDefaultClick();
    // A pushed scene becomes the running one at the next frame, so the step comes before the scene
    // is compared.
    harness.step();
    EXPECT_EQ(Sheet(), nullptr);
    ASSERT_EQ(tools.zoneSelectors.size(), 1u);
    const auto& selector = tools.zoneSelectors[0];
    EXPECT_EQ(selector.type, 2);
    EXPECT_EQ(*selector.range, CLCSelectRecvObject::kZones);
    EXPECT_EQ(*selector.disableFlags, 0x10);
    EXPECT_EQ(selector.area, nullptr);
    EXPECT_NE(selector.secondList, nullptr);
    for (const char* name : {"selectzonetype", "selectzonelist", "disableflags", "zonerange", "selectzonelist1"})
        EXPECT_EQ(GetGlobalParam(name), nullptr) << name << " is removed once the selector is made";
    EXPECT_NE(cocos2d::CCDirector::sharedDirector()->getRunningScene(), composing);

    *selector.secondList = {7};
    // The second list was filled through the selector's pointer just above. The field takes both
    // results over together, so 7 shows up in secondList next to the chosen ids.
    tools.ChooseZones({501, 502});
    harness.step();
    EXPECT_EQ(field->selectedIds, (std::vector<int>{501, 502}));
    EXPECT_EQ(field->secondList, std::vector<int>{7});
    EXPECT_EQ(field->range, CLCSelectRecvObject::kZones);
    EXPECT_STREQ(field->GetText(), "Class 1, Class 2");
    EXPECT_TRUE(committed.senders.empty()) << "the screen hears of it 0.1 s later, not at once";
    Wait(0.1f);
    // One event, with the field as its sender and its layoutOrder as the number.
    EXPECT_EQ(committed.senders, std::vector<void*>{field});
    EXPECT_EQ(committed.orders, std::vector<int>{4});

    // Back again with nothing chosen: the selection stays and nothing is fired.
    field->OnDefaultClick();
    harness.step();
    Back();
    Wait(0.5f);
    EXPECT_EQ(field->selectedIds, (std::vector<int>{501, 502}));
    EXPECT_EQ(committed.senders.size(), 1u);
}

// Choosing the school sets the selection without a selector, so the pending lists must be
// discarded rather than taken over. If they were kept, 33 and 34 would end up among the receivers
// of a choice that never included them.
TEST_F(ReceiverFieldTest, TheSchoolReplacesWhatASelectorLeftPendingAndNeedsACurrentSchool) {
    CLCSelectRecvObject* field = Make(0x02 | 0x08);
    field->OnDefaultClick();
    Choose("my school");
    EXPECT_TRUE(field->IsEmpty()) << "without a current school nothing happens";

    user.schoolId = 900;
    field->pendingExtra = {33};
    field->pendingSecond = {34};
    field->OnDefaultClick();
    Choose("my school");
    EXPECT_EQ(field->range, CLCSelectRecvObject::kSchool);
    EXPECT_EQ(field->selectedIds, std::vector<int>{900});
    EXPECT_TRUE(field->extraUsers.empty());
    EXPECT_TRUE(field->secondList.empty());
    EXPECT_STREQ(field->GetText(), "Our School");
    Wait(0.1f);
    EXPECT_EQ(committed.senders.size(), 1u);
}

// The area's first row selects the area itself, while the second opens a selector for what lies
// inside it.
TEST_F(ReceiverFieldTest, TheOwnAreaCommitsAtOnceAndUnknownAreasLeaveTheSelection) {
    user.areas = {{kArea, "Eastdale", 2}};
    user.firstPowerZone = kArea;
    CLCSelectRecvObject* field = Make(0x20);
    field->OnDefaultClick();
    EXPECT_EQ(SheetTitles(), (std::vector<std::string>{"Eastdale", "Eastdale areas", "Cancel"}));
    Choose("Eastdale");
    EXPECT_EQ(field->range, CLCSelectRecvObject::kAreas);
    EXPECT_EQ(field->selectedIds, std::vector<int>{kArea});
    EXPECT_STREQ(field->GetText(), "Eastdale");

    field->OnDefaultClick();
    Choose("Eastdale areas");
    ASSERT_EQ(tools.zoneSelectors.size(), 1u);
    EXPECT_EQ(tools.zoneSelectors[0].type, 14);
    // The selector is given the area as an untyped pointer to the user service's record, so the
    // cast must name that same type.
    EXPECT_EQ(static_cast<vqSessionUserServices::AreaRecord*>(tools.zoneSelectors[0].area)->name, "Eastdale");
    // Id 77 has no area record and is filtered out, which leaves kArea alone.
    tools.ChooseZones({kArea, 77});
    harness.step();
    EXPECT_EQ(field->selectedIds, std::vector<int>{kArea}) << "an area without a record is dropped";
    EXPECT_STREQ(field->GetText(), "Eastdale");
}

// An unknown name is left out of the line until it arrives: 501 and 503 first give "Class 1", and
// the answer for 503 adds the rest. A leading "@" in a name is not treated as a text key.
TEST_F(ReceiverFieldTest, NamesThatArriveLaterRefreshTheLine) {
    CLCSelectRecvObject* field = Make(CLCSelectRecvObject::kZonesOnly);
    field->OnDefaultClick();
    harness.step();
    tools.ChooseZones({501, 503});
    harness.step();
    EXPECT_STREQ(field->GetText(), "Class 1");
    ASSERT_EQ(names.fetches.size(), 1u);
    EXPECT_EQ(names.fetches[0].id, 503);
    EXPECT_TRUE(names.fetches[0].isGroup);
    names.AnswerFetch(true, "@Class 3");
    EXPECT_STREQ(field->GetText(), "Class 1, @Class 3") << "names are shown as they stand";
    EXPECT_TRUE(names.fetches.empty());
}

// The tools record the request but return no selector. The composing scene must then stay in front
// and selectorOpen must be false.
TEST_F(ReceiverFieldTest, ASelectorThatCannotBeMadeIsNotPushed) {
    tools.refuse = true;
    CLCSelectRecvObject* field = Make(CLCSelectRecvObject::kZonesOnly);
    cocos2d::CCScene* composing = cocos2d::CCDirector::sharedDirector()->getRunningScene();
    field->OnDefaultClick();
    harness.step();
    EXPECT_EQ(tools.zoneSelectors.size(), 1u);
    EXPECT_EQ(cocos2d::CCDirector::sharedDirector()->getRunningScene(), composing);
    EXPECT_FALSE(field->selectorOpen);
}

}  // namespace
