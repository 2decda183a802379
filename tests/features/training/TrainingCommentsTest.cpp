/*
 * Checks how training comments and replies are read from JSON, and how their list cells draw them
 * and react to thumbs, deletion and changes made elsewhere. Records are parsed first, tied to one
 * institution whose county decides the manager's rights, and then handed to a cell in a list on a
 * running scene. Actions go straight to the cell's handler; a fake server answers, and the tests
 * step the harness until the record or the waiting box shows that the reply was taken. Redrawing
 * hangs on the record's change counter, not on its fields.
 */
#include "features/training/comments/CLCTrainingComment.h"
#include "features/training/comments/CLCTrainingSimpleComment.h"
#include "features/training/comments/CTrainingCommentInfo.h"
#include "features/training/comments/CTrainingSimpleCommentInfo.h"
#include "features/training/records/CTrainingInfo.h"

#include "base/vqJson.h"
#include "engine/core/CCScene.h"
#include "testing/SignedInScreenFixture.h"
#include "testing/TestAppBase.h"
#include "ui/widgets/CListView.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

namespace {

// The signed-in user. The deletion test writes the same id as user_id into its JSON text.
constexpr int kMe = 2001;
// Serves as the institution's county and as the zone of a manager with rights over it.
constexpr int kCounty = 440106;
constexpr const char* kTexts =
    R"json({"RscStrings":{"tr_c_score":"Score","tr_ec_score1":"Effect","tr_ec_score2":"Teacher",
    "tr_ec_score3":"Rooms","tr_ec_4":" good"},"MsgStrings":{"tr_c_del":"Delete this comment?"}})json";

// The member of a JSON text (a request body), or def.
int Member(const std::string& text, const char* key, int def) {
    vqJson json;
    EXPECT_TRUE(json.parse(text.c_str())) << text;
    return json.getInt(key, def);
}

std::string Pictures(int count) {
    std::string list;
    // The std::string around the literal is needed because two character pointers cannot be added
    // with +. The commas go before each element but the first.
    for (int i = 0; i < count; ++i)
        list += (i ? "," : "") + std::string(R"({"rsc":"http://127.0.0.1:9/p)") + std::to_string(i) +
                R"(.png","w":100,"h":80})";
    return R"({"type":21,"imagelist":[)" + list + "]}";
}

TEST(TrainingCommentRecords, ReadTheServersCommentsAndRejectThoseWithoutAPositiveId) {
    // The id past the int range is 2^32 + 1, which would turn into a valid 1 if it were cut to 32
    // bits. The thumb count of 2^31 is one above INT_MAX and is held there. The case without an id
    // still expects 4 stars: the fields are filled even when the record is rejected.
    struct Case {
        const char* name;
        std::string json;
        bool read;
        int star, effect, thumbs;
        // written is false when the time is missing or unbelievable. pictures is true for an
        // object with an empty list too, and false for a string.
        bool written, pictures;
    } const cases[] = {
        {"a full comment", R"({"id":7,"score_star":4,"score_effect":2,"thumb_cnt":3,"rec_time":1798100000,
          "imagelist":{"type":21,"imagelist":[]}})", true, 4, 2, 3, true, true},
        {"no id", R"({"score_star":4})", false, 4, 0, 0, false, false},
        {"a negative id", R"({"id":-3})", false, 0, 0, 0, false, false},
        {"an id past the int range", R"({"id":4294967297})", false, 0, 0, 0, false, false},
        {"scores outside 1 to 5 are none", R"({"id":1,"score_star":6,"score_effect":-1})", true, 0, 0, 0, false, false},
        {"a thumb count of 2^31 is clamped", R"({"id":1,"thumb_cnt":2147483648})", true, 0, 0, INT_MAX, false, false},
        {"a negative count reads 0", R"({"id":1,"thumb_cnt":-5})", true, 0, 0, 0, false, false},
        {"a time far in the future is unknown", R"({"id":1,"rec_time":99999999999})", true, 0, 0, 0, false, false},
        {"pictures that are no object", R"({"id":1,"imagelist":"[1,2]"})", true, 0, 0, 0, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        vqJson json;
        ASSERT_TRUE(json.parse(c.json.c_str()));
        CTrainingCommentInfo* comment = CTrainingCommentInfo::create();
        EXPECT_EQ(comment->InitFromJson(&json), c.read);
        EXPECT_EQ(comment->starScore, c.star);
        EXPECT_EQ(comment->effectScore, c.effect);
        EXPECT_EQ(comment->thumbCount, c.thumbs);
        EXPECT_EQ(comment->written != 0, c.written);
        EXPECT_EQ(comment->pictures != nullptr, c.pictures);
    }
    vqJson reply;
    ASSERT_TRUE(reply.parse(R"({"id":3,"comment_id":7,"comment":"Thanks","thumb_cnt":2,"thumb_my":1,"tag":5})"));
    CTrainingSimpleCommentInfo* simple = CTrainingSimpleCommentInfo::create();
    ASSERT_TRUE(simple->InitFromJson(&reply));
    // The reply's own id is 3 and the comment it answers is 7; different numbers show a mix-up of
    // the two.
    EXPECT_EQ(simple->commentId, 7);
    EXPECT_EQ(simple->text, "Thanks");
    EXPECT_TRUE(simple->myThumb);
    EXPECT_EQ(simple->tag, 5);
    vqJson noId;
    ASSERT_TRUE(noId.parse(R"({"comment":"x"})"));
    EXPECT_FALSE(CTrainingSimpleCommentInfo::create()->InitFromJson(&noId));
}

