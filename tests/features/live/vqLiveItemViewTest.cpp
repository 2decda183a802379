/*
 * Checks the live lesson cards and the embedded home list on a running scene, with server replies
 * and dialogs supplied by the fixtures. The card tests fill a record by hand, build a card from
 * it, then read the named controls of its frame or call its open and delete handlers. Screens that
 * a card opens are caught by factories that log the request. The list tests instead queue a
 * "livelist" page, embed the list in a parent node and step the harness until the records are in.
 * Cards are autoreleased, so a test that runs frames must retain its card or add it to a node
 * first.
 */
#include "features/live/vqLiveItemView.h"

#include "engine/core/CCDirector.h"
#include "engine/core/CCLabelTTF.h"
#include "engine/core/CCScene.h"
#include "features/live/vqLiveData.h"
#include "features/live/vqLiveHomeList.h"
#include "features/live/vqLiveItemInfo.h"
#include "features/live/vqLiveScreens.h"
#include "runtime/vqEventIds.h"
#include "features/live/vqLiveVisitFlags.h"
#include "tests/features/live/LiveFixture.h"
#include "testing/RecordingNames.h"
#include "ui/widgets/content/CLCUserInfo.h"
#include "ui/widgets/controls/CLCText.h"
#include "ui/scene/CEasyScene.h"
#include "ui/widgets/base/CLCBase.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using vqLiveVideoV2::SubLiveInfo;
using vqLiveVideoV2::vqLiveHomeList;
using vqLiveVideoV2::vqLiveItemInfo;
using vqLiveVideoV2::vqLiveItemListView;
using vqLiveVideoV2::vqLiveItemView;
using vqLiveVideoV2::vqLiveScreen;

namespace {

// A list whose records the test adds itself; its cards are the real ones.
class CardList : public vqLiveItemListView {
protected:
    // Builds the card the same way card() does below, but from the list's own record and edit-bar
    // setting. The index must name an existing record.
    cocos2d::CCNode* createItemView(int index) override {
        return vqLiveItemView::create(this, records()[index], itemTemplate(), editBars());
    }
};

// One request for a screen, as a factory received it. Equality lets a test compare the whole log,
// so an extra, missing or misordered opening fails as well as a wrong one.
struct Opened {
    vqLiveScreen screen;
    int mode;
    bool operator==(const Opened& other) const { return screen == other.screen && mode == other.mode; }
};

class LiveCards : public live_test::LiveFixture {
protected:
    // The base must come first: it provides the running scene that the list is added to.
    // ASSERT_NO_FATAL_FAILURE leaves this method at once if the base failed, so nothing below runs
    // without that scene.
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(LiveFixture::SetUp());
        for (vqLiveScreen screen : {vqLiveScreen::Detail, vqLiveScreen::Room, vqLiveScreen::NewLesson})
            vqLiveVideoV2::SetLiveScreenFactory(screen, [this, screen](auto*, auto*, int mode) {
                // Logs the request and hands back an empty scene, so opening a lesson can go on
                // without building the real screen.
                opened.push_back({screen, mode});
                return cocos2d::CCScene::create();
            });
        // After autorelease the scene's reference, taken by addChild, is the one that keeps the
        // list alive between frames.
        list = new CardList();
        list->autorelease();
        cocos2d::CCDirector::sharedDirector()->getRunningScene()->addChild(list);
        vqLiveVideoV2::vqLiveData* hub = new vqLiveVideoV2::vqLiveData();
        list->setHub(hub);
        // Gives up the creator's reference once the list holds the hub; tests reach it afterwards
        // through list->hub().
        hub->release();
        CEasyScene* layout = CEasyScene::create();
        // Loading the home list's own layout gives the cards the control names that the tests look
        // up, such as "Label_48". This has to happen before card() asks the list for its item
        // template.
        ASSERT_TRUE(layout->LoadLayoutAsControls(vqLiveHomeList::kLayout));
        ASSERT_TRUE(list->takeLayoutParts(layout, false, "@livevideo_home_nocourse"));
    }
    void TearDown() override {
        // The factories are installed through a free function and their lambdas hold this
        // fixture's pointer. Clearing them here keeps a later test from writing to the log of a
        // destroyed fixture.
        for (vqLiveScreen screen : {vqLiveScreen::Detail, vqLiveScreen::Room, vqLiveScreen::NewLesson})
            vqLiveVideoV2::SetLiveScreenFactory(screen, nullptr);
        LiveFixture::TearDown();
    }
    // Makes a card that belongs to the list but is not added to it. EXPECT is used because ASSERT
    // cannot leave a function that returns a value, so a failed creation is reported and null is
    // still returned.
    vqLiveItemView* card(vqLiveItemInfo* record, bool editBars = false) {
        vqLiveItemView* view = vqLiveItemView::create(list, record, list->itemTemplate(), editBars);
        EXPECT_NE(nullptr, view);
        return view;
    }
    // Every record gets the id "L1", so a test that looks a record up by id must set its own.
    // Owner 77 is also the user in the zone request path of the supervisor test.
    static vqLiveItemInfo* lesson(int state, int type = 1) {
        vqLiveItemInfo* record = vqLiveItemInfo::create();
        record->id = "L1";
        record->name = "Fractions";
        record->liveType = type;
        record->liveState = state;
        record->owner = 77;
        return record;
    }
    // Part ids count from 1: the first call finds an empty list and makes id 1, "Part 1". The part
    // is copied into both places, and the last one added becomes the current part.
    static void addSub(vqLiveItemInfo* series, int state, int price) {
        SubLiveInfo sub;
        sub.subId = static_cast<int32_t>(series->subLive.size()) + 1;
        sub.name = "Part " + std::to_string(sub.subId);
        sub.liveState = state;
        sub.livePrice = price;
        series->subLive.push_back(sub);
        series->subCurrent = sub;
    }
    // Collects the visible state pictures in a fixed order, so the result can be compared with a
    // literal list. isVisible reads a picture's own flag, not that of its parents. All five names
    // must exist under the cover panel.
    static std::vector<std::string> shownPictures(vqLiveItemView* view) {
        std::vector<std::string> shown;
        CLCBase* cover = view->frame()->FindByName("Panel_video");
        for (const char* name : {"Image_110_0", "Image_110", "Image_109", "Image_111", "Image_112"})
            if (cover->FindByName(name)->isVisible())
                shown.push_back(name);
        return shown;
    }

