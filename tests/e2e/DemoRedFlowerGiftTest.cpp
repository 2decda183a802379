/*
 * Sends gifts of red flowers to the platform and checks their traces: the stored rows, the class
 * log, the event that announces a gift, and the remembered reasons. Two recorders stand at the
 * receiving ends, one registered as the class log service and the other listening for the event,
 * and both keep plain text that can be compared whole. The first tests send a gift record
 * directly, while the last one works through the screen and its taps. Accepted gifts must show up
 * in the recorders and refused ones must leave them unchanged.
 */
#include "app/public/vqAppDispatch.h"
#include "app/public/vqClassLogServices.h"
#include "app/names/vqDisplayNames.h"
#include "base/vqJson.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/classtools/CGiveRedFlower.h"
#include "features/classtools/CRedFlowerGift.h"
#include "features/classtools/vqRedFlowerProvider.h"
#include "runtime/vqGlobalParams.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/controls/CLCMultiNodeButton.h"
#include "features/classtools/CRedFlowerReasons.h"
#include "runtime/CGlobalEvent.h"
#include "runtime/vqEventIds.h"
#include "testing/LoginSessionStores.h"
#include "testing/ScopedService.h"
#include "tests/e2e/DemoSessionFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The class log's side of a gift: what it was asked to record.
struct FlowerLog : vqClassLogServices {
    // Writes one line per call: class, count, reason and number of receivers, so two flowers for
    // two pupils of class 601 give "601 2 Tidy desk 2". The first argument is ignored, and a null
    // reason is written as empty text.
    bool AddRedFlowerLog(int64_t, int classId, int count, const char* reason, const std::vector<int>& ids) override {
        records.push_back(std::to_string(classId) + " " + std::to_string(count) + " " + (reason ? reason : "") +
                          " " + std::to_string(ids.size()));
        return true;
    }
    std::vector<std::string> records;
};

// Keeps the payload of each red-flower event as JSON text. Turning it into text inside the handler
// means that no pointer to the sender's data is held afterwards.
class GivenEvents : public cocos2d::CCObject {
public:
    GivenEvents() {
        CGlobalEvent::AddListener(vqEvents::kRedFlowersGiven, 0, this, globalevent_selector(GivenEvents::OnEvent),
                                  nullptr);
    }
    // The listener was registered with this object's address, so it has to be taken off before the
    // object goes.
    ~GivenEvents() override { CGlobalEvent::RemoveListenersOf(this); }
    void OnEvent(int, void*, void* p2, void*) {
        std::string text;
        // An event without a payload is still recorded, as an empty string, so the number of
        // entries equals the number of events heard.
        if (p2)
            static_cast<vqJson*>(p2)->toString(&text);
        heard.push_back(text);
    }
    std::vector<std::string> heard;
};

// A teacher gives red flowers to pupils of her class, and takes some away, through the class tools' gift
// against the demo platform, which keeps them and refuses pupils of a class the giver does not teach.
class DemoRedFlowerGift : public vqtest::DemoPlatformSession {
protected:
    // Whether the platform took the gift (-1: no answer).
    int give(int count, const std::string& reason, const std::vector<int>& pupils) {
        CRedFlowerGift::Record gift;
        gift.classId = 601;
        gift.count = count;
        gift.reason = reason;
        gift.receiverIds = pupils;
        // An int rather than a bool, to have a third state: -1 until the answer comes, then 1 for
        // true or 0 for false. The callback writes to this local by reference, which is why the
        // function waits for it before returning.
        int outcome = -1;
        CRedFlowerGift* request = CRedFlowerGift::create();
        EXPECT_TRUE(request->Send(gift, [&](bool given) { outcome = given; }));
        EXPECT_TRUE(harness.stepUntil([&] { return outcome != -1; }));
        return outcome;
    }

    FlowerLog log;
    vqtest::ScopedService<vqClassLogServices> logRegistered{log};
    GivenEvents events;
};

