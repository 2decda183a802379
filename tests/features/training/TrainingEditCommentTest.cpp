#include "features/training/editors/CTrainingEditComment.h"
#include "features/training/records/CTrainingInfo.h"
#include "features/training/records/CTrainingLessonInfo.h"
#include "features/training/records/CTrainingTeacherInfo.h"

#include "app/public/CAreaInfo.h"
#include "app/public/CResourceRef.h"
#include "app/uploads/vqUploadBatchProvider.h"
#include "engine/core/image/ImageCodec.h"
#include "runtime/CBackgroundThread.h"
#include "runtime/vqUploadCache.h"
#include "testing/FakeObjectStore.h"
#include "testing/ScopedStorageKeys.h"
#include "ui/widgets/content/CLCImageList.h"
#include "app/public/CFriendUserInfo.h"
#include "app/public/CGroupInfo.h"
#include "app/public/CSchoolInfo.h"
#include "app/public/CUserLoginInfo.h"
#include "app/public/vqAppSession.h"
#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "base/vqText.h"
#include "engine/core/CCArray.h"
#include "engine/core/CCScene.h"
#include "testing/SignedInScreenFixture.h"
#include "testing/TestAppBase.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/content/CLCNodeContainer.h"
#include "ui/widgets/content/CLCSwitchs.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

constexpr int kMe = 2001;
constexpr const char* kFifteen = "A good place!!!";
constexpr const char* kTexts =
    R"({"RscStrings":{"tr_ec_title":"Review","rsh_view_submit":"Submit","tr_ec_3":"good"},)"
    R"("MsgStrings":{"tr_ec_less":"too short","tr_ec_empty":"no score"}})";

// The session's data with areas found by their levels, as the application's stores find them.
struct ReviewerData : vqtest::FakeSessionData {
    CAreaInfo* GetAreaByLevels(int province, int city, int county) override {
        return GetArea(county ? county : city ? city : province);
    }
};

std::string Repeat(const char* letter, int count) {
    std::string text;
    for (int i = 0; i < count; ++i)
        text += letter;
    return text;
}

class TrainingEditCommentTest : public vqtest::SignedInScreenFixture {
protected:
    void SetUp() override {
        server.on("POST", "/around/comment", vqtest::jsonReply(R"({"result":0})"));
        server.on("GET", "/rest/zone/fullinfo.ashx",
                  vqtest::jsonReply(R"({"result":0,"data":{"zone_id":501,"zone_name":"Demo school",)"
                                    R"("province":440000,"city":440100,"county":440106}})"));
        ASSERT_NO_FATAL_FAILURE(startSignedIn(app, server, vqtest::SessionUser::pupil(kMe), kTexts));
        vqApp::GetLoginUserInfo()->m_nUserType = 2;
        institution->id = 7;
        lesson->id = 11;
        teacher->id = 15;
    }
    void TearDown() override {
        harness.director().popToRootScene();
        harness.steps(2);
    }
    CTrainingEditComment* open(CTrainingLessonInfo* onLesson = nullptr, CTrainingTeacherInfo* onTeacher = nullptr) {
        CTrainingEditComment* screen = CTrainingEditComment::create(institution.get(), onLesson, onTeacher);
        EXPECT_NE(screen, nullptr);
        shown = CEasyScene::SceneHolding(screen);
        harness.director().pushScene(shown);
        harness.steps(2);
        return screen;
    }
    void tapIcon(CTrainingEditComment* screen, int row, int score) {
        CLCNodeContainer* container = screen->GetScoreRow(row);
        for (unsigned i = 0; i < container->GetEntries()->count(); ++i)
            if (auto* entry = static_cast<CNodeContainerInfo*>(container->GetEntries()->objectAtIndex(i));
                entry->tapId == score)
                container->event.Fire(CLCNodeContainer::kEventNodeTapped, container,
                                      reinterpret_cast<void*>(static_cast<intptr_t>(entry->tapId)));
    }
    // Writes the text, gives the scores and submits as the user's tap on the button does.
    void submit(CTrainingEditComment* screen, const std::string& text, std::vector<std::pair<int, int>> scores) {
        screen->GetCommentEdit()->SetText(text.c_str());
        for (auto [row, score] : scores)
            tapIcon(screen, row, score);
        CLCNodeContainer* bar = screen->GetSubmitBar();
        bar->event.Fire(CLCNodeContainer::kEventNodeTapped, bar,
                        reinterpret_cast<void*>(static_cast<intptr_t>(CTrainingEditComment::kSubmit)));
    }
    bool posted(size_t count = 1) {
        return harness.stepUntil([&] { return server.requestsTo("/around/comment").size() >= count; });
    }
    std::string body(size_t index = 0) { return server.requestsTo("/around/comment").at(index).body; }

