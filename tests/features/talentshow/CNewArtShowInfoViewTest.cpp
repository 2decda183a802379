/*
 * Checks what a listed work looks like in the home and what its actions send. The fixture serves
 * works as the service's reply, pushes a home that loads them and hands out the records the home
 * made; the tests then look into a record's cell or call its handlers. Requests, dialogs, comment
 * blocks and shares are recorded by the shared fixture and read back from there. Replies are set
 * before the action that asks for them, and the harness has to be stepped for scenes to switch and
 * replies to arrive. The time format and the picture viewer are also tested directly, without a
 * home.
 */
#include "tests/features/talentshow/TalentShowFixture.h"

#include "app/public/CGroupInfo.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/talentshow/home/vqNewArtShowScene.h"
#include "features/talentshow/records/CNewArtShowInfo.h"
#include "features/talentshow/view/CNewArtShowImageView.h"
#include "features/talentshow/view/FormatArtShowTime.h"
#include "runtime/vqEventIds.h"
#include "testing/PinnedLocalTime.h"
#include "testing/RecordingNames.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/content/CLCImage.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/content/CLCUserInfo.h"
#include "ui/widgets/content/CLCVideo.h"
#include "ui/widgets/content/CLCVoice.h"
#include "ui/widgets/content/CLCVoiceImage.h"

#include <string>
#include <typeinfo>
#include <vector>

namespace {

using talentshow_test::TalentShowFixture;
using talentshow_test::WorkJson;

// A teacher of class 601 with a home that lists the works the test serves.
class ArtShowWorkView : public TalentShowFixture {
protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(start(vqtest::SessionUser::teacher(1001).inClass(601))); }
    // Serves the works as one reply, opens a home on them and steps until it has finished loading.
    // The home stays on the scene stack; a test that opens several in a row may pop them itself.
    vqNewArtShowScene* list(const std::vector<std::string>& works) {
        std::string text;
        for (const std::string& work : works)
            text += (text.empty() ? "" : ",") + work;
        // The reply has to be in place before the scene is pushed, since the home asks for its
        // works while the steps below run.
        server.on("POST", vqNewArtShowScene::kWorksPath,
                  vqtest::jsonReply(R"({"result":0,"data":{"ut":[)" + text + "]}}"));
        cocos2d::CCScene* scene = vqNewArtShowScene::scene();
        cocos2d::CCDirector::sharedDirector()->pushScene(scene);
        harness.step();
        auto* home = static_cast<vqNewArtShowScene*>(scene->getChildren()->objectAtIndex(0));
        // An EXPECT, because a fatal assertion cannot be used in a function that returns a value.
        EXPECT_TRUE(harness.stepUntil([&] { return !home->IsLoading(); }));
        return home;
    }
    // Null unless the home lists exactly one work, so a test can also use it to show that a work
    // was left out.
    CNewArtShowInfo* only(const std::string& work) {
        vqNewArtShowScene* home = list({work});
        return home && home->GetWorks().size() == 1 ? home->GetWorks()[0] : nullptr;
    }
    // The kind of the work's medium, "" for none.
    static std::string medium(CNewArtShowInfo* work) {
        cocos2d::CCArray* children = work->cell->getChildren();
        for (unsigned i = 0; children && i < children->count(); ++i) {
            cocos2d::CCObject* child = children->objectAtIndex(i);
            if (dynamic_cast<CNewArtShowImageView*>(child))
                return "viewer";
            if (dynamic_cast<CLCVoiceImage*>(child))
                return "picture";
            if (dynamic_cast<CLCVideo*>(child))
                return "video";
            if (dynamic_cast<CLCVoice*>(child))
                return "recording";
        }
        return "";
    }
    void serveGift(const std::string& reply) {
        server.on("POST", "/gift/gift.ashx", vqtest::jsonReply(reply));
    }
    void serveAward(const std::string& reply) {
        server.on("GET", "/rest/talent/setaward.ashx", vqtest::jsonReply(reply));
    }
    // Steps until no award request is out any more; false if that did not happen.
    bool settled(CNewArtShowInfo* work) {
        return harness.stepUntil([&] { return !work->IsAwarding(); });
    }
};

