/*
 * Exercises the course record, the tree of course types and the grade code helpers directly, with
 * no screen and no server. Course tests build a record in two steps: Header() makes the JSON text
 * of the title, poster, teacher and lesson count, and Parse() stores that text as the string
 * member "title" of a list item before handing it to ParseJson. The same record then goes through
 * pricing, the edit form, copying, progress texts and fingerprints. The tree tests give JSON text
 * to ReadTree and check which nodes survive, and the grade tests work on codes whose bits stand
 * for years.
 */
#include "features/mooc/public/CMoocType.h"
#include "features/mooc/public/vqMoocGrades.h"
#include "features/mooc/records/CMoocInfo.h"

#include "base/vqJson.h"
#include "runtime/vqNameServices.h"
#include "testing/ScopedService.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <utility>

namespace {

// The lesson count matters beyond this text: ReadProgressText cuts a progress list to it, so tests
// that read progress pass the count they rely on.
std::string Header(const char* title, int count = 4) {
    vqJson header;
    header.setString("title", title);
    header.setString("abs", "Fractions with paper strips");
    header.setInt("cnt", count);
    header.setChildString("poster", "img", "poster-7.png");
    header.setChildInt("poster", "w", 640);
    header.setChildString("teacher", "name", "Li Ming");
    std::string text;
    header.toString(&text);
    return text;
}

// A list item of a course with that header text and the extra members given as JSON text.
bool Parse(CMoocInfo* info, const std::string& headerText, const std::string& members) {
    // The members come without outer braces, and a trailing comma would make the text invalid
    // JSON. The header is set after parsing, so its quotes need no escaping by hand.
    vqJson item;
    std::string text = "{" + members + "}";
    // EXPECT and not ASSERT, because a fatal gtest assertion can't be used in a function that
    // returns a value.
    EXPECT_TRUE(item.parse(text.c_str())) << text;
    item.setStdString("title", headerText);
    return info->ParseJson(&item);
}

// Gives each caller a new record, so no case starts with fields left by the one before.
cocos2d::CCRetained<CMoocInfo> Course() {
    return cocos2d::CCRetained<CMoocInfo>(CMoocInfo::create());
}

// Kind 1 is a plain or free price, 2 a selling price below the list price, 3 a member price below
// the selling price and 4 a course free for this user. List 10000, selling 8000 and member 6000
// give 6000 and kind 3; adding is_free gives 0 and kind 4. A list price of 0 comes before these
// rules, so is_free there still gives kind 1.
TEST(MoocCourseRecord, PriceKindFollowsTheListDiscountMemberAndFreeRule) {
    // The last case guards against cutting 64-bit prices to 32 bits: 4294967296 would become 0, a
    // free course, and 4294967297 would become 1. Capped, both are INT_MAX, so there is no
    // discount and the kind is 1.
    struct Case {
        const char* name;
        const char* prices;
        int price;
        int kind;
    } cases[] = {
        {"no member price means the selling price", R"("cost_price":10000,"sell_price":8000)", 8000, 2},
        {"a member price below the discount", R"("cost_price":10000,"sell_price":8000,"vip_price":6000)",
         6000, 3},
        {"free for this user", R"("cost_price":10000,"sell_price":8000,"vip_price":6000,"is_free":1)", 0, 4},
        {"a free course whatever else", R"("cost_price":0,"sell_price":500,"vip_price":100,"is_free":1)", 0,
         1},
        {"selling at the list price", R"("cost_price":3000,"sell_price":3000)", 3000, 1},
        {"a negative member price means the selling price",
         R"("cost_price":900,"sell_price":900,"vip_price":-5)", 900, 1},
        {"a negative selling price is no discount", R"("cost_price":900,"sell_price":-1)", 900, 1},
        {"a negative list price is a free course", R"("cost_price":-900,"sell_price":100)", 0, 1},
        {"prices beyond an int are capped", R"("cost_price":4294967296,"sell_price":4294967297)", INT_MAX, 1},
    };
    for (const Case& c : cases) {
        auto info = Course();
        // The id goes in front of the prices because an item without one is refused, which would
        // hide what the case is about.
        ASSERT_TRUE(Parse(info.get(), Header("Fractions"), std::string(R"("_id":7,)") + c.prices)) << c.name;
        // Starts at 0, a kind that no case expects, so a call that leaves the out-parameter
        // unwritten fails the test.
        int kind = 0;
        EXPECT_EQ(info->GetPrice(&kind), c.price) << c.name;
        EXPECT_EQ(kind, c.kind) << c.name;
    }
}

// The title, abs, cnt, poster and teacher values come from the nested header text, the rest from
// the item itself. The content member stays the raw JSON string and isn't taken apart here.
TEST(MoocCourseRecord, ListItemFillsTheRecordAndInvalidItemsAreRefused) {
    auto info = Course();
    ASSERT_TRUE(
        Parse(info.get(), Header("Fractions"),
              R"("_id":7,"user_id":1002,"in_time":0,"type":3,"tag":9,"grade_code":63,"cnt_view":12,)"
              R"("cnt_collect":2,"cnt_buy":5,"is_buy":1,"is_collect":0,"content":"{\"lessons\":{}}")"));
    EXPECT_EQ(info->userId, 1002);
    EXPECT_EQ(info->inTime, 0) << "a time of 0 is no time and is not shifted";
    EXPECT_EQ(info->upTime, 0);
    EXPECT_EQ(info->title, "Fractions");
    EXPECT_EQ(info->abs, "Fractions with paper strips");
    EXPECT_EQ(info->cnt, 4);
    EXPECT_EQ(info->posterImg, "poster-7.png");
    EXPECT_EQ(info->posterW, 640);
    EXPECT_EQ(info->teacher.name, "Li Ming");
    EXPECT_EQ(info->tag, 9);
    EXPECT_EQ(info->gradeCode, 63);
    EXPECT_TRUE(info->isBuy);
    EXPECT_FALSE(info->isCollect);
    EXPECT_EQ(info->cntBuy, 5);
    EXPECT_EQ(info->content, "{\"lessons\":{}}");

    // Each entry breaks one requirement only. The last two carry a valid id, so it is the header
    // that gets them refused.
    struct Case {
        const char* name;
        std::string header;
        const char* members;
    } invalid[] = {
        {"no id", Header("Fractions"), R"("user_id":1002)"},
        {"a header that is not JSON", "Fractions, not JSON", R"("_id":8)"},
        {"a header without a title", Header(""), R"("_id":9)"},
    };
    // The temporary record lives until the end of the full expression, so the pointer from get()
    // stays valid throughout the call.
    for (const Case& c : invalid)
        EXPECT_FALSE(Parse(Course().get(), c.header, c.members)) << c.name;
}

// Takes a record to the edit form and back into another record. The form uses its own price names:
// cost_price 1990 is written as "price" and sell_price 990 as "discount_price", so both directions
// have to agree on them.
TEST(MoocCourseRecord, EditFormKeepsTheCourseAndLeavesTheUsersOwnFields) {
    auto source = Course();
    ASSERT_TRUE(Parse(source.get(), Header("Fractions"),
                      R"("_id":7,"type":3,"tag":9,"grade_code":63,"cost_price":1990,"sell_price":990,)"
                      R"("vip_price":500,"content":"{}")"));
    vqJson form;
    ASSERT_TRUE(source->SaveToEditJson(&form));
    EXPECT_EQ(form.getInt("price", 0), 1990);
    EXPECT_EQ(form.getInt("discount_price", 0), 990);
    auto target = Course();
    // These values are set before loading and differ from those of a new record, so a load that
    // overwrote or reset them would show.
    target->userId = 2001;
    target->cntView = 12;
    target->isBuy = true;
    target->ReadProgressText(R"({"list":[]})");
    ASSERT_TRUE(target->LoadEditJson(&form));
    EXPECT_EQ(target->id, 7);
    EXPECT_EQ(target->title, "Fractions");
    EXPECT_EQ(target->posterImg, "poster-7.png");
    EXPECT_EQ(target->teacher.name, "Li Ming");
    EXPECT_EQ(target->vipPrice, 500);
    EXPECT_EQ(target->gradeCode, 63);
    EXPECT_EQ(target->userId, 2001) << "the author, counters and the user's flags stay";
    EXPECT_EQ(target->cntView, 12);
    EXPECT_TRUE(target->isBuy);
    EXPECT_TRUE(target->LoadEditJson(nullptr)) << "no form changes nothing";
    EXPECT_EQ(target->title, "Fractions");
}

// The source differs in both kept values, 9 lessons against 4 and three progress values against
// two, so a copy that took either would fail. The modified flag is a third value that stays with
// the target.
TEST(MoocCourseRecord, CopyKeepsTheTargetsLessonCountAndProgress) {
    auto source = Course();
    ASSERT_TRUE(Parse(source.get(), Header("Fractions", 9), R"("_id":7,"cnt_collect":3,"is_buy":1)"));
    source->ReadProgressText(R"({"list":[100,100,100]})");
    auto target = Course();
    ASSERT_TRUE(Parse(target.get(), Header("Old title", 4), R"("_id":7)"));
    // Read after Parse, since the list is cut to the lesson count the header brings. Two values
    // for four lessons stay two: the stored list isn't filled up with zeros.
    target->ReadProgressText(R"({"list":[10,20]})");
    target->modified = true;

    target->CopyFrom(*source.get());
    EXPECT_EQ(target->title, "Fractions");
    EXPECT_EQ(target->cntCollect, 3);
    EXPECT_TRUE(target->isBuy);
    EXPECT_EQ(target->cnt, 4);
    EXPECT_EQ(target->lessonProgress, (std::vector<int>{10, 20}));
    EXPECT_TRUE(target->modified);
}

// A progress text listing the value count times.
std::string ProgressOf(int count, int value) {
    // A comma goes before each value but the first: count 3 and value 7 give {"list":[7,7,7]}.
    std::string text = "{\"list\":[";
    for (int i = 0; i < count; ++i)
        text += (i ? "," : "") + std::to_string(value);
    return text + "]}";
}

// A value that is no number takes no place in the list, so later ones move up: "a", -4, 250 and {}
// become {0, 100}, with -4 raised to 0 and 250 lowered to 100. The 100000 values stop at the 4
// lessons of the header.
TEST(MoocCourseRecord, ProgressTextIsCutToTheLessonsAndToPercents) {
    struct Case {
        const char* name;
        std::string text;
        std::vector<int> progress;
    } cases[] = {
        {"the list in order", R"({"list":[5,0,100]})", {5, 0, 100}},
        {"not JSON", "[5,0", {}},
        {"no list", R"({"other":[1]})", {}},
        {"non-numbers skipped, values kept to percents", R"({"list":["a",-4,250,{}]})", {0, 100}},
        {"far more values than lessons", ProgressOf(100000, 7), {7, 7, 7, 7}},
    };
    for (const Case& c : cases) {
        auto info = Course();
        ASSERT_TRUE(Parse(info.get(), Header("Fractions", 4), R"("_id":7)"));
        info->ReadProgressText(c.text.c_str());
        EXPECT_EQ(info->lessonProgress, c.progress) << c.name;
    }
    auto info = Course();
    ASSERT_TRUE(Parse(info.get(), Header("Fractions", 4), R"("_id":7)"));
    info->ReadProgressText(R"({"list":[5,60]})");
    // Lesson indexes start at 0. Index 2 is a lesson without a stored value, 9 lies past the four
    // lessons and -1 before them; they give 0 instead of reading outside the vector.
    for (auto [lesson, percent] : {std::pair{-1, 0}, {0, 5}, {1, 60}, {2, 0}, {9, 0}})
        EXPECT_EQ(info->GetLessonProgress(lesson), percent) << "lesson " << lesson;
}

// Each change is applied to a new copy of the same record, so a difference can be put down to that
// one field.
TEST(MoocCourseRecord, FingerprintChangesWithEveryShownField) {
    auto info = Course();
    ASSERT_TRUE(Parse(info.get(), Header("Fractions"), R"("_id":7,"cost_price":100)"));
    const unsigned first = info->GetFingerprint();
    EXPECT_EQ(info->GetFingerprint(), first) << "the same record, the same fingerprint";
    const struct {
        const char* name;
        void (*change)(CMoocInfo*);
    } changes[] = {
        {"favourites", [](CMoocInfo* c) { c->cntCollect += 1; }},
        {"views", [](CMoocInfo* c) { c->cntView += 1; }},
        {"bought", [](CMoocInfo* c) { c->isBuy = true; }},
        {"price", [](CMoocInfo* c) { c->sellPrice = 50; }},
        {"title", [](CMoocInfo* c) { c->title += "!"; }},
        {"teacher", [](CMoocInfo* c) { c->teacher.name = "Wang Fang"; }},
    };
    for (const auto& change : changes) {
        auto copy = Course();
        copy->CopyFrom(*info.get());
        // CopyFrom leaves the target's lesson count alone, so it is set by hand. Otherwise the
        // copy could differ from the first record by its count, and the check would pass without
        // noticing the change under test.
        copy->cnt = info->cnt;
        change.change(copy.get());
        EXPECT_NE(copy->GetFingerprint(), first) << change.name;
    }
}

// A node needs a type other than 0 and a name, and one that is dropped takes its branch along. So
// 33 goes with the nameless-in-type node above it, 41 goes with 4, and 32 falls for its empty
// name. Two top-level nodes and one child remain; a side that isn't given is 256.
TEST(MoocTypeTree, NodesKeepTheirSizeDefaultsAndDropInvalidBranches) {
    cocos2d::CCRetainedList<CMoocType> types;
    CMoocType::ReadTree(R"({"list":[
        {"type":3,"name":"Maths","w":300,"list":[{"type":31,"name":"Geometry"},{"type":0,"name":"Bad",
            "list":[{"type":33,"name":"Lost"}]},{"type":32,"name":""}]},
        {"type":4,"list":[{"type":41,"name":"Lost too"}]},
        "not a node",
        {"type":5,"name":"Reading","h":100}]})",
                        &types);
    ASSERT_EQ(types.size(), 2u);
    EXPECT_EQ(types[0]->name, "Maths");
    EXPECT_EQ(types[0]->w, 300);
    EXPECT_EQ(types[0]->h, 256);
    ASSERT_EQ(types[0]->children.size(), 1u);
    EXPECT_EQ(types[0]->children[0]->name, "Geometry");
    EXPECT_EQ(types[1]->type, 5);
    EXPECT_EQ(types[1]->w, 256);
    EXPECT_EQ(types[1]->h, 100);
    EXPECT_EQ(CMoocType::Find(types, 5), types[1]);
    EXPECT_EQ(CMoocType::Find(types, 31), nullptr) << "only top-level nodes are found";
}