// Puts one pupil, one institution and one empty vertical list on a running scene, so that a test
// can turn a JSON text into a drawn cell with one call.
class TrainingCommentCellsTest : public vqtest::SignedInScreenFixture {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(startSignedIn(app, server, vqtest::SessionUser::pupil(kMe), kTexts));
        institution->county = kCounty;
        cocos2d::CCScene* scene = runScene();
        list = CListView::create();
        list->InitWithViewSize(cocos2d::CCSize(1080, 1600), CListView::kDirectionVertical, 0);
        scene->addChild(list);
    }
    CTrainingCommentInfo* comment(const std::string& json) {
        vqJson parsed;
        EXPECT_TRUE(parsed.parse(json.c_str())) << json;
        CTrainingCommentInfo* made = CTrainingCommentInfo::create();
        EXPECT_TRUE(made->InitFromJson(&parsed));
        made->institution = institution.get();
        // Keeps the record alive for the whole test, over steps that may free objects nobody
        // retains.
        kept.append(made);
        return made;
    }
    CLCTrainingComment* cell(const std::string& json, bool fullText = false) {
        return CLCTrainingComment::AddToList(comment(json), list, 200, 1, true, fullText);
    }

    vqtest::FakeHttpServer server;
    vqtest::TestAppBase app;
    // Declared before the kept records, so it is destroyed after them; they refer to it.
    cocos2d::CCRetained<CTrainingInfo> institution{CTrainingInfo::create()};
    cocos2d::CCRetainedList<CTrainingCommentInfo> kept;
    CListView* list = nullptr;
};

