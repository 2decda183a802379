/*
 * Runs vqTikuOutline against a fake question bank with a real cache folder and a clock the test
 * sets. Make creates an outline with empty memory over the shared folder, Path builds a request
 * from a list of ids, and Ask starts it, steps the harness until the answer arrives and turns it
 * into a short string. The tests then compare that string and the requests the bank received,
 * which tells whether a level came from memory, from a file or from the server.
 */
#include "features/homework/outline/vqTikuOutline.h"

#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "features/homework/outline/vqOutlineBaseItem.h"
#include "features/homework/outline/vqQuestionBankFeature.h"
#include "runtime/vqApiServerServices.h"
#include "testing/FakeHttpServer.h"
#include "testing/FakeQuestionBankService.h"
#include "testing/ScopedService.h"
#include "testing/SignedInScreenFixture.h"
#include "testing/TestAppBase.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

using vqtest::FakeQuestionBankService;

// The two texts the failure tests expect: the first comes with code 1, when there is no client to
// send with, the second with code 2, when a reply is unusable.
constexpr const char* kTexts =
    R"({"RscStrings":{},"MsgStrings":{"msg_error_getsvrerr":"No server","error_recvfail":"Receiving failed"}})";
// A fixed starting time; tests move the clock by changing now, so nothing waits for real time to
// pass.
constexpr int64_t kStart = 1798000000;

// What a query heard: its answers' texts (one is right).
struct Heard {
    std::vector<std::string> answers;
};

class TikuOutline : public vqtest::SignedInScreenFixture {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(startSignedIn(app, server, vqtest::SessionUser::pupil(2001), kTexts));
    }
    void TearDown() override {
        // Gives back the reference taken in Make. Until then every outline of a test stays alive,
        // including those made inline and not kept in a variable.
        for (vqTikuOutline* outline : held)
            outline->release();
    }
    vqTikuOutline* Make(int appId) {
        // The clock reads now at each call, so a later change of now also reaches outlines made
        // earlier. Calling Make again for the same app acts like a new run of the program: the
        // memory is empty, the files are still there.
        vqTikuOutline* outline = vqTikuOutline::create(appId, share(), [this] { return now; });
        outline->retain();
        held.push_back(outline);
        return outline;
    }
    // A cache folder of the test's own.
    std::string share() { return (harness.home().root() / "outline").string() + "/"; }
    std::filesystem::path file(const std::string& relative) { return harness.home().root() / "outline" / relative; }

    // Starts the query, steps until it answered and gives what it answered, as code, message and data.
    std::string Ask(vqTikuOutline* outline, const vqOutlineRequest& request) {
        // The callback shares ownership of heard, so an answer that comes after this function has
        // returned still has somewhere to go.
        auto heard = std::make_shared<Heard>();
        EXPECT_TRUE(outline->queryOutline(request, [heard](const std::string& text) { heard->answers.push_back(text); }));
        return Wait(heard);
    }
    std::string Wait(const std::shared_ptr<Heard>& heard) {
        EXPECT_TRUE(harness.stepUntil([&] { return !heard->answers.empty(); }));
        // A wrong second answer would come a little later, so a few more steps run before the
        // answers are counted.
        harness.steps(2);
        EXPECT_EQ(heard->answers.size(), 1u) << "one answer per query";
        // The checks above don't end the function, so an empty list can get here and front() must
        // not be called on it.
        return heard->answers.empty() ? "(none)" : Shown(heard->answers.front());
    }
    // "code msg" and the data's nodes: "id/index name[children]" joined by ";".
    static std::string Shown(const std::string& text) {
        vqJson reply;
        if (!reply.parse(text.c_str()))
            return "not JSON: " + text;
        // A missing code shows as -1, which no expected answer contains.
        std::string shown = std::to_string(reply.getInt("code", -1)) + " " + reply.getString("msg", "");
        // An empty data array would leave a space at the end, so an expected "0 success" also says
        // that the reply has no data member.
        if (vqJsonNode* data = reply.findNode("data", false))
            shown += " " + Flatten(data);
        return shown;
    }
    static std::string Flatten(vqJsonNode* data) {
        std::vector<vqJson*> nodes;
        // A single object counts as a list of one, which is how a knowledge tree's answer, an
        // object and not an array, is shown.
        if (data->kind == vqJsonNode::kObject)
            nodes.push_back(data->getObject());
        for (size_t i = 0; data->kind == vqJsonNode::kArray && i < data->getArray()->size(); ++i)
            nodes.push_back((*data->getArray())[i]->getObject());
        std::string out;
        for (vqJson* node : nodes) {
            if (!out.empty())
                out += ";";
            out += std::to_string(node->getInt64("id", 0));
            // Printed when the member is there, not when it differs from 0, so a stray index_id on
            // a level that shouldn't have one shows up as "/0".
            if (node->findNode("index_id", false))
                out += "/" + std::to_string(node->getInt64("index_id", 0));
            out += std::string(" ") + node->getString("name", "");
            if (vqJsonNode* below = node->findNode("data", false))
                out += "[" + Flatten(below) + "]";
        }
        return out;
    }
    static vqOutlineRequest Path(std::vector<int64_t> ids, bool needChild = false) {
        // Pads the list with zeros, 0 meaning that the level isn't given: Path({2, 11}) asks for
        // what lies below subject 11 of stage 2. An id past the eighth would be cut off.
        ids.resize(8, 0);
        vqOutlineRequest request;
        request.stage = ids[0];
        request.subject = ids[1];
        request.publisher = ids[2];
        request.volume = ids[3];
        request.chapter = ids[4];
        request.section = ids[5];
        request.smallSection = ids[6];
        request.tinySection = ids[7];
        request.needChild = needChild;
        return request;
    }
    // Counts every request since the start of the test, whichever outline sent it.
    size_t Requests() { return bank.requests().size(); }

    vqtest::FakeHttpServer server;
    FakeQuestionBankService bank{server};
    vqtest::TestAppBase app;
    std::vector<vqTikuOutline*> held;
    int64_t now = kStart;
};

