/*
 * Checks how an institution is edited and published: first the plain rules for the tag sent and
 * for map answers, then the whole editor against a loopback server. The fixture signs in a
 * teacher, fills a complete institution and hands it to the editor through global parameters. The
 * editor works on a copy, so the tests change that copy or its input fields and then compare the
 * source record, the requests the server recorded and the dialogs shown. Requests are counted over
 * a whole test, so a test that publishes more than once waits for the running total.
 */
#include "features/training/editors/CTrainingEdit.h"
#include "features/training/editors/CTrainingEditLesson.h"
#include "features/training/editors/vqTrainingMapAnswer.h"
#include "features/training/editors/vqTrainingUnitRequest.h"
#include "features/training/records/CTrainingInfo.h"
#include "features/training/records/CTrainingLessonInfo.h"
#include "features/training/records/CTrainingTeacherInfo.h"

#include "app/public/vqAppFolders.h"
#include "app/public/vqAppSettings.h"
#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "engine/core/CCScene.h"
#include "features/mooc/public/CMoocType.h"
#include "runtime/vqGlobalParams.h"
#include "runtime/vqReturnRecord.h"
#include "testing/RecordingAppDispatch.h"
#include "testing/SignedInScreenFixture.h"
#include "testing/TestAppBase.h"
#include "ui/scene/CDraftMng.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/content/CLCImageList.h"
#include "ui/widgets/content/CLCSwitchs.h"
#include "ui/widgets/controls/CLCMultiNodeButton.h"
#include "features/training/area/CLCSelectArea.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr int kMe = 1001;
// The messages read as their own keys, so that a test names the message it expects.
constexpr const char* kTexts =
    R"({"MsgStrings":{"tr_notype":"@tr_notype","tr_noarea":"@tr_noarea","tr_nopos":"@tr_nopos",)"
    R"("tr_noname":"@tr_noname","tr_noaddr":"@tr_noaddr","tr_nophone":"@tr_nophone",)"
    R"("tr_noopentime":"@tr_noopentime","blog_draft":"@blog_draft","msg_draft_saved":"@msg_draft_saved",)"
    R"("blog_edit_successed":"@tr_e_published"}})";

// Ids start above 100 so that an id cannot be mistaken for an order: lesson 2 gets id 102. The tag
// holds the lesson's kind bits, which PublishTag() turns into bits of the institution's tag.
CTrainingLessonInfo* Lesson(int order, const char* name, int tag) {
    CTrainingLessonInfo* lesson = CTrainingLessonInfo::create();
    lesson->id = 100 + order;
    lesson->order = order;
    lesson->name = name;
    lesson->tag = tag;
    lesson->price = lesson->discountPrice = 1000;
    return lesson;
}

// The members of a JSON object in their order.
std::vector<std::string> MemberOrder(const std::string& text) {
    vqJson json;
    std::vector<std::string> keys;
    // Text that does not parse gives an empty list, which then fails the comparison with the
    // expected members.
    if (!json.parse(text.c_str()))
        return keys;
    // getNodeAt() gives null past the last member, and that ends the loop. Walking by index keeps
    // the order of the text, which a lookup by key would not show.
    for (int i = 0; vqJsonNode* node = json.getNodeAt(i); ++i)
        keys.push_back(node->key);
    return keys;
}

