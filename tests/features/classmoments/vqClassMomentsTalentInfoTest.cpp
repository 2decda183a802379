#include "features/classmoments/vqClassMomentsTalentInfo.h"

#include "base/vqDateTime.h"
#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "testing/ScopedTimeZone.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// A record whose "talent_content" is the given object, written as the service sends it: a JSON text.
std::unique_ptr<vqJson> Record(const std::string& head, const std::string& content) {
    vqJson inner;
    EXPECT_TRUE(inner.parse(content.c_str())) << content;
    std::string text;
    inner.toString(&text);
    auto record = std::make_unique<vqJson>();
    EXPECT_TRUE(record->parse(("{" + head + "}").c_str())) << head;
    record->setStdString("talent_content", text);
    return record;
}

vqJson* ItemAt(vqJson* page, size_t index) {
    std::vector<vqJsonNode*>* list = page->getArray("list");
    return list && index < list->size() ? (*list)[index]->getObject() : nullptr;
}

vqJson* EntryOf(vqJson* item) {
    std::vector<vqJsonNode*>* objects = item ? item->getArray("object") : nullptr;
    return objects && !objects->empty() ? (*objects)[0]->getObject() : nullptr;
}

TEST(TalentRecord, WorksTypeAndRecordTypeChooseTheContentTheCellShows) {
    struct Case {
        const char* head;
        const char* content;
        int entryType;  // 0: the item has no "object"
        const char* mediaKey;
    };
    const Case cases[] = {
        // No "type" counts as 104, whose plain works are a voice with a picture.
        {R"("talent_id": 1, "user_id": 5)", R"({"type": 0, "voice": "v.amr", "rsc": "p.png"})", 9,
         "voiceimage"},
        {R"("talent_id": 1, "user_id": 5, "type": 199)", R"({"type": 0})", 9, "voiceimage"},
        {R"("talent_id": 1, "user_id": 5, "type": 103)", R"({"type": 0})", 3, "voice"},
        {R"("talent_id": 1, "user_id": 5, "type": 111)", R"({"type": 0})", 3, "voice"},
        {R"("talent_id": 1, "user_id": 5, "type": 105)", R"({"type": 21})", 2, nullptr},
        {R"("talent_id": 1, "user_id": 5, "type": 105)", R"({"type": 22})", 3, "voice"},
        {R"("talent_id": 1, "user_id": 5, "type": 105)", R"({"type": 30, "rsc": "c.mp4"})", 6, "video"},
        {R"("talent_id": 1, "user_id": 5, "type": 105)", R"({"type": 23})", 0, nullptr},
    };
    for (const Case& c : cases) {
        auto record = Record(c.head, c.content);
        vqJson page;
        ASSERT_EQ(1, vqClassMomentsTalentInfo::AppendToPage(record.get(), &page)) << c.head << c.content;
        vqJson* item = ItemAt(&page, 0);
        ASSERT_NE(nullptr, item);
        EXPECT_EQ(4, item->getInt("seltype", 0));
        vqJson* entry = EntryOf(item);
        if (c.entryType == 0) {
            EXPECT_EQ(nullptr, entry) << c.head << c.content;
            continue;
        }
        ASSERT_NE(nullptr, entry) << c.head << c.content;
        EXPECT_EQ(c.entryType, entry->getInt("type", -1)) << c.head << c.content;
        if (c.mediaKey) {
            EXPECT_NE(nullptr, entry->findNode(c.mediaKey, false)) << c.head << c.content;
        }
        EXPECT_NE(nullptr, entry->getObject("share", false));
    }
}

TEST(TalentRecord, RecordsWithoutIdsKnownTypeOrReadableContentMakeNoItem) {
    const char* records[] = {
        R"({"talent_id": 0, "user_id": 5, "talent_content": "{}"})",
        R"({"talent_id": 3, "user_id": 0, "talent_content": "{}"})",
        R"({"talent_id": 3, "user_id": 5, "type": 100, "talent_content": "{}"})",
        R"({"talent_id": 3, "user_id": 5, "type": 113, "talent_content": "{}"})",
        R"({"talent_id": 3, "user_id": 5, "talent_content": "not json"})",
        R"({"talent_id": 3, "user_id": 5})",
    };
    for (const char* text : records) {
        vqJson record;
        ASSERT_TRUE(record.parse(text));
        vqJson page;
        EXPECT_EQ(0, vqClassMomentsTalentInfo::AppendToPage(&record, &page)) << text;
        EXPECT_EQ(nullptr, ItemAt(&page, 0)) << text;
    }
}

TEST(TalentRecord, PictureListKeepsOnlyAttachmentsOfAtLeastTenByTen) {
    auto record =
        Record(R"("talent_id": 8, "user_id": 5, "type": 105)",
               R"({"type": 21, "name": "Kites", "imagelist": [{"rsc": "big.png", "w": 640, "h": 480},
                            {"rsc": "dot.png", "w": 8, "h": 8}, {"rsc": "neg.png", "w": -50, "h": 900}, 7]})");
    vqJson page;
    ASSERT_EQ(8, vqClassMomentsTalentInfo::AppendToPage(record.get(), &page));
    vqJson* entry = EntryOf(ItemAt(&page, 0));
    ASSERT_NE(nullptr, entry);
    EXPECT_STREQ("big.png,640,480", entry->getString("images", ""));
    EXPECT_STREQ("Kites", entry->getString("text", ""));
}

