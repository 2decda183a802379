/*
 * Checks how a template's record, the summary cut from its content and the category menu are built
 * from JSON. Element() puts a content text under a template's keys; that text is JSON of its own
 * inside a string, so it can be unreadable while the element around it is fine. The cutting rules
 * are also tested on vq_content_summary() directly, without a record. Several tests feed oversized
 * or looping input to show that reading comes to an end.
 */
#include "features/newcampaign/templates/vqTemplateData.h"

#include "base/vqContentSummary.h"
#include "base/vqDateTime.h"
#include "base/vqJson.h"
#include "features/newcampaign/templates/vqTemplateCatalog.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

std::unique_ptr<vqJson> Parsed(const std::string& text) {
    auto json = std::make_unique<vqJson>();
    EXPECT_TRUE(json->parse(text.c_str())) << text;
    return json;
}

// A template element whose "tmp_content" is the given text.
std::unique_ptr<vqJson> Element(const std::string& content) {
    auto element = Parsed(R"({"tmp_id": 41, "tmp_name": "Book of the month", "join_role": 5,
        "active_works_type": 3, "in_time": 1796083200, "cnt_view": 12, "cnt_use": 4})");
    element->setStdString("tmp_content", content);
    return element;
}

// Builds content of text items, type 10, and returns it as a string, the form Element() takes. The
// JSON writer does the escaping of line breaks and quotes.
std::string Texts(const std::vector<std::string>& texts) {
    vqJson content;
    for (const std::string& text : texts) {
        auto* item = new vqJson();
        item->setInt("type", 10);
        item->setStdString("text", text);
        content.appendObjectToArray("list", item, true);
    }
    std::string out;
    content.toString(&out);
    return out;
}

TEST(TemplateData, ReadsItsKeysWithTheTimeInTheLocalZone) {
    vqTemplateData* record = vqTemplateData::create(*Element(R"({"summary": "S", "poster": {"image": "p.png"}})"));
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->tmpId, 41);
    EXPECT_EQ(record->tmpName, "Book of the month");
    EXPECT_EQ(record->joinRole, 5);
    EXPECT_EQ(record->activeWorksType, 3);
    EXPECT_EQ(record->viewCount, 12);
    EXPECT_EQ(record->useCount, 4);
    EXPECT_EQ(record->inTime, vq_sub_local_offset(1796083200));
    EXPECT_EQ(record->templateSummary, "S");
    EXPECT_EQ(record->posterImage, "p.png");
    // An object without keys still gives a record, with zeros and empty texts, so a record that is
    // not null does not mean that the keys were there.
    vqTemplateData* empty = vqTemplateData::create(*Parsed("{}"));
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->tmpId, 0);
    EXPECT_EQ(empty->tmpName, "");
}

TEST(TemplateData, DerivesWhatTheContentDoesNotGiveFromItsItems) {
    // Too long for 80 columns once joined: "Books:" takes 6, which leaves 74 for this text, and
    // they end after the "the" of "then".
    const std::string longText = "Read a book\nthis month and tell the class what you liked most about it, "
                                 "then hand in a photo and a few lines.";
    // Given values win over the items, each by itself: a given summary still lets the poster come
    // from an item, and the reverse. Otherwise the texts of type 10 make the summary, and the
    // first item of type 20 with a non-empty rsc is the poster. Content that cannot be read leaves
    // both empty but does not cost the record.
    const struct {
        std::string content;
        std::string summary;
        std::string poster;
    } cases[] = {
        // The word and the second text joined, line breaks dropped, cut at 80 one-byte characters.
        {Texts({"Books:", longText}),
         "Books:Read a bookthis month and tell the class what you liked most about it, the...", ""},
        {R"({"summary": "Given", "list": [{"type": 10, "text": "Other"}, {"type": 20, "rsc": "a.png"}]})",
         "Given", "a.png"},
        {R"({"poster": {"image": "given.png"}, "list": [{"type": 20, "rsc": "a.png"}, {"type": 10, "text": "T"}]})",
         "T", "given.png"},
        {R"({"list": [{"type": 20, "rsc": ""}, {"type": 20, "rsc": "first.png"}, {"type": 20, "rsc": "second.png"}]})",
         "", "first.png"},
        {R"({"list": [{"type": 10, "text": "\n   Spaces first"}, 7, null, {"type": 30, "rsc": "v.mp4"}]})",
         "Spaces first", ""},
        {"not json", "", ""},
        {R"({"list": "no array"})", "", ""},
        {"", "", ""},
    };
    for (const auto& each : cases) {
        vqTemplateData* record = vqTemplateData::create(*Element(each.content));
        ASSERT_NE(record, nullptr) << each.content;
        EXPECT_EQ(record->templateSummary, each.summary) << each.content;
        EXPECT_EQ(record->posterImage, each.poster) << each.content;
    }
}