TEST_F(DemoRedFlowerGift, ATeacherGivesAndTakesFlowersOfHerOwnClassOnly) {
    // The stored reason is built from these patterns, and both begin with " - ". The queries below
    // use that beginning to pick out the gifts made here from other flower records.
    installTextTables(R"({"MsgStrings":{"mygift_reason":" - %s: %d red flowers",)"
                      R"("mygift_negreason":" - %s: %d red flowers taken away"}})");
    ASSERT_TRUE(signIn("teacher.wang", "teach123"));

    EXPECT_EQ(give(2, "Tidy desk", {2001, 2002}), 1);
    // One gift to two pupils becomes two rows, and each pupil gets the full count of 2; it is not
    // shared out between them.
    EXPECT_EQ(dbValue("SELECT group_concat(dest_user || ':' || gift_num || ':' || class_id, ',') FROM flower_records "
                      "WHERE src_user = 1001 AND reason LIKE ' - %'",
                      {}),
              "2001:2:601,2002:2:601");
    EXPECT_EQ(dbValue("SELECT reason FROM flower_records WHERE dest_user = 2001 AND reason LIKE ' - %'", {}), " - Tidy desk: 2 red flowers");
    // Taking flowers away is a gift with a negative count. It is stored as -1, and its reason text
    // comes from the second pattern.
    EXPECT_EQ(give(-1, "Late", {2003}), 1);
    EXPECT_EQ(dbValue("SELECT gift_num FROM flower_records WHERE dest_user = 2003 AND reason LIKE ' - %'", {}), "-1");

    // The log and the event carry the reason as it was typed, whereas the database holds the text
    // filled into the pattern.
    EXPECT_EQ(log.records, (std::vector<std::string>{"601 2 Tidy desk 2", "601 -1 Late 1"}));
    EXPECT_EQ(events.heard, (std::vector<std::string>{R"({"cnt":2,"list":[2001,2002],"reason":"Tidy desk"})",
                                                      R"({"cnt":-1,"list":[2003],"reason":"Late"})"}));
    // "Late" was used after "Tidy desk", yet "Tidy desk" still leads the list read for 2. Reasons
    // for giving and for taking away are therefore remembered apart.
    EXPECT_EQ(CRedFlowerReasons::Read(2).front(), "Tidy desk");
    EXPECT_EQ(CRedFlowerReasons::Read(-1).front(), "Late");

    // A pupil of class 601 and the teacher herself: not all pupils of one class she teaches.
    EXPECT_EQ(give(1, "Tidy desk", {2004, 1001}), 0);
    // The three rows are those from before: two for the first gift and one for the second. The
    // refusal covers the whole gift, so pupil 2004 gets nothing either.
    EXPECT_EQ(dbValue("SELECT COUNT(*) FROM flower_records WHERE reason LIKE ' - %'", {}), "3") << "nothing of a refused gift is kept";
    EXPECT_EQ(log.records.size(), 2u);
}

TEST_F(DemoRedFlowerGift, ATeacherOfAnotherClassIsRefused) {
    ASSERT_TRUE(signIn("teacher.li", "teach123"));
    EXPECT_EQ(give(1, "Tidy desk", {2001}), 0);
    EXPECT_EQ(dbValue("SELECT COUNT(*) FROM flower_records WHERE reason LIKE ' - %'", {}), "0");
    // The event announces accepted gifts, so a refused one must stay silent.
    EXPECT_TRUE(events.heard.empty());
}

// The hot key's road: the class tools' screen opened through the application's face for the teacher's
// current class, whose pupils it reads from the platform; two picked by real taps get two flowers each.
class DemoGiveRedFlowerScreen : public DemoRedFlowerGift {
protected:
    void tapNode(cocos2d::CCNode* node) {
        ASSERT_NE(node, nullptr);
        const cocos2d::CCSize& size = node->getContentSize();
        harness.tap(node->convertToWorldSpace(cocos2d::CCPoint(size.width / 2, size.height / 2)));
        harness.steps(2);
    }
    // The item of the bar holding that value.
    static cocos2d::CCNode* itemOf(CLCMultiNodeButton* bar, int value) {
        // A missing bar and a value that is not on it both give null, which tapNode then reports
        // as a failure.
        for (int i = 0; bar && i < bar->GetItemCount(); ++i) {
            if (bar->GetItemValue(i) == value)
                return bar->GetItem(i);
        }
        return nullptr;
    }