// A type tree of one chain of nodes that many levels deep, whose ids repeat every three levels.
std::string ChainOf(int depth) {
    // Opens one node per level and then closes them in a second loop. Depth 2 gives types 1 and 2,
    // one inside the other, with an empty list at the bottom.
    std::string text;
    for (int i = 0; i < depth; ++i)
        text += "{\"type\":" + std::to_string(i % 3 + 1) + ",\"name\":\"t\",\"list\":[";
    for (int i = 0; i < depth; ++i)
        text += "]}";
    return "{\"list\":[" + text + "]}";
}

// Chain nodes are valid at each depth, so it is the depth bound alone that ends the reading at 40
// levels.
TEST(MoocTypeTree, DeepTreesAreReadOnlyToABoundedDepth) {
    cocos2d::CCRetainedList<CMoocType> types;
    CMoocType::ReadTree(ChainOf(40).c_str(), &types);
    ASSERT_EQ(types.size(), 1u);
    int levels = 0;
    // Walks down the first children, which is the whole tree here because each node has one child
    // at most.
    for (CMoocType* node = types[0]; node; node = node->children.empty() ? nullptr : node->children[0])
        ++levels;
    EXPECT_EQ(levels, CMoocType::kMaxDepth);

    cocos2d::CCRetainedList<CMoocType> deep;
    CMoocType::ReadTree(ChainOf(10000).c_str(), &deep);
    // Leaves open whether so deep a text is refused as a whole or cut after its first node; both
    // give a list of at most one.
    EXPECT_LE(deep.size(), 1u) << "a tree too deep to read gives at most its first node";
}