    // Owned by the running scene, not by this pointer.
    CardList* list = nullptr;
    // Grows with each screen asked for; a test that opens several times clears it in between.
    std::vector<Opened> opened;
};

TEST_F(LiveCards, StatePicturesFollowTheLessonState) {
    struct Case {
        int state;
        bool review;
        bool draft;
        std::vector<std::string> shown;
    };
    // The flags outrank the state: state 3 shows Image_111, but with the review flag Image_112,
    // and a draft in state 2 shows nothing where a plain lesson shows Image_109. State 0 has no
    // picture. Image_110_0 appears in no row, so the table also requires it to stay hidden.
    const std::vector<Case> cases = {
        {1, false, false, {"Image_110"}},
        {2, false, false, {"Image_109"}},
        {4, false, false, {"Image_109"}},
        {3, false, false, {"Image_111"}},
        {5, true, false, {"Image_112"}},
        {3, true, false, {"Image_112"}},
        {2, false, true, {}},
        {0, false, false, {}},
    };
    for (const Case& c : cases) {
        vqLiveItemInfo* record = lesson(c.state);
        record->isReview = c.review;
        record->isDraft = c.draft;
        EXPECT_EQ(c.shown, shownPictures(card(record))) << "state " << c.state << " draft " << c.draft;
    }
}