TEST_F(TikuOutline, EachLevelAnswersItsChildrenAndTheColdPathFetchesEachLevelOnce) {
    vqTikuOutline* outline = Make(7);
    struct Case {
        const char* name;
        vqOutlineRequest request;
        std::string answer;
    };
    // The rows build on each other. They share one outline and go down level by level, so each of
    // the first levels costs one request. The index reply of volume 31 brings the chapters and
    // everything below, and the later rows read it from memory. Ids that aren't found send
    // nothing: no request for stage 9 is in the list at the end.
    const Case cases[] = {
        {"every id 0: the stages", Path({}), "0 success 2 Primary;3 Junior"},
        {"a stage's subjects", Path({2}), "0 success 11 Maths"},
        {"a subject's publishers", Path({2, 11}), "0 success 21 Press"},
        {"the volumes, with their index ids", Path({2, 11, 21}), "0 success 31/310 Book 1"},
        {"needchild above the sections adds nothing", Path({2, 11, 21}, true), "0 success 31/310 Book 1"},
        {"a volume's chapters", Path({2, 11, 21, 31}), "0 success 3/300 Ch 3;4/400 Ch 4"},
        {"a chapter's sections", Path({2, 11, 21, 31, 3}), "0 success 5/305 Sec 5"},
        {"the sections with their subtrees", Path({2, 11, 21, 31, 3}, true),
         "0 success 5/305 Sec 5[2/352 Small 2[7/3527 Tiny 7]]"},
        {"a section's small sections", Path({2, 11, 21, 31, 3, 5}), "0 success 2/352 Small 2"},
        {"a small section's tiny sections", Path({2, 11, 21, 31, 3, 5, 2}), "0 success 7/3527 Tiny 7"},
        {"a tiny section found", Path({2, 11, 21, 31, 3, 5, 2, 7}), "0 success 7/3527 Tiny 7"},
        {"a tiny section not found", Path({2, 11, 21, 31, 3, 5, 2, 8}), "0 success"},
        {"a stage not found", Path({9}), "0 success"},
        {"a chapter not found", Path({2, 11, 21, 31, 6}), "0 success"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Ask(outline, c.request), c.answer);
    }
    // From memory the answer comes inside the starting call.
    auto heard = std::make_shared<Heard>();
    EXPECT_TRUE(
        outline->queryOutline(Path({2, 11}), [heard](const std::string& t) { heard->answers.push_back(t); }));
    // No harness step lies between the call and this check, so the answer must have come before
    // queryOutline returned. Code that starts a query has to be ready for its callback to run that
    // early.
    ASSERT_EQ(heard->answers.size(), 1u);
    EXPECT_EQ(Shown(heard->answers[0]), "0 success 21 Press");
    EXPECT_EQ(bank.requests(), (std::vector<std::string>{
                                   "/base/school_stage",
                                   "/base/subject stage_id=2 app=7",
                                   "/base/publisher stage_id=2 subject_id=11 app=7",
                                   "/base/volume stage_id=2 subject_id=11 publisher_id=21 app=7",
                                   "/base/index stage_id=2 subject_id=11 publisher_id=21 volume=31 app=7",
                               }));
}