// The sent tag is put together from an audit bit, 0x40 for the opening switch, 0x80 for a lesson
// with flag 0x01 and 0x100 for a lesson with flags such as 0x02 | 0x04. The last case has them
// all: 0x20 | 0x40 | 0x80 | 0x100 = 0x1E0. The incoming 0x01 does not survive, since a changed
// public institution goes back to audit.
TEST(TrainingPublishTag, AuditStateOpeningAndLessonKindsMakeTheTagSent) {
    struct Case {
        const char* name;
        int tag;
        bool opening;
        std::vector<int> lessonFlags;
        int sent;
    } const cases[] = {
        {"a new institution waits for audit", 0, false, {}, 0x02},
        {"a public one is audited again", 0x01, false, {}, 0x20},
        {"a rejected one too", 0x20, false, {}, 0x20},
        {"one waiting stays waiting", 0x02, false, {}, 0x02},
        {"the opening switch", 0x01, true, {}, 0x60},
        {"a free audition lesson", 0, false, {0x01}, 0x82},
        {"a trial and a regular lesson", 0, false, {0x02 | 0x04, 0}, 0x102},
        {"every bit", 0x01, true, {0x01, 0x0E}, 0x1E0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a fresh record, held until the end of its round, so no lesson or tag
        // carries over to the next.
        cocos2d::CCRetained<CTrainingInfo> record{CTrainingInfo::create()};
        record->tag = c.tag;
        for (int flags : c.lessonFlags)
            record->lessons.append(Lesson(static_cast<int>(record->lessons.size()) + 1, "L", flags));
        EXPECT_EQ(vqTrainingUnitRequest::PublishTag(*record.get(), c.opening), c.sent);
    }
}

// Read() gives a position only when code is present and 0, res is a string that itself holds JSON,
// and both coordinates are numbers on the globe. A single fault is enough: latitude -90.5 loses
// the position although longitude 113 is good.
TEST(TrainingMapAnswer, OnlyAPositionOnTheGlobeInAGoodAnswerCounts) {
    struct Case {
        const char* name;
        std::string text;
        bool known;
        float lon, lat;
    } const cases[] = {
        {"a good answer", R"({"code":0,"res":"{\"lng\":113.25,\"lat\":23.5}"})", true, 113.25f, 23.5f},
        {"a refusal", R"({"code":1,"res":"{\"lng\":113.25,\"lat\":23.5}"})", false, 0, 0},
        {"no code", R"({"res":"{\"lng\":113.25,\"lat\":23.5}"})", false, 0, 0},
        {"res is no JSON", R"({"code":0,"res":"somewhere"})", false, 0, 0},
        {"res nested as an object", R"({"code":0,"res":{"lng":113.25,"lat":23.5}})", false, 0, 0},
        {"a longitude off the globe", R"({"code":0,"res":"{\"lng\":181,\"lat\":23.5}"})", false, 0, 0},
        {"a latitude off the globe", R"({"code":0,"res":"{\"lng\":113,\"lat\":-90.5}"})", false, 0, 0},
        {"text coordinates", R"({"code":0,"res":"{\"lng\":\"113\",\"lat\":\"23\"}"})", false, 0, 0},
        {"a missing latitude", R"({"code":0,"res":"{\"lng\":113}"})", false, 0, 0},
        {"no JSON at all", "not json", false, 0, 0},
        {"a megabyte of text", R"({"code":0,"res":")" + std::string(1 << 20, 'x') + "\"}", false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CGPSPosInfo position = vqTrainingMapAnswer::Read(c.text.c_str());
        // An ASSERT ends the whole test, so the cases after a failed one are not run; the trace
        // names the case that stopped it.
        ASSERT_EQ(position.IsKnown(), c.known);
        if (c.known) {
            EXPECT_FLOAT_EQ(position.lon, c.lon);
            EXPECT_FLOAT_EQ(position.lat, c.lat);
        }
    }
    EXPECT_FALSE(vqTrainingMapAnswer::Read(nullptr).IsKnown());
}

// IsUnset() is looser than the range check in Read(): longitude 9999 or latitude 10000 marks the
// position as unset, while 9998.5 passes although it is far off the globe. A false result
// therefore does not mean that the position is valid.
TEST(TrainingMapAnswer, ALongitudeOf9999AlreadyCountsAsUnset) {
    EXPECT_TRUE(vqTrainingMapAnswer::IsUnset(CGPSPosInfo()));
    EXPECT_TRUE(vqTrainingMapAnswer::IsUnset(CGPSPosInfo{9999, 23}));
    EXPECT_TRUE(vqTrainingMapAnswer::IsUnset(CGPSPosInfo{113, 10000}));
    EXPECT_FALSE(vqTrainingMapAnswer::IsUnset(CGPSPosInfo{9998.5f, 23}));
}

TEST(TrainingMapAnswer, TheMarkerLinkCarriesItsJsonAsOneEncodedValue) {
    const std::string unset = vqTrainingMapAnswer::MarkerUri(CGPSPosInfo(), "Here & now");
    const std::string prefix = "vqshell://vqapp?appid=1186&_reactParam=/editmarker/";
    // rfind() from position 0 can match only at the start, so this is a prefix test. It is fatal
    // because the substr() below relies on the length of the prefix.
    ASSERT_EQ(unset.rfind(prefix, 0), 0u) << unset;
    const std::string value = unset.substr(prefix.size());
    // The title brings spaces and an ampersand, and JSON brings braces and quotes. Left unencoded,
    // the ampersand would end the parameter early.
    EXPECT_EQ(value.find_first_of("&=?#{}\" "), std::string::npos) << value;
    EXPECT_EQ(value.find("lng"), std::string::npos) << "an unset position sends no coordinates";
    // 113.5 and 23.25 are exact in a float, so the link can be searched for the digits without
    // allowing for rounding.
    EXPECT_NE(vqTrainingMapAnswer::MarkerUri(CGPSPosInfo{113.5f, 23.25f}, "t").find("113.5"), std::string::npos);
}

// Opens editor screens against the fake server. Members are destroyed in reverse order, so the
// server, declared first, outlives the app and the records.
class TrainingEditTest : public vqtest::SignedInScreenFixture {
protected:
    void SetUp() override {
        // The handler reads refuse at each request, so a test can switch the refusal on and off
        // between two publishes of the same editor.
        server.on("POST", "/around/add_unit", vqtest::ReplyHandler([this](const vqtest::RecordedRequest&) {
                      return vqtest::jsonReply(refuse ? R"({"result":10301,"msg":"not yours"})"
                                                      : R"({"result":0,"data":{"id":31}})");
                  }));
        // A fatal failure inside a helper returns only from the helper; the wrapper makes SetUp
        // stop here too.
        ASSERT_NO_FATAL_FAILURE(startSignedIn(app, server, vqtest::SessionUser::teacher(kMe), kTexts));
        CMoocType::ReadTree(R"({"list":[{"type":1,"name":"Music"},{"type":2,"name":"Art"}]})", &types);
        ASSERT_EQ(types.size(), 2u);
        // The source is complete and passes the checks of OnPublish(), so a test has to break only
        // the field it is about. An id other than 0 makes it an existing institution.
        source->id = 7;
        source->tag = CTrainingInfo::kTagPublic;
        source->types = {1};
        source->province = 440000;
        source->city = 440100;
        source->county = 440106;
        source->position = {113.33f, 23.1f};
        source->name = "Little Notes";
        source->address = "8 Tianhe Road";
        source->phone = "020-88880001";
        source->openTime = "9:00 to 20:00";
        CTrainingTeacherInfo* teacher = CTrainingTeacherInfo::create();
        teacher->order = 1;
        teacher->name = "Ann";
        source->teachers.append(teacher);
        source->lessons.append(Lesson(1, "Starter", 0));
        source->lessons.append(Lesson(2, "Trial", 0x02));
        // The next numbers continue the orders given above: one teacher makes 2, two lessons make
        // 3.
        source->nextTeacherNumber = 2;
        source->nextLessonNumber = 3;
    }
    // Runs before the fixture's members are destroyed, so the screens leave the stack while the
    // server and the records they were opened with still exist.
    void TearDown() override {
        harness.director().popToRootScene();
        harness.steps(2);
    }
    // The inputs must be in place as global parameters when create() runs, and they are removed
    // right after it so that a later screen cannot pick them up. With a null record the editor has
    // no source to update.
    CTrainingEdit* open(CTrainingInfo* record, CDraftMng* drafts = nullptr) {
        SetGlobalParam(CTrainingEdit::kTypesParam, &types);
        if (record)
            SetGlobalParam(CTrainingEdit::kRecordParam, record);
        if (drafts)
            SetGlobalParam(CDraftMng::kParamName, drafts);
        CTrainingEdit* screen = CTrainingEdit::create();
        RemoveGlobalParam(CTrainingEdit::kTypesParam);
        RemoveGlobalParam(CTrainingEdit::kRecordParam);
        RemoveGlobalParam(CDraftMng::kParamName);
        // Not fatal, because gtest's ASSERT macros work only in functions that return void.
        EXPECT_NE(screen, nullptr);
        // Kept so that a test can tell whether the editor's scene is still, or again, the running
        // one.
        shown = CEasyScene::SceneHolding(screen);
        harness.director().pushScene(shown);
        harness.steps(2);
        return screen;
    }
    // The count is the total since the test began, so a second publish needs published(2). True
    // means that the request has arrived, not that the editor has handled the reply.
    bool published(size_t count = 1) {
        return harness.stepUntil([&] { return server.requestsTo("/around/add_unit").size() >= count; });
    }
    // Index 0 is the first publish of the test; wait with published() before asking for it.
    std::string body(size_t index = 0) { return server.requestsTo("/around/add_unit").at(index).body; }
    std::string draftPath() const { return vqApp::GetUserShareDir() + "training_draft.json"; }
    // The scene's user object is the screen it holds. The cast gives null when another kind of
    // screen is on top.
    CTrainingEditLesson* runningLessonEditor() {
        cocos2d::CCScene* running = harness.director().getRunningScene();
        return running ? dynamic_cast<CTrainingEditLesson*>(running->getUserObject()) : nullptr;
    }

    vqtest::FakeHttpServer server;
    vqtest::TestAppBase app;
    vqtest::RecordingAppDispatch dispatch;
    cocos2d::CCRetainedList<CMoocType> types;
    cocos2d::CCRetained<CTrainingInfo> source{CTrainingInfo::create()};
    cocos2d::CCScene* shown = nullptr;
    bool refuse = false;
};

TEST_F(TrainingEditTest, WithoutTheTypeCatalogueNoEditorOpens) {
    // open() cannot be used here because it sets the types on each call. A record alone is not
    // enough for an editor.
    SetGlobalParam(CTrainingEdit::kRecordParam, source.get());
    EXPECT_EQ(CTrainingEdit::create(), nullptr);
    RemoveGlobalParam(CTrainingEdit::kRecordParam);
}

TEST_F(TrainingEditTest, EditsStayInTheEditorsOwnCopyUntilThePublishSucceeds) {
    CTrainingEdit* screen = open(source.get());
    ASSERT_EQ(screen->GetSource(), source.get());
    CTrainingInfo* edited = screen->GetRecord();
    ASSERT_EQ(edited->lessons.size(), 2u);
    EXPECT_NE(edited->lessons[0], source->lessons[0]) << "the lessons are the editor's own";
    EXPECT_NE(edited->teachers[0], source->teachers[0]);
    edited->lessons[0]->name = "Changed";
    edited->teachers[0]->name = "Bob";
    screen->GetEdit(CTrainingEdit::kName)->SetText("New name");
    // Trial goes from index 1 to index 0, and the renamed lesson becomes the second.
    ASSERT_TRUE(screen->MoveLesson(1, -1));
    EXPECT_EQ(source->lessons[0]->name, "Starter") << "nothing reaches the shown institution before publishing";
    EXPECT_EQ(source->teachers[0]->name, "Ann");
    EXPECT_EQ(source->name, "Little Notes");

    refuse = true;
    // True says only that the publish was started. The refusal comes with the reply, so the dialog
    // is waited for before the source is checked.
    ASSERT_TRUE(screen->OnPublish());
    ASSERT_TRUE(published());
    ASSERT_TRUE(harness.stepUntil([&] { return !dialogs.boxes.empty(); })) << "the refusal is shown";
    EXPECT_EQ(source->name, "Little Notes") << "a refused publish changes nothing";
    EXPECT_EQ(source->changeCounter, 0);
    EXPECT_EQ(harness.director().getRunningScene(), shown) << "the editor stays with its content";
    EXPECT_EQ(std::string(screen->GetEdit(CTrainingEdit::kName)->GetText()), "New name");

    refuse = false;
    ASSERT_TRUE(screen->OnPublish());
    ASSERT_TRUE(published(2));
    // The counter goes up when the accepted edit is taken over by the source, so it signals that
    // the fields below can be compared.
    ASSERT_TRUE(harness.stepUntil([&] { return source->changeCounter == 1; }));
    EXPECT_EQ(source->name, "New name");
    ASSERT_EQ(source->lessons.size(), 2u);
    EXPECT_EQ(source->lessons[0]->name, "Trial") << "the moved order is published";
    EXPECT_EQ(source->teachers[0]->name, "Bob");
    // The source gets the tag that was sent: 0x20 because a public institution was changed, 0x100
    // because the lesson Trial has flag 0x02.
    EXPECT_EQ(source->tag, 0x20 | 0x100);
}

TEST_F(TrainingEditTest, ARecordWithoutIdIsPublishedAsNewInTheFixedMemberOrder) {
    source->id = 0;
    source->tag = 0;
    CTrainingEdit* screen = open(source.get());
    EXPECT_EQ(screen->GetSource(), nullptr) << "a copy with id 0 is a new institution";
    ASSERT_TRUE(screen->OnPublish());
    // This call must come before the harness steps again, while the first publish is still waiting
    // for its reply.
    EXPECT_FALSE(screen->OnPublish()) << "a second tap while the first is out sends nothing";
    ASSERT_TRUE(published());
    const std::vector<std::string> expected = {"types", "tag", "province", "city", "county", "lon", "lat", "name",
                                               "addr", "phone", "opentime", "teachers", "lessons",
                                               "intro", "app_id"};
    EXPECT_EQ(MemberOrder(body()), expected) << body();
    vqJson sent;
    ASSERT_TRUE(sent.parse(body().c_str()));
    EXPECT_EQ(sent.getInt("tag", 0), 0x02 | 0x100);
    EXPECT_EQ(sent.getInt("app_id", 0), 1187);
    vqJson* teacher = sent.getArray("teachers")->at(0)->getObject();
    EXPECT_EQ(teacher->findNode("id", false), nullptr) << "sub-records go without ids";
    EXPECT_NE(teacher->getObject("intro", false), nullptr) << "the upload form carries the introduction as content";
    ASSERT_TRUE(harness.stepUntil([&] { return dialogs.boxTexts().size() == 1; }));
    // This text belongs to the key blog_edit_successed, the one message in kTexts that does not
    // read as its own key.
    EXPECT_EQ(dialogs.boxTexts().back(), "@tr_e_published");
    EXPECT_EQ(source->changeCounter, 0) << "no source record is updated";
}

// The lambdas capture nothing, so they convert to the plain function pointer in Case. Each changes
// one field of a complete editor, so the message shows which check stopped the publish; a null
// message marks the change that must still go through.
TEST_F(TrainingEditTest, EachCheckStopsThePublishWithItsMessage) {
    struct Case {
        const char* name;
        void (*change)(CTrainingEdit* screen);
        const char* message;
    } const cases[] = {
        {"no type", [](CTrainingEdit* s) { s->GetRecord()->types.clear(); }, "@tr_notype"},
        {"no city", [](CTrainingEdit* s) { s->GetArea()->cityId = 0; }, "@tr_noarea"},
        {"no province", [](CTrainingEdit* s) { s->GetArea()->provinceId = 0; }, "@tr_noarea"},
        {"no county passes", [](CTrainingEdit* s) { s->GetArea()->countyId = 0; }, nullptr},
        {"longitude 9999", [](CTrainingEdit* s) { s->GetRecord()->position.lon = 9999; }, "@tr_nopos"},
        {"unset position", [](CTrainingEdit* s) { s->GetRecord()->position = CGPSPosInfo(); }, "@tr_nopos"},
        {"no name", [](CTrainingEdit* s) { s->GetEdit(CTrainingEdit::kName)->SetText(""); }, "@tr_noname"},
        {"no address", [](CTrainingEdit* s) { s->GetEdit(CTrainingEdit::kAddress)->SetText(""); }, "@tr_noaddr"},
        {"no phone", [](CTrainingEdit* s) { s->GetEdit(CTrainingEdit::kPhone)->SetText(""); }, "@tr_nophone"},
        {"no opening time", [](CTrainingEdit* s) { s->GetEdit(CTrainingEdit::kOpenTime)->SetText(""); },
         "@tr_noopentime"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dialogs.boxes.clear();
        // The server keeps counting across the cases, so each one compares with the count at its
        // own start.
        const size_t before = server.requestsTo("/around/add_unit").size();
        CTrainingEdit* screen = open(source.get());
        c.change(screen);
        EXPECT_EQ(screen->OnPublish(), c.message == nullptr);
        if (c.message) {
            EXPECT_EQ(dialogs.boxTexts(), std::vector<std::string>{c.message});
            // Gives a wrongly sent request time to arrive; a count taken at once could miss it.
            harness.steps(3);
            EXPECT_EQ(server.requestsTo("/around/add_unit").size(), before);
        } else {
            ASSERT_TRUE(published(before + 1));
        }
        harness.director().popToRootScene();
        harness.steps(2);
    }
}

TEST_F(TrainingEditTest, MovingALessonPastEitherEndChangesNothing) {
    CTrainingEdit* screen = open(source.get());
    EXPECT_FALSE(screen->MoveLesson(0, -1));
    EXPECT_FALSE(screen->MoveLesson(1, 1));
    EXPECT_EQ(screen->GetRecord()->lessons[0]->name, "Starter");
    // Moving down from index 0 makes the two lessons change places, and the list keeps one row for
    // each.
    screen->OnLessonMenu(0, CTrainingEdit::kMoveDown);
    EXPECT_EQ(screen->GetRecord()->lessons[0]->name, "Trial");
    ASSERT_EQ(screen->GetLessonRows().size(), 2u);
}

TEST_F(TrainingEditTest, ANewLessonTakesTheNextNumberOnlyOnceItsEditorSaved) {
    CTrainingEdit* screen = open(source.get());
    screen->OpenNewLesson();
    harness.steps(2);
    auto* lessonEditor = runningLessonEditor();
    ASSERT_NE(lessonEditor, nullptr);
    // Popping the scene means leaving without Save(). It uses up no number: the lesson saved
    // further down still gets order 3 and leaves 4 as the next.
    harness.director().popScene();
    harness.steps(2);
    EXPECT_EQ(screen->GetRecord()->lessons.size(), 2u) << "leaving the lesson editor adds nothing";

    screen->OpenNewLesson();
    harness.steps(2);
    lessonEditor = runningLessonEditor();
    ASSERT_NE(lessonEditor, nullptr);
    lessonEditor->GetEdit(CTrainingEditLesson::kName)->SetText("Summer camp");
    lessonEditor->GetPosters()->AddImage("http://127.0.0.1/p.png", 320, 180, nullptr, nullptr);
    ASSERT_TRUE(lessonEditor->Save());
    // Save() leads back to the institution's editor, whose scene must be running again before its
    // lessons and rows are counted.
    ASSERT_TRUE(harness.stepUntil([&] { return harness.director().getRunningScene() == shown; }));
    harness.steps(2);
    ASSERT_EQ(screen->GetRecord()->lessons.size(), 3u);
    EXPECT_EQ(screen->GetRecord()->lessons[2]->name, "Summer camp");
    EXPECT_EQ(screen->GetRecord()->lessons[2]->order, 3);
    EXPECT_EQ(screen->GetRecord()->nextLessonNumber, 4);
    EXPECT_EQ(screen->GetLessonRows().size(), 3u);
    EXPECT_EQ(source->lessons.size(), 2u);
}

TEST_F(TrainingEditTest, TheMapAnswerPlacesTheInstitutionAndIsKeptInTheSettings) {
    source->position = CGPSPosInfo();
    CTrainingEdit* screen = open(source.get());
    // waitAnswer sets what the dispatch reports: with 0 PickMapPosition() gives false, with 12 it
    // gives true. Both attempts are recorded, hence the two links below.
    dispatch.waitAnswer = 0;
    EXPECT_FALSE(screen->PickMapPosition()) << "a map app that did not start is not waited for";
    dispatch.waitAnswer = 12;
    EXPECT_TRUE(screen->PickMapPosition());
    ASSERT_EQ(dispatch.waitedUris.size(), 2u);
    EXPECT_EQ(dispatch.waitedUris.back().rfind("vqshell://vqapp?appid=1186&_reactParam=/editmarker/", 0), 0u);

    vqReturnRecord refused;
    refused.type = vqTrainingMapAnswer::kReturnKind;
    refused.hasData = true;
    // Code 0 and well-formed JSON leave the longitude, 200 against a limit of 180, as the only
    // reason to drop this answer.
    refused.data = R"({"code":0,"res":"{\"lng\":200,\"lat\":23}"})";
    screen->OnReturnBuf(refused);
    EXPECT_FALSE(screen->GetRecord()->position.IsKnown());
    vqJson* settings = vqApp::GetUserSettings();
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(settings->getObject("gps", false), nullptr) << "a position off the globe touches no settings";

    // The copy keeps the kind and hasData, so the different result comes from the coordinates
    // alone.
    vqReturnRecord answer = refused;
    answer.data = R"({"code":0,"res":"{\"lng\":113.5,\"lat\":23.25}"})";
    screen->OnReturnBuf(answer);
    EXPECT_FLOAT_EQ(screen->GetRecord()->position.lon, 113.5f);
    EXPECT_FLOAT_EQ(screen->GetRecord()->position.lat, 23.25f);
    ASSERT_NE(settings->getObject("gps", false), nullptr);
    EXPECT_FLOAT_EQ(settings->getObject("gps", false)->getFloat("lng", 0), 113.5f);
}

