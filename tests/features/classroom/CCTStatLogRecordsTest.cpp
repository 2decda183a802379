#include "app/public/CGroupInfo.h"
#include "base/vqClock.h"
#include "base/vqJson.h"
#include "features/classroom/logs/CCTLogKinds.h"
#include "features/classroom/logs/CCTStatLogClock.h"
#include "features/classroom/logs/CCTStatLogItem.h"
#include "features/classroom/logs/CCTStatLogKinds.h"
#include "runtime/CVQHttpClient.h"
#include "testing/EngineHarness.h"
#include "testing/FakeHttpServer.h"
#include "testing/FakeSessionData.h"
#include "testing/ScopedService.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using Outcome = CCTStatLogItem::Outcome;

constexpr int64_t kNow = 1800000000;
int64_t PinnedNow() {
    return kNow;
}

std::string Text(vqJson& json) {
    std::string text;
    json.toString(&text);
    return text;
}

std::unique_ptr<vqJson> Parsed(const std::string& text) {
    auto json = std::unique_ptr<vqJson>(new vqJson());
    EXPECT_TRUE(json->parse(text.c_str())) << text;
    return json;
}

class StatLogRecords : public ::testing::Test {
protected:
    StatLogRecords() {
        vq_set_now_source(PinnedNow);
        CGroupInfo* zone = session.addZone(3, 201);
        zone->m_nSchoolId = 12;
        zone->m_nYearNum = 4;
    }
    ~StatLogRecords() override {
        vq_set_now_source(nullptr);
        CCTStatLogClock::SetOffset(0);
    }
    std::unique_ptr<vqJson> Upload(CCTStatLogItem* item) {
        auto out = std::unique_ptr<vqJson>(new vqJson());
        item->WriteUploadJson(out.get());
        return out;
    }
    // The record filed as a line and read back as the statistics log reads it.
    template <typename Item>
    Item* Refiled(CCTStatLogItem* item, Item* into) {
        vqJson line;
        item->WriteJson(&line);
        auto read = Parsed(Text(line));
        into->ReadJson(read.get());
        return into;
    }

    vqtest::EngineHarness harness;
    vqtest::FakeSessionData session;
    vqtest::ScopedService<vqSessionDataServices> registered{session};
};

TEST_F(StatLogRecords, SimpleRecordsAreStampedOnTheServiceClock) {
    CCTStatLogClock::SetOffset(-30);
    CCTStatLogSimple* item = CCTStatLogSimple::create(5, 2);
    EXPECT_EQ(item->start, kNow - 30);
    EXPECT_EQ(item->end, kNow - 30);
    EXPECT_EQ(item->resultNum, 1);
    EXPECT_EQ(item->fileOffset, -1);
    EXPECT_EQ(CCTStatClassSession::create()->start, 0) << "a session is not stamped when made";
}

TEST_F(StatLogRecords, TheFileLineHoldsTheMembersInOrder) {
    CCTStatLogSimple* item = CCTStatLogSimple::create(2, 0);
    item->user = 7;
    item->classId = 3;
    item->title = "board";
    item->content = R"({"name":"a.png"})";
    item->lesson = "L";
    item->action = "A";
    item->relationActionId = "never filed";
    item->student = true;
    item->fileOffset = 120;
    item->sendState = CCTStatLogItem::kFailed;
    vqJson line;
    item->WriteJson(&line);
    EXPECT_EQ(Text(line), R"({"type":2,"subtype":0,"start":1800000000,"end":1800000000,"user":7,"class":3,)"
                          R"("title":"board","content":"{\"name\":\"a.png\"}","action":"A","lesson":"L",)"
                          R"("resultnum":1})");

    CCTStatLogItem* read = Refiled(item, CCTStatLogItem::create());
    EXPECT_EQ(read->content, item->content);
    EXPECT_FALSE(read->student);
    EXPECT_EQ(read->fileOffset, -1);
    EXPECT_EQ(read->sendState, CCTStatLogItem::kNew);

    auto bare = Parsed(R"({"type":2})");
    read->ReadJson(bare.get());
    EXPECT_EQ(read->resultNum, 0) << "an absent result number reads as 0";
    EXPECT_TRUE(read->title.empty());
}

struct UploadCase {
    const char* name;
    int type;
    int classId;
    bool withExtend;
    bool student;
    int actionType;
    bool lessonExtend;
    bool zoneFacts;
    int userRole;
};