    cocos2d::CCScene* shown = nullptr;
    ReviewerData reviewer;
    vqtest::ScopedService<vqSessionDataServices> reviewerRegistered{reviewer};
    vqtest::FakeHttpServer server;
    vqtest::TestAppBase app;
    cocos2d::CCRetained<CTrainingInfo> institution{CTrainingInfo::create()};
    cocos2d::CCRetained<CTrainingLessonInfo> lesson{CTrainingLessonInfo::create()};
    cocos2d::CCRetained<CTrainingTeacherInfo> teacher{CTrainingTeacherInfo::create()};
};

TEST_F(TrainingEditCommentTest, TheTextNeedsFifteenCharactersCountedAsLettersNotBytes) {
    struct Case {
        const char* name;
        std::string text;
        bool accepted;
    } const cases[] = {
        {"14 letters", Repeat("a", 14), false},
        {"15 letters", Repeat("a", 15), true},
        {"14 two-byte letters (28 bytes)", Repeat("\xC3\xA9", 14), false},
        {"15 two-byte letters", Repeat("\xC3\xA9", 15), true},
        {"15 blanks and letters", "a             b", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dialogs.boxes.clear();
        const size_t before = server.requestsTo("/around/comment").size();
        CTrainingEditComment* screen = open();
        submit(screen, c.text, {{CTrainingEditComment::kStar, 4}});
        if (c.accepted) {
            ASSERT_TRUE(posted(before + 1));
            EXPECT_NE(body(before).find(R"("comment":")" + c.text + "\""), std::string::npos);
        } else {
            harness.steps(3);
            EXPECT_EQ(server.requestsTo("/around/comment").size(), before);
            EXPECT_EQ(dialogs.boxTexts(), std::vector<std::string>{"too short"});
        }
        harness.director().popToRootScene();
        harness.steps(2);
    }
}

TEST_F(TrainingEditCommentTest, AHugeTextIsCutToTheEditsLimitBeforeItGoes) {
    CTrainingEditComment* screen = open();
    submit(screen, Repeat("\xC3\xA9", 100000), {{CTrainingEditComment::kStar, 3}});
    ASSERT_TRUE(posted());
    vqJson sent;
    ASSERT_TRUE(sent.parse(body().c_str()));
    EXPECT_EQ(vq_utf8_char_count(sent.getString("comment", "")), CTrainingEditComment::kMaxLetters);
}

TEST_F(TrainingEditCommentTest, ATappedIconSetsItsRowsScoreAndShowsThatManyIcons) {
    struct Case {
        const char* name;
        int row;
        int tapped;
        std::array<std::string, 5> icons;
    } const cases[] = {
        {"third face of the effect row", CTrainingEditComment::kEffect, 3,
         {"images/star/face_3.png", "images/star/face_3.png", "images/star/face_3.png", "images/star/face_0.png",
          "images/star/face_0.png"}},
        {"fifth face of the environment row", CTrainingEditComment::kEnvironment, 5,
         {"images/star/face_5.png", "images/star/face_5.png", "images/star/face_5.png", "images/star/face_5.png",
          "images/star/face_5.png"}},
        {"second star", CTrainingEditComment::kStar, 2,
         {"images/star/star_red.png", "images/star/star_red.png", "images/star/star_lightgray.png",
          "images/star/star_lightgray.png", "images/star/star_lightgray.png"}},
    };
    CTrainingEditComment* screen = open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        tapIcon(screen, c.row, c.tapped);
        EXPECT_EQ(screen->GetScore(c.row), c.tapped);
        EXPECT_EQ(screen->ShownIcons(c.row), c.icons);
    }
    EXPECT_EQ(screen->GetScore(CTrainingEditComment::kTeacher), 0) << "the other rows keep theirs";
    EXPECT_EQ(screen->ShownIcons(CTrainingEditComment::kTeacher)[0], "images/star/face_0.png");
}

