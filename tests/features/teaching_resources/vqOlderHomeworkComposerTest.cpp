#include "features/teaching_resources/older/vqOlderHomeworkComposer.h"

#include "app/public/CNewRscInfo.h"
#include "app/public/vqHomeworkComposerServices.h"
#include "base/vqJson.h"
#include "engine/core/CCLayer.h"
#include "features/teaching_resources/older/CRscInfo.h"
#include "runtime/vqGlobalParams.h"
#include "testing/ScopedService.h"
#include "testing/SignedInScreenFixture.h"
#include "testing/TestAppBase.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr const char* kTestContent =
    R"({"note":"Five minutes.","item_array":[{"item_type":3,"item_context":"{}","correct_answer":"1"},)"
    R"({"item_type":4,"item_context":"{}","options_count":2,"correct_answer":"1"}]})";
constexpr const char* kVideo = R"({"video":{"type":30,"rsc":"lesson-hls-1","state":200}})";

// Records what authoring is handed and answers with a layer, as the real composer does.
class RecordingComposer : public vqHomeworkComposerServices {
public:
    cocos2d::CCLayer* CreateComposerFromResource(CNewRscInfo* resource) override {
        kinds.push_back(resource->template_type);
        contents.push_back(resource->content);
        return cocos2d::CCLayer::create();
    }
    std::vector<int> kinds;
    std::vector<std::string> contents;
};

class OlderHomeworkComposer : public vqtest::SignedInScreenFixture {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(startSignedIn(app, server, vqtest::SessionUser::teacher(7001), "{}"));
        record = CRscInfo::create();
        record->retain();
        record->template_id = 61;
        record->title = "Numbers";
    }
    void TearDown() override {
        for (const char* name : {"RscInfo", "RscTypeName"})
            RemoveGlobalParam(name);
        record->release();
    }
    // The member of the handed content under the word, as text; empty when it is not there.
    static std::string member(const std::string& content, const char* word, const char* name) {
        vqJson parsed;
        vqJson* kind = parsed.parse(content.c_str()) ? parsed.getObject(word, false) : nullptr;
        std::string text;
        if (vqJson* object = kind ? kind->getObject(name, false) : nullptr)
            object->toString(&text);
        else if (auto* array = kind ? kind->getArray(name) : nullptr)
            text = std::to_string(array->size()) + " entries";
        return text;
    }

    vqtest::FakeHttpServer server;
    vqtest::TestAppBase app;
    CRscInfo* record = nullptr;
    RecordingComposer composer;
    vqtest::ScopedService<vqHomeworkComposerServices> composerRegistered{composer};
};

// Older tests and lectures keep their items at the top and the video in the summary; authoring reads both
// under the word of the kind, which the opener may name for a part of a resource of several kinds.
TEST_F(OlderHomeworkComposer, TheRecordReachesAuthoringFiledUnderItsKindsWord) {
    struct Case {
        const char* what;
        int type;
        const char* content;
        const char* summary;
        const char* word;
        int kind;
        const char* filedWord;
        const char* field;
        std::string expected;
    };
    const Case cases[] = {
        {"a test", 3, kTestContent, "", nullptr, 3, "zuoye", "item_array", "2 entries"},
        {"a test named by its own word", 3, kTestContent, "", "zuoye", 3, "zuoye", "item_array", "2 entries"},
        {"a lecture's video", 4, R"({"note":"Watch."})", kVideo, nullptr, 4, "weike", "video",
         R"({"type":30,"rsc":"lesson-hls-1","state":200})"},
        {"a lecture's items", 4, kTestContent, kVideo, nullptr, 4, "weike", "item_array", "2 entries"},
        {"a part named by its word", 0x20000, R"({"weike":{"video":{"rsc":"v"}}})", "", "weike", 512, "weike",
         "video", R"({"rsc":"v"})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        record->template_type = c.type;
        record->content = c.content;
        record->summary = c.summary;
        CNewRscInfo* resource = vqOlderHomeworkComposer::AsResource(*record, c.word);
        ASSERT_NE(resource, nullptr);
        EXPECT_EQ(resource->template_type, c.kind);
        EXPECT_EQ(resource->template_id, 61);
        EXPECT_EQ(resource->title, "Numbers");
        EXPECT_EQ(member(resource->content, c.filedWord, c.field), c.expected);
        EXPECT_EQ(record->content, c.content) << "the viewer's own record is left as it was";
    }
    EXPECT_EQ(vqOlderHomeworkComposer::AsResource(*record, "no such kind"), nullptr);
}

TEST_F(OlderHomeworkComposer, OpensWithTheNamedRecordAndNothingWithout) {
    EXPECT_EQ(vqOlderHomeworkComposer::Create(), nullptr);
    EXPECT_TRUE(composer.kinds.empty()) << "no record, nothing asked of authoring";

    record->template_type = 3;
    record->content = kTestContent;
    SetGlobalParam("RscInfo", record);
    EXPECT_NE(vqOlderHomeworkComposer::Create(), nullptr);
    char word[] = "weike";
    SetGlobalParam("RscTypeName", word);
    EXPECT_NE(vqOlderHomeworkComposer::Create(), nullptr);
    EXPECT_EQ(composer.kinds, (std::vector<int>{3, 512}));
    EXPECT_EQ(member(composer.contents[0], "zuoye", "item_array"), "2 entries");
}

}  // namespace