TEST_F(TikuOutline, ALaterRunAnswersFromTheFilesAndFetchesOnlyTheVolumesIndex) {
    // One deep query on an empty cache walks down all five levels by itself before it answers,
    // hence five requests.
    EXPECT_EQ(Ask(Make(7), Path({2, 11, 21, 31})), "0 success 3/300 Ch 3;4/400 Ch 4");
    ASSERT_EQ(Requests(), 5u);
    for (const char* written : {"tkinfo/info.json", "tkinfo/7/2.json", "tkinfo/7/2/11.json", "tkinfo/7/2/11/21.json",
                                "tkinfo/7/2/11/21/31.json"})
        EXPECT_TRUE(std::filesystem::exists(file(written))) << written;
    vqJson stage;
    ASSERT_TRUE(stage.loadFromFile(file("tkinfo/7/2.json").c_str()));
    std::vector<vqJsonNode*>* children = stage.getArray("children");
    ASSERT_TRUE(children && children->size() == 1);
    // A child listed in its parent's file has the stamp 0, which counts as expired. How fresh the
    // child really is can only be learned from its own file.
    EXPECT_EQ(children->front()->getObject()->getInt64("update", -1), 0) << "children in a parent's file";
    EXPECT_EQ(children->front()->getObject()->getArray("children"), nullptr);
    vqJson volume;
    ASSERT_TRUE(volume.loadFromFile(file("tkinfo/7/2/11/21/31.json").c_str()));
    std::string whole;
    volume.toString(&whole);
    EXPECT_NE(whole.find("Tiny 7"), std::string::npos) << "a volume's file holds its whole index";

    // One minute later every file is still well within its day, and the new outline has nothing in
    // memory, so what it answers without a request was read from disk.
    now += 60;
    vqTikuOutline* again = Make(7);
    EXPECT_EQ(Ask(again, Path({2, 11, 21})), "0 success 31/310 Book 1");
    EXPECT_EQ(Requests(), 5u) << "root, stage, subject and publisher from their files";
    // Going below the volume costs a request although 31.json was written a minute ago; the levels
    // above it are still answered without one.
    EXPECT_EQ(Ask(again, Path({2, 11, 21, 31, 3})), "0 success 5/305 Sec 5");
    EXPECT_EQ(bank.requests().back(), "/base/index stage_id=2 subject_id=11 publisher_id=21 volume=31 app=7");
    EXPECT_EQ(Requests(), 6u);

    // Another app shares the stages' file but not the levels below.
    EXPECT_EQ(Ask(Make(8), Path({2})), "0 success 11 Maths");
    EXPECT_EQ(bank.requests().back(), "/base/subject stage_id=2 app=8");
    EXPECT_EQ(Requests(), 7u);
    EXPECT_TRUE(std::filesystem::exists(file("tkinfo/8/2.json")));
}

TEST_F(TikuOutline, ALevelExpiresADayAfterItWasFetched) {
    // A level is fresh while its stamp is above 0, not later than now, and less than 86400 seconds
    // old: at 86399 it still holds, at 86400 it has expired. For INT64_MIN and INT64_MAX the age
    // itself doesn't fit into 64 bits, so the sign of the stamp has to settle that row without a
    // subtraction.
    struct Case {
        int64_t update;
        int64_t now;
        bool expired;
    } cases[] = {
        {kStart, kStart + 86399, false},
        {kStart, kStart + 86400, true},
        {0, kStart, true},
        {-5, kStart, true},
        // Stamped in the future: a wrong clock or a hand-made file.
        {kStart + 1000, kStart, true},
        {INT64_MIN, INT64_MAX, true},
        {1, INT64_MAX, true},
    };
    for (const Case& c : cases) {
        // Each row gets a new tree because a node's first check differs from later ones: it looks
        // for the node's file. None has been written yet, so the stamp set here decides.
        std::unique_ptr<vqOutlineBaseItem> stage = vqOutlineBaseItem::CreateRoot(7);
        vqOutlineBaseItem* node = stage->addChild(vqOutlineBaseItem::kSchoolStage, 2, 0, "Primary");
        node->setUpdate(c.update);
        EXPECT_EQ(node->isExpired(share(), c.now), c.expired) << c.update << " at " << c.now;
    }
    vqTikuOutline* outline = Make(0);
    Ask(outline, Path({}));
    // The same limit seen through queries: one outline answers from memory in the last second of
    // the day and asks again one second later.
    now = kStart + 86399;
    Ask(outline, Path({}));
    EXPECT_EQ(Requests(), 1u);
    now = kStart + 86400;
    Ask(outline, Path({}));
    EXPECT_EQ(Requests(), 2u);
}

