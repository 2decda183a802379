/*
 * Checks how book records are read from JSON and what they answer afterwards: page labels, the
 * touch elements of a page, the page itself, and the catalogue entry with its chapter tree. Each
 * text goes through the parser and then a factory or ParseJson call, and the resulting object is
 * asked for areas, hits, order or its written form. Elements come from a document that ends with
 * the helper call, while pages and books are read from a vqJson the test holds. All tests but the
 * page label one run on a fixture that owns an engine harness.
 */
#include "base/vqJson.h"
#include "features/ebook/book/CBookInfo.h"
#include "features/ebook/book/CBookKPInfo.h"
#include "features/ebook/book/CBookPageInfo.h"
#include "features/ebook/book/CPageFixRscBase.h"
#include "features/ebook/book/CPageFixRscKinds.h"
#include "features/ebook/book/vqPageLabels.h"
#include "testing/EngineHarness.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

vqJson* Parsed(vqJson* json, const std::string& text) {
    // A fatal assertion needs a function returning void, so a text that does not parse is reported
    // here and the test goes on.
    EXPECT_TRUE(json->parse(text.c_str())) << text;
    return json;
}

// The parsed document dies when this returns, so the element must not point into it. An element
// that is refused comes back as null.
CPageFixRscBase* FixRsc(const std::string& text) {
    vqJson json;
    EXPECT_TRUE(json.parse(text.c_str())) << text;
    return CPageFixRscBase::CreateFromJson(&json);
}

// A list entry of the catalogue facts the list needs, with the texts given.
std::string Entry(const std::string& extra) {
    // The extra text lands right behind the last fact, so it has to be empty or start with a
    // comma.
    return R"({"index_id":77,"stage_id":1,"subject_id":3,"publisher_id":4,"grade":2,"publisher_name":"Press",)"
           R"("subject_name":"English","grade_name":"Grade 2","book_name":"Reader")" +
           extra + "}";
}

// Quotes JSON text as a JSON string.
std::string Quoted(const std::string& text) {
    std::string out = "\"";
    for (char c : text) {
        // A raw line break is not allowed inside a JSON string. Those in the test texts are layout
        // between tokens, so dropping them changes no value.
        if (c == '\n')
            continue;
        // Quotes and backslashes are escaped so that a whole document can travel as one string
        // value: {"no":1} becomes "{\"no\":1}".
        if (c == '"' || c == '\\')
            out += '\\';
        out += c;
    }
    return out + "\"";
}

class BookRecord : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture for each test, so no two tests share a harness.
    vqtest::EngineHarness harness;
};

