/*
 * Sends content references of three apps through the parser registry, reading the summaries back
 * as text and then opening one reference as a scene. The fixture publishes one parser table as a
 * service, and the members declared after it put their parsers in. In the test, four summary
 * requests share one reader that collects their answers, and the check waits for all four. The
 * opened reference is followed to the running scene and its loaded records.
 */
#include "app/content/vqContentParserTable.h"
#include "app/public/vqContentParserFactories.h"
#include "app/public/vqContentReferences.h"
#include "engine/core/CCScene.h"
#include "features/homework/wrongbook/older/CWrongList.h"
#include "features/homework/wrongbook/older/vqWrongListAppContentParser.h"
#include "features/news/references/vqDakaContentParser.h"
#include "features/news/references/vqLiveContentParser.h"
#include "features/news/references/vqReferenceParsers.h"
#include "testing/ScopedService.h"
#include "tests/e2e/ContentSummaryReader.h"
#include "tests/e2e/DemoNoticesShell.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using vqtest::ContentSummaryReader;

class DemoFeatureReferences : public vqtest::DemoNoticesShell {
protected:
    vqContentParserTable parsers;
    // Declared after the table and before the registrations. Members are built in this order and
    // destroyed in reverse, so the table is published while the later members come and go.
    vqtest::ScopedService<vqContentParserServices> parsersRegistered{parsers};
    vqReferenceParsers features;
    vqContentParserRegistration wrongBook{CWrongList::kAppId,
                                          [] { return vqWrongListAppContentParser::create(); }};
    // The platform runs the second design's live service, which the app list names no version of here.
    vqContentParserRegistration liveLessons{vqLiveContentParser::kAppId,
                                            [] { return vqLiveV2ContentParser::create(); }};
};

// A message centre lists a shared wrong question, a live lesson and a check-in by their titles, and a
// question that is not the pupil's, or gone, as gone; opening the question shows the book at it.
TEST_F(DemoFeatureReferences, SharedItemsOfFeaturesGiveTheirTitlesAndOpen) {
    ASSERT_TRUE(signIn("pupil01", "pupil123"));
    harness.director().runWithScene(cocos2d::CCScene::create());
    harness.step();
    ContentSummaryReader reader;
    struct Case {
        int appId;
        const char* reference;
    };
    const Case cases[] = {
        {CWrongList::kAppId, "701"},
        {CWrongList::kAppId, "799"},
        {vqLiveContentParser::kAppId, "L101"},
        {vqDakaContentParser::kAppId, R"({"q_name":"Reading week","img":"r.png","object_id":"o-1"})"},
    };
    // The four requests go out without a wait between them, so the test makes no assumption about
    // which is answered first.
    for (const Case& c : cases)
        ASSERT_TRUE(vqContentReferences::RequestContentSummary(
            c.appId, &reader, content_selector(ContentSummaryReader::OnSummary), 0, false, c.reference))
            << c.reference;
    ASSERT_TRUE(harness.stepUntil([&] { return reader.answers.size() == 4 && !dialogs.waitingShown; }));
    // Sorting removes the arrival order. "-1 ||" comes first because '-' has a lower character
    // code than '0'.
    std::sort(reader.answers.begin(), reader.answers.end());
    EXPECT_EQ(reader.answers, (std::vector<std::string>{"-1 ||", "0 |Fractions made easy|",
                                                        "0 |Multiply again, then check with 7 x 6.|",
                                                        "0 |Reading week|r.png"}));

    ASSERT_TRUE(vqContentReferences::OpenContentReference(CWrongList::kAppId, "701", vqUriOrigin::Message));
    // The scene can be running before its records are there, so the wait also asks for a finished
    // request and a non-empty list.
    ASSERT_TRUE(harness.stepUntil([&] {
        CWrongList* book = running<CWrongList>();
        return book && !book->IsRequestPending() && book->GetRecords()->count() > 0;
    }));
    // Fetched again because the pointer inside the wait is local to each poll.
    CWrongList* book = running<CWrongList>();
    EXPECT_EQ(book->GetRecords()->count(), 1u);
}

}  // namespace