TEST_F(StatLogRecords, TheUploadObjectFollowsTypeZoneAndRole) {
    const UploadCase cases[] = {
        {"session end", 10001, 3, true, false, 1, true, true, 3},
        {"session begin", 1, 3, true, false, 1, true, true, 3},
        {"session end without extend", 10001, 3, false, false, 1, false, true, 3},
        {"board picture never carries the extend", 2, 3, true, false, 2, false, true, 3},
        {"class outside the zones", 7, 99, false, false, 7, false, false, 3},
        {"per-student copy", 14, 3, false, true, 14, false, true, 1},
    };
    for (const UploadCase& c : cases) {
        CCTStatLogSimple* item = CCTStatLogSimple::create(c.type, 0);
        item->classId = c.classId;
        item->student = c.student;
        if (c.withExtend) {
            item->extend = std::shared_ptr<vqJson>(new vqJson());
            item->extend->setString("book", "b1");
        }
        auto upload = Upload(item);
        EXPECT_EQ(upload->getInt("ActionType", -1), c.actionType) << c.name;
        EXPECT_EQ(upload->getObject("LessonExtend", false) != nullptr, c.lessonExtend) << c.name;
        EXPECT_EQ(upload->findNode("SchoolId", false) != nullptr, c.zoneFacts) << c.name;
        EXPECT_EQ(upload->findNode("Grade", false) != nullptr, c.zoneFacts) << c.name;
        EXPECT_EQ(upload->getInt("UserRole", -1), c.userRole) << c.name;
        if (c.zoneFacts) {
            EXPECT_EQ(upload->getInt("SchoolId", 0), 12) << c.name;
            EXPECT_EQ(upload->getInt("Grade", 0), 4) << c.name;
        }
    }
}

TEST_F(StatLogRecords, PerStudentCopiesKeepTheirRoleOnceFiled) {
    for (int type : {CCTStatLogItem::kStudentFlowers, CCTStatLogItem::kStudentShake}) {
        CCTStatLogSimple* copy = CCTStatLogSimple::create(type, 0);
        copy->CopyFrom(CCTStatLogSimple::create(type, 0));
        copy->student = true;
        CCTStatLogItem* read = Refiled(copy, CCTStatLogItem::create());
        EXPECT_EQ(Upload(read)->getInt("UserRole", -1), 1) << type;
    }
    CCTStatLogItem* teacher = Refiled(CCTStatLogSimple::create(7, 0), CCTStatLogItem::create());
    EXPECT_EQ(Upload(teacher)->getInt("UserRole", -1), 3);
}

TEST_F(StatLogRecords, CopiesShareTheExtendButNotTheirPlaceOrState) {
    CCTStatLogSimple* source = CCTStatLogSimple::create(7, 1);
    source->extend = std::shared_ptr<vqJson>(new vqJson());
    source->relationActionId = "R";
    source->fileOffset = 40;
    source->sendState = CCTStatLogItem::kAccepted;
    source->resultNum = 3;
    source->student = true;
    CCTStatLogItem* copy = CCTStatLogItem::create();
    copy->CopyFrom(source);
    EXPECT_EQ(copy->extend.get(), source->extend.get());
    EXPECT_EQ(copy->resultNum, 3);
    EXPECT_TRUE(copy->student);
    EXPECT_TRUE(copy->relationActionId.empty());
    EXPECT_EQ(copy->fileOffset, -1);
    EXPECT_EQ(copy->sendState, CCTStatLogItem::kNew);
}

TEST_F(StatLogRecords, AShakeLineOfAnotherProcessListsItsPicksAsStudentIds) {
    auto line = Parsed(
        R"({"type":9,"start":5,"end":5,"content":[{"user_id":4,"shake_type":2},{"user_id":6,"shake_type":2},7]})");
    CCTStatLogShake* shake = CCTStatLogShake::create();
    shake->ReadJson(line.get());
    EXPECT_EQ(shake->content, R"({"studentId":[4,6]})");
    EXPECT_EQ(shake->shakeType, 2);
    EXPECT_EQ(shake->start, kNow) << "stamped when read";

    vqJson written;
    shake->WriteJson(&written);
    auto picks = written.getArray("content");
    ASSERT_NE(picks, nullptr);
    ASSERT_EQ(picks->size(), 2u);
    EXPECT_EQ(picks->at(1)->getObject()->getInt("user_id", 0), 6);
    EXPECT_EQ(picks->at(1)->getObject()->getInt("shake_type", 0), 2);
}

TEST_F(StatLogRecords, AnswerLinesTakeTheTimeTheyWereRead) {
    struct {
        int type;
        bool student;
        int user;
    } const cases[] = {{5, false, 7}, {13, true, 41}, {19, false, 7}};
    for (const auto& c : cases) {
        auto line = Parsed(R"({"type":)" + std::to_string(c.type) +
                           R"(,"start":100,"end":200,"user":7,"content":"B","studentId":41})");
        CCTStatLogAnswer* answer = CCTStatLogAnswer::create(c.type, 0);
        answer->ReadJson(line.get());
        EXPECT_EQ(answer->start, kNow) << c.type;
        EXPECT_EQ(answer->end, kNow) << c.type;
        EXPECT_EQ(answer->student, c.student) << c.type;
        EXPECT_EQ(answer->user, c.user) << c.type;
        EXPECT_EQ(answer->content, "B") << c.type;
    }
}

