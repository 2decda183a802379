/*
 * Asks the question bank for outlines and knowledge points through the real client and compares
 * the names in the JSON replies. The look-ups answer through a callback, which ask() turns into a
 * parsed reply by stepping the harness until it has come. The walk goes from volumes to sections
 * and then to knowledge points, reusing one request that is narrowed on the way.
 */
#include "features/homework/outline/vqQuestionBankFeature.h"

#include "app/public/vqAppFolders.h"
#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "tests/e2e/DemoShellFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// The web pages' question bank through the real API client against the demo school's catalogue.
class DemoQuestionBank : public vqtest::DemoPlatformShell {
protected:
    void SetUp() override {
        DemoPlatformShell::SetUp();
        ASSERT_TRUE(signIn("pupil01", "pupil123"));
    }
    // The answer of a started look-up, parsed.
    std::unique_ptr<vqJson> ask(const std::function<bool(vqQuestionBankServices::Answer)>& start) {
        // Shared with the callback, so an answer that comes after the wait has given up still
        // finds a living list to write to.
        auto answers = std::make_shared<std::vector<std::string>>();
        EXPECT_TRUE(start([answers](const std::string& text) { answers->push_back(text); }));
        EXPECT_TRUE(harness.stepUntil([&] { return !answers->empty(); }));
        auto reply = std::make_unique<vqJson>();
        // Parses only if an answer came. After a timeout the caller gets an empty reply and a
        // recorded failure instead of a read from an empty list; a reply without "code" reads as
        // -1 and fails the next check.
        EXPECT_TRUE(!answers->empty() && reply->parse(answers->front().c_str()));
        EXPECT_EQ(reply->getInt("code", -1), 0) << (answers->empty() ? "" : answers->front());
        return reply;
    }
    static std::vector<std::string> names(vqJson* holder) {
        // A null holder or one without a "data" array gives an empty list, so a missing level
        // shows up as a failed comparison and not as a crash.
        std::vector<std::string> shown;
        std::vector<vqJsonNode*>* data = holder ? holder->getArray("data") : nullptr;
        for (size_t i = 0; data && i < data->size(); ++i)
            shown.push_back((*data)[i]->getObject()->getString("name", ""));
        return shown;
    }
    // The result points into the holder's tree, so the parsed reply must stay alive while it is
    // used.
    static vqJson* first(vqJson* holder) {
        std::vector<vqJsonNode*>* data = holder ? holder->getArray("data") : nullptr;
        return data && !data->empty() ? data->front()->getObject() : nullptr;
    }

    vqQuestionBankFeature bank;
};

TEST_F(DemoQuestionBank, APageWalksTheCatalogueDownToASectionsSubtreeAndItsKnowledgePoints) {
    vqOutlineRequest request;
    request.stage = 2;
    request.subject = 11;
    request.publisher = 21;
    std::unique_ptr<vqJson> volumes = ask([&](auto answer) { return bank.RequestOutline(7, request, answer); });
    EXPECT_EQ(names(volumes.get()), (std::vector<std::string>{"Maths, year 3, book 1", "Maths, year 3, book 2"}));
    EXPECT_EQ(first(volumes.get())->getInt64("index_id", 0), 310);

    // Stage, subject and publisher stay as set above; the volume, the chapter and the wish for
    // children narrow the same request.
    request.volume = 31;
    request.chapter = 1;
    request.needChild = true;
    std::unique_ptr<vqJson> sections = ask([&](auto answer) { return bank.RequestOutline(7, request, answer); });
    EXPECT_EQ(names(sections.get()), std::vector<std::string>{"Reading and writing numbers"});
    // Goes down two levels, from the section "Reading and writing numbers" to its first child,
    // "Thousands".
    vqJson* small = first(first(sections.get()));
    ASSERT_NE(small, nullptr);
    EXPECT_STREQ(small->getString("name", ""), "Thousands");
    EXPECT_EQ(names(small), std::vector<std::string>{"Counting in thousands"});
    // The outline is also kept as a file whose path is built from the request: 7 from the first
    // argument, then stage 2, subject 11, publisher 21 and volume 31. The chapter has no part in
    // it.
    EXPECT_TRUE(std::filesystem::exists(vqApp::GetShareDir() + "/tkinfo/7/2/11/21/31.json"));

    std::unique_ptr<vqJson> tree = ask([&](auto answer) { return bank.RequestKnowledgeList(0, 2, 11, answer); });
    // Here "data" is an object with a "data" array of its own, one level more than in the outline
    // replies.
    vqJson* knowledge = tree->getObject("data", false);
    EXPECT_EQ(names(knowledge), (std::vector<std::string>{"Numbers", "Sums"}));
    EXPECT_EQ(names(first(knowledge)), std::vector<std::string>{"Place value"});
    std::unique_ptr<vqJson> points =
        ask([&](auto answer) { return bank.RequestKnowledgeListFromChapter(0, 3111, answer); });
    EXPECT_EQ(names(points.get()), std::vector<std::string>{"Place value"});
}

}  // namespace
