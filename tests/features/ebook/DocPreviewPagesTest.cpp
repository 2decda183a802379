/*
 * Runs the document preview against a local test server that plays the converter, and checks the
 * pages or message it ends with. Each case scripts the load replies; the preview polls them,
 * registers the document when its state calls for it, and reports once through a callback. Engine
 * time is stepped by hand until that callback arrives.
 */
#include "features/ebook/preview/vqDocPreviewPages.h"
#include "tests/features/ebook/EbookFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The extra text is spliced in right after the state number, so it must bring its own leading
// comma.
std::string State(int state, const std::string& extra = "") {
    return R"({"result":0,"data":[{"res_state":)" + std::to_string(state) + extra + "}]}";
}

class DocPreviewPages : public ebooktest::EbookScreen {
protected:
    // The server's routes read members of this fixture: it stops before they go, so a request still
    // coming in as a test ends finds none destroyed.
    ~DocPreviewPages() override { server.stop(); }
    // The converter answers the loads in turn, the last answer again once they run out.
    void answer(const std::vector<std::string>& loads) {
        // The replies are captured by value because the route is used after answer() has returned.
        // With two replies, five requests get indexes 0, 1, 1, 1, 1, while loadCount still reaches
        // 5. The list must not be empty, or size() - 1 would wrap around.
        server.on("GET", "/rest/resource/load.ashx", [loads, this](const vqtest::RecordedRequest&) {
            const size_t index = std::min(loadCount++, loads.size() - 1);
            return vqtest::jsonReply(loads[index]);
        });
        server.on("GET", "/rest/resource/register.ashx", vqtest::jsonReply(R"({"result":0})"));
    }
    bool run(const std::string& id) {
        vqDocPreviewPages* pages = vqDocPreviewPages::create();
        // Holds the object through the engine steps below, since what create() returns is
        // otherwise released by the engine's autorelease pool.
        pages->retain();
        // Cleared before Start, so that the end of an earlier run isn't taken for this one's.
        done = false;
        pages->Start(id, [this](const std::vector<vqDocPreviewPages::Page>& shown, const std::string& text) {
            result = shown;
            message = text;
            done = true;
        });
        // Polls wait two seconds of engine time each.
        const bool finished = harness.stepUntil([&] {
            harness.step(0.5f);
            return done;
        });
        pages->release();
        return finished;
    }
    size_t registered() { return server.requestsTo("/rest/resource/register.ashx").size(); }
    size_t loadCount = 0;
    bool done = false;
    std::vector<vqDocPreviewPages::Page> result;
    std::string message;
};

TEST_F(DocPreviewPages, TheConverterStatesEndInPagesOrTheirMessage) {
    // The middle entry has no file and is left out, so three entries give two pages.
    const std::string converted = State(
        200,
        R"(,"img_pg":2,"img_info":"[{\"file\":\"p1.jpg\",\"w\":60,\"h\":80},{\"w\":1},{\"file\":\"p2.jpg\"}]")");
    // State 4 leads to one registration and another load; a second 4 ends the run, as "unknown
    // twice" shows with 2 loads. A reply with a failed result is handled like the first 4. In
    // "never converted" the state stays 0 and the run gives up after 5 loads. Zero pages is an end
    // without a message.
    const struct {
        const char* name;
        std::vector<std::string> loads;
        const char* message;
        size_t pages;
        size_t registers;
        size_t loadsAsked;
    } cases[] = {
        {"converted", {converted}, "", 2, 0, 1},
        {"no source", {State(9)}, "@docpreview_nosrcfile", 0, 0, 1},
        {"unknown then converting", {State(4), State(0), State(0), converted}, "", 2, 1, 4},
        {"never converted", {State(4), State(0)}, "@docpreview_fail", 0, 1, 5},
        {"unknown twice", {State(4)}, "can not preview", 0, 1, 2},
        {"state out of range", {State(77)}, "@docpreview_fail", 0, 0, 1},
        {"no pages", {State(200, R"(,"img_pg":0)")}, "", 0, 0, 1},
        {"page list not JSON",
         {State(200, R"(,"img_pg":1,"img_info":"{oops")")},
         "@docpreview_fail",
         0,
         0,
         1},
        {"failed reply", {R"({"result":3})", State(0), converted}, "", 2, 1, 3},
    };
    // The server keeps its requests across all cases, so each case counts only the registrations
    // added since the one before.
    size_t registersBefore = 0;
    for (const auto& c : cases) {
        // Also the index into the replies, so it must be back at 0 before the next case starts
        // loading.
        loadCount = 0;
        answer(c.loads);
        ASSERT_TRUE(run("doc 1&x")) << c.name;
        EXPECT_EQ(c.message, message) << c.name;
        EXPECT_EQ(c.pages, result.size()) << c.name;
        EXPECT_EQ(c.registers, registered() - registersBefore) << c.name;
        EXPECT_EQ(c.loadsAsked, loadCount) << c.name;
        registersBefore = registered();
    }
    // Left unencoded, the "&" would end the value early and res_id would read as "doc 1".
    EXPECT_EQ("doc 1&x", server.requestsTo("/rest/resource/load.ashx").back().queryValue("res_id"))
        << "the id is encoded on its own";
}

}  // namespace
