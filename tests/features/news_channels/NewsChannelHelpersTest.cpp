/*
 * Checks the helpers of the channel news that work on plain values, so no scene, server or clock
 * is needed. JSON texts become records, numbers become shown texts or picture paths, a
 * configuration becomes comment settings, links become checked parameters, and a stored text
 * becomes a cell order. Most tests walk a table of cases and print the case's input on failure.
 * Json and Ordered do the preparation that several cases share.
 */
#include "app/public/vqCommentServices.h"
#include "base/vqJson.h"
#include "features/news/public/vqNewsFormatCount.h"
#include "features/news_channels/vqNewsAreaIcon.h"
#include "features/news_channels/vqNewsChannelOrder.h"
#include "features/news_channels/vqNewsChannelRecords.h"
#include "features/news_channels/vqNewsCommentConfig.h"
#include "features/news_channels/vqNewsDetailsScene.h"
#include "features/news_channels/vqNewsLinkParams.h"
#include "runtime/CURI.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

// Reports a bad text with EXPECT because ASSERT cannot be used in a function that returns a value.
// The caller owns the document, and pointers to its parts are valid only as long as it lives; a
// temporary lasts to the end of the call it is passed to.
std::unique_ptr<vqJson> Json(const std::string& text) {
    auto json = std::make_unique<vqJson>();
    EXPECT_TRUE(json->parse(text.c_str())) << text;
    return json;
}

TEST(NewsChannelRecords, KeysDefaultsAndFlagsReadAsTheServiceSendsThem) {
    const auto data =
        Json(R"({"channel_id":7,"news_id":"n1","news_title":"T","creator_uname":"list name",)"
             R"("creator_username":"detail name","commet_cnt":4,"tag_vote":1,"tag_good":2,"iscollect":"1",)"
             R"("read_cnt":99999999999,"release_date":"not a date"})");
    // The same object is read twice: a list reply takes the creator from "creator_uname", a detail
    // reply from "creator_username". Both keys are present, so a mix-up would show.
    const vqNewsItemInfo listItem = vqNewsItemInfo::Read(data.get(), vqNewsItemInfo::Reply::List);
    EXPECT_EQ(listItem.creatorName, "list name");
    EXPECT_EQ(vqNewsItemInfo::Read(data.get(), vqNewsItemInfo::Reply::Detail).creatorName, "detail name");
    EXPECT_EQ(listItem.channelId, 7);
    EXPECT_EQ(listItem.commentCount, 4);
    EXPECT_TRUE(listItem.voteOn);
    // Flags hold only for a 1; numbers out of range and texts in number places read as missing.
    EXPECT_FALSE(listItem.goodOn);
    // The collected flag came as the text "1", not as the number, and so does not hold.
    EXPECT_FALSE(listItem.collected);
    // 99999999999 does not fit an int; it reads as 0 instead of being cut to some other number.
    EXPECT_EQ(listItem.readCount, 0);
    EXPECT_EQ(listItem.releaseDate, 0);
    EXPECT_EQ(listItem.columnId, 0);
    EXPECT_EQ(listItem.source, "");

    const vqNewsChannelInfo channel = vqNewsChannelInfo::Read(
        Json(R"({"channel_id":12,"channel_name":"North","attention":1,"hasnew":0,"channel_type":3})").get());
    EXPECT_EQ(channel.channelId, 12);
    EXPECT_TRUE(channel.followed);
    EXPECT_FALSE(channel.hasNew);
    // The reply has no province, and a missing number reads as 0.
    EXPECT_EQ(channel.province, 0);

    const vqNewsColumnInfo column =
        vqNewsColumnInfo::Read(Json(R"({"column_id":5,"if_visible":1,"if_contribute":0,"range":7})").get());
    EXPECT_TRUE(column.visible);
    EXPECT_FALSE(column.contribute);
    EXPECT_EQ(column.range, 7);
}

TEST(NewsChannelRecords, ElementsThatAreNotObjectsAreSkippedAndTheCountIsBounded) {
    const auto reply = Json(R"({"data":[1,{"channel_id":1},"x",null,{"channel_id":2},{"channel_id":3}]})");
    // The limit counts the objects kept, not the elements looked at: with 2, the reading passes
    // over 1, "x" and null and still reaches channel 2, while channel 3 is left out. The pointers
    // belong to the reply, which has to stay alive beside them.
    const std::vector<vqJson*> objects = vqNewsObjectsOf(reply->getArray("data"), 2);
    ASSERT_EQ(objects.size(), 2u);
    EXPECT_EQ(vqNewsChannelInfo::Read(objects[1]).channelId, 2);
    EXPECT_TRUE(vqNewsObjectsOf(nullptr, 10).empty());
}