TEST_F(ArtShowWorkView, TheMediumFollowsTheContentKind) {
    struct Case {
        const char* what;
        const char* type;
        const char* content;
        std::string medium;
    };
    // The table shows which content wins. Attachments turn a photo into a viewer, but a voice on
    // the same photo keeps it a picture. A list of type 21 needs two pictures for a viewer, while
    // type 23 gets one with a single picture. A song stays a recording even with a cover image.
    const Case cases[] = {
        {"a photo", "104", R"({"type":0,"name":"A","rsc":"a.png","w":64,"h":64})", "picture"},
        {"a photo with attachments", "104",
         R"({"type":0,"name":"A","rsc":"a.png","w":64,"h":64,"attachment":[{"rsc":"b.png","w":20,"h":20}]})",
         "viewer"},
        {"a photo with a voice and attachments", "104",
         R"({"type":0,"name":"A","rsc":"a.png","w":64,"h":64,"voice":"v.mp3","d":5000,
            "attachment":[{"rsc":"b.png","w":20,"h":20}]})",
         "picture"},
        {"a song", "105", R"({"type":0,"name":"S","rsc":"s.mp3","d":5000,"image":"c.png","w":64,"h":64})",
         "recording"},
        {"a recording", "103", R"({"type":22,"name":"S","rsc":"s.mp3","d":5000})", "recording"},
        {"one listed picture", "102", R"({"type":21,"name":"L","imagelist":[{"rsc":"a.png","w":64,"h":64}]})",
         "picture"},
        {"two listed pictures", "102",
         R"({"type":21,"name":"L","imagelist":[{"rsc":"a.png","w":64,"h":64},{"rsc":"b.png","w":0,"h":0}]})",
         "viewer"},
        {"a picture with recording", "102",
         R"({"type":23,"name":"L","imagelist":[{"rsc":"a.png","w":64,"h":64}]})", "viewer"},
        {"a kind without a medium", "102", R"({"type":25,"name":"L"})", ""},
    };
    for (const Case& c : cases) {
        CNewArtShowInfo* work = only(WorkJson(7, std::string("\"type\":") + c.type, c.content));
        ASSERT_NE(nullptr, work) << c.what;
        EXPECT_EQ(c.medium, medium(work)) << c.what;
        // Takes this case's home off again, so that the next case starts from the same stack.
        cocos2d::CCDirector::sharedDirector()->popScene();
        harness.step();
    }
    // The record itself parses such content, so it is the home that drops the work, and only then
    // has nothing to return.
    EXPECT_EQ(nullptr, only(WorkJson(7, "", R"({"type":21,"name":"L","imagelist":[]})")))
        << "a picture list without pictures is not shown";
}

TEST_F(ArtShowWorkView, PiecesShowOnlyWithTheirContentAndTheUsersRights) {
    // The second class is there before the home loads, because the award panel depends on the
    // teacher belonging to the work's class.
    session.addZone(602, 201);
    CNewArtShowInfo* plain =
        only(WorkJson(7, "\"class_id\":602", R"({"type":0,"rsc":"a.png","w":64,"h":64,"name":"T"})"));
    ASSERT_NE(nullptr, plain);
    EXPECT_EQ(nullptr, plain->cell->FindByName("Panel_37_0")) << "no note";
    EXPECT_EQ(nullptr, plain->cell->FindByName("Panel_37_0_1"));
    EXPECT_EQ(nullptr, plain->cell->FindByName("Panel_53"));
    EXPECT_NE(nullptr, plain->awardPanel) << "a teacher of the work's class awards";
    EXPECT_FALSE(plain->cell->FindByName("Button_31")->isVisible()) << "no show power over zone 0";
    EXPECT_FALSE(plain->cell->FindByName("Image_38")->isVisible());
    ASSERT_EQ(1u, comments.blocks.size());
    // 52 is 32 + 16 + 4. The manager's mask further down is 53, the same bits plus 1, and that
    // added bit is the right to delete.
    EXPECT_EQ(52, comments.blocks[0].featureMask) << "not the author nor a manager";
    EXPECT_EQ("7", comments.blocks[0].contentId);
    EXPECT_EQ(1033, comments.blocks[0].appId);

    // Zone 0 is set before the second home is opened; the first work was built without this power
    // and is not looked at again.
    session.powers[1033].zones = {0};
    CNewArtShowInfo* awarded =
        only(WorkJson(8, "\"is_award\":1,\"class_id\":999",
                      R"({"type":0,"rsc":"a.png","w":64,"h":64,"name":"T","note":"N"})"));
    ASSERT_NE(nullptr, awarded);
    EXPECT_NE(nullptr, awarded->cell->FindByName("Panel_37_0")) << "a note";
    EXPECT_EQ(nullptr, awarded->awardPanel) << "already awarded";
    EXPECT_TRUE(awarded->cell->FindByName("Image_38")->isVisible());
    EXPECT_TRUE(awarded->cell->FindByName("Button_31")->isVisible());
    // The blocks pile up over both homes, so the newest is the last one.
    EXPECT_EQ(53, comments.blocks.back().featureMask) << "the show's manager deletes";
}