// The count ends right-aligned, a margin inside the cover's edge, however long its text.
TEST_F(LiveCards, TheCountEndsInsideTheCover) {
    // The shortest and a very long number must end in the same narrow window, which text aligned
    // to the left could not do.
    for (int joined : {0, 123456789}) {
        vqLiveItemInfo* record = lesson(1);
        record->joinNum = joined;
        vqLiveItemView* view = card(record);
        CLCBase* count = view->frame()->FindByName("Label_53");
        ASSERT_NE(nullptr, count);
        // boundingBox is in the parent's coordinates, so the parent converts it to world space.
        // The width is added unscaled, which presumes that the card is drawn at its natural size.
        const float right = count->getParent()->convertToWorldSpace(count->boundingBox().origin).x +
                            count->boundingBox().size.width;
        const float edge = view->frame()->convertToWorldSpace(cocos2d::CCPointZero).x +
                           view->frame()->getContentSize().width;
        // With the edge at 500, the text must end between 470 and 495, both bounds excluded.
        EXPECT_LT(right, edge - 5) << joined;
        EXPECT_GT(right, edge - 30) << joined;
    }
}

TEST_F(LiveCards, AWrappingTitleGrowsTheCardByTheAddedHeight) {
    vqLiveItemInfo* shortTitle = lesson(1);
    vqLiveItemView* small = card(shortTitle);
    const float titleBefore = small->frame()->FindByName("Label_48")->getContentSize().height;
    vqLiveItemInfo* longTitle = lesson(1);
    // Five words of twelve wide letters; the spaces between them give the title places to wrap.
    longTitle->name = std::string(12, 'W') + " " + std::string(12, 'W') + " " + std::string(12, 'W') + " " +
                      std::string(12, 'W') + " " + std::string(12, 'W');
    vqLiveItemView* big = card(longTitle);
    const float titleAfter = big->frame()->FindByName("Label_48")->getContentSize().height;
    // Without this check the comparison below could pass as zero against zero, with a title that
    // never wrapped.
    ASSERT_GT(titleAfter, titleBefore);
    // The card grows by the title's added height in whole points.
    EXPECT_FLOAT_EQ(static_cast<float>(static_cast<int>(titleAfter - titleBefore)),
                    big->getContentSize().height - small->getContentSize().height);
}

TEST_F(LiveCards, OnlyASeriesNotOverShowsItsCurrentPart) {
    vqLiveItemInfo* running = lesson(2, vqLiveItemInfo::kSeries);
    addSub(running, 2, 0);
    vqLiveItemView* withPanel = card(running);
    ASSERT_NE(nullptr, withPanel->seriesPanel());
    // The panel is stacked onto the frame, so the card's height is the sum of both, with no gap
    // between them.
    EXPECT_EQ(withPanel->frame()->getContentSize().height + withPanel->seriesPanel()->getContentSize().height,
              withPanel->getContentSize().height);

    vqLiveItemInfo* over = lesson(3, vqLiveItemInfo::kSeries);
    addSub(over, 3, 0);
    // Owned by the test user, so the hidden button cannot be explained by somebody else owning the
    // lesson.
    over->owner = live_test::kUserId;
    vqLiveItemView* without = card(over);
    EXPECT_EQ(nullptr, without->seriesPanel());
    EXPECT_FALSE(without->frame()->FindByName("Button_opnlive")->isVisible());
}

TEST_F(LiveCards, TheOpenRuleChoosesDraftPreviewRoomOrDetail) {
    struct Case {
        const char* what;
        int state;
        int type;
        int price;
        bool bought;
        bool draft;
        bool direct;
        Opened expected;
    };
    // On air means state 2 or 4 here. The draft row comes out as Detail with mode 1 although its
    // state is 2, so the draft flag is weighed before the state. A meeting enters the room despite
    // its price of 500, while an ordinary lesson on air needs a price of 0 or a purchase. The
    // other states lead to the detail screen even when free.
    const std::vector<Case> cases = {
        {"draft", 2, 1, 500, false, true, true, {vqLiveScreen::Detail, 1}},
        {"meeting on air", 2, vqLiveItemInfo::kMeeting, 500, false, false, false, {vqLiveScreen::Room, 0}},
        {"free lesson on air", 4, 1, 0, false, false, false, {vqLiveScreen::Room, 0}},
        {"bought lesson on air", 2, 1, 500, true, false, false, {vqLiveScreen::Room, 0}},
        {"priced lesson on air", 2, 1, 500, false, false, false, {vqLiveScreen::Detail, 0}},
        {"lesson not started", 1, 1, 0, false, false, false, {vqLiveScreen::Detail, 0}},
        {"ended lesson", 3, 1, 0, false, false, false, {vqLiveScreen::Detail, 0}},
    };
    for (const Case& c : cases) {
        opened.clear();
        vqLiveItemInfo* record = lesson(c.state, c.type);
        record->livePrice = c.price;
        record->isBuy = c.bought;
        record->isDraft = c.draft;
        card(record)->openLesson(c.direct);
        // Comparing the whole log also proves that exactly one screen was opened.
        EXPECT_EQ(std::vector<Opened>{c.expected}, opened) << c.what;
    }
}

