/*
 * Checks how classroom records turn from service elements into objects and back into text, without
 * a server. An element holds common members and a title, which is itself JSON text read by the
 * kind that the tag selects. The first tests cover the factory, the times and the texts the kinds
 * write; the later ones cover questions with their answers, correct rate, display text and the
 * files they add to an upload batch. Many of the tests are tables whose rows pair an input with
 * its exact result.
 */
#include "app/public/CUploadFiles.h"
#include "app/uploads/vqUploadBatchProvider.h"
#include "runtime/CUploadTask.h"
#include "runtime/vqResourcePlaceServices.h"
#include "base/vqDateTime.h"
#include "base/vqJson.h"
#include "engine/core/CCArray.h"
#include "features/classroom/logs/CCTLogAnswer.h"
#include "features/classroom/logs/CCTLogBase.h"
#include "features/classroom/logs/CCTLogKinds.h"
#include "features/classroom/logs/CCTLogProblem.h"
#include "features/homework_v1/public/CHWItemInfo.h"
#include "testing/EngineHarness.h"
#include "testing/ScopedService.h"
#include "testing/ScopedTimeZone.h"
#include "testing/TempHome.h"
#include "tests/runtime/InstalledTables.h"
#include "ui/widgets/base/CLCContentOrigin.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

std::unique_ptr<vqJson> Parsed(const std::string& text) {
    auto json = std::unique_ptr<vqJson>(new vqJson());
    EXPECT_TRUE(json->parse(text.c_str())) << text;
    return json;
}

// A service element of the tag whose "title" is the kind text.
std::string Element(int tag, const std::string& title, int userId = 7) {
    std::string quoted;
    // The kind text goes in as a string, not as a nested object, so its own quotes must be
    // escaped. Text that is not JSON fits as well, which the refusal cases need.
    vqJsonNode::appendQuotedText(&quoted, title.c_str());
    return R"({"talent_id": 90, "user_id": )" + std::to_string(userId) + R"(, "class_id": 3, "tag": )" +
           std::to_string(tag) + R"(, "title": )" + quoted + "}";
}

std::string KindText(CCTLogBase* record) {
    std::string text;
    EXPECT_TRUE(record->WriteKindText(&text));
    return text;
}

class LogRecords : public ::testing::Test {
protected:
    vqtest::EngineHarness harness;
};

struct FactoryCase {
    const char* name;
    int tag;
    const char* title;
    int userId;
    int expectedTag;  // 0: no record
};

TEST_F(LogRecords, FactoryBuildsTheFirstListedKindOfTheTag) {
    const std::string deep(5000, '[');
    // Tag 12 is 4 + 8, so it has the bits of a board copy and of flowers, and the title suits
    // both; the board copy is taken. The other groups cover tags without a listed kind, titles
    // that are not an object, and kinds that lack their main member. A picture name must be a
    // plain file name: an absolute path, a step out of the folder or an added query gives no
    // record.
    const FactoryCase cases[] = {
        {"board copy", 0x4, R"({"img":"abc.png","w":600,"h":300})", 7, CCTLogBase::kCopyScreen},
        {"board copy wins over flowers", 12, R"({"img":"abc.png","w":600,"h":300,"ids":[1]})", 7,
         CCTLogBase::kCopyScreen},
        {"red flowers", 0x8, R"({"cnt":2,"reason":"tidy","ids":[4,5]})", 7, CCTLogBase::kRedFlower},
        {"random pick", 0x20, R"({"ids":[4]})", 7, CCTLogBase::kShake},
        {"quick answer", 0x100, R"({"sid":4})", 7, CCTLogBase::kRush},
        {"question", 0x10, R"({"p":{"item_id":"q1","item_type":5,"correct_answer":"1"}})", 7,
         CCTLogBase::kProblem},
        {"action is never listed", 0x200, R"({"p1":1})", 7, 0},
        {"crash is never listed", 0x400, R"({"code":11})", 7, 0},
        {"no kind bit", 0x1, R"({})", 7, 0},
        {"no author", 0x20, R"({"ids":[4]})", 0, 0},
        {"title not JSON", 0x20, "ids:[4]", 7, 0},
        {"title an array", 0x100, "[4]", 7, 0},
        {"title deeply nested", 0x20, deep.c_str(), 7, 0},
        {"pick without ids", 0x20, R"({"ids":[]})", 7, 0},
        {"rush without winner", 0x100, R"({"sid":0})", 7, 0},
        {"question without p", 0x10, R"({"total":3})", 7, 0},
        {"question without item", 0x10, R"({"p":{"item_type":5}})", 7, 0},
        {"board copy of a local file", 0x4, R"({"img":"/home/u/board.png","w":6,"h":3})", 7, 0},
        {"board copy leaving its folder", 0x4, R"({"img":"../x.png","w":6,"h":3})", 7, 0},
        {"board copy naming a local copy", 0x4, R"({"img":"abc.png?local=/tmp/b.png","w":6,"h":3})", 7, 0},
        {"board copy without height", 0x4, R"({"img":"abc.png","w":600,"h":0})", 7, 0},
        {"board copy of negative width", 0x4, R"({"img":"abc.png","w":-6,"h":3})", 7, 0},
    };
    for (const FactoryCase& c : cases) {
        auto element = Parsed(Element(c.tag, c.title, c.userId));
        CCTLogBase* record = CCTLogBase::CreateFromJson(element.get());
        if (c.expectedTag == 0) {
            EXPECT_EQ(record, nullptr) << c.name;
            continue;
        }
        ASSERT_NE(record, nullptr) << c.name;
        EXPECT_TRUE(record->tag & c.expectedTag) << c.name;
        EXPECT_EQ(record->talentId, 90) << c.name;
        EXPECT_EQ(record->classId, 3) << c.name;
    }
    EXPECT_EQ(CCTLogBase::CreateFromJson(nullptr), nullptr);
}