TEST(PageLabels, NumbersAndLabelsFollowTheSegmentsOfTheDescription) {
    // In "A2,+1,30" the first two pages are A1 and A2, "+1" passes over one number without using a
    // page, and page 3 therefore reads "2". A leading "-2" gives two pages without a label, so
    // numbering starts at page 3. Past the last segment plain numbers start again: with "3", page
    // 5 is the second page after it and reads "2". Empty and unreadable segments take no pages,
    // and letters come out in upper case.
    const struct {
        const char* description;
        int number;
        const char* label;
    } cases[] = {
        {"A2,+1,30", 1, "A1"}, {"A2,+1,30", 2, "A2"}, {"A2,+1,30", 3, "2"}, {"A2,+1,30", 4, "3"},
        {"-2,10", 1, ""},      {"-2,10", 2, ""},      {"-2,10", 3, "1"},    {"", 7, "7"},
        {"A2,+1,30", -1, ""},  {"3", 5, "2"},         {"x,,b2,,", 2, "B2"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.label, vqPageLabels(c.description).NumberToLabel(c.number))
            << c.description << " " << c.number;

    // The way back ignores case, and an empty label gives -1. In "A2,B3" the label "b1" lies
    // behind the two A pages, hence 3. "C1" matches no segment of "A2" and is expected on the
    // first page behind it, also 3.
    const struct {
        const char* description;
        const char* label;
        int number;
    } back[] = {
        {"A2,+1,30", "2", 3}, {"A2,+1,30", "a2", 2}, {"A2,+1,30", "", -1}, {"-2,10", "1", 3},
        {"", "12", 12},       {"A2,B3", "b1", 3},    {"A2", "C1", 3},
    };
    for (const auto& c : back)
        EXPECT_EQ(c.number, vqPageLabels(c.description).LabelToNumber(c.label))
            << c.description << " " << c.label;
    EXPECT_EQ(-1, vqPageLabels("1").LabelToNumber(nullptr));
}

TEST_F(BookRecord, AreasMeasureAndTestPointsInPercentUnits) {
    // Coordinates are ten-thousandths of the page and areas are percent times percent. 1000 to
    // 2000 by 1000 to 1500 is 10 by 5, so 50, while 2 by 3 gives 6, which is too small. Several
    // rectangles add up: 6 + 10 * 10 = 106.
    const struct {
        const char* ptlist;
        float area;
        bool valid;
    } cases[] = {
        {"[1000,1000,2000,1500]", 50, true},
        {"[1000,1000,1200,1300]", 6, false},
        {"[1000,1000,1200,1300,3000,3000,4000,4000]", 106, true},
        {"[2000,1500,1000,1000,7]", 50, true},  // corners in either order; an odd trailing number is ignored
    };
    for (const auto& c : cases) {
        CPageFixRscBase* word = FixRsc(std::string(R"({"type":3,"word":"w","ptlist":)") + c.ptlist + "}");
        ASSERT_NE(nullptr, word) << c.ptlist;
        EXPECT_NEAR(c.area, word->GetArea(), 0.001) << c.ptlist;
        EXPECT_EQ(c.valid, word->IsAreaValid()) << c.ptlist;
        EXPECT_TRUE(word->ContainsPoint(cocos2d::CCPoint(0.1f, 0.1f)))
            << "a border point is inside: " << c.ptlist;
        // The y of this point lies within the first rectangle of each case, so the x alone has to
        // rule it out; in the third case it falls between the two rectangles.
        EXPECT_FALSE(word->ContainsPoint(cocos2d::CCPoint(0.25f, 0.12f))) << c.ptlist;
    }
}

TEST_F(BookRecord, ElementsThatCannotServeTheirKindAreRejected) {
    // A type 1 element needs its audio, a large enough area and coordinates within range, and a
    // type 3 element needs its word. For type 4 one list item with a voice is enough, and it may
    // come without any ptlist.
    const struct {
        const char* json;
        bool accepted;
    } cases[] = {
        {R"({"type":1,"rsc":"a.mp3","ptlist":[1000,1000,2000,1500]})", true},
        {R"({"type":1,"ptlist":[1000,1000,2000,1500]})", false},
        {R"({"type":1,"rsc":"a.mp3","ptlist":[1000,1000,1200,1300]})", false},
        {R"({"type":1,"rsc":"a.mp3","ptlist":[1000,-5,2000,1500]})", false},
        {R"({"type":1,"rsc":"a.mp3","ptlist":[1000,1e30,2000,1500]})", false},
        {R"({"type":3,"ptlist":[1000,1000,2000,1500]})", false},
        {R"({"type":4,"list":[{"words":"cat"},{"words":"dog"}]})", false},
        {R"({"type":4,"list":[{"words":"cat"},{"words":"dog","voice":"dog.mp3","d":800}]})", true},
        {R"({"type":2,"ptlist":[1000,1000,2000,1500]})", false},
        {R"({"type":"1","rsc":"a.mp3"})", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.accepted, FixRsc(c.json) != nullptr) << c.json;
}

TEST_F(BookRecord, AChantWritesItsTimesOnlyAboveATenthOfASecond) {
    // Times are milliseconds in JSON and seconds in the object. The start of 50 is 0.05 s, under
    // the limit, so its key is missing from the text below; the end of 2500 is 2.5 s and returns
    // as 2500.
    auto* chant = static_cast<CPageFixRscChant*>(FixRsc(
        R"({"type":1,"rsc":"a.mp3","org":"Hi","start":50,"end":2500,"ptlist":[1000,1000,2000,1500]})"));
    ASSERT_NE(nullptr, chant);
    EXPECT_FLOAT_EQ(2.5f, chant->end);
    vqJson out;
    ASSERT_TRUE(chant->ToJson(&out));
    std::string text;
    out.toString(&text);
    // Whole texts are compared, so the order of the keys is fixed as well as their values.
    EXPECT_EQ(R"({"type":1,"ptlist":[1000,1000,2000,1500],"org":"Hi","rsc":"a.mp3","end":2500})", text);
}

// A time past a day (as a stored record may hold) reads as none, so it is never written back as an
// overflowing integer.
TEST_F(BookRecord, AChantTimePastADayReadsAsNone) {
    // The end is exactly one day, 86,400,000 ms, and must survive, which makes the limit
    // inclusive. Only the start lies beyond it.
    auto* chant = static_cast<CPageFixRscChant*>(
        FixRsc(R"({"type":1,"rsc":"a.mp3","start":1e30,"end":86400000,"ptlist":[1000,1000,2000,1500]})"));
    ASSERT_NE(nullptr, chant);
    EXPECT_EQ(0.0f, chant->start);
    EXPECT_FLOAT_EQ(86400.0f, chant->end);
    vqJson out;
    ASSERT_TRUE(chant->ToJson(&out));
    EXPECT_EQ(0, out.getInt("start", 0));
    EXPECT_EQ(86400000, out.getInt("end", 0));
}

TEST_F(BookRecord, TheSmallestAreaUnderThePointWinsAndChantsOfOneAudioGoInTimeOrder) {
    vqJson json;
    // The areas are 2500 and 100 for the two a.mp3 chants, 900 for b.mp3 and 1 for the type 4
    // element. That last one is kept although a chant that small would be refused.
    Parsed(&json, R"({"no":1,"img":"p1.png","w":800,"h":1000,"fixrsc":[
        {"type":1,"rsc":"a.mp3","start":5000,"ptlist":[0,0,5000,5000]},
        {"type":2},
        {"type":1,"rsc":"b.mp3","start":1000,"ptlist":[6000,6000,9000,9000]},
        {"type":1,"rsc":"a.mp3","start":2000,"ptlist":[1000,1000,2000,2000]},
        {"type":4,"ptlist":[1200,1200,1300,1300],"list":[{"words":"x","voice":"x.mp3"}]}]})");
    CBookPageInfo* page = CBookPageInfo::create();
    ASSERT_TRUE(page->ParseJson(nullptr, &json));
    ASSERT_EQ(4u, page->GetFixRsc().size()) << "the type-2 element is skipped";
    EXPECT_EQ(3, page->GetFixRsc()[2]->index) << "indexes count skipped elements";

    // Position 2 in the list is the element with index 3, as the skipped one leaves no gap. The
    // point lies in both a.mp3 rectangles, and 100 beats 2500.
    EXPECT_EQ(page->GetFixRsc()[2], page->FindFixRscAt(cocos2d::CCPoint(0.15f, 0.15f), true));
    EXPECT_EQ(page->GetFixRsc()[3], page->FindFixRscAt(cocos2d::CCPoint(0.125f, 0.125f), false));
    EXPECT_EQ(page->GetFixRsc()[0], page->FindFixRscAt(cocos2d::CCPoint(0.4f, 0.4f), false));
    EXPECT_EQ(nullptr, page->FindFixRscAt(cocos2d::CCPoint(0.55f, 0.55f), false));

    // Sorting moves the elements, so the lookups by position above have to come first. The starts
    // go from 5, 1, 2 to 2, 5, 1: the a.mp3 chants are ordered and stay ahead of b.mp3, although
    // b.mp3 starts earliest.
    page->SortFixRsc();
    std::vector<float> starts;
    for (CPageFixRscBase* rsc : page->GetFixRsc()) {
        if (auto* chant = dynamic_cast<CPageFixRscChant*>(rsc))
            starts.push_back(chant->start);
    }
    EXPECT_EQ((std::vector<float>{2.0f, 5.0f, 1.0f}), starts) << "b.mp3 keeps its place";
}