// Puts the year number into the name, so a test can see which number was looked up for a bit.
class GradeNames : public vqNameServices {
public:
    std::string GetGradeName(int grade) override { return "Year " + std::to_string(grade); }
};

// Bits 0 to 5 are the primary years 1 to 6, bits 6 to 8 junior, bits 9 to 11 senior and bits 12 to
// 15 preschool. A fully set stage wins over single years, so 0xE00 with bit 0 is senior; of two
// full stages, primary is named before junior. Else the lowest bit counts: 0x41 gives year 1,
// 0x800 is bit 11 and gives year 12, and 0x2000 is bit 13 and gives 102.
TEST(MoocGrades, GradeCodeNameIsAWholeStageElseTheLowestYear) {
    GradeNames names;
    // Declared after names, so it is destroyed first and the registration doesn't outlast the
    // object it refers to.
    vqtest::ScopedService<vqNameServices> registered{names};
    struct Case {
        int code;
        const char* name;
    } cases[] = {
        {0xF000, "@btntxt_common_preschool"},
        {0x3F | 0x1C0, "@btntxt_common_primary"},
        {0x1C0, "@btntxt_common_junior"},
        {0xE00 | 0x1, "@btntxt_common_senior"},
        {0x41, "Year 1"},
        {0x2000, "Year 102"},
        {0x800, "Year 12"},
        {0x10000, ""},
        {0, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GetGradeCodeName(c.code), c.name) << std::hex << c.code;
}

// One bit is enough to take in its stage: 0x2 is primary and 0x80 junior, so the result is 0x3F
// with 0x1C0, which is 0x1FF. A bit outside the four stages adds nothing.
TEST(MoocGrades, WholeStagesCoverEveryStageTouched) {
    EXPECT_EQ(vqMoocGrades::WholeStagesOf(0x2 | 0x80), 0x1FF);
    EXPECT_EQ(vqMoocGrades::WholeStagesOf(0x1000 | 0x400), 0xF000 | 0xE00);
    EXPECT_EQ(vqMoocGrades::WholeStagesOf(0x10000), 0);
}

}  // namespace