TEST_F(LogRecords, AMalformedTitleReadsAsAnEmptyKindWhichOnlyActionAndCrashAccept) {
    auto element = Parsed(Element(0x200, "{not json"));
    // Read on the kinds directly, since the factory builds no record from tag 0x200. The bad title
    // alone does not fail the read: a kind sees an empty object and refuses it if it needs a
    // member such as ids or sid.
    CCTLogBase* kinds[] = {CCTLogCopyScreen::create(), CCTLogShake::create(), CCTLogRush::create(),
                           CCTLogRedFlower::create(), CCTLogProblem::create()};
    for (CCTLogBase* record : kinds)
        EXPECT_FALSE(record->ReadJson(element.get())) << record->tag;
    EXPECT_TRUE(CCTLogAction::create()->ReadJson(element.get()));
    EXPECT_TRUE(CCTLogException::create()->ReadJson(element.get()));
}

TEST_F(LogRecords, ServiceTimesMoveByTheLocalZoneOffsetButZeroStays) {
    // The zone is fixed so that the offset is known: eight hours, or 28800 seconds. 1800000000 is
    // read as 1799971200. Zero means no time and must not turn into a negative one.
    vqtest::ScopedTimeZone zone("Asia/Shanghai");
    struct {
        int64_t sent;
        int64_t expected;
    } const cases[] = {
        {0, 0},
        {1800000000, 1800000000 - 8 * 3600},
        // Past 2038 the time keeps its full width.
        {4102444800LL, 4102444800LL - 8 * 3600},
    };
    for (const auto& c : cases) {
        auto element = Parsed(R"({"user_id":7,"tag":256,"title":"{\"sid\":4}","in_time":)" +
                              std::to_string(c.sent) + "}");
        CCTLogBase* record = CCTLogBase::CreateFromJson(element.get());
        ASSERT_NE(record, nullptr);
        EXPECT_EQ(record->inTime, c.expected) << c.sent;
        EXPECT_EQ(record->inTime, c.sent == 0 ? 0 : vq_sub_local_offset(c.sent));
    }
}