TEST_F(LiveCards, ASeriesOnAirEntersFromItsPanelAndAsksFromItsFrame) {
    vqLiveItemInfo* series = lesson(2, vqLiveItemInfo::kSeries);
    addSub(series, 2, 0);
    vqLiveItemView* view = card(series);
    // The argument tells where the tap came from: true stands for the series panel, false for the
    // card's frame. The current part is on air and costs 0, so the panel leads straight into the
    // room.
    view->openLesson(true);
    EXPECT_EQ((std::vector<Opened>{{vqLiveScreen::Room, 0}}), opened);

    opened.clear();
    view->openLesson(false);
    ASSERT_EQ(1u, dialogs.boxes.size());
    EXPECT_EQ("@living_need_confirm_enter", dialogs.boxes[0].text);
    // Nothing may open while the question is unanswered; continuing then leads to the detail
    // screen, not the room.
    EXPECT_TRUE(opened.empty());
    dialogs.press(vqAnswers::kContinue);
    EXPECT_EQ((std::vector<Opened>{{vqLiveScreen::Detail, 0}}), opened);

    // A part still to be paid for leads to the detail screen.
    opened.clear();
    vqLiveItemInfo* unpaid = lesson(2, vqLiveItemInfo::kSeries);
    // The price of 300 is set on the part, not on the series record, so the rule has to look at
    // the current part.
    addSub(unpaid, 2, 300);
    card(unpaid)->openLesson(true);
    EXPECT_EQ((std::vector<Opened>{{vqLiveScreen::Detail, 0}}), opened);
}

TEST_F(LiveCards, ALessonOnAirCannotBeEditedOrDeletedAndADraftIsDeletedLocally) {
    vqLiveItemInfo* onAir = lesson(2);
    // Created with edit bars, which carry the two buttons tapped below.
    vqLiveItemView* view = card(onAir, true);
    // Through the card's own buttons: each answers its tap. The card outlives the frames the taps take.
    view->retain();
    click(CLCBase::AsControl(named("Button_edit", view)));
    click(CLCBase::AsControl(named("Button_delete", view)));
    view->release();
    // Both taps are refused, each with its own message, in the order of the taps.
    EXPECT_EQ((std::vector<std::string>{"@msg_livevideo_cantedit_v2", "@msg_livevideo_cantdelete"}),
              dialogs.boxTexts());
    EXPECT_TRUE(opened.empty());

    vqLiveItemInfo* draft = lesson(1);
    draft->isDraft = true;
    draft->id = "D1";
    // The draft is put into the hub and into the list, so that its removal can be checked in both
    // places.
    ASSERT_TRUE(list->hub()->saveDraft(draft));
    ASSERT_TRUE(list->addRecord(draft));
    // Drops the two refusals above, so the count of one below means the delete question alone.
    dialogs.boxes.clear();
    card(draft)->onDeleteClicked(vqEvents::kClicked, nullptr, nullptr, nullptr);
    ASSERT_EQ(1u, dialogs.boxes.size());
    dialogs.press(vqAnswers::kOk);
    EXPECT_TRUE(list->hub()->drafts().empty());
    EXPECT_EQ(-1, list->findItem("D1"));
    // The call log is not cleared in this test, so this covers the refused taps as well as the
    // draft's deletion.
    EXPECT_TRUE(recordedCalls().empty());
}