TEST_F(TrainingEditCommentTest, AReviewNeedsOneScoreAndAFaceScoreAloneLeavesTheStarsAndTheCounterAlone) {
    CTrainingEditComment* screen = open();
    submit(screen, kFifteen, {});
    harness.steps(3);
    EXPECT_EQ(dialogs.boxTexts(), std::vector<std::string>{"no score"});
    EXPECT_TRUE(server.requestsTo("/around/comment").empty());

    tapIcon(screen, CTrainingEditComment::kTeacher, 4);
    submit(screen, kFifteen, {});
    ASSERT_TRUE(posted());
    EXPECT_EQ(body(), R"({"unit_id":7,"tag":1,"score_teacher":4,"comment":"A good place!!!"})");
    ASSERT_TRUE(harness.stepUntil([&] { return harness.director().getRunningScene() != shown; }));
    EXPECT_EQ(institution->changeCounter, 0);
    EXPECT_EQ(institution->commentCount, 0);
    EXPECT_EQ(institution->starScore.count, 0);
}

TEST_F(TrainingEditCommentTest, AStarredReviewOfTheInstitutionCountsIntoItsStarsAndComments) {
    institution->commentCount = 4;
    institution->starScore = {12, 3};
    CTrainingEditComment* screen = open();
    submit(screen, kFifteen, {{CTrainingEditComment::kStar, 5}, {CTrainingEditComment::kEffect, 2}});
    ASSERT_TRUE(posted());
    EXPECT_EQ(body(), R"({"unit_id":7,"tag":1,"score_star":5,"score_effect":2,"comment":"A good place!!!"})");
    ASSERT_TRUE(harness.stepUntil([&] { return institution->changeCounter == 1; }));
    EXPECT_EQ(institution->commentCount, 5);
    EXPECT_EQ(institution->starScore.sum, 17);
    EXPECT_EQ(institution->starScore.count, 4);
    (void)screen;
}

TEST_F(TrainingEditCommentTest, ALessonsReviewNamesItsKindAndTheChosenProgressOption) {
    struct Case {
        const char* name;
        int lessonTag;
        int progressIndex;  // -1 none
        const char* expected;
    } const cases[] = {
        {"free audition, still learning", 0x01, 0,
         R"({"unit_id":7,"tag":1,"lesson_id":11,"lesson_type":1,"score_star":3,"comment":"A good place!!!","progress":1})"},
        {"trial, finished", 0x02 | 0x04, 1,
         R"({"unit_id":7,"tag":1,"lesson_id":11,"lesson_type":2,"score_star":3,"comment":"A good place!!!","progress":2})"},
        {"regular, no answer", 0x0C, -1,
         R"({"unit_id":7,"tag":1,"lesson_id":11,"lesson_type":3,"score_star":3,"comment":"A good place!!!"})"},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.name);
        lesson->tag = c.lessonTag;
        const int counter = lesson->changeCounter;
        const int comments = lesson->commentCount;
        CTrainingEditComment* screen = open(lesson.get());
        if (c.progressIndex >= 0)
            screen->GetProgress()->OnItemChosen(screen->GetProgress()->GetItem(c.progressIndex), nullptr);
        submit(screen, kFifteen, {{CTrainingEditComment::kStar, 3}});
        ASSERT_TRUE(posted(i + 1));
        EXPECT_EQ(body(i), c.expected);
        ASSERT_TRUE(harness.stepUntil([&] { return lesson->changeCounter == counter + 1; }));
        EXPECT_EQ(lesson->commentCount, comments + 1);
        EXPECT_EQ(institution->changeCounter, 0) << "the lesson was reviewed, not the institution";
        harness.director().popToRootScene();
        harness.steps(2);
    }
    EXPECT_EQ(lesson->score.count, 3);
    EXPECT_EQ(lesson->score.sum, 9);
}

TEST_F(TrainingEditCommentTest, ATeachersReviewNamesTheTeacherAndCountsIntoHim) {
    CTrainingEditComment* screen = open(nullptr, teacher.get());
    submit(screen, kFifteen, {{CTrainingEditComment::kStar, 4}});
    ASSERT_TRUE(posted());
    EXPECT_EQ(body(), R"({"unit_id":7,"tag":1,"teacher_id":15,"score_star":4,"comment":"A good place!!!"})");
    ASSERT_TRUE(harness.stepUntil([&] { return teacher->changeCounter == 1; }));
    EXPECT_EQ(teacher->commentCount, 1);
    EXPECT_EQ(teacher->score.sum, 4);
}