TEST_F(TikuOutline, ANodesFileIsReadOnlyOnItsFirstCheck) {
    std::filesystem::create_directories(file("tkinfo"));
    const auto write = [&](int64_t update, const char* name) {
        // The stream is a temporary, closed at the end of the statement, so the file is complete
        // before the next check reads it. Opening it also empties the file, so a second call
        // replaces the first content.
        std::ofstream(file("tkinfo/info.json"))
            << R"({"id":0,"index":0,"name":"","type":1,"update":)" << update
            << R"(,"children":[{"id":2,"index":0,"name":")" << name << R"(","type":2,"update":0}]})";
    };
    // 90000 seconds is more than the 86400 of a day: the content should be loaded and yet count as
    // expired.
    write(kStart - 90000, "Old");
    std::unique_ptr<vqOutlineBaseItem> root = vqOutlineBaseItem::CreateRoot(7);
    EXPECT_TRUE(root->isExpired(share(), kStart)) << "read, but a day old";
    ASSERT_EQ(root->getChildren().size(), 1u);
    EXPECT_EQ(root->getChildren()[0]->getName(), "Old");
    write(kStart, "New");
    // With the stamp back at 0 the node looks as it did before its first check. The file now holds
    // a fresh stamp, so a second read would turn the result to false and the child's name to
    // "New".
    root->setUpdate(0);
    EXPECT_TRUE(root->isExpired(share(), kStart)) << "not read again";
    EXPECT_EQ(root->getChildren()[0]->getName(), "Old");

    // A stage's own file with another id in it still belongs to the stage.
    vqOutlineBaseItem* stage = root->addChild(vqOutlineBaseItem::kSchoolStage, 2, 0, "Primary");
    std::filesystem::create_directories(file("tkinfo/7"));
    std::ofstream(file("tkinfo/7/2.json"))
        << R"({"id":99,"index":0,"name":"Primary","type":2,"update":)" << kStart << "}";
    // The stage's own stamp was never set, so "not expired" can only come from the file. The id 99
    // in it is ignored, although readJson called directly does take over the id; a changed id
    // would also change the path of the node's file.
    EXPECT_FALSE(stage->isExpired(share(), kStart + 10));
    EXPECT_EQ(stage->getId(), 2u);
}

