/*
 * Tests one page of the older centre together with the menus that filter it. A page turns its
 * filters into a request, joins the replies to the records it holds and lays out their rows; the
 * tests compare the sent form, the order of rows, the spinners and the last-record flag. Replies
 * are scripted one per request, so the order of loads in a test has to match its script. Most
 * tests use the same helpers: a page put on screen without loading, and a load that waits until
 * its reply has been handled.
 */
#include "features/teaching_resources/older/CRscCenterView.h"

#include "app/public/vqAppSettings.h"
#include "base/vqJson.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "app/public/CAreaInfo.h"
#include "features/teaching_resources/older/CBeiKeInfo.h"
#include "features/teaching_resources/older/vqRscCentreFilters.h"
#include "testing/RecordingNames.h"
#include "testing/SignedInScreenFixture.h"
#include "testing/TestAppBase.h"
#include "tests/features/teaching_resources/OlderRscFixture.h"
#include "ui/widgets/CListViewCellInfo.h"
#include "ui/widgets/controls/CLCClickList.h"
#include "ui/widgets/controls/CLCText.h"
#include "ui/widgets/vqListViewCellNodeData.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

namespace {

constexpr int kMe = 7001;
constexpr int kMySchool = 501;
constexpr const char* kTexts =
    R"({"RscStrings":{"rsc_all_count":"%d resources","rsc_type_jiaoan":"Lesson plans",)"
    R"("rsc_empty_list":"Nothing here"}})";

std::string Entry(int id, int state = 0) {
    return R"({"template_id":)" + std::to_string(id) + R"(,"template_type":16,"author":7002,"title":"R)" +
           std::to_string(id) + R"(","template_state":)" + std::to_string(state) + "}";
}

// The total is given apart from the ids, so a reply can claim more records than it carries.
std::string Page(const std::vector<int>& ids, int total) {
    std::string data;
    for (int id : ids)
        data += (data.empty() ? "" : ",") + Entry(id);
    return R"({"result":0,"total":)" + std::to_string(total) + R"(,"data":[)" + data + "]}";
}

// The replies a test scripts, one per request in turn; the last one again after that.
class ScriptedPages {
public:
    // Scripting again starts over at the first body, which lets a table of cases set its own
    // replies. The lock is shared with Next, which the server's handler calls while the test may
    // be elsewhere.
    void Script(std::vector<std::string> bodies) {
        std::lock_guard<std::mutex> lock(mutex_);
        bodies_ = std::move(bodies);
        next_ = 0;
    }
    vqtest::CannedReply Next() {
        std::lock_guard<std::mutex> lock(mutex_);
        // The index stops at the last body: with two bodies the requests get 0, 1, 1 and so on.
        // The empty case is tested first because size() - 1 would wrap round on an empty list.
        const std::string body = bodies_.empty() ? "{}" : bodies_[std::min(next_++, bodies_.size() - 1)];
        return vqtest::JsonReply(body);
    }

private:
    std::mutex mutex_;
    std::vector<std::string> bodies_;
    size_t next_ = 0;
};

