#include "base/vqJson.h"
#include "features/news/vqNewsArticle.h"
#include "features/news/vqNewsRecords.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

std::unique_ptr<vqJson> Json(const std::string& text) {
    auto json = std::make_unique<vqJson>();
    EXPECT_TRUE(json->parse(text.c_str())) << text;
    return json;
}

vqNewsArticle Article(const std::string& data) {
    return vqNewsArticle::Parse(Json(data).get());
}

TEST(NewsArticle, FlagsSegmentsAndTimesAreReadAsTheServiceMeansThem) {
    EXPECT_TRUE(Article(R"({"vote":1,"good":1})").vote);
    EXPECT_FALSE(Article(R"({"vote":2})").vote);
    EXPECT_FALSE(Article(R"({"vote":"1"})").vote);
    EXPECT_FALSE(Article(R"({"good":0})").good);
    EXPECT_TRUE(Article(R"({})").segment.empty());
    EXPECT_EQ(Article(R"({"segment":[3,"x",5,{}]})").segment, (std::vector<int>{3, 5}));
    // Times after 2038 and times in milliseconds stay positive.
    EXPECT_EQ(Article(R"({"updatetime":4102444800})").updatetime, 4102444800);
    EXPECT_EQ(Article(R"({"createtime":1700000000000})").createtime, 1700000000000);

    const vqNewsArticle full = Article(
        R"({"columnid":31,"informationid":"a1","title":"T","readusercnt":9,"deletestate":1,"auditstate":4,)"
        R"("creator":7,"context":"ctx"})");
    EXPECT_EQ(full.columnid, 31);
    EXPECT_EQ(full.informationid, "a1");
    EXPECT_EQ(full.readcount, 9);
    EXPECT_EQ(full.deletestate, 1);
    EXPECT_EQ(full.context, "ctx");
    // Statistics come later.
    EXPECT_EQ(full.commentcount, -1);
    EXPECT_EQ(full.thumbcount, -1);
    EXPECT_EQ(vqNewsArticle::Parse(nullptr).columnid, -1);
}

TEST(NewsArticle, TheCoverIsOneReferenceOrOneOrThreePictures) {
    struct Case {
        std::string image;
        bool three;
        std::vector<std::string> names;
        int firstWidth;
    } cases[] = {
        {"", false, {}, 0},
        {"pic/a.jpg", false, {"pic/a.jpg"}, 0},
        {R"({"name1":"a.jpg","w1":640,"h1":480})", false, {"a.jpg"}, 640},
        {R"({"name1":"a.jpg","name2":"b.jpg","name3":"c.jpg","w1":99999})",
         true,
         {"a.jpg", "b.jpg", "c.jpg"},
         0},
        {R"({"name1":"a.jpg","w1":-5})", false, {"a.jpg"}, 0},
        {R"({not json)", false, {}, 0},
    };
    for (const Case& c : cases) {
        vqNewsArticle article;
        article.image = c.image;
        const vqNewsCover cover = article.Cover();
        EXPECT_EQ(cover.threePictures, c.three) << c.image;
        std::vector<std::string> names;
        for (const auto& picture : cover.pictures)
            names.push_back(picture.name);
        EXPECT_EQ(names, c.names) << c.image;
        if (!cover.pictures.empty()) {
            EXPECT_EQ(cover.pictures[0].width, c.firstWidth) << c.image;
        }
    }
}

TEST(NewsRecords, ColumnsSkipRepeatedIdsAndReadTheirDates) {
    auto reply = Json(
        R"({"data":[{"columnid":3,"name":"A","createtime":"/Date(1700000000000+0800)/","contribute":{"value":2}},)"
        R"(7,{"columnid":3,"name":"again"},{"columnid":5,"name":"B","identity":7}]})");
    const std::vector<vqNewsColumn> columns = vqNewsColumn::ParseList(reply.get());
    ASSERT_EQ(columns.size(), 2u);
    EXPECT_EQ(columns[0].name, "A");
    EXPECT_EQ(columns[0].createtime, 1700000000);
    EXPECT_EQ(columns[0].contribute, 2);
    EXPECT_EQ(columns[1].contribute, 0);
    EXPECT_EQ(columns[1].identity, 7);
    EXPECT_TRUE(vqNewsColumn::ParseList(Json(R"({"data":"x"})").get()).empty());
}