// Areas found by their levels, the most precise one given.
class LevelAreas : public vqtest::FakeSessionData {
public:
    // A level of zero or less counts as not given: 440000, 440100, 440106 looks up 440106, and
    // with county 0 it looks up 440100.
    CAreaInfo* GetAreaByLevels(int province, int city, int county) override {
        return GetArea(county > 0 ? county : city > 0 ? city : province);
    }
};

TEST_F(LiveCards, ASupervisorSeesWhereTheOwnerTeachesInsteadOfTheNickname) {
    LevelAreas areas;
    // Declared after the areas, so it is destroyed first and the registration ends while they
    // still exist.
    vqtest::ScopedService<vqSessionDataServices> areasRegistered{areas};
    server.on("GET", "/rest/user/77/zone/school_class", [](const vqtest::RecordedRequest&) {
        vqtest::CannedReply reply;
        reply.contentType = "application/json";
        reply.body = R"({"result":0,"zone":[{"mode_form":201,"parent_zone_id":501,"province":440000,)"
                     R"("city":440100,"county":440106}]})";
        return reply;
    });
    areas.addArea(440106, 3, "Tianhe");
    vqtest::RecordingNames names;
    names.NameArrived(77, false, "Teacher Zhou");
    // The flag is static and is on only while the card is created. Every frame stepped below runs
    // with it off, so the card has to settle at creation that it shows the zone.
    vqLiveVideoV2::vqLiveVisitFlags::SetSupervising(true);
    vqLiveItemView* view = card(lesson(1));
    vqLiveVideoV2::vqLiveVisitFlags::SetSupervising(false);
    // The request takes several frames; as a child of the list the card lives through them.
    list->addChild(view);
    // The zone stays 0 until the reply has been read; 501 is the reply's parent_zone_id.
    ASSERT_TRUE(harness.stepUntil([&] { return view->ownerZone() != 0; }));
    EXPECT_EQ(501, view->ownerZone());
    auto* name = dynamic_cast<CLCText*>(view->frame()->FindByName("_UserNickName"));
    ASSERT_NE(nullptr, name);
    EXPECT_NE(std::string::npos, name->GetDisplayText().find("Tianhe")) << name->GetDisplayText();
    // The owner's name within the zone stands above the area, both where the nickname stood.
    CLCUserInfo* owner = nullptr;
    // Keeps the first child of the wanted type; later matches do not replace it.
    for (cocos2d::CCObject* child : *name->getParent()->getChildren())
        owner = owner ? owner : dynamic_cast<CLCUserInfo*>(child);
    ASSERT_NE(nullptr, owner);
    EXPECT_EQ(501, owner->zoneId);
    EXPECT_EQ(77, owner->userId);
    EXPECT_FALSE(owner->clickable) << "a tap on the card opens the lesson";
    EXPECT_FLOAT_EQ(name->fontSize, owner->fontSize);
    EXPECT_GT(owner->getPositionY(), name->getPositionY());
    ASSERT_NE(nullptr, owner->nameLabels[3]);
    EXPECT_EQ(std::string("Teacher Zhou"), owner->nameLabels[3]->getString());
    // The displayed opacity takes the parents' fading into account, so a label with text that is
    // faded out would fail here.
    EXPECT_GT(owner->nameLabels[3]->getDisplayedOpacity(), 0);
    // Both lines stay inside the owner's panel.
    const float panelHeight = name->getParent()->getContentSize().height;
    // The owner's position is taken as its bottom edge, while the name's bottom edge follows from
    // its anchor: at y 30 with anchor 0.5 and height 20 it lies at 20.
    EXPECT_LE(owner->getPositionY() + owner->getContentSize().height, panelHeight);
    EXPECT_GE(name->getPositionY() - name->getAnchorPoint().y * name->getContentSize().height, 0);
}