class OlderCentrePage : public vqtest::SignedInScreenFixture {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(
            startSignedIn(app, server, vqtest::SessionUser::teacher(kMe).inSchool(kMySchool), kTexts));
        // Both ways of asking, by filter and by id list, draw from the same script.
        for (const char* path : {"/rest/hwtemplate/gettemplate.ashx", "/rest/hwtemplate/findbyres.ashx"})
            server.on("POST", path, [this](const vqtest::RecordedRequest&) { return pages.Next(); });
    }
    CRscCenterView* makePage(CLCClickList* filters = nullptr, CLCText* count = nullptr) {
        CRscCenterView* view = CRscCenterView::create();
        EXPECT_TRUE(view->Setup(cocos2d::CCSize(1000, 1600), false, filters, nullptr, count, nullptr));
        // On screen, loading when the test says.
        view->loaded = true;
        cocos2d::CCDirector::sharedDirector()->getRunningScene()->addChild(view);
        return view;
    }
    // The header controls are the screen's: the test holds them while it runs.
    template <typename T>
    T* held(T* control) {
        // The extra reference keeps a control alive across frames even though no scene holds it;
        // TearDown gives back one reference for each entry here.
        heldControls.emplace_back(control);
        control->retain();
        return control;
    }
    void TearDown() override {
        for (cocos2d::CCObject* control : heldControls)
            control->release();
    }
    // Values are given in row order: type, sort, scope, list kind. Each is kept as the item's
    // data, an integer widened to pointer size, and that data is what the page reads when it
    // builds a request.
    CLCClickList* filterBar(std::vector<int> values) {
        CLCClickList* bar = held(CLCClickList::create());
        bar->Init(30, 1000);
        for (int value : values)
            bar->AddItem("", "x", 1, reinterpret_cast<void*>(static_cast<intptr_t>(value)));
        return bar;
    }
    // Loads and waits for the reply to be taken.
    bool load(CRscCenterView* view, bool reset) {
        // The count is taken before loading, because loading alone could still be false from an
        // earlier page. The wait ends once a new request was seen and the page is idle again. A
        // refused load returns false without waiting, while a reply that reports an error still
        // counts as handled.
        const size_t before = server.requests().size();
        if (!view->Load(reset))
            return false;
        return harness.stepUntil([&] { return server.requests().size() > before && !view->loading; });
    }
    // The record ids of the rows in layout order, once per run of rows of one record.
    static std::vector<int> rowRuns(CRscCenterView* view) {
        // Neighbouring rows of one record count once, but a record whose rows are torn apart shows
        // twice: rows of 1, 1, 2, 1 give 1, 2, 1. Comparing with the plain list of ids therefore
        // checks order, duplicates and togetherness at once.
        std::vector<int> runs;
        for (int i = 0; i < view->GetLayoutCount(); ++i) {
            cocos2d::CCNode* node = view->GetLayoutCell(i)->GetData()->GetNode();
            auto* record = dynamic_cast<CBeiKeInfo*>(
                static_cast<cocos2d::CCObject*>(node ? node->getUserData() : nullptr));
            if (record && (runs.empty() || runs.back() != record->template_id))
                runs.push_back(record->template_id);
        }
        return runs;
    }
    // The texts of the page's rows that belong to no record.
    static std::vector<std::string> notices(CRscCenterView* view) {
        // A notice is a text row without user data in the group of the first rows; rows of records
        // carry their record as user data and are skipped.
        std::vector<std::string> texts;
        for (int i = 0; i < view->GetLayoutCount(); ++i) {
            auto* text = dynamic_cast<CLCText*>(view->GetLayoutCell(i)->GetData()->GetNode());
            if (text && !text->getUserData() &&
                view->GetLayoutCell(i)->GetGroup() == CRscCenterView::kFirstRowGroup)
                texts.push_back(text->text);
        }
        return texts;
    }

    ScriptedPages pages;
    vqtest::FakeHttpServer server;
    vqtest::TestAppBase app;
    vqtest::RecordingNames names;
    vqtest::ScopedService<vqNameServices> namesRegistered{names};
    vqtest::RecordingOlderScreens screens;
    std::vector<cocos2d::CCObject*> heldControls;
};