TEST_F(TrainingEditCommentTest, TheReviewCarriesTheReviewersAreaSchoolAndClass) {
    reviewer.addArea(440000, 1, "Province");
    reviewer.addArea(440100, 2, "City", reviewer.areas[440000]);
    reviewer.addArea(440106, 3, "County", reviewer.areas[440100]);
    auto* own = new CSchoolInfo(nullptr);
    own->m_nZoneId = 502;
    own->m_nProvince = 440000;
    own->m_nCity = 440100;
    own->m_nCounty = 440106;
    struct Case {
        const char* name;
        int userType;
        std::function<void()> prepare;
        bool queried;
        const char* zone;
    } const cases[] = {
        {"a parent with a school of his own", 3, [&] { reviewer.school = own; }, false,
         R"("province":440000,"city":440100,"county":440106,"school":502,)"},
        {"a teacher without children", 2, [] {}, false, ""},
        {"a teacher without children, whatever school the session holds", 2, [&] { reviewer.school = own; }, false,
         ""},
        {"a teacher whose child is in class 601", 2,
         [&] {
             reviewer.addFriend(3001, 201)->m_nClassId = 601;
             reviewer.addZone(602, 302, 601)->m_nSchoolId = 501;
         },
         true, R"("province":440000,"city":440100,"county":440106,"school":501,"class":601,)"},
        {"a pupil in class 701", 1, [&] { reviewer.addZone(701, 201, 501); }, true,
         R"("province":440000,"city":440100,"county":440106,"school":501,"class":701,)"},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.name);
        vqApp::GetLoginUserInfo()->m_nUserType = c.userType;
        c.prepare();
        const size_t queries = server.requestsTo("/rest/zone/fullinfo.ashx").size();
        CTrainingEditComment* screen = open();
        submit(screen, kFifteen, {{CTrainingEditComment::kStar, 4}});
        ASSERT_TRUE(posted(i + 1));
        EXPECT_EQ(body(i), std::string(R"({"unit_id":7,"tag":1,"score_star":4,)") + c.zone +
                               R"("comment":"A good place!!!"})");
        const auto asked = server.requestsTo("/rest/zone/fullinfo.ashx");
        ASSERT_EQ(asked.size(), queries + (c.queried ? 1 : 0));
        if (c.queried) {
            EXPECT_EQ(asked.back().queryValue("zone_id"), "501");
        }
        // The accepted review closes its screen; the next one opens after it.
        ASSERT_TRUE(harness.stepUntil([&] { return harness.director().getRunningScene() != shown; }));
        reviewer.school = nullptr;
        for (CFriendUserInfo* friendInfo : reviewer.friends)
            friendInfo->release();
        reviewer.friends.clear();
    }
    own->release();
}

TEST_F(TrainingEditCommentTest, AFailedZoneQueryStillSendsTheReviewWithoutSchoolAndArea) {
    struct Case {
        const char* name;
        vqtest::CannedReply reply;
    } const cases[] = {
        {"refused", vqtest::jsonReply(R"({"result":1,"msg":"no"})")},
        {"no data", vqtest::jsonReply(R"({"result":0})")},
        {"data of the wrong type", vqtest::jsonReply(R"({"result":0,"data":[1,2]})")},
        {"a record without its zone", vqtest::jsonReply(R"({"result":0,"data":{"province":"x","city":440100}})")},
        {"server error", vqtest::jsonReply("oops", 500)},
    };
    vqApp::GetLoginUserInfo()->m_nUserType = 1;
    reviewer.addZone(701, 201, 501);
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].name);
        server.on("GET", "/rest/zone/fullinfo.ashx", cases[i].reply);
        CTrainingEditComment* screen = open();
        submit(screen, kFifteen, {{CTrainingEditComment::kStar, 4}});
        ASSERT_TRUE(posted(i + 1));
        EXPECT_EQ(body(i), R"({"unit_id":7,"tag":1,"score_star":4,"class":701,"comment":"A good place!!!"})");
        ASSERT_TRUE(harness.stepUntil([&] { return harness.director().getRunningScene() != shown; }));
    }
}