TEST(TalentRecord, PlainWorkReadsItsAttachmentArrayAndKeepsEveryWholeEntry) {
    std::string attachments;
    std::string expected;
    for (int i = 0; i < 60; ++i) {
        const std::string path =
            "https://files.example.test/talent/works/picture-" + std::to_string(i) + ".png";
        attachments += (i ? "," : "") + std::string(R"({"rsc": ")") + path + R"(", "w": 100, "h": 200})";
        expected += (i ? "|" : "") + path + ",100,200";
    }
    auto record =
        Record(R"("talent_id": 8, "user_id": 5)",
               R"({"type": 0, "imagelist": [{"rsc": "wrong.png", "w": 99, "h": 99}], "attachment": [)" +
                   attachments + "]}");
    vqJson page;
    ASSERT_EQ(8, vqClassMomentsTalentInfo::AppendToPage(record.get(), &page));
    vqJson* entry = EntryOf(ItemAt(&page, 0));
    ASSERT_NE(nullptr, entry);
    EXPECT_GT(expected.size(), 1023u);
    EXPECT_EQ(expected, entry->getString("images", ""));
}

TEST(TalentRecord, VoiceWithPictureWritesItsDurationBackInMilliseconds) {
    const std::pair<const char*, int> durations[] = {
        {"2500", 2500},
        {"0", 0},
        {"1e12", 2147483647},
        {"-1e12", -2147483647 - 1},
    };
    for (const auto& [d, expected] : durations) {
        auto record =
            Record(R"("talent_id": 9, "user_id": 5)",
                   std::string(R"({"type": 0, "voice": "v.amr", "rsc": "p.png", "w": 300, "h": 200, "d": )") +
                       d + "}");
        vqClassMomentsTalentInfo info;
        ASSERT_TRUE(info.parseJson(record.get())) << d;
        vqJson page;
        info.appendFeedItem(&page);
        vqJson* entry = EntryOf(ItemAt(&page, 0));
        ASSERT_NE(nullptr, entry);
        vqJson voiceImage;
        ASSERT_TRUE(voiceImage.parse(entry->getString("voiceimage", ""))) << d;
        EXPECT_STREQ("v.amr", voiceImage.getString("rsc", ""));
        EXPECT_STREQ("p.png", voiceImage.getString("image", ""));
        EXPECT_EQ(300, voiceImage.getInt("w", 0));
        EXPECT_EQ(200, voiceImage.getInt("h", 0));
        EXPECT_EQ(expected, voiceImage.getInt("d", 1)) << d;
    }
    auto record = Record(R"("talent_id": 9, "user_id": 5)", R"({"type": 0, "d": 2500})");
    vqClassMomentsTalentInfo info;
    ASSERT_TRUE(info.parseJson(record.get()));
    EXPECT_FLOAT_EQ(2.5f, info.work->duration);
}

TEST(TalentRecord, ItemCarriesTheRecordsFieldsAndTheServicesClockReading) {
    struct Case {
        const char* zone;
        int inTime;
        const char* expected;  // null: the date text of time 0 in local time
    };
    // The service writes its clock reading as if it were UTC; the item shows that reading in every zone.
    const Case cases[] = {
        {"Asia/Shanghai", 1798711200, "2026-12-31 10:00:00"},
        {"America/New_York", 1798711200, "2026-12-31 10:00:00"},
        {"Asia/Shanghai", 0, nullptr},
        {"America/New_York", 0, nullptr},
    };
    for (const Case& c : cases) {
        vqtest::ScopedTimeZone zone(c.zone);
        auto record = Record(R"("talent_id": 12, "user_id": 5, "class_id": 601, "star": 3, "cnt_comment": 2,
            "in_time": )" + std::to_string(c.inTime),
                             R"({"type": 22})");
        vqJson page;
        ASSERT_EQ(12, vqClassMomentsTalentInfo::AppendToPage(record.get(), &page));
        vqJson* item = ItemAt(&page, 0);
        ASSERT_NE(nullptr, item);
        EXPECT_EQ(1, item->getInt("row_id", 0));
        EXPECT_EQ(5, item->getInt("user_id", 0));
        EXPECT_EQ(601, item->getInt("class_id", 0));
        EXPECT_EQ(12, item->getInt("talent_id", 0));
        EXPECT_EQ(3, item->getInt("thumb_up_num", 0));
        EXPECT_EQ(2, item->getInt("cnt_comment", 0));
        char zero[kVqDateTextSize];
        const int64_t epoch = 0;
        vq_format_date_time(zero, &epoch, true);
        EXPECT_STREQ(c.expected ? c.expected : zero, item->getString("publish_time", ""))
            << c.zone << c.inTime;
    }
}

TEST(TalentRecord, TwoRecordsOfOneReplyGiveTwoItemsEachOfRowOne) {
    auto first = Record(R"("talent_id": 21, "user_id": 5)", R"({"type": 22})");
    auto second = Record(R"("talent_id": 22, "user_id": 6)", R"({"type": 30})");
    vqJson page;
    EXPECT_EQ(21, vqClassMomentsTalentInfo::AppendToPage(first.get(), &page));
    EXPECT_EQ(22, vqClassMomentsTalentInfo::AppendToPage(second.get(), &page));
    ASSERT_NE(nullptr, ItemAt(&page, 1));
    EXPECT_EQ(1, ItemAt(&page, 0)->getInt("row_id", 0));
    EXPECT_EQ(1, ItemAt(&page, 1)->getInt("row_id", 0));
    EXPECT_EQ(22, ItemAt(&page, 1)->getInt("talent_id", 0));
}

}  // namespace