TEST_F(ArtShowWorkView, TheCommentBarShowsTheShortPublishTime) {
    // Now is noon of 2023-03-28, which makes the three dates below one of today, one of this year
    // and one of last year.
    vqtest::PinnedLocalTime pinned([] { return vqtest::PinnedLocalTime::kTodayStart + 12 * 3600; });
    // A time of today is cut to the clock, one of this year keeps month and day, and one of
    // another year keeps the date and loses the clock. 2022-12-31 is less than three months back,
    // so it is the calendar year that counts and not the distance.
    const struct {
        const char* dateTime;
        const char* shown;
    } cases[] = {
        {"2023-03-28 09:05", "09:05"},
        {"2023-01-02 18:30", "01-02 18:30"},
        {"2022-12-31 23:59", "2022-12-31"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.shown, FormatArtShowTime(c.dateTime)) << c.dateTime;
    // 2023-03-28 09:05 in the servers' zone, as the service counts it.
    CNewArtShowInfo* work = only(WorkJson(7, "\"in_time\":1679994300", talentshow_test::kPhoto));
    ASSERT_NE(nullptr, work);
    ASSERT_FALSE(comments.blocks.empty());
    EXPECT_EQ("09:05", comments.blocks.back().publishTime);
}

// The names line is opaque: reaching above its panel it covered the foot of the work above. It sits
// beside the avatar's middle.
TEST_F(ArtShowWorkView, TheAuthorLineStaysInsideItsPanel) {
    // The names are known before the home builds the line, so the line measured below has real
    // text in it. The flag in the key keeps user ids and class ids apart.
    vqtest::RecordingNames known;
    known.names[vqtest::RecordingNames::Key(2002, false)] = "Qiu Pupil";
    known.names[vqtest::RecordingNames::Key(601, true)] = "Junior 1, Class 2";
    CNewArtShowInfo* work = only(WorkJson(7, "", talentshow_test::kPhoto));
    ASSERT_NE(nullptr, work);
    CLCBase* panel = work->cell->FindByName("Panel_37_0_1_2");
    ASSERT_NE(nullptr, panel);
    CLCUserInfo* names = nullptr;
    cocos2d::CCArray* children = panel->getChildren();
    // The line is looked up by its type among the panel's own children.
    for (unsigned i = 0; children && i < children->count() && !names; ++i)
        names = dynamic_cast<CLCUserInfo*>(children->objectAtIndex(i));
    ASSERT_NE(nullptr, names);
    CLCBase* avatar = panel->FindByName("_userImage");
    ASSERT_NE(nullptr, avatar);
    const cocos2d::CCRect line = names->boundingBox();
    // A bounding box is given in the parent's coordinates with y growing upwards, so the line may
    // reach from 0 to the panel's height without touching a neighbour.
    EXPECT_GE(line.getMinY(), 0);
    EXPECT_LE(line.getMaxY(), panel->getContentSize().height);
    EXPECT_NEAR(avatar->boundingBox().getMidY(), line.getMidY(), 1);
}

TEST_F(ArtShowWorkView, ARedFlowerIsGivenOnceAndTheAwardMarksTheWork) {
    CNewArtShowInfo* work = only(WorkJson(7, "", talentshow_test::kPhoto));
    ASSERT_NE(nullptr, work);
    ASSERT_NE(nullptr, work->awardPanel);
    // Taken while the award panel is still there, to show later that the cell shrinks once the
    // panel goes.
    const float before = work->cell->getContentSize().height;

    // Giving an award takes two requests in a row, first the gift and then the award. A v1 of 0 in
    // the gift's reply means no flower was given and ends the chain with a message.
    serveGift(R"({"c":200,"v":{"v1":0}})");
    work->OnGiveAwardClicked();
    ASSERT_TRUE(settled(work));
    EXPECT_EQ((std::vector<std::string>{"No flower"}), dialogs.boxTexts());
    EXPECT_TRUE(server.requestsTo("/rest/talent/setaward.ashx").empty()) << "no award without the flower";

    // Now the flower is given but the award is refused, which leaves the work halfway: flower
    // gone, work not marked.
    serveGift(R"({"c":200,"v":{"v1":1}})");
    serveAward(R"({"result":1,"msg":"busy"})");
    work->OnGiveAwardClicked();
    EXPECT_TRUE(work->IsAwarding());
    // The second tap comes while the first is still under way. The two gift requests counted below
    // are therefore the one without a flower and this one.
    work->OnGiveAwardClicked();
    ASSERT_TRUE(settled(work));
    EXPECT_EQ(2u, server.requestsTo("/gift/gift.ashx").size())
        << "a tap while a request is out sends nothing";
    ASSERT_EQ(1u, server.requestsTo("/rest/talent/setaward.ashx").size());
    const vqtest::RecordedRequest award = server.requestsTo("/rest/talent/setaward.ashx")[0];
    EXPECT_EQ("7", award.queryValue("talent_id"));
    // The award names the signed-in teacher, 1001, and not the work's author.
    EXPECT_EQ("1001", award.queryValue("detail"));
    EXPECT_EQ("1", award.queryValue("type"));
    EXPECT_EQ(0, work->is_award);
    EXPECT_NE(nullptr, work->awardPanel) << "a refused award leaves the button";

    // The flower was given: the retry asks only for the award.
    serveAward(R"({"result":0})");
    work->OnGiveAwardClicked();
    ASSERT_TRUE(settled(work));
    // Still two gift requests but now two award requests: the record remembers the given flower,
    // so a retry does not spend another.
    EXPECT_EQ(2u, server.requestsTo("/gift/gift.ashx").size());
    EXPECT_EQ(2u, server.requestsTo("/rest/talent/setaward.ashx").size());
    EXPECT_EQ(1, work->is_award);
    EXPECT_EQ(nullptr, work->awardPanel);
    EXPECT_LT(work->cell->getContentSize().height, before);
    EXPECT_TRUE(work->cell->FindByName("Image_38")->isVisible());
    work->OnGiveAwardClicked();
    // A request that must not go out cannot be waited for, so a few steps give it the chance to
    // appear.
    harness.steps(3);
    EXPECT_EQ(2u, server.requestsTo("/rest/talent/setaward.ashx").size())
        << "an awarded work is not awarded again";
}

TEST_F(ArtShowWorkView, DeleteAndMoveTakeTheWorkOutOfTheListOnlyWhenTheServiceAgrees) {
    vqNewArtShowScene* home =
        list({WorkJson(7, "", talentshow_test::kPhoto), WorkJson(8, "", talentshow_test::kPhoto)});
    ASSERT_NE(nullptr, home);
    ASSERT_EQ(2u, home->GetWorks().size());
    CListView* rows = home->GetWorksList()->listView;
    // A work takes two rows: two works make 4, one is left with 2 and none with 0.
    ASSERT_EQ(4, rows->GetCellCount());
    CNewArtShowInfo* first = home->GetWorks()[0];
    CNewArtShowInfo* second = home->GetWorks()[1];

    server.on("GET", "/rest/talent/removetalent.ashx", vqtest::jsonReply(R"({"result":1,"msg":"no"})"));
    // Action 8 only opens the question; the request goes out when the dialog is answered with OK.
    ASSERT_TRUE(first->OnCommentAction(8, 0));
    dialogs.press(vqAnswers::kOk);
    ASSERT_TRUE(
        harness.stepUntil([&] { return !server.requestsTo("/rest/talent/removetalent.ashx").empty(); }));
    // The wait above ends as soon as the request is out, so these steps let the refusal arrive and
    // be handled before the rows are counted.
    harness.steps(3);
    EXPECT_EQ(4, rows->GetCellCount()) << "a refused delete keeps the work";
    server.on("GET", "/rest/talent/removetalent.ashx", vqtest::jsonReply(R"({"result":0})"));
    ASSERT_TRUE(first->OnCommentAction(8, 0));
    dialogs.press(vqAnswers::kCancel);
    harness.steps(3);
    // The one request is the refused delete from before.
    EXPECT_EQ(1u, server.requestsTo("/rest/talent/removetalent.ashx").size()) << "cancel sends nothing";
    ASSERT_TRUE(first->OnCommentAction(8, 0));
    dialogs.press(vqAnswers::kOk);
    ASSERT_TRUE(harness.stepUntil([&] { return rows->GetCellCount() == 2; }));
    EXPECT_EQ("7", server.requestsTo("/rest/talent/removetalent.ashx").back().queryValue("talent_id"));
    EXPECT_EQ((std::vector<std::string>{"Deleted"}), dialogs.toastTexts());

    server.on("GET", "/rest/talent/uptype", vqtest::jsonReply(R"({"result":0})"));
    // The work is already of type 104, the default for a work without a type.
    second->OnMoveTypePicked(104);
    harness.steps(3);
    EXPECT_TRUE(server.requestsTo("/rest/talent/uptype").empty()) << "its own kind sends nothing";
    second->OnMoveTypePicked(102);
    // The move empties the list, since the other work was deleted above.
    ASSERT_TRUE(harness.stepUntil([&] { return rows->GetCellCount() == 0; }));
    const vqtest::RecordedRequest move = server.requestsTo("/rest/talent/uptype")[0];
    EXPECT_EQ("8", move.queryValue("talent_id"));
    EXPECT_EQ("102", move.queryValue("type"));
    EXPECT_EQ(104, second->type) << "the record keeps its kind";
}

TEST_F(ArtShowWorkView, AShareCarriesTheWorksLinksAndPicture) {
    // The content has no rsc of its own, only a list, so the shared picture has to come from the
    // first entry. Its name becomes the summary, while the title is the work's own.
    CNewArtShowInfo* list =
        only(WorkJson(7, "", R"({"type":21,"name":"L","imagelist":[{"rsc":"p.png","w":64,"h":64}]})"));
    ASSERT_NE(nullptr, list);
    ASSERT_TRUE(list->OnCommentAction(4, 0));
    ASSERT_EQ(1u, comments.shares.size());
    EXPECT_EQ(1033, comments.shares[0].appId);
    EXPECT_EQ("p.png", comments.shares[0].picture) << "the first picture of a list";
    EXPECT_EQ("L", comments.shares[0].summary);
    EXPECT_EQ("A work", comments.shares[0].title);
    EXPECT_NE(std::string::npos,
              comments.shares[0].link.find("/ShareActivity.aspx?newstype=artshow&worksid=0&id=7"));
    // Position 0 means that the link begins with the scheme and is a full address, not just a
    // path.
    EXPECT_EQ(0u, comments.shares[0].link.find("http://"));
    EXPECT_EQ("vqshell://artshow?id=7", comments.shares[0].programLink);
    // An action the work does not know is reported as not handled.
    EXPECT_FALSE(list->OnCommentAction(99, 0));
}

TEST_F(ArtShowWorkView, TheViewerShowsTappedThumbnailsBigAndSizesUnknownPicturesToTheirBox) {
    cocos2d::CCRetained<CNewArtShowImageView> view(CNewArtShowImageView::create());
    view->AddImage("a.png", 100, 200);
    view->AddImage("b.png", 0, 0);
    view->AddImage("c.png", -5, 40);
    // The second number is the width: 900 / 9 - 10 gives the 90 of a thumbnail.
    ASSERT_TRUE(view->SetImages(1000, 900));
    CLCImage* big = view->GetBigPicture();
    ASSERT_NE(nullptr, big);
    // Thumbnails of 900 / 9 - 10 wide and 180 high; the big picture fits 4 thumbnails' height and the width.
    EXPECT_NEAR(900, big->getContentSize().width, 0.01);
    // The box for the big picture is 900 wide and 4 * 180 = 720 high. The numbers work out with
    // the height given first: 200 wide and 100 high scales by 900 / 200 = 4.5 to 900 by 450, which
    // stays under 720.
    EXPECT_NEAR(450, big->getContentSize().height, 0.01);
    cocos2d::CCNode* thumb = nullptr;
    for (size_t index : {size_t{0}, size_t{1}, size_t{2}}) {
        thumb = nullptr;
        // Thumbnails sit one level down, inside the strips, and carry their index as user data.
        cocos2d::CCArray* strips = view->getChildren();
        for (unsigned i = 0; strips && i < strips->count() && !thumb; ++i) {
            auto* strip = static_cast<cocos2d::CCNode*>(strips->objectAtIndex(i));
            cocos2d::CCArray* thumbs = strip->getChildren();
            for (unsigned j = 0; thumbs && j < thumbs->count(); ++j) {
                auto* node = static_cast<cocos2d::CCNode*>(thumbs->objectAtIndex(j));
                // Children of the big picture are passed over: a node without user data reads as 0
                // and would be taken for the first thumbnail.
                if (strip != big &&
                    reinterpret_cast<intptr_t>(node->getUserData()) == static_cast<intptr_t>(index))
                    thumb = node;
            }
        }
        ASSERT_NE(nullptr, thumb) << index;
        EXPECT_FLOAT_EQ(90, thumb->getContentSize().width);
        // Kept from before the tap, to tell whether the tap on the first thumbnail, already the
        // one shown, leaves the same object in place.
        CLCImage* shown = view->GetBigPicture();
        view->OnThumbnailTapped(thumb, 2);
        EXPECT_EQ(index, view->GetCurrent());
        if (index == 0)
            EXPECT_EQ(shown, view->GetBigPicture()) << "the picture shown stays";
        else
            EXPECT_NEAR(720, view->GetBigPicture()->getContentSize().height, 0.01)
                << "a picture without a usable size takes the box";
    }
}

}  // namespace