TEST_F(TrainingEditTest, DraftsAreKeptUpToTenAndSavingAgainReplacesTheCurrentOne) {
    {
        // Fills the file up to the limit with drafts titled D0, D1 and so on. Each has a type,
        // because D0 is published later and would otherwise stop at the type check.
        std::string json = R"({"draft":[)";
        for (int i = 0; i < CDraftMng::kMaxDrafts; ++i)
            json += std::string(i ? "," : "") + R"({"title":"D)" + std::to_string(i) + R"(","types":[1]})";
        // The stream is a temporary, so the file is written and closed when this statement ends,
        // before the manager is created.
        std::ofstream(draftPath()) << json << "]}";
    }
    cocos2d::CCRetained<CDraftMngTraining> drafts{new CDraftMngTraining()};
    // The object starts with one reference from new and the retained pointer adds its own;
    // dropping the first leaves the pointer as the owner.
    drafts->release();
    CTrainingEdit* fresh = open(nullptr, drafts.get());
    fresh->GetEdit(CTrainingEdit::kName)->SetText("Eleventh");
    // No draft is current for this editor, so saving would have to add one to a full file.
    EXPECT_FALSE(fresh->SaveDraft());
    EXPECT_EQ(dialogs.boxTexts().back(), "@blog_draft");
    EXPECT_EQ(drafts->GetDraftCount(), CDraftMng::kMaxDrafts) << "the file is unchanged";
    harness.director().popToRootScene();
    harness.steps(2);

    drafts->OpenDraft(0);  // without an editor scene of its own the manager only makes the draft current
    CTrainingEdit* draft = open(nullptr, drafts.get());
    EXPECT_EQ(std::string(draft->GetEdit(CTrainingEdit::kName)->GetText()), "D0") << "the record is the draft's";
    draft->GetEdit(CTrainingEdit::kName)->SetText("D0 again");
    // D0 is current now, so saving replaces it and the full file is no obstacle. The count stays
    // the same, but the draft moves from the front to the back.
    ASSERT_TRUE(draft->SaveDraft());
    EXPECT_EQ(dialogs.toastTexts().back(), "@msg_draft_saved");
    vqJson file;
    ASSERT_TRUE(file.loadFromFile(draftPath().c_str()));
    ASSERT_EQ(file.getArray("draft")->size(), static_cast<size_t>(CDraftMng::kMaxDrafts));
    EXPECT_EQ(std::string(file.getArray("draft")->back()->getObject()->getString("title", "")), "D0 again");

    // The draft brings only a title and a type, so the other checked fields are filled in before
    // publishing. County 0 is accepted.
    draft->GetEdit(CTrainingEdit::kAddress)->SetText("Road 1");
    draft->GetEdit(CTrainingEdit::kPhone)->SetText("1");
    draft->GetEdit(CTrainingEdit::kOpenTime)->SetText("always");
    draft->GetArea()->SetArea(440000, 440100, 0, 30);
    draft->GetRecord()->position = {113, 23};
    ASSERT_TRUE(draft->OnPublish());
    ASSERT_TRUE(published());
    ASSERT_TRUE(harness.stepUntil([&] { return drafts->GetDraftCount() == CDraftMng::kMaxDrafts - 1; }))
        << "the published draft is gone";
}

}  // namespace