    // The screen finds its class through the session's stores and is made by the registered flower
    // provider, so both must be in place before the scene is asked for.
    vqtest::LoginSessionStores stores;
    vqRedFlowerProvider flowers;
    vqtest::ScopedService<vqRedFlowerServices> flowersRegistered{flowers};
};

TEST_F(DemoGiveRedFlowerScreen, ATeacherPicksTwoPupilsAndGivesThemTwoFlowers) {
    installTextTables(R"({"MsgStrings":{"mygift_reason":" - %s: %d red flowers"}})");
    ASSERT_TRUE(signIn("teacher.wang", "teach123"));
    stores->ReadZoneList();
    ASSERT_TRUE(harness.stepUntil([&] { return stores->FindZone(601) != nullptr; }));
    // Tells the screen which class is current, so it is set before the scene is created. The
    // parameter is global and not owned by the fixture, hence its removal at the end.
    SetGlobalParam("classtool_classid", GlobalParamInt(601));
    harness.director().runWithScene(cocos2d::CCScene::create());
    harness.step();
    cocos2d::CCScene* scene = vqApp::CreateGiveRedFlowersScene();
    ASSERT_NE(scene, nullptr) << "the class tools give the face its screen";
    harness.director().pushScene(scene);
    harness.steps(2);
    auto* screen = static_cast<CGiveRedFlower*>(scene->getUserData());
    // The screen opens before its pupils have arrived. Two are needed, since the lines below read
    // the first two entries.
    ASSERT_TRUE(harness.stepUntil([&] { return screen->GetPupils().size() >= 2; })) << "the pupils read";

    const std::vector<int> picked = {screen->GetPupils()[0].userId, screen->GetPupils()[1].userId};
    // The list's first row holds the first pupils: tap the first two cells.
    auto* row = dynamic_cast<CLCMultiNodeButton*>(screen->GetPupilRow(0));
    ASSERT_NE(row, nullptr);
    tapNode(row->GetItem(0));
    // The row is asked for again because the control fetched before the first tap need not be the
    // one shown after it.
    row = dynamic_cast<CLCMultiNodeButton*>(screen->GetPupilRow(0));
    tapNode(row->GetItem(1));
    // Confirms that both taps landed before the gift is filled in; otherwise a missed cell would
    // show up later as a wrong number of rows.
    ASSERT_TRUE(screen->GetPupils()[0].selected && screen->GetPupils()[1].selected);
    screen->GetCountField()->SetPlainText("2");
    screen->GetReasonField()->SetPlainText("Tidy desk");
    tapNode(itemOf(screen->GetActionBar(), CGiveRedFlower::kGive));

    // The rows appear before the client has handled the reply. The event is therefore awaited
    // separately below, and the class log is read after that.
    ASSERT_TRUE(waitForDb("SELECT COUNT(*) FROM flower_records WHERE src_user = 1001 AND reason LIKE ' - %'", {}, "2"));
    EXPECT_EQ(dbValue("SELECT group_concat(dest_user, ',') FROM flower_records WHERE gift_num = 2 AND reason LIKE ' - %'", {}),
              std::to_string(picked[0]) + "," + std::to_string(picked[1]));
    ASSERT_TRUE(harness.stepUntil([&] { return !events.heard.empty(); }));
    EXPECT_EQ(log.records, (std::vector<std::string>{"601 2 Tidy desk 2"}));
    harness.steps(3);
    // After a successful gift the screen clears the selection, so that the next gift does not go
    // to the same pupils by accident.
    EXPECT_FALSE(screen->GetPupils()[0].selected) << "the choice starts again";
    RemoveGlobalParam("classtool_classid");
}

}  // namespace