// Runs the real home list, which creates its own cards from the replies, instead of a list filled
// by hand.
class LiveHomeListTest : public live_test::LiveFixture {
protected:
    // Writes a "livelist" reply with one lesson per pair, all in state 1. Ids go into the JSON
    // unescaped, so they must be plain text.
    static std::string Page(const std::vector<std::pair<std::string, int>>& lessons) {
        std::string page;
        for (const auto& [id, price] : lessons)
            page += std::string(page.empty() ? "" : ",") + R"({"basic_tag":{"id":")" + id +
                    R"(","name":"Lesson )" + id + R"(","live_state":1},"live_type":1,"live_price":)" +
                    std::to_string(price) + "}";
        return R"({"c":200,"result":true,"v":{"v1":[)" + page + "]}}";
    }
    // The parent gets its size before the list is created inside it. Each call overwrites the
    // member, so a test that embeds twice removes the old parent first.
    vqLiveHomeList* embed() {
        parent = cocos2d::CCNode::create();
        parent->setContentSize(cocos2d::CCSize(1040, 1500));
        cocos2d::CCDirector::sharedDirector()->getRunningScene()->addChild(parent);
        vqLiveHomeList* list = vqLiveHomeList::create(parent);
        EXPECT_NE(nullptr, list);
        return list;
    }
    std::vector<std::string> ids(vqLiveItemListView* list) {
        std::vector<std::string> out;
        for (vqLiveItemInfo* record : list->records())
            out.push_back(record->id);
        return out;
    }
    // Waits for at least this many calls; a further one does not fail the wait.
    bool waitForCalls(size_t count) {
        return harness.stepUntil([&] { return recordedCalls().size() >= count; });
    }
    cocos2d::CCNode* parent = nullptr;
};

TEST_F(LiveHomeListTest, PricedLessonsAreListedOnlyWhilePaymentsAreOn) {
    struct Case {
        bool payments;
        std::vector<std::string> shown;
    };
    // Only a price above 0 counts as priced: with payments off B at 250 is dropped, while D at -1
    // stays.
    for (const Case& c : {Case{false, {"A", "C", "D"}}, Case{true, {"A", "B", "C", "D"}}}) {
        app.GetAppSwitches().paymentsEnabled = c.payments;
        answer("livelist", Page({{"A", 0}, {"B", 250}, {"C", 0}, {"D", -1}}));
        // Empties the log so that sent[0] is the first request of this round.
        calls.clear();
        vqLiveHomeList* list = embed();
        ASSERT_TRUE(harness.stepUntil([&] { return list->records().size() >= c.shown.size(); }));
        EXPECT_EQ(c.shown, ids(list));
        // A full page, whatever was dropped of it: the next one is asked for.
        answer("livelist", Page({{"E", 0}}));
        ASSERT_TRUE(waitForCalls(2));
        // A page with a single lesson ends the list, so the round stops after page 2.
        ASSERT_TRUE(harness.stepUntil([&] { return list->endState() == vqLiveItemListView::kEnded; }));
        const std::vector<live_test::LessonCall> sent = recordedCalls();
        EXPECT_EQ("livelist", sent[0].method);
        EXPECT_NE(std::string::npos, sent[0].v.find(R"("v1":1)")) << sent[0].v;
        EXPECT_NE(std::string::npos, sent[1].v.find(R"("v1":2)")) << sent[1].v;
        // Takes this round's list off the scene before the next one is embedded.
        parent->removeFromParent();
    }
}

// The lesson is on air and belongs to the test user, so neither its state nor a foreign owner
// accounts for the hidden button.
TEST_F(LiveHomeListTest, EmbeddedCardsNeverOfferBroadcasting) {
    answer(
        "livelist",
        R"({"c":200,"result":true,"v":{"v1":[{"basic_tag":{"id":"M","name":"Mine","live_state":2,"owner":)" +
            std::to_string(live_test::kUserId) + R"(},"live_type":1,"live_price":0}]}})");
    vqLiveHomeList* list = embed();
    ASSERT_TRUE(harness.stepUntil([&] { return list->endState() == vqLiveItemListView::kEnded; }));
    harness.step();
    ASSERT_EQ(1u, list->records().size());
    CLCBase* button = CLCBase::AsControl(named("Button_opnlive", list));
    // The button has to be there but hidden; a missing control would not prove the rule.
    ASSERT_NE(nullptr, button);
    EXPECT_FALSE(button->isVisible());
}

}  // namespace