TEST(NewsRecords, ACarouselTravelsAsTextAndReadsBackTheSame) {
    const std::vector<vqNewsCarouselItem> items = {{0, "a.jpg", "First", "vqapp://x"}, {1, "b.jpg", "", ""}};
    const std::string text = vqNewsCarouselItem::MakeText(items);
    EXPECT_EQ(text, R"({"ScrollImage":[{"img":"a.jpg","text":"First","url":"vqapp://x"},)"
                    R"({"img":"b.jpg","text":"","url":""}]})");
    const std::vector<vqNewsCarouselItem> read = vqNewsCarouselItem::ParseText(text);
    ASSERT_EQ(read.size(), 2u);
    EXPECT_EQ(read[1].index, 1);
    EXPECT_EQ(read[0].url, "vqapp://x");
    EXPECT_EQ(vqNewsCarouselItem::MakeText({}), "{}");

    std::string many = R"({"ScrollImage":[)";
    for (int i = 0; i < 10000; ++i)
        many += std::string(i ? "," : "") + R"({"img":"p.jpg"})";
    many += "]}";
    const std::string longLink(1 << 20, 'x');
    struct Case {
        std::string text;
        size_t items;
    } cases[] = {{"", 0},
                 {"not json", 0},
                 {"{}", 0},
                 {R"({"ScrollImage":"x"})", 0},
                 {many, vqNewsCarouselItem::kLargestCarousel},
                 {R"({"ScrollImage":[{"img":"a","url":")" + longLink + R"("}]})", 1}};
    for (const Case& c : cases)
        EXPECT_EQ(vqNewsCarouselItem::ParseText(c.text).size(), c.items) << c.text.substr(0, 40);
    EXPECT_EQ(vqNewsCarouselItem::ParseText(cases[5].text)[0].url, "");
}

TEST(NewsRecords, IdListsTakeShortTextsOnly) {
    const std::string hugeId(1 << 20, '7');
    auto reply = Json(R"({"data":["a",3,"",")" + hugeId + R"(","b",{"x":1}]})");
    EXPECT_EQ(vqNewsParseIdList(reply.get()), (std::vector<std::string>{"a", "b"}));
    std::string many = R"({"data":[)";
    for (int i = 0; i < 100000; ++i)
        many += std::string(i ? "," : "") + "\"" + std::to_string(i) + "\"";
    many += "]}";
    EXPECT_LE(vqNewsParseIdList(Json(many).get()).size(), 1000u);

    auto recommended =
        Json(R"({"data":[{"informationid":"a","rate":5},{"rate":9},{"informationid":"b","rate":9}]})");
    const auto ids = vqNewsRecommendedId::ParseList(recommended.get());
    ASSERT_EQ(ids.size(), 2u);
    EXPECT_EQ(ids[1].informationid, "b");
    EXPECT_EQ(ids[1].rate, 9);
}

TEST(NewsRecords, SegmentsComeOnlyWithASuccessfulReply) {
    struct Case {
        std::string reply;
        size_t segments;
    } cases[] = {
        {R"({"result":0,"data":{"segments":[{"id":1,"name":"Primary"},{"id":2,"name":"Junior"}]}})", 2},
        {R"({"result":1,"data":{"segments":[{"id":1,"name":"Primary"}]}})", 0},
        {R"({"result":0,"data":{}})", 0},
        {R"({"data":{"segments":[{"id":1}]}})", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(vqNewsSegment::ParseReply(Json(c.reply).get()).size(), c.segments) << c.reply;
}

}  // namespace