TEST_F(TrainingCommentCellsTest, ListCellsCutTheTextAndPicturesThatTheFullTextShowsWhole) {
    const std::string hundred(100, 'a');
    // A list cell shows at most 100 characters, with "..." after a cut, and at most 3 pictures;
    // the full text has neither limit but no action bar. faces holds the scores drawn, in the
    // order effect, teacher, environment. A score of 0 draws no face, so effect 0 with teacher 4
    // gives just {4}.
    struct Case {
        const char* name;
        std::string json;
        bool fullText;
        std::string text;
        int pictures;
        std::vector<int> faces;
        bool actionBar;
    } const cases[] = {
        {"101 characters in a list", R"({"id":1,"comment":")" + hundred + R"(b"})", false, hundred + "...", 0, {}, true},
        {"101 characters in full", R"({"id":1,"comment":")" + hundred + R"(b"})", true, hundred + "b", 0, {}, false},
        {"five pictures in a list", R"({"id":1,"imagelist":)" + Pictures(5) + "}", false, "", 3, {}, true},
        {"five pictures in full", R"({"id":1,"imagelist":)" + Pictures(5) + "}", true, "", 5, {}, false},
        {"an empty picture list has no row", R"({"id":1,"imagelist":{"type":21,"imagelist":[]}})", false, "", 0, {}, true},
        {"no effect score but a teacher's", R"({"id":1,"score_effect":0,"score_teacher":4})", false, "", 0, {4}, true},
        {"all three faces", R"({"id":1,"score_effect":1,"score_teacher":2,"score_environment":5})", false, "", 0,
         {1, 2, 5}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CLCTrainingComment* shown = cell(c.json, c.fullText);
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(shown->ShownText(), c.text);
        EXPECT_EQ(shown->ShownPictures(), c.pictures);
        EXPECT_EQ(shown->ShownFaces(), c.faces);
        EXPECT_EQ(shown->HasActionBar(), c.actionBar);
        EXPECT_EQ(shown->openViewerOnImageTap, c.fullText) << "a list cell's tap opens the comment, not a picture";
    }
    // Multi-byte characters are cut whole.
    std::string chinese;
    for (int i = 0; i < 101; ++i)
        chinese += "好";
    CLCTrainingComment* cut = cell(R"({"id":2,"comment":")" + chinese + R"("})");
    // The character takes three bytes in UTF-8, so 300 bytes are exactly 100 characters. A cut
    // after 100 bytes would split the 34th one.
    EXPECT_EQ(cut->ShownText(), chinese.substr(0, 300) + "...");
}

TEST_F(TrainingCommentCellsTest, TheDeleteButtonShowsForTheAuthorAndTheCountysManagers) {
    // A user may delete as the author or through a power zone that equals the institution's
    // county; a zone elsewhere does not count.
    struct Case {
        const char* name;
        int author;
        int powerZone;  // 0: none
        bool shown;
    } const cases[] = {
        {"the author", kMe, 0, true},
        {"another's comment", 3001, 0, false},
        {"a manager of the county", 3001, kCounty, true},
        {"a manager elsewhere", 3001, 110101, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The session outlives the case, so a right given to one case must not reach the next.
        session.appPowerScopes.clear();
        if (c.powerZone)
            session.appPowerScopes[CTrainingInfo::kAppId].zones = {c.powerZone};
        CLCTrainingComment* shown = cell(R"({"id":1,"user_id":)" + std::to_string(c.author) + "}");
        EXPECT_EQ(shown->ShowsDelete(), c.shown);
    }
}

TEST_F(TrainingCommentCellsTest, AThumbGivenOrTakenBackShowsTheServersCounts) {
    server.on("POST", "/around/thumb", vqtest::jsonReply(R"({"result":0,"data":{"thumb_cnt":8,"thumb_my":1}})"));
    CLCTrainingComment* shown = cell(R"({"id":5,"thumb_cnt":7})");
    CTrainingCommentInfo* record = shown->GetComment();
    shown->OnActionBar(CLCTrainingComment::kActionThumb);
    // The record goes from 7 to the 8 the server sent, which marks the moment the reply was taken.
    ASSERT_TRUE(harness.stepUntil([&] { return record->thumbCount == 8; }));
    EXPECT_TRUE(record->myThumb);
    EXPECT_EQ(Member(server.requestsTo("/around/thumb")[0].body, "thumb", -1), 1);
    EXPECT_EQ(Member(server.requestsTo("/around/thumb")[0].body, "comment_id", 0), 5);
    EXPECT_FALSE(dialogs.waitingShown);
    server.on("POST", "/around/thumb", vqtest::jsonReply(R"({"result":0,"data":{"thumb_cnt":7,"thumb_my":0}})"));
    // The same action now takes the thumb back: the request carries the opposite of the record's
    // myThumb, so 0 follows 1.
    shown->OnActionBar(CLCTrainingComment::kActionThumb);
    ASSERT_TRUE(harness.stepUntil([&] { return !record->myThumb; }));
    EXPECT_EQ(Member(server.requestsTo("/around/thumb")[1].body, "thumb", -1), 0);
    // A refused thumb changes nothing.
    server.on("POST", "/around/thumb", vqtest::jsonReply(R"({"result":3,"msg":"No"})"));
    const int counter = record->changeCounter;
    shown->OnActionBar(CLCTrainingComment::kActionThumb);
    // Counts the whole test's requests: one given, one taken back and this refused one.
    ASSERT_TRUE(server.waitForRequests(3));
    // The server has the request before the cell has the reply. The waiting box closes with the
    // reply, so the checks below do not run too early.
    ASSERT_TRUE(harness.stepUntil([&] { return !dialogs.waitingShown; }));
    EXPECT_EQ(record->changeCounter, counter);
    EXPECT_EQ(record->thumbCount, 7);
}

TEST_F(TrainingCommentCellsTest, AConfirmedDeletionReportsTheDeletedComment) {
    server.on("GET", "/around/del_comment", vqtest::jsonReply(R"({"result":0})"));
    CLCTrainingComment* shown = cell(R"({"id":9,"user_id":2001})");
    void* reported = nullptr;
    // Notes the record that came with the deletion event and says by its return value whether it
    // handled the event.
    struct Owner : cocos2d::CCObject {
        void** out = nullptr;
        bool on(int id, void*, void* data, void*) {
            if (id == CLCTrainingComment::kEventDeleted)
                *out = data;
            return id == CLCTrainingComment::kEventDeleted;
        }
    } owner;
    owner.out = &reported;
    shown->event.SetHandler(&owner, event_selector(Owner::on), nullptr);
    shown->OnActionBar(CLCTrainingComment::kActionDelete);
    ASSERT_FALSE(dialogs.boxes.empty());
    EXPECT_EQ(dialogs.boxes.back().text, "@tr_c_del");
    dialogs.press(vqtest::DialogAnswer::Cancel);
    // The first question was cancelled, so the action is run again; just the second one may send a
    // request.
    shown->OnActionBar(CLCTrainingComment::kActionDelete);
    dialogs.press(vqtest::DialogAnswer::Ok);
    ASSERT_TRUE(harness.stepUntil([&] { return reported != nullptr; }));
    EXPECT_EQ(reported, shown->GetComment());
    ASSERT_EQ(server.requestsTo("/around/del_comment").size(), 1u) << "the cancelled one sent nothing";
    EXPECT_EQ(server.requestsTo("/around/del_comment")[0].query, "id=9");
    // The owner is a local object, while the cell stays in the list after this function ends, so
    // the cell must forget it here.
    shown->event.ClearHandler();
}

TEST_F(TrainingCommentCellsTest, ACommentChangedElsewhereDrawsAgainAtItsNextVisit) {
    CLCTrainingComment* shown = cell(R"({"id":1,"comment":"Before"})");
    list->Reload();
    harness.step();
    // The cell compares the change counter at each visit, not the text, so a new text alone stays
    // undrawn. Code that edits a record has to raise the counter as well.
    shown->GetComment()->text = "After";
    harness.step();
    EXPECT_EQ(shown->ShownText(), "Before") << "no change marked";
    ++shown->GetComment()->changeCounter;
    harness.step();
    EXPECT_EQ(shown->ShownText(), "After");
}

TEST_F(TrainingCommentCellsTest, ReplyCellsShowTheThumbCountShortOrTheManagersDeleteIcon) {
    // Counts above 99 are shown as "99+" and 0 as an empty text. A manager gets the delete icon in
    // place of the thumb, and then no count even at 150.
    struct Case {
        const char* name;
        int thumbs;
        bool manager;
        int icon;
        std::string count;
    } const cases[] = {
        {"150 thumbs", 150, false, CLCTrainingSimpleComment::kIconThumb, "99+"},
        {"99 thumbs", 99, false, CLCTrainingSimpleComment::kIconThumb, "99"},
        {"no thumbs", 0, false, CLCTrainingSimpleComment::kIconThumb, ""},
        {"a manager deletes", 150, true, CLCTrainingSimpleComment::kIconDelete, ""},
    };
    // The replies carry no institution; the comment they answer does, and with it the county a
    // manager's zone is compared to.
    CTrainingCommentInfo* answered = comment(R"({"id":1})");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        session.appPowerScopes.clear();
        if (c.manager)
            session.appPowerScopes[CTrainingInfo::kAppId].zones = {kCounty};
        vqJson json;
        ASSERT_TRUE(json.parse((R"({"id":4,"comment":"Thanks","thumb_cnt":)" + std::to_string(c.thumbs) + "}").c_str()));
        cocos2d::CCRetained<CTrainingSimpleCommentInfo> reply{CTrainingSimpleCommentInfo::create()};
        ASSERT_TRUE(reply->InitFromJson(&json));
        reply->comment = answered;
        CLCTrainingSimpleComment* shown = CLCTrainingSimpleComment::AddToList(reply.get(), list, 3, true);
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(shown->ShownIcon(), c.icon);
        EXPECT_EQ(shown->ShownCount(), c.count);
        // The cell sorts into group 200 with the comments, at the sub order 3 passed to AddToList.
        EXPECT_EQ(shown->layoutOrder, 200);
        EXPECT_EQ(shown->layoutSubOrder, 3);
        EXPECT_EQ(shown->keepTopDistance, 1);
        // Takes the cell out before the next case adds its own at the same place in the order.
        list->RemoveAllCells();
    }
}

}  // namespace