TEST_F(LogRecords, KindObjectsWriteWhatTheServiceReadsBack) {
    CCTLogCopyScreen* copy = CCTLogCopyScreen::create();
    copy->imagePath = "abc.png";
    copy->imageWidth = 600;
    copy->imageHeight = 300;
    CCTLogShake* shake = CCTLogShake::create();
    shake->studentIds = {4, 5};
    CCTLogRush* rush = CCTLogRush::create();
    rush->studentId = 4;
    CCTLogRedFlower* flower = CCTLogRedFlower::create();
    flower->count = 2;
    flower->reason = "tidy";
    flower->studentIds = {6};
    CCTLogAction* action = CCTLogAction::create();
    action->p = "pen";
    CCTLogAction* bareAction = CCTLogAction::create();
    CCTLogException* crash = CCTLogException::create();
    crash->code = 11;
    // As a signed number this would be -16. The text must show 4294967280, and reading it back
    // must give the same 32 bits.
    crash->eip = 0xfffffff0u;
    crash->esp = 0x1000;
    crash->stack = "#0 main";

    // The texts are compared as a whole, so the order of members counts too. An action without p
    // writes an empty object, which is still a valid kind text.
    struct {
        CCTLogBase* record;
        const char* kindText;
    } const cases[] = {
        {copy, R"({"img":"abc.png","w":600,"h":300})"},
        {shake, R"({"ids":[4,5]})"},
        {rush, R"({"sid":4})"},
        {flower, R"({"cnt":2,"reason":"tidy","ids":[6]})"},
        {action, R"({"p":"pen"})"},
        {bareAction, "{}"},
        // The 32-bit values go out zero-extended, all four members present.
        {crash, R"({"code":11,"eip":4294967280,"esp":4096,"stack":"#0 main"})"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(KindText(c.record), c.kindText) << c.record->tag;

    auto readBack = Parsed(R"({"code":11,"eip":4294967280,"esp":4096,"stack":"#0 main"})");
    CCTLogException* read = CCTLogException::create();
    ASSERT_TRUE(read->ReadKindJson(readBack.get()));
    EXPECT_EQ(read->eip, 0xfffffff0u);
    EXPECT_EQ(read->stack, "#0 main");
}

TEST_F(LogRecords, KindsWithNothingToSayRefuseToWrite) {
    CCTLogBase* empty[] = {CCTLogCopyScreen::create(), CCTLogShake::create(), CCTLogRush::create(),
                           CCTLogRedFlower::create(), CCTLogProblem::create()};
    for (CCTLogBase* record : empty) {
        std::string text;
        EXPECT_FALSE(record->WriteKindText(&text)) << record->tag;
        vqJson whole;
        // The author is set, so the refusal comes from the kind and not from a missing user. A
        // refused record must not leave a title behind in the output.
        record->userId = 7;
        EXPECT_FALSE(record->WriteJson(&whole)) << record->tag;
        EXPECT_EQ(whole.findNode("title", false), nullptr) << record->tag;
    }
}

TEST_F(LogRecords, TheWholeRecordLeavesOutZerosAndServiceOnlyMembers) {
    CCTLogRush* rush = CCTLogRush::create();
    rush->studentId = 4;
    rush->userId = 7;
    // The talent id, the time and the school are filled in to show that they do not come out: they
    // belong to the service and are not sent back.
    rush->talentId = 90;
    rush->inTime = 1800000000;
    rush->schoolId = 12;
    vqJson out;
    ASSERT_TRUE(rush->WriteJson(&out));
    std::string text;
    out.toString(&text);
    EXPECT_EQ(text, R"({"user_id":7,"tag":256,"title":"{\"sid\":4}"})");

    rush->classId = 3;
    rush->type = 9;
    rush->proxyUserId = 8;
    vqJson full;
    ASSERT_TRUE(rush->WriteJson(&full));
    text.clear();
    full.toString(&text);
    EXPECT_EQ(text,
              R"({"user_id":7,"class_id":3,"tag":256,"type":9,"proxy_user_id":8,"title":"{\"sid\":4}"})");
}

TEST_F(LogRecords, AnswersReadTheirCodeOrTheirText) {
    // The member a has two forms. A number is the code of a character, so 66 is B, and 0 is no
    // code; a string goes to the text instead. A user id of 0 or below fails the read, yet the
    // text is still filled in, as the row with x shows.
    struct {
        const char* json;
        bool accepted;
        char code;
        const char* text;
        bool right;
    } const cases[] = {
        {R"({"uid":4,"s":3,"a":66,"r":true})", true, 'B', "", true},
        {R"({"uid":4,"a":"abc"})", true, 0, "abc", false},
        {R"({"uid":4,"a":0})", true, 0, "", false},
        {R"({"uid":4})", true, 0, "", false},
        {R"({"uid":0,"a":"x"})", false, 0, "x", false},
        {R"({"uid":-3})", false, 0, "", false},
    };
    for (const auto& c : cases) {
        auto json = Parsed(c.json);
        CCTLogAnswer* answer = CCTLogAnswer::create();
        EXPECT_EQ(answer->ReadJson(json.get()), c.accepted) << c.json;
        EXPECT_EQ(answer->a, c.code) << c.json;
        EXPECT_EQ(answer->answerText, c.text) << c.json;
        EXPECT_EQ(answer->r, c.right) << c.json;
    }

    // With both a code and a text, the text is written under a. The missing s shows that a zero is
    // left out, while r is written even when false.
    CCTLogAnswer* both = CCTLogAnswer::create();
    both->uid = 4;
    both->a = 'A';
    both->answerText = "long";
    vqJson out;
    both->WriteJson(&out);
    std::string text;
    out.toString(&text);
    EXPECT_EQ(text, R"({"uid":4,"a":"long","r":false})") << "the text replaces the code";
}

// Uploads read the file a local path names.
class LocalUploadPlaces : public vqResourcePlaceServices {
public:
    // Takes the reference itself as the path on disk, so a test can name a temporary file directly
    // and the batch finds it there.
    bool LocateUpload(const std::string& reference, const std::string&, int, vqUploadPlace* place) override {
        place->localPath = reference;
        return true;
    }

private:
    vqtest::ScopedService<vqResourcePlaceServices> registration_{this};
};

class QuestionRecords : public LogRecords {
protected:
    CCTLogProblem* Question(int itemType, const char* correct) {
        CHWItemInfo* item = CHWItemInfo::create();
        item->questionId = "q1";
        item->item_type = itemType;
        item->correct_answer = correct;
        CCTLogProblem* record = CCTLogProblem::create();
        record->SetItemInfo(item);
        return record;
    }
    CCTLogAnswer* Answer(int uid, char code, const char* text) {
        CCTLogAnswer* answer = CCTLogAnswer::create();
        answer->uid = uid;
        answer->a = code;
        answer->answerText = text;
        return answer;
    }
    runtime_test::InstalledTables tables{
        R"({"RscStrings": {"labeltxt_common_right": "Right", "labeltxt_common_wrong": "Wrong"}})"};
};

TEST_F(QuestionRecords, TheCorrectRateCountsCodesByFirstCharacterAndTextsWhole) {
    CCTLogProblem* texts = Question(6, "river");
    // One of three is right, 33.3 percent, given as 33. Neither a shorter nor a longer text
    // counts, so riv and rivers are both wrong.
    texts->AddAnswer(Answer(1, 0, "river"));
    texts->AddAnswer(Answer(2, 0, "riv"));
    texts->AddAnswer(Answer(3, 0, "rivers"));
    EXPECT_EQ(texts->GetCorrectRate(), 33);

    // For codes the first character of the correct answer decides: with 21 the code 2 is right and
    // 1 is wrong, which makes 50.
    CCTLogProblem* codes = Question(5, "21");
    codes->AddAnswer(Answer(1, '2', ""));
    codes->AddAnswer(Answer(2, '1', ""));
    EXPECT_EQ(codes->GetCorrectRate(), 50);

    EXPECT_EQ(Question(5, "1")->GetCorrectRate(), 0) << "no answers";
}

TEST_F(QuestionRecords, OptionDigitsShowAsLettersOrAsRightAndWrong) {
    // Type 5 turns digits into letters, 0 into A and 1 into B, and keeps order and separators: 10
    // shows as BA and 0,2 as A,C. Type 3 shows 1 and 0 as the two labels. Types 6 and 9 show the
    // text as it is, even when it looks like digits.
    struct {
        int itemType;
        const char* correct;
        const char* shown;
    } const cases[] = {
        {5, "10", "BA"}, {5, "0,2", "A,C"}, {3, "1", "Right"}, {3, "0", "Wrong"},
        {6, "10", "10"}, {5, "", ""},       {9, "B", "B"},
    };
    for (const auto& c : cases) {
        std::string shown;
        Question(c.itemType, c.correct)->GetCorrectAnswerText(&shown);
        EXPECT_EQ(shown, c.shown) << c.itemType << " " << c.correct;
    }

    // Answers follow the same rules, by type, from either source: code 1 of type 5 gives B, and
    // with code 0 the text 02 gives AC. An answer with neither shows nothing.
    struct {
        int itemType;
        char code;
        const char* text;
        const char* shown;
    } const answers[] = {
        {5, '1', "", "B"},    {3, '1', "", "Right"}, {3, '0', "", "Wrong"}, {5, 0, "02", "AC"},
        {3, 0, "1", "Right"}, {7, 0, "02", "02"},    {5, 0, "", ""},
    };
    for (const auto& c : answers) {
        std::string shown;
        CCTLogProblem* record = Question(c.itemType, "1");
        record->GetAnswerText(&shown, Answer(1, c.code, c.text));
        EXPECT_EQ(shown, c.shown) << c.itemType << " " << int(c.code) << " " << c.text;
    }
}

TEST_F(QuestionRecords, AQuestionRoundTripsWithItsAnswersAndKeepsTheLargerTotal) {
    CCTLogProblem* record = Question(5, "1");
    record->ItemInfo()->options_count = 4;
    record->ItemInfo()->item_context = R"({"list":[]})";
    record->total = 30;
    record->AddAnswer(Answer(4, 0, "1"));
    record->AddAnswer(Answer(5, 0, "0"));
    std::string text = KindText(record);

    auto kind = Parsed(text);
    CCTLogProblem* read = CCTLogProblem::create();
    ASSERT_TRUE(read->ReadKindJson(kind.get()));
    ASSERT_NE(read->ItemInfo(), nullptr);
    EXPECT_EQ(read->ItemInfo()->questionId, "q1");
    EXPECT_EQ(read->ItemInfo()->options_count, 4);
    EXPECT_EQ(read->ItemInfo()->correct_answer, "1");
    EXPECT_EQ(read->ItemInfo()->item_context, R"({"list":[]})");
    EXPECT_EQ(read->total, 30);
    ASSERT_EQ(read->Answers()->count(), 2u);
    EXPECT_EQ(static_cast<CCTLogAnswer*>(read->Answers()->objectAtIndex(1))->uid, 5);

    // A total below the answers kept counts the answers; unreadable answers are skipped.
    auto fewer = Parsed(R"({"p":{"item_id":"q1"},"total":1,"answer":[{"uid":1},3,{"uid":0},{"uid":2}]})");
    // Read into the object that already holds two answers, so a count of 2 shows that they were
    // replaced. Of the four entries the number 3 and the user 0 are skipped, and the total rises
    // from 1 to the 2 answers kept.
    ASSERT_TRUE(read->ReadKindJson(fewer.get()));
    EXPECT_EQ(read->Answers()->count(), 2u);
    EXPECT_EQ(read->total, 2);

    auto broken = Parsed(R"({"p":{"item_type":5}})");
    // The object still holds q1 from the read before. A question without an item id must clear it,
    // not leave the old one in place.
    EXPECT_FALSE(read->ReadKindJson(broken.get()));
    EXPECT_EQ(read->ItemInfo(), nullptr) << "a question that does not read is not held";
}

TEST_F(QuestionRecords, OnlyQuestionsWithoutAStoredCopyAddTheirContentFiles) {
    CUploadFiles* batch = new CUploadFiles();
    CCTLogProblem* stored = Question(6, "");
    stored->ItemInfo()->item_md5 = "d41d8cd98f00b204e9800998ecf8427e";
    stored->ItemInfo()->item_context = R"({"list":[{"type":2,"text":"x"}]})";
    EXPECT_TRUE(stored->AddUploadFiles(batch));

    CCTLogProblem* emptyContent = Question(6, "");
    // Content without parts, or content that does not parse, is a failure and not an empty
    // success. Neither attempt may leave anything in the batch.
    emptyContent->ItemInfo()->item_context = R"({"list":[]})";
    EXPECT_FALSE(emptyContent->AddUploadFiles(batch));
    emptyContent->ItemInfo()->item_context = "not json";
    EXPECT_FALSE(emptyContent->AddUploadFiles(batch));
    EXPECT_TRUE(batch->Tasks().empty());
    EXPECT_TRUE(batch->Unprepared().empty());

    vqtest::TempHome home;
    LocalUploadPlaces places;
    batch->reduceImages = false;
    CCTLogCopyScreen* copy = CCTLogCopyScreen::create();
    copy->imagePath = home.writeFile("board.png", "picture bytes").string();
    copy->imageWidth = 600;
    copy->imageHeight = 300;
    EXPECT_TRUE(copy->AddUploadFiles(batch));
    ASSERT_EQ(batch->Tasks().size(), 1u);
    EXPECT_EQ(batch->Tasks().front()->GetPath(), copy->imagePath);

    // The question comes from the class-test page: a picture naming a file of this computer is not sent,
    // even while the caller reads its own content.
    vqUploadBatchProvider uploads;
    vqtest::ScopedService<vqUploadBatchServices> uploadsRegistered{uploads};
    CCTLogProblem* fromPage = Question(6, "");
    const std::string figure = home.writeFile("figure.png", "picture bytes").string();
    fromPage->ItemInfo()->item_context = R"({"list":[{"type":20,"rsc":")" + figure + R"(","w":40,"h":30}]})";
    {
        // Marks the content read in this block as the caller's own. Even so, the picture that
        // names a local file adds no task: the call returns true and the batch keeps the one task
        // of the board copy.
        CLCContentOriginScope own(vqContentOrigin::Own);
        EXPECT_TRUE(fromPage->AddUploadFiles(batch));
    }
    EXPECT_EQ(batch->Tasks().size(), 1u);
    batch->release();
}

}  // namespace