// The whole form is compared, so a field too many fails as surely as a missing one. Type 0 stands
// for all kinds and is sent as their sum: 139248 adds up the bits the type menu offers without a
// limit, and a limit of 0x1200 sends 4608. A scope the user has no school or area for falls back
// to -1. The private scope and the favourites add the user's own id, while a special user or
// school sends that id instead.
TEST_F(OlderCentrePage, APageAsksForTheFiltersScopeAndListKindItShows) {
    pages.Script({Page({}, 0)});
    const std::string version = std::to_string(vqApp::GetClientVersion());
    struct Case {
        const char* name;
        std::vector<int> filters;  // type, sort, scope, list kind; none: no filter bar
        int limit;
        int special;  // a user's id, or a school's negated
        vqtest::NameValues fields;
    } cases[] = {
        {"no filter bar",
         {},
         0,
         0,
         {{"template_type", "139248"},
          {"order", "1"},
          {"tag_open", "-1"},
          {"type", "1"},
          {"p", "1"},
          {"size", "15"},
          {"client_version", version}}},
        {"all kinds of a limit, private",
         {0, 6, 4, 1},
         0x1200,
         0,
         {{"template_type", "4608"},
          {"order", "6"},
          {"user_id", "7001"},
          {"tag_open", "4"},
          {"type", "1"},
          {"p", "1"},
          {"size", "15"},
          {"client_version", version}}},
        {"the school's without a school record",
         {16, 0, 1, 1},
         0,
         0,
         {{"template_type", "16"},
          {"order", "0"},
          {"tag_open", "-1"},
          {"type", "1"},
          {"p", "1"},
          {"size", "15"},
          {"client_version", version}}},
        {"one school's",
         {16, 0, 3, 1},
         0,
         -kMySchool,
         {{"template_type", "16"},
          {"order", "0"},
          {"school_id", "501"},
          {"tag_open", "3"},
          {"type", "1"},
          {"p", "1"},
          {"size", "15"},
          {"client_version", version}}},
        {"a province the user has none of",
         {16, 0, 5, 1},
         0,
         0,
         {{"template_type", "16"},
          {"order", "0"},
          {"tag_open", "-1"},
          {"type", "1"},
          {"p", "1"},
          {"size", "15"},
          {"client_version", version}}},
        {"my favourites",
         {16, 0, 3, 4},
         0,
         0,
         {{"template_type", "16"},
          {"order", "0"},
          {"user_id", "7001"},
          {"tag_open", "3"},
          {"type", "4"},
          {"p", "1"},
          {"size", "15"},
          {"client_version", version}}},
        {"one user's",
         {16, 0, 3, 1},
         0,
         8000,
         {{"template_type", "16"},
          {"order", "0"},
          {"user_id", "8000"},
          {"tag_open", "3"},
          {"type", "1"},
          {"p", "1"},
          {"size", "15"},
          {"client_version", version}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CRscCenterView* view = makePage(c.filters.empty() ? nullptr : filterBar(c.filters));
        view->limitType = c.limit;
        // One signed number holds both kinds: 8000 becomes the user with school 0, and -501
        // becomes user 0 with school 501.
        view->specialUserId = std::max(c.special, 0);
        view->specialSchoolId = std::max(-c.special, 0);
        ASSERT_TRUE(load(view, true));
        EXPECT_EQ(server.requests().back().path, "/rest/hwtemplate/gettemplate.ashx");
        EXPECT_EQ(server.requests().back().form, c.fields);
    }
    CRscCenterView* fixed = makePage();
    // A fixed list of ids goes to the other address, and neither filters nor paging are sent with
    // it.
    fixed->idList = {3, 4};
    ASSERT_TRUE(load(fixed, true));
    EXPECT_EQ(server.requests().back().path, "/rest/hwtemplate/findbyres.ashx");
    EXPECT_EQ(server.requests().back().form, (vqtest::NameValues{{"template_id", "3,4"}}));
}

// Pages join without repeating a resource, the list pages on only while replies bring something new, and
// a first page that is empty clears what was shown and says the page is empty.
TEST_F(OlderCentrePage, RepliesJoinOnceEachAndPagingFollowsWhatIsNew) {
    CLCText* count = held(CLCText::create());
    count->InitText("", 30, 0, {0, 0, 0}, 1000);
    CRscCenterView* view = makePage(nullptr, count);
    // The second reply repeats 2 and adds 3, so 3 joins and paging stays on although the total of
    // 3 is reached. The third brings nothing new, which is what ends paging. The fourth belongs to
    // a reset and is empty, so the rows go and the notice comes.
    pages.Script({Page({1, 2}, 3), Page({2, 3}, 3), Page({1, 3}, 3), Page({}, 0)});
    struct Step {
        bool reset;
        std::vector<int> rows;
        bool nextOn;
        int last;
        std::vector<std::string> notices;
    } steps[] = {{true, {1, 2}, true, 2, {}},
                 {false, {1, 2, 3}, true, 3, {}},
                 {false, {1, 2, 3}, false, 3, {}},
                 {true, {}, false, 0, {"Nothing here"}}};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.rows.size());
        ASSERT_TRUE(load(view, step.reset));
        EXPECT_EQ(rowRuns(view), step.rows);
        EXPECT_EQ(view->RecordCount(), static_cast<int>(step.rows.size()));
        // The bottom spinner exists only while a further page can be asked for, so its presence
        // stands for paging being on.
        EXPECT_EQ(view->GetBottomSpinner() != nullptr, step.nextOn);
        EXPECT_EQ(notices(view), step.notices);
        // The flag has to move when records join: 2 is the last one after the first reply and must
        // lose the flag once 3 follows it.
        for (int id : step.rows)
            EXPECT_EQ(view->FindRecord(id)->isLast, id == step.last) << id;
    }
    // The count shows the total of the latest reply, here 0 from the empty page.
    EXPECT_EQ(count->text, "0 resources");
}