TEST(ContentSummary, CutsAtEightyColumnsCountingWideCharactersTwice) {
    std::string chinese;
    for (int i = 0; i < 45; ++i)
        chinese += "\xE6\xB4\xBB";  // one CJK character
    // Cut by bytes: 40 characters of three bytes, two columns each, fill the 80 columns exactly.
    // 39 of them make 78 and stay whole.
    const std::string forty = chinese.substr(0, 40 * 3);
    // Reaching the limit already counts as a cut: 79 columns are returned as they are, while 80
    // get the dots although no character is lost.
    const struct {
        std::string texts;
        std::string summary;
    } cases[] = {
        {std::string(79, 'a'), std::string(79, 'a')},
        {std::string(80, 'a'), std::string(80, 'a') + "..."},
        {std::string(81, 'a'), std::string(80, 'a') + "..."},
        {chinese, forty + "..."},
        {chinese.substr(0, 39 * 3), chinese.substr(0, 39 * 3)},
        {"\r\n  a b\nc", "a bc"},
        {"   \n\n", ""},
        // A broken sequence at the end counts as one byte rather than reading past the text.
        {"ab\xE6", "ab\xE6"},
    };
    for (const auto& each : cases)
        EXPECT_EQ(vq_content_summary(each.texts), each.summary) << each.texts;
}

TEST(ContentSummary, AnUncutSummaryFollowedByMoreTextSummarisesTheWhole) {
    const std::string first = "  Short start\n";
    const std::string rest(100, 'x');
    bool cut = true;
    const std::string part = vq_content_summary(first, &cut);
    // An uncut part can be joined with later text and summarised again, with the same result as
    // the whole: "Short start" has 11 columns, so 69 of the x follow. Text can therefore be
    // gathered piece by piece until cut is true.
    EXPECT_FALSE(cut);
    EXPECT_EQ(vq_content_summary(part + rest, &cut), vq_content_summary(first + rest));
    EXPECT_TRUE(cut);
}

TEST(TemplateData, AContentOfManyItemsIsReadOnlyAsFarAsNeeded) {
    vqJson content;
    for (int i = 0; i < 100000; ++i) {
        auto* item = new vqJson();
        item->setInt("type", 10);
        // The first text fills the 80 columns alone, so the summary has no need of the other
        // 99,999.
        item->setStdString("text", i == 0 ? std::string(100, 'w') : "more");
        content.appendObjectToArray("list", item, true);
    }
    auto* picture = new vqJson();
    picture->setInt("type", 20);
    picture->setString("rsc", "late.png");
    content.appendObjectToArray("list", picture, true);
    std::string text;
    content.toString(&text);
    vqTemplateData* record = vqTemplateData::create(*Element(text));
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->templateSummary, std::string(80, 'w') + "...");
    // The picture lies beyond the items read.
    EXPECT_EQ(record->posterImage, "");
}

TEST(TemplateData, ContentTooDeepOrHugeLeavesTheSummaryAndPosterEmptyOrBounded) {
    // A hundred thousand nested arrays would exhaust the stack of a parser that calls itself for
    // each level without a limit. The record must come out as it does for content that is not
    // JSON.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    vqTemplateData* nested = vqTemplateData::create(*Element(deep));
    ASSERT_NE(nested, nullptr);
    EXPECT_EQ(nested->templateSummary, "");
    EXPECT_EQ(nested->posterImage, "");
    // One text item of 16 MB: the summary is still the first eighty columns.
    const std::string huge = R"({"list": [{"type": 10, "text": ")" + std::string(16 << 20, 'h') + R"("}]})";
    vqTemplateData* big = vqTemplateData::create(*Element(huge));
    ASSERT_NE(big, nullptr);
    EXPECT_EQ(big->templateSummary, std::string(80, 'h') + "...");
}