TEST_F(BookRecord, RectanglesCloseToEachOtherShareTheirEdgeOnceDrawn) {
    CPageFixRscBase* chant =
        FixRsc(R"({"type":1,"rsc":"a.mp3","ptlist":[1000,1000,3000,2000,3100,1000,5000,2000]})");
    ASSERT_NE(nullptr, chant);
    ASSERT_NE(nullptr, chant->CreateAreaNode(cocos2d::CCSize(800, 1000), 70));
    // Points 1 and 2 are the right edge of the first rectangle and the left edge of the second,
    // read as 3000 and 3100. They are equal only because drawing closes the gap in the element's
    // own points.
    EXPECT_FLOAT_EQ(chant->GetPoints()[1].x, chant->GetPoints()[2].x);
}

TEST_F(BookRecord, AListEntryNeedsItsIdAndNamesAndKeepsWhatOfItsContentReads) {
    // Page 3 has a size of 0 by 0 and is still kept, so a missing size is no reason to skip a
    // page, unlike a missing picture or a width of 99999.
    const std::string content = R"({"pagelist":[{"no":1,"img":"p1.png","w":800,"h":1000},{"no":2},
        {"no":3,"img":"p3.png","w":0,"h":0},{"no":4,"img":"p4.png","w":99999,"h":10},"x"],
        "chapterlist":[{"index_id":10,"name":"Unit 1","page":"1","sub":[{"index_id":11,"name":"Lesson A",
        "page":"2"},{"index_id":12,"name":"No label"}]},{"index_id":20,"name":"Index"},{"index_id":30}]})";
    const std::string title = R"({"poster":"cover.png","pw":258,"ph":368,"pagedesc":"A2,+1,30"})";
    CBookInfo* book = CBookInfo::create();
    vqJson entry;
    Parsed(&entry, Entry(",\"title\":" + Quoted(title) + ",\"content\":" + Quoted(content)));
    ASSERT_TRUE(book->ParseJson(&entry));
    EXPECT_EQ("cover.png", book->poster);
    ASSERT_EQ(2u, book->GetPages().size())
        << "pages without a picture or of a size past any page are skipped";
    EXPECT_EQ(3, book->GetPages()[1]->no);
    ASSERT_EQ(2u, book->GetChapters().size()) << "a chapter without a name is dropped";
    CBookKPInfo* unit = book->GetChapters()[0];
    ASSERT_EQ(1u, unit->children.size()) << "a child without a page label is dropped";
    EXPECT_EQ(-1, book->GetChapters()[1]->pageNo) << "a top-level chapter without a label stays";
    EXPECT_EQ(unit->children[0], book->FindChapterById(11));
    // The unit has no further child, so the step after its last child leads to the unit's next
    // sibling.
    EXPECT_EQ(book->GetChapters()[1], book->NextChapter(unit->children[0]));

    for (const char* bad : {R"({"index_id":0,"book_name":"x"})", "{}"}) {
        vqJson json;
        Parsed(&json, bad);
        EXPECT_FALSE(CBookInfo::create()->ParseJson(&json)) << bad;
    }
    // The entry itself is valid JSON; only the texts held in title and content fail to parse. They
    // are optional detail, so the entry must still be accepted.
    vqJson garbage;
    Parsed(&garbage, Entry(R"(,"title":"{not json","content":"[1,2")"));
    CBookInfo* plain = CBookInfo::create();
    EXPECT_TRUE(plain->ParseJson(&garbage)) << "unreadable texts leave the entry as a book without detail";
    EXPECT_TRUE(plain->GetPages().empty());
}

TEST_F(BookRecord, ChapterTreesDeeperThanTheLimitAreCutNotFollowed) {
    // One hundred wraps around the innermost chapter make 101 levels. All of them share one id, so
    // a repeated id does not end the descent either.
    std::string tree = R"({"index_id":1,"name":"n","page":"1"})";
    for (int depth = 0; depth < 100; ++depth)
        tree = R"({"index_id":1,"name":"n","page":"1","sub":[)" + tree + "]}";
    vqJson content;
    Parsed(&content, "{\"chapterlist\":[" + tree + "]}");
    CBookInfo* book = CBookInfo::create();
    ASSERT_TRUE(book->ParseChapterList(&content));
    ASSERT_EQ(1u, book->GetChapters().size());
    int depth = 0;
    // Counts the steps below the top chapter, so the limit is met by kMaxDepth + 1 nodes in a
    // line.
    for (CBookKPInfo* node = book->GetChapters()[0]; !node->children.empty(); node = node->children[0])
        ++depth;
    EXPECT_EQ(CBookKPInfo::kMaxDepth, depth);
}

}  // namespace