TEST_F(TikuOutline, AFailedReplyLeavesTheLevelToBeAskedAgain) {
    struct Case {
        const char* name;
        vqtest::CannedReply reply;
        std::string answer;
        bool askedAgain;
    };
    // Failed replies all give code 2 with the local text, never the server's own "No". A reply
    // with neither result nor code fails too: a missing result doesn't count as 0. Data of the
    // wrong kind passes the server's message on with code 0, but the level still counts as not
    // fetched. The last row is a success with code in place of result, and one object in place of
    // an array.
    const Case cases[] = {
        {"a server error", vqtest::jsonReply(R"({"result":0,"data":[]})", 500), "2 Receiving failed", true},
        {"a body that is not JSON", vqtest::jsonReply("<html>"), "2 Receiving failed", true},
        {"a result other than 0", vqtest::jsonReply(R"({"result":3,"msg":"No"})"), "2 Receiving failed", true},
        {"a code other than 0", vqtest::jsonReply(R"({"code":1})"), "2 Receiving failed", true},
        {"neither result nor code", vqtest::jsonReply(R"({"data":[]})"), "2 Receiving failed", true},
        {"data neither array nor object", vqtest::jsonReply(R"({"result":0,"msg":"Later","data":"x"})"), "0 Later",
         true},
        {"a code of 0 and one stage", vqtest::jsonReply(R"({"code":0,"data":{"stage_id":4,"name":"Senior"}})"),
         "0 success 4 Senior", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bank.setReply(FakeQuestionBankService::kStages, c.reply);
        vqTikuOutline* outline = Make(0);
        // The bank keeps counting from row to row, so each row measures from its own start.
        const size_t before = Requests();
        EXPECT_EQ(Ask(outline, Path({})), c.answer);
        bank.setReply(FakeQuestionBankService::kStages,
                      vqtest::jsonReply(R"({"result":0,"data":[{"stage_id":2,"name":"Primary"}]})"));
        Ask(outline, Path({}));
        // Two requests mean that the second query had to ask again; one means that it was served
        // by what the first had fetched.
        EXPECT_EQ(Requests() - before, c.askedAgain ? 2u : 1u);
        // Without this the next row's outline would find the stages in info.json and never request
        // the reply under test.
        std::filesystem::remove_all(file("tkinfo"));
    }
}

TEST_F(TikuOutline, WithoutAnApiClientAQueryAnswersCodeOne) {
    // An empty set of services takes the place of the signed-in client. It is declared first
    // because the registration refers to it and must end before it does.
    vqApiServerServices none;
    vqtest::ScopedService<vqApiServerServices> noClient{none};
    auto heard = std::make_shared<Heard>();
    // The query still counts as started and returns true; the failure is reported through the
    // callback alone, inside the call.
    EXPECT_TRUE(Make(0)->queryOutline(Path({}), [heard](const std::string& text) { heard->answers.push_back(text); }));
    ASSERT_EQ(heard->answers.size(), 1u) << "answered at once";
    EXPECT_EQ(Shown(heard->answers[0]), "1 No server");
}

// Two queries under way refresh the same level; each answers from the tree as it stands.
TEST_F(TikuOutline, OverlappingQueriesThatRefreshOneLevelBothAnswer) {
    // Loads the stages first, so that both queries below begin by needing the subjects of stage 2.
    vqTikuOutline* outline = Make(7);
    EXPECT_EQ(Ask(outline, Path({})), "0 success 2 Primary;3 Junior");
    bank.holdReplies(true);
    auto first = std::make_shared<Heard>();
    auto second = std::make_shared<Heard>();
    EXPECT_TRUE(outline->queryOutline(Path({2, 11}), [first](const std::string& t) { first->answers.push_back(t); }));
    EXPECT_TRUE(outline->queryOutline(Path({2}), [second](const std::string& t) { second->answers.push_back(t); }));
    // One request for the stages and one from each query: the second query doesn't wait for the
    // subjects the first has already asked for. Both replies are held until both requests are in.
    ASSERT_TRUE(server.waitForRequests(3));
    bank.holdReplies(false);
    server.release();
    // The second query is done once it has the subjects, while the first goes on to ask for the
    // publishers. The other query's reply may refresh the subjects in the meantime, so a query
    // must find its way by ids and not rely on nodes it saw earlier.
    EXPECT_EQ(Wait(second), "0 success 11 Maths");
    EXPECT_EQ(Wait(first), "0 success 21 Press");
    EXPECT_EQ(outline->PendingQueries(), 0u);
}

TEST_F(TikuOutline, KnowledgeTreesAreKeptAndIndexKnowledgeIsAskedEachTime) {
    vqQuestionBankFeature feature;
    // Takes any call that accepts an answer callback and returns whether it started, so both kinds
    // of knowledge request share the waiting and the check for a single answer.
    const auto ask = [&](auto start) {
        auto heard = std::make_shared<Heard>();
        EXPECT_TRUE(start([heard](const std::string& t) { heard->answers.push_back(t); }));
        return Wait(heard);
    };
    // The outer node has id 0 and no name, hence the space before the bracket.
    const std::string tree = "0 success 0 [1 Numbers[2 Adding]]";
    // Both rounds must give the same tree, yet the list of requests below has a single
    // /base/knowledge: the second round is served from the tree that was kept.
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(ask([&](vqQuestionBankServices::Answer a) { return feature.RequestKnowledgeList(5, 2, 11, a); }),
                  tree);
    }
    EXPECT_EQ(ask([&](vqQuestionBankServices::Answer a) { return feature.RequestKnowledgeListFromChapter(5, 305, a); }),
              "0 ok 9 Carrying");
    EXPECT_EQ(bank.requests(),
              (std::vector<std::string>{"/base/knowledge stage_id=2 subject_id=11", "/exe/index_knowledges index_id=305"}));
    // The calls passed app id 5, but no outline was made for it, and the knowledge request carries
    // no app either.
    EXPECT_NE(feature.FindOutline(0), nullptr) << "knowledge uses the outline of app 0";
    EXPECT_EQ(feature.FindOutline(5), nullptr);
}

}  // namespace