TEST_F(StatLogRecords, AFlowerLineCarriesItsRedFlowerRecord) {
    CCTLogRedFlower* flower = CCTLogRedFlower::create();
    flower->userId = 7;
    flower->count = 2;
    flower->reason = "tidy";
    flower->studentIds = {4, 5};
    CCTStatLogFlower* item = CCTStatLogFlower::create();
    item->SetFlower(flower);
    CCTStatLogFlower* read = Refiled(item, CCTStatLogFlower::create());
    ASSERT_NE(read->Flower(), nullptr);
    EXPECT_EQ(read->Flower()->studentIds, flower->studentIds);
    EXPECT_EQ(read->Flower()->reason, "tidy");

    auto broken = Parsed(R"({"type":7,"content":"not json"})");
    read->ReadJson(broken.get());
    ASSERT_NE(read->Flower(), nullptr) << "a record is held even when the content does not read";
    EXPECT_TRUE(read->Flower()->studentIds.empty());
}

TEST_F(StatLogRecords, ASessionLineKeepsItsUnsentAndFailedOffsets) {
    CCTStatClassSession* session = CCTStatClassSession::create();
    session->type = CCTStatLogItem::kSessionBegin;
    session->unsentOffset = 5000000000LL;
    session->failedOffsets = {10, 4294967300LL};
    CCTStatClassSession* read = Refiled(session, CCTStatClassSession::create());
    EXPECT_EQ(read->unsentOffset, 5000000000LL);
    EXPECT_EQ(read->failedOffsets, session->failedOffsets);
}

class StatLogSends : public StatLogRecords {
protected:
    StatLogSends() {
        client = CVQHttpClient::create();
        client->retain();
        EXPECT_TRUE(client->Start("127.0.0.1", nullptr, server.port(), 1));
    }
    ~StatLogSends() override {
        for (CCTStatLogItem* item : held)
            item->release();
        client->CancelRequestsOf(nullptr);
        client->Stop();
        client->WaitForWorkers();
        client->release();
    }
    // The item is held, as the statistics log's queue holds it while it is sent.
    std::optional<Outcome> SendOne(CCTStatLogItem* item) {
        item->retain();
        held.push_back(item);
        std::optional<Outcome> heard;
        item->Send(client, server.baseUrl() + "/api",
                   [&](CCTStatLogItem*, Outcome outcome) { heard = outcome; });
        EXPECT_EQ(item->sendState, CCTStatLogItem::kSending);
        harness.stepUntil([&] { return heard.has_value(); });
        return heard;
    }

    vqtest::FakeHttpServer server;
    CVQHttpClient* client = nullptr;
    std::vector<CCTStatLogItem*> held;
};

TEST_F(StatLogSends, TheBodyIsAnArrayOfOneObject) {
    server.on("POST", "/api/Lesson/AddAction", vqtest::jsonReply(R"({"result":0})"));
    CCTStatLogSimple* item = CCTStatLogSimple::create(10001, 0);
    item->lesson = "L";
    ASSERT_EQ(SendOne(item), Outcome::Accepted);
    EXPECT_EQ(item->sendState, CCTStatLogItem::kAccepted);
    auto requests = server.requestsTo("/api/Lesson/AddAction");
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].header("Content-Type"), "application/json; charset=utf-8");
    auto body = Parsed(requests[0].body);
    auto elements = body->getArray(nullptr);
    ASSERT_NE(elements, nullptr) << requests[0].body;
    ASSERT_EQ(elements->size(), 1u);
    EXPECT_EQ(elements->at(0)->getObject()->getString("LessonId", ""), std::string("L"));
    EXPECT_EQ(elements->at(0)->getObject()->getInt("ActionType", 0), 1);
}

TEST_F(StatLogSends, RepliesAreAcceptedRefusedOrWithoutAnswer) {
    struct {
        const char* name;
        vqtest::CannedReply reply;
        Outcome outcome;
    } const cases[] = {
        {"result 0", vqtest::jsonReply(R"({"result":0})"), Outcome::Accepted},
        {"code 0 in place of result", vqtest::jsonReply(R"({"code":0})"), Outcome::Accepted},
        {"refused", vqtest::jsonReply(R"({"result":5,"msg":"no"})"), Outcome::Refused},
        {"code refused", vqtest::jsonReply(R"({"code":2})"), Outcome::Refused},
        {"neither result nor code", vqtest::jsonReply(R"({"msg":"?"})"), Outcome::NoAnswer},
        {"not JSON", vqtest::jsonReply("<html>"), Outcome::NoAnswer},
        {"server error", vqtest::jsonReply(R"({"result":0})", 500), Outcome::NoAnswer},
    };
    for (const auto& c : cases) {
        server.on("POST", "/api/Lesson/AddAction", c.reply);
        CCTStatLogSimple* item = CCTStatLogSimple::create(5, 0);
        EXPECT_EQ(SendOne(item), c.outcome) << c.name;
        EXPECT_EQ(item->sendState,
                  c.outcome == Outcome::Accepted ? CCTStatLogItem::kAccepted : CCTStatLogItem::kFailed)
            << c.name;
    }
}

TEST_F(StatLogSends, WithoutAClientNothingIsSent) {
    CCTStatLogSimple* item = CCTStatLogSimple::create(5, 0);
    bool heard = false;
    item->Send(nullptr, server.baseUrl(), [&](CCTStatLogItem*, Outcome) { heard = true; });
    EXPECT_EQ(item->sendState, CCTStatLogItem::kNew);
    EXPECT_FALSE(heard);
    EXPECT_TRUE(server.requests().empty());
}

}  // namespace