TEST_F(TrainingEditCommentTest, EachSubmitPostsOnceAndARefusedReviewKeepsTheScreenAndItsInput) {
    server.on("POST", "/around/comment", vqtest::jsonReply(R"({"result":3,"msg":"refused"})"));
    CTrainingEditComment* screen = open();
    submit(screen, kFifteen, {{CTrainingEditComment::kStar, 4}});
    submit(screen, kFifteen, {});
    ASSERT_TRUE(posted());
    ASSERT_TRUE(harness.stepUntil([&] { return !dialogs.waitingShown; })) << "the refusal came back";
    EXPECT_EQ(server.requestsTo("/around/comment").size(), 1u) << "the second tap came while the first was out";
    EXPECT_EQ(harness.director().getRunningScene(), shown);
    EXPECT_EQ(std::string(screen->GetCommentEdit()->GetText()), kFifteen);
    EXPECT_EQ(screen->GetScore(CTrainingEditComment::kStar), 4);
    EXPECT_EQ(institution->changeCounter, 0);
    submit(screen, kFifteen, {});
    ASSERT_TRUE(posted(2));
    EXPECT_EQ(body(1), body(0)) << "the zone data gathered once is sent again";
}

constexpr const char* kStoreId = "review-key";
constexpr const char* kStoreSecret = "review-secret";
constexpr const char* kStoreToken = "review-token";

// The same screen with its pictures going to the loopback object store.
class TrainingEditCommentUploadTest : public TrainingEditCommentTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(TrainingEditCommentTest::SetUp());
        server.on("POST", "/rest/upload_notify/onfileuploaded.ashx", vqtest::jsonReply(R"({"result":0})"));
        CBackgroundThread::DestroyBackgroundThread();
        auto transfers = std::make_unique<vqUploadCache>();
        std::string key;
        transfers->SetTransport(
            "", store.resolveList({CResourceRef("imfile", "any.jpg").GetStorageLocation(&key, 0)}));
        CBackgroundThread::CreateBackgroundThread(nullptr, std::move(transfers));
    }
    void TearDown() override {
        TrainingEditCommentTest::TearDown();
        CBackgroundThread::DestroyBackgroundThread();
    }
    // A picture picked from this computer, in the screen's list.
    void pick(CTrainingEditComment* screen, const std::string& name) {
        const std::string path = CResourceRef("imfile", name.c_str()).GetLocalPath();
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        cocos2d::image::Pixels pixels;
        pixels.width = 32;
        pixels.height = 24;
        pixels.rgba.assign(32 * 24 * 4, 0x80);
        std::vector<std::uint8_t> bytes;
        ASSERT_TRUE(cocos2d::image::encodeJpeg(pixels, 80, bytes));
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        ASSERT_TRUE(screen->GetPictures()->AddImage(("imfile:" + name).c_str(), 32, 24, nullptr, nullptr));
    }

    vqtest::FakeObjectStore store{kStoreId, kStoreSecret, kStoreToken};
    vqtest::ScopedStorageKeys keys;
    vqUploadBatchProvider uploads;
    vqtest::ScopedService<vqUploadBatchServices> uploadsRegistered{uploads};
};

TEST_F(TrainingEditCommentUploadTest, PicturesGoUpBeforeTheReviewAndAFailedUploadPostsNothing) {
    keys.setKeys(vqStorageKeys{store.endpoint(), kStoreId, "not-the-secret", kStoreToken});
    CTrainingEditComment* screen = open(lesson.get());
    ASSERT_NO_FATAL_FAILURE(pick(screen, "classroom.jpg"));
    submit(screen, kFifteen, {{CTrainingEditComment::kStar, 5}});
    ASSERT_TRUE(harness.stepUntil([&] {
        return !dialogs.boxes.empty() && dialogs.boxes.back().text == "@msg_uploadingrscfail";
    }));
    harness.steps(3);
    EXPECT_TRUE(server.requestsTo("/around/comment").empty()) << "nothing is posted after a failed upload";
    EXPECT_EQ(lesson->changeCounter, 0);

    keys.setKeys(vqStorageKeys{store.endpoint(), kStoreId, kStoreSecret, kStoreToken});
    submit(screen, kFifteen, {});
    ASSERT_TRUE(posted());
    vqJson sent;
    ASSERT_TRUE(sent.parse(body().c_str()));
    std::vector<vqJsonNode*>* pictures = sent.getObject("imagelist", false)
                                             ? sent.getObject("imagelist", false)->getArray("imagelist")
                                             : nullptr;
    ASSERT_NE(pictures, nullptr) << body();
    ASSERT_EQ(pictures->size(), 1u);
    EXPECT_NE(std::string((*pictures)[0]->getObject()->getString("rsc", "")).find("classroom.jpg"), std::string::npos)
        << body();
    EXPECT_GT(store.counts().puts, 0);
    ASSERT_TRUE(harness.stepUntil([&] { return lesson->changeCounter == 1; }));
    EXPECT_EQ(server.requestsTo("/around/comment").size(), 1u);
}

}  // namespace