TEST_F(OlderCentrePage, EachRecordsRowStaysTogetherEvenWhenAReplyBringsMoreThanAPage) {
    // Seventeen records are two more than the 15 a page asks for. If places were worked out from
    // the page size, 16 and 17 would collide with the rows of the second page; 18 must come after
    // them.
    std::vector<int> ids;
    for (int id = 1; id <= 17; ++id)
        ids.push_back(id);
    pages.Script({Page(ids, 17), Page({18}, 18)});
    CRscCenterView* view = makePage();
    ASSERT_TRUE(load(view, true));
    ASSERT_TRUE(load(view, false));
    ids.push_back(18);
    EXPECT_EQ(rowRuns(view), ids);
}

TEST_F(OlderCentrePage, ARemovedRecordLeavesWithItsRowAndNamesTheOneInItsPlace) {
    pages.Script({Page({1, 2, 3}, 3)});
    CRscCenterView* view = makePage();
    ASSERT_TRUE(load(view, true));
    // The follower is null both for the last record and for an id the page does not hold.
    EXPECT_EQ(view->NextRecord(1), view->FindRecord(2));
    EXPECT_EQ(view->NextRecord(3), nullptr);
    EXPECT_EQ(view->NextRecord(99), nullptr);
    // The cases run on the same page one after another. Removing 2 names 3, which moved into its
    // place. Removing 3, then the last, names the one before it, 1. An unknown id changes nothing
    // and names none, and removing the only record leaves the page empty.
    struct Case {
        int removed;
        int inPlace;  // 0: none
        std::vector<int> rows;
    } cases[] = {{2, 3, {1, 3}}, {3, 1, {1}}, {99, 0, {1}}, {1, 0, {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.removed);
        CBeiKeInfo* next = view->RemoveRecord(c.removed);
        EXPECT_EQ(next ? next->template_id : 0, c.inPlace);
        if (next) {
            // A removal can make another record the last one, so its flag must agree with whether
            // it has a follower.
            EXPECT_EQ(next->isLast, view->NextRecord(next->template_id) == nullptr);
        }
        EXPECT_EQ(rowRuns(view), c.rows);
    }
}

// A new filter while a page is on its way: the old reply is dropped, the new filter's page is shown.
TEST_F(OlderCentrePage, AReloadDropsTheReplyOfTheLoadBefore) {
    // Takes the place of the scripted replies for this path. Sort 1 answers with record 1 but is
    // held back, any other sort answers with record 2 at once, so the record shown tells which
    // reply was used.
    server.on("POST", "/rest/hwtemplate/gettemplate.ashx", [](const vqtest::RecordedRequest& request) {
        vqtest::CannedReply reply = vqtest::JsonReply(Page({request.formValue("order") == "1" ? 1 : 2}, 1));
        reply.holdUntilReleased = request.formValue("order") == "1";
        return reply;
    });
    CLCClickList* filters = filterBar({0, 1, 3, 1});
    CRscCenterView* view = makePage(filters);
    ASSERT_TRUE(view->Load(true));
    // The first request must have reached the server before the filter changes, or it would not be
    // the one that is held.
    ASSERT_TRUE(server.waitForRequests(1));
    // The sort is changed in the bar itself, without OnFilterChosen, so that the reload below is
    // started by the test alone. That load has to be accepted although the page is still loading.
    filters->SetItemData(1, reinterpret_cast<void*>(intptr_t{5}));
    ASSERT_TRUE(view->Load(true));
    server.release();
    ASSERT_TRUE(harness.stepUntil([&] { return server.requests().size() >= 2 && !view->loading; }));
    // One more page after both replies went out: whatever the first reply did is done by then.
    ASSERT_TRUE(load(view, false));
    // The extra page brought record 2 again, which does not join twice. A 1 in the rows would mean
    // the dropped reply was taken after all.
    EXPECT_EQ(rowRuns(view), std::vector<int>{2});
}

TEST_F(OlderCentrePage, AFailedPageKeepsTheListAndTheNextLoadCanStart) {
    // The middle reply is well formed but reports an error. It must leave record 1 in place and
    // clear the loading state, otherwise the third load would be refused.
    pages.Script({Page({1}, 1), R"({"result":2,"msg":"busy"})", Page({2}, 2)});
    CRscCenterView* view = makePage();
    ASSERT_TRUE(load(view, true));
    ASSERT_TRUE(load(view, false));
    EXPECT_EQ(rowRuns(view), std::vector<int>{1});
    ASSERT_TRUE(load(view, false));
    EXPECT_EQ(rowRuns(view), (std::vector<int>{1, 2}));
}

// A failed load stops every spinner; a page that never loaded loads again when pulled down or shown again.
TEST_F(OlderCentrePage, AFailedLoadStopsTurningAndCanBePulledAgain) {
    // The last reply of each case is kept for the pull, and the ones before it are used up by the
    // loads. A failed first page leaves the page not loaded and without a bottom spinner. A failed
    // next page keeps both, since more may still be asked for, but the spinner must stand still.
    struct Case {
        const char* name;
        std::vector<std::string> replies;
        bool bottomSpinner;
        bool loaded;
        std::vector<int> rowsAfterPull;
    };
    const std::string failed = R"({"result":2,"msg":"busy"})";
    const Case cases[] = {
        {"first page", {failed, Page({3}, 1)}, false, false, {3}},
        {"next page", {Page({1}, 2), failed, Page({1}, 1)}, true, true, {1}},
    };
    // A missing spinner counts as not turning, so the check also holds for a page that has no
    // bottom spinner.
    auto turning = [](cocos2d::CCSprite* spinner) {
        return spinner && spinner->numberOfRunningActions() > 0;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        pages.Script(c.replies);
        CRscCenterView* view = makePage();
        // Stops one short of the end of the script; only the first of these loads is a reset.
        for (size_t i = 0; i + 1 < c.replies.size(); ++i)
            ASSERT_TRUE(load(view, i == 0));
        harness.step();
        EXPECT_EQ(view->GetBottomSpinner() != nullptr, c.bottomSpinner);
        EXPECT_FALSE(turning(view->GetBottomSpinner()));
        ASSERT_NE(view->GetTopSpinner(), nullptr);
        EXPECT_FALSE(turning(view->GetTopSpinner()));
        EXPECT_EQ(view->loaded, c.loaded);
        const size_t before = server.requests().size();
        // Fires the event of a pull at the top directly. It starts again from the first page, so
        // the second case ends with 1 alone and not with a repeated row.
        view->Fire(CListView::kShowPrev, nullptr, nullptr);
        ASSERT_TRUE(harness.stepUntil([&] { return server.requests().size() > before && !view->loading; }));
        EXPECT_EQ(rowRuns(view), c.rowsAfterPull);
        EXPECT_FALSE(turning(view->GetTopSpinner()));
        // Taken out of the scene so that the page of the next case is the only one there to react
        // and send requests.
        view->removeFromParent();
    }
}

using Entries = vqRscCentreFilters::Entries;

// Keeps the menu order and drops the texts, so a comparison also catches entries in the wrong
// place.
std::vector<int> Values(const Entries& entries) {
    std::vector<int> values;
    for (const auto& entry : entries)
        values.push_back(entry.second);
    return values;
}

// Value 0, for all kinds, leads the list when there is a choice: 0x1200 gives 0, 4096 and 512. A
// limit of one kind leaves just that kind, and no limit offers all of them. The right passed to
// ListKinds adds 5 and 6 at the end.
TEST_F(OlderCentrePage, TheTypeAndListKindMenusFollowTheLimitAndTheRights) {
    EXPECT_EQ(Values(vqRscCentreFilters::Types(0x1200)), (std::vector<int>{0, 4096, 512}));
    EXPECT_EQ(Values(vqRscCentreFilters::Types(512)), std::vector<int>{512});
    EXPECT_EQ(Values(vqRscCentreFilters::Types(0)),
              (std::vector<int>{0, 16, 32, 64, 128, 256, 2048, 4096, 512, 1024, 0x20000}));
    EXPECT_EQ(Values(vqRscCentreFilters::Sorts()), (std::vector<int>{0, 1, 6, 5, 3}));
    EXPECT_EQ(Values(vqRscCentreFilters::ListKinds(false)), (std::vector<int>{1, 4, 2, 3}));
    EXPECT_EQ(Values(vqRscCentreFilters::ListKinds(true)), (std::vector<int>{1, 4, 2, 3, 5, 6}));
}

// The scopes reach down to the level of the area where the user holds the library's power; without a
// power, to the levels of the user's school and the school itself.
TEST_F(OlderCentrePage, TheScopeMenuReachesDownToWhereTheUserMayManage) {
    // Each area names the one above it as its parent, which makes a chain of levels 1, 2 and 3.
    CAreaInfo* province = session.addArea(11, 1, "North");
    CAreaInfo* city = session.addArea(1101, 2, "Port", province);
    session.addArea(110101, 3, "Bay", city);
    // Scopes 3 and 4 are in each list. A power at level 1 adds 5, at level 2 also 6 and at level 3
    // also 7, while a power for area 0 adds none. Without a power the school's own scope 1 joins
    // them, just before the private one.
    struct Case {
        int powerArea;  // -1: none
        std::vector<int> scopes;
    } cases[] = {{0, {3, 4}},
                 {11, {3, 5, 4}},
                 {1101, {3, 5, 6, 4}},
                 {110101, {3, 5, 6, 7, 4}},
                 {-1, {3, 5, 6, 7, 1, 4}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.powerArea);
        // The power of the case before is removed first. The entry is then made only when the case
        // has one, because the index operator would create an empty power by itself.
        session.powers.erase(1062);
        if (c.powerArea >= 0)
            session.powers[1062].zones = {c.powerArea};
        EXPECT_EQ(Values(vqRscCentreFilters::Scopes()), c.scopes);
    }
}

TEST_F(OlderCentrePage, AChosenFilterShowsItsTextAndLoadsTheFirstPageWhileTheSameOneSendsNothing) {
    pages.Script({Page({1}, 1), Page({2}, 1)});
    CLCClickList* filters = filterBar({0, 0, 3, 1});
    CRscCenterView* view = makePage(filters);
    ASSERT_TRUE(load(view, true));
    const size_t before = server.requests().size();
    // Sort 0 is what the bar already holds, so choosing it again must not send a request. The step
    // gives a wrongly started load a chance to show.
    view->OnFilterChosen(CRscCenterView::kSortRow, 0);
    harness.step();
    EXPECT_EQ(server.requests().size(), before);
    view->OnFilterChosen(CRscCenterView::kTypeRow, 16);
    // The count from before the first choice still serves, since that choice sent nothing. The new
    // type has to start again at page 1, and its reply replaces record 1 rather than joining it.
    ASSERT_TRUE(harness.stepUntil([&] { return server.requests().size() > before && !view->loading; }));
    EXPECT_EQ(server.requests().back().formValue("template_type"), "16");
    EXPECT_EQ(server.requests().back().formValue("p"), "1");
    EXPECT_EQ(rowRuns(view), std::vector<int>{2});
    // The item started with the text "x"; choosing a type must put that type's label in the bar.
    EXPECT_EQ(std::string(filters->GetItemText(CRscCenterView::kTypeRow)), "Lesson plans");
    // Without a limit the kind is kept for the next visit.
    EXPECT_EQ(vqApp::GetUserSettings()->getChildInt("rsc", "type", 0), 16);
}

}  // namespace