// A reporter's columns come as a text holding a JSON array: only its whole numbers count, and a text that
// does not parse names no column (every column).
TEST(NewsChannelRecords, AReportersColumnsAreTheNumbersOfItsColumnText) {
    // The text is pasted into a JSON string, so its quotes are already escaped: the fourth case
    // arrives as [71,"x",1.5,72] and gives 71 and 72. The plain "71" gives nothing because it is a
    // number and not an array.
    struct Case {
        const char* text;
        std::vector<int> ids;
    } cases[] = {{"", {}},         {"[]", {}}, {"[71,72]", {71, 72}}, {"[71,\\\"x\\\",1.5,72]", {71, 72}},
                 {"not json", {}}, {"71", {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        vqJson element;
        ASSERT_TRUE(element.parse((std::string(R"({"user_id":5,"uname":"A","gender":2,"login_name":"a",)") +
                                   R"("column_ids":")" + c.text + "\"}")
                                      .c_str()));
        const vqNewsReporterInfo reporter = vqNewsReporterInfo::Read(&element);
        EXPECT_EQ(reporter.userId, 5);
        EXPECT_EQ(reporter.gender, 2);
        EXPECT_EQ(reporter.columnIds, c.ids);
    }
}

TEST(NewsChannelRecords, ATitleImageIsAPictureSetOnlyWhenItParses) {
    // Text that does not parse as a set is kept whole as a single address, even the cut-off
    // {"name1": of the fourth case. In a set the pictures keep their order across a gap, so name1
    // and name3 give two entries, and w1 alone adds none. An empty object is a set without
    // pictures, so a true isSet does not promise an address.
    struct Case {
        std::string text;
        bool isSet;
        std::vector<std::string> addresses;
    } cases[] = {
        {"", false, {}},
        {"http://x/a.jpg", false, {"http://x/a.jpg"}},
        {R"({"name1":"a.jpg","name3":"c.jpg","w1":640})", true, {"a.jpg", "c.jpg"}},
        {R"({"name1":)", false, {R"({"name1":)"}},
        {R"({})", true, {}},
    };
    for (const Case& c : cases) {
        const vqNewsTitleImages images = vqNewsTitleImages::Read(c.text);
        std::vector<std::string> addresses;
        for (const auto& picture : images.pictures)
            addresses.push_back(picture.address);
        EXPECT_EQ(images.isSet, c.isSet) << c.text;
        EXPECT_EQ(addresses, c.addresses) << c.text;
    }
}

TEST(NewsChannelTexts, CountsAboveNineThousandNineHundredNinetyNineAreInTensOfThousands) {
    // 9999 and 10000 are the two sides of the limit. Above it one decimal is shown, even a zero:
    // 12345 is 1.2345 tens of thousands and reads "1.2w".
    struct Case {
        int count;
        const char* shown;
    } cases[] = {{0, "0"}, {9999, "9999"}, {10000, "1.0w"}, {12345, "1.2w"}, {123456, "12.3w"}};
    for (const Case& c : cases)
        EXPECT_EQ(vqNewsFormatCount(c.count), c.shown) << c.count;
}

TEST(NewsAreaIcon, TheMostPreciseKnownLevelChoosesThePicture) {
    // Type 3 has its own picture whatever the area says. For type 1 the county is preferred to the
    // city and the city to the province, with 0 for a level that is not given; all three at 0 give
    // the logo. A -1 in one of the levels gives an empty path, even beside the known province 5.
    struct Case {
        int type, province, city, county;
        const char* icon;
    } cases[] = {
        {3, 5, 6, 7, "ui/NewsScene/xue.png"},
        {1, 5, 6, 7, "ui/NewsScene/qu.png"},
        {1, 5, 6, 0, "ui/NewsScene/shi.png"},
        {1, 5, 0, 0, "ui/NewsScene/sheng.png"},
        {1, 0, 0, 0, "ui/NewsScene/vqzologo.png"},
        {1, 5, 0, -1, ""},
        {1, 5, -1, 0, ""},
        {1, -1, 0, 0, ""},
    };
    for (const Case& c : cases) {
        vqNewsChannelInfo channel;
        channel.type = c.type;
        channel.province = c.province;
        channel.city = c.city;
        channel.county = c.county;
        EXPECT_EQ(NewsAreaIconPath(channel), c.icon)
            << c.type << " " << c.province << " " << c.city << " " << c.county;
    }
}

TEST(NewsCommentConfig, TheAppConfigurationSetsTheBlockOptions) {
    // Comments are allowed when "comment" is 1 and the article has voteOn; the second and third
    // rows each lack one of the two. The length comes from "v2" and is 0 without it. In "style1",
    // 8 lets users delete their own comments and 16 counts for a manager alone, as the two rows
    // with 16 show. 96 is 32 + 64 and sets styleBit5 and styleBit6 together.
    struct Case {
        const char* config;
        bool voteOn;
        bool manager;
        bool allowed, ownExtra, deleteOwn, manages, unlike, bit5, bit6;
        int maxLength;
    } cases[] = {
        {R"({"comment":1,"v2":300})", true, false, true, false, false, false, false, false, false, 300},
        {R"({"comment":1})", false, false, false, false, false, false, false, false, false, 0},
        {R"({"comment":0})", true, false, false, false, false, false, false, false, false, 0},
        {R"({"comment":1,"style1":8})", true, false, true, false, true, false, false, false, false, 0},
        {R"({"comment":1,"style1":16})", true, false, true, false, false, false, false, false, false, 0},
        {R"({"comment":1,"style1":16})", true, true, true, false, false, true, false, false, false, 0},
        {R"({"comment":1,"style1":96,"style2":2,"style3":8})", true, false, true, true, false, false, true,
         true, true, 0},
    };
    for (const Case& c : cases) {
        vqNewsItemInfo item;
        item.voteOn = c.voteOn;
        vqCommentBlockSettings settings;
        NewsApplyCommentConfig(&item, &settings, Json(c.config).get(), c.manager);
        EXPECT_EQ(settings.commentAllowed, c.allowed) << c.config;
        EXPECT_EQ(settings.ownExtraButton, c.ownExtra) << c.config;
        EXPECT_EQ(settings.deleteOwnAllowed, c.deleteOwn) << c.config;
        EXPECT_EQ(settings.managesComments, c.manages) << c.config << " " << c.manager;
        EXPECT_EQ(settings.unlikeAllowed, c.unlike) << c.config;
        EXPECT_EQ(settings.styleBit5, c.bit5) << c.config;
        EXPECT_EQ(settings.styleBit6, c.bit6) << c.config;
        EXPECT_EQ(settings.maxLength, c.maxLength) << c.config;
    }
    // Without a configuration the block keeps its defaults.
    vqCommentBlockSettings untouched;
    // Article and configuration are both null here. The result is compared with freshly made
    // settings rather than a number, so the check still holds if the default changes.
    NewsApplyCommentConfig(nullptr, &untouched, nullptr, true);
    EXPECT_EQ(untouched.maxLength, vqCommentBlockSettings().maxLength);
}

TEST(NewsLinkParams, LinkValuesFromOutsideAreCheckedBeforeUse) {
    // An unusable channel reads as -1: "12x", " 7" and a number too large for an int all do, while
    // "-3" is a whole number and passes as it is. A null id reads as empty. The control character
    // literals are split in two because a hex escape would take the following b as another digit.
    struct Case {
        const char* newsId;
        const char* channelId;
        std::string expectedNews;
        int expectedChannel;
    } cases[] = {
        {"n-42", "7", "n-42", 7},    {"", "12", "", 12}, {nullptr, "12x", "", -1}, {"a\tb", "", "", -1},
        {"", "99999999999", "", -1}, {"", "-3", "", -3}, {"", " 7", "", -1},
        // Control characters and DEL are refused; a space and the bytes of other scripts are not.
        {"a\x1f" "b", "", "", -1}, {"a\x7f" "b", "", "", -1}, {"n 1", "", "n 1", -1},
        {"新闻", "", "新闻", -1},
    };
    for (const Case& c : cases) {
        const vqNewsLinkParams link = vqNewsLinkParams::Read(c.newsId, c.channelId, "");
        // A null char pointer must not be streamed, so the message puts a word in its place.
        EXPECT_EQ(link.newsId, c.expectedNews) << (c.newsId ? c.newsId : "null");
        EXPECT_EQ(link.channelId, c.expectedChannel) << c.channelId;
    }
    // One byte over the limit refuses the whole id; a shortened id could name another article.
    const std::string longId(vqNewsLinkParams::kLargestNewsIdBytes + 1, 'a');
    EXPECT_EQ(vqNewsLinkParams::Read(longId.c_str(), "", "").newsId, "");
    // A title is cut instead of refused, and by characters, not bytes: this one takes three bytes
    // in UTF-8, so the kept part is three times the limit in bytes and no character is split.
    std::string longTitle;
    for (int i = 0; i < 300; ++i)
        longTitle += "\xe4\xb8\xad";
    EXPECT_EQ(vqNewsLinkParams::Read("", "", longTitle.c_str()).title,
              longTitle.substr(0, 3 * vqNewsLinkParams::kLargestTitleChars));
}

// The article link the detail copies comes back whole through the link check; encoded control
// characters still close the article.
TEST(NewsLinkParams, EncodedValuesAreDecodedBeforeTheyAreChecked) {
    // The values hold characters with a meaning of their own in a link, such as #, &, =, ? and %,
    // next to spaces and UTF-8 bytes. Without encoding, "n#1" would end at the # and the title
    // would fall apart at the &.
    struct Case {
        std::string newsId, title;
    } cases[] = {{"n-42", "Spring fair"}, {"n#1", "A&B C=D?"}, {"n1", "\xe6\x98\xa5\xe5\xa4\xa9 100%"}};
    for (const Case& c : cases) {
        const CURI uri(vqNewsDetailsScene::ArticleLink(c.newsId, c.title).c_str());
        const vqNewsLinkParams link = vqNewsLinkParams::Read(&uri);
        EXPECT_EQ(link.newsId, c.newsId);
        EXPECT_EQ(link.title, c.title);
    }
    // The raw text holds no control character; %0A becomes a line break only by decoding, so an
    // empty id shows that the check runs on the decoded value.
    const CURI controls("vqshell://campusinfo2?newsid=a%0Ab&title=x");
    EXPECT_EQ(vqNewsLinkParams::Read(&controls).newsId, "");
}

// Channel cells in list order as the home adds them: followed channels in area order, then the all-news
// cell; their ids in position order after the stored text is applied.
std::vector<int> Ordered(const std::string& stored, const std::vector<std::optional<int>>& cells) {
    std::vector<vqNewsChannelOrder::Slot> slots;
    // Positions start past the end, at 3, 4 and 5 for three cells, so a cell that Apply leaves
    // alone is caught: at() throws for it below. Two cells given one position leave a -1 in the
    // result, which matches no expected order.
    for (size_t i = 0; i < cells.size(); ++i)
        slots.push_back({cells[i], static_cast<int>(cells.size() + i)});
    vqNewsChannelOrder::Apply(stored, &slots);
    std::vector<int> ids(slots.size(), -1);
    for (const auto& slot : slots)
        ids.at(static_cast<size_t>(slot.position)) = slot.channelId.value_or(vqNewsChannelOrder::kAllNewsId);
    return ids;
}

TEST(NewsChannelOrder, TheStoredTextOrdersTheCells) {
    const std::optional<int> allNews;
    // An empty optional stands for the all-news cell. With "99,7," the unknown 99 passes its first
    // place to that cell, 7 comes second and the unnamed 12 last. Entries that are no number, like
    // x or an empty one, are skipped. Without an all-news cell, "99," changes nothing.
    struct Case {
        std::string stored;
        std::vector<std::optional<int>> cells;
        std::vector<int> order;
    } cases[] = {
        {"", {7, 12, allNews}, {7, 12, 0}},
        {"12,0,7,", {7, 12, allNews}, {12, 0, 7}},
        // A channel no longer followed gives its place to the all-news cell; a later 0 moves it again.
        {"99,7,", {7, 12, allNews}, {0, 7, 12}},
        {"99,7,0,", {7, 12, allNews}, {7, 0, 12}},
        // The part after the last comma is ignored.
        {"12,7", {7, 12, 20}, {12, 7, 20}},
        // Unnamed channels follow in their former order.
        {"20,", {7, 12, 20}, {20, 7, 12}},
        {"x,,20,", {7, 12, 20}, {20, 7, 12}},
        {"99,", {7, 12}, {7, 12}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Ordered(c.stored, c.cells), c.order) << c.stored;
}

TEST(NewsChannelOrder, TheTextListsTheCellsByPositionWithZeroForAllNews) {
    // The slots stand out of order on purpose: positions 2, 0 and 1 give "0,7,12,". The closing
    // comma is needed, since Apply ignores what follows the last one and would lose the final
    // cell.
    const std::vector<vqNewsChannelOrder::Slot> slots = {{12, 2}, {std::nullopt, 0}, {7, 1}};
    EXPECT_EQ(vqNewsChannelOrder::Text(slots), "0,7,12,");
    EXPECT_EQ(vqNewsChannelOrder::Text({}), "");
}

}  // namespace