// Copies the list of pointers while the nodes stay part of reply, so reply has to live as long as
// the result is in use. Without "data" the list is empty.
std::vector<vqJsonNode*> Data(vqJson& reply) {
    std::vector<vqJsonNode*>* data = reply.getArray("data");
    return data ? *data : std::vector<vqJsonNode*>{};
}

// "name:sub,sub" for each top-level category.
std::vector<std::string> Menu(const vqTemplateCatalog& catalog) {
    std::vector<std::string> out;
    for (const TemplateCategory* category : catalog.topLevel()) {
        std::string line = category->name + ":";
        for (size_t i = 0; i < category->subcategories.size(); ++i) {
            const TemplateCategory* sub = catalog.find(category->subcategories[i]);
            // An id with no category behind it shows up as "?", so a wrong link fails the
            // comparison instead of using a null pointer.
            line += (i ? "," : "") + (sub ? sub->name : std::string("?"));
        }
        out.push_back(line);
    }
    return out;
}

TEST(TemplateCatalog, CategoriesInAnyOrderBecomeTheSameMenu) {
    const struct {
        const char* data;
        std::vector<std::string> menu;
    } cases[] = {
        {R"([{"cate_id": 1, "cate_name": "Reading"}, {"cate_id": 2, "cate_name": "Reports", "parent_id": 1},
             {"cate_id": 3, "cate_name": "Art", "parent_id": 0}])",
         {"Reading:Reports", "Art:"}},
        // The child before its parent.
        {R"([{"cate_id": 2, "cate_name": "Reports", "parent_id": 1}, {"cate_id": 1, "cate_name": "Reading"}])",
         {"Reading:Reports"}},
        // Missing names, ids below 1, a repeated id: skipped; the first of an id holds.
        {R"([{"cate_id": 0, "cate_name": "Zero"}, {"cate_id": -4, "cate_name": "Minus"}, {"cate_id": 5},
             {"cate_id": 6, "cate_name": ""}, {"cate_id": 7, "cate_name": "Seven"}, {"cate_id": 7, "cate_name": "Again"},
             "text", 12, null])",
         {"Seven:"}},
        // A parent that is itself, a loop of two: top-level.
        {R"([{"cate_id": 8, "cate_name": "Self", "parent_id": 8}, {"cate_id": 9, "cate_name": "A", "parent_id": 10},
             {"cate_id": 10, "cate_name": "B", "parent_id": 9}])",
         {"Self:", "A:", "B:"}},
        // A parent not given at all: under no category.
        {R"([{"cate_id": 11, "cate_name": "Orphan", "parent_id": 99}, {"cate_id": 12, "cate_name": "Top"}])",
         {"Top:"}},
    };
    for (const auto& each : cases) {
        auto reply = Parsed(std::string(R"({"data": )") + each.data + "}");
        vqTemplateCatalog catalog;
        // The whole array goes to one read(), as a child can stand before its parent in it.
        catalog.read(Data(*reply));
        EXPECT_EQ(Menu(catalog), each.menu) << each.data;
    }
}

TEST(TemplateCatalog, TenThousandCategoriesInALongChainAreReadWithoutEndlessWalks) {
    vqJson reply;
    for (int id = 1; id <= 10000; ++id) {
        auto* category = new vqJson();
        category->setInt("cate_id", id);
        category->setStdString("cate_name", "C" + std::to_string(id));
        // Category 1 has the last one as its parent, which closes the chain into a loop of 10000.
        // Following parents without a bound would never end there, and walking the full loop for
        // each category would take 100 million steps.
        category->setInt("parent_id", id == 1 ? 10000 : id - 1);
        reply.appendObjectToArray("data", category, true);
    }
    vqTemplateCatalog catalog;
    catalog.read(Data(reply));
    ASSERT_NE(catalog.find(5000), nullptr);
    // The loop does not undo the links inside it: 5001 still stands under 5000, and nothing else
    // does.
    EXPECT_EQ(catalog.find(5000)->subcategories, std::vector<int>{5001});
}

}  // namespace
