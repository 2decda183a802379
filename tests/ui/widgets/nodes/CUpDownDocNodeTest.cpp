/*
 * Checks how document names turn into kinds, icons and save names, and that a node's tag survives
 * a round trip. The last test builds an upload node, writes its markup, parses that with
 * CRichAnalyse and gives the parsed name to a download node. Both nodes must then show the same
 * icon.
 */
#include "ui/widgets/nodes/CUpDownDocNode.h"

#include "engine/core/CCSprite.h"
#include "testing/EngineHarness.h"
#include "tests/ui/common/ProgramResources.h"
#include "ui/common/CRichAnalyse.h"
#include "ui/widgets/nodes/vqDocKinds.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The search ignores case and looks at the whole name, so notes.txt.zip counts as text although it
// ends in zip. The name docs/plan gives 0, so the letters doc alone are not enough.
TEST(DocKinds, ClassifiesNamesByTheFirstMatchAnywhere) {
    struct Case {
        const char* name;
        int kind;
    } cases[] = {
        {"REPORT.PDF", 5}, {"notes.txt.zip", 1}, {"a.docx", 2}, {"b.wps", 2}, {"c.ppt", 3}, {"d.xlsx", 4},
        {"e.rar", 7},      {"f.zip", 7},         {"g.png", 0},  {"", 0},      {"docs/plan", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ClassifyDocName(c.name), c.kind) << c.name;
    EXPECT_EQ(ClassifyDocName(nullptr), 0);
    EXPECT_STREQ(GetDocKindIcon(6), "images/doc/swf.png");
    EXPECT_EQ(GetDocKindIcon(8), nullptr);
    EXPECT_EQ(GetDocKindIcon(-1), nullptr);
}

// The title loses its folders, with either slash, its control characters and its last extension,
// then gains the reference's extension. Thus evil.sh with doc:2.txt becomes evil.txt. A dot in a
// folder, as in dir.x/file, is no extension, so nothing is added.
TEST(DocKinds, ProposesABaseNameWithTheDocumentsOwnExtension) {
    struct Case {
        const char* title;
        const char* reference;
        const char* name;
    } cases[] = {
        {"Plan.pdf", "doc:1.pdf", "Plan.pdf"},
        {"../../etc/cron.d/job", "doc:1.pdf", "job.pdf"},
        {"report.pdf.exe", "doc:1.pdf", "report.pdf.pdf"},
        {"evil.sh", "doc:2.txt", "evil.txt"},
        {"a\nb..c.txt", "doc:3.txt", "ab.c.txt"},
        {"", "doc:4.docx", "document.docx"},
        {"folder\\name.doc", "dir.x/file", "name"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ProposedDocName(c.title, c.reference), c.name) << c.title;
}

TEST(DocNode, WritesItsTagAndShowsTheSameIconWhenReadBack) {
    vqtest::EngineHarness harness;
    uicommontest::ProgramResources resources;
    CUpDownDocNode* node = CUpDownDocNode::create();
    ASSERT_TRUE(node->InitForUpload(cocos2d::CCSize(60, 60), "imfile:plan.PDF", cocos2d::ccc3(0, 255, 0),
                                    cocos2d::ccc3(211, 211, 211)));
    EXPECT_TRUE(node->IsReady());
    EXPECT_EQ(node->GetDocKind(), 5);
    // Content size ignores scaling, so the product gives the width on screen: the icon fills the
    // 60 units whatever its texture measures.
    EXPECT_FLOAT_EQ(node->GetIcon()->getContentSize().width * node->GetIcon()->getScaleX(), 60);
    std::string markup;
    ASSERT_TRUE(node->WriteMarkup(&markup));
    EXPECT_EQ(markup, R"(<type="dldoc", name="imfile:plan.PDF">)");

    CRichAnalyse* read = CRichAnalyse::create();
    read->Parse(markup.c_str());
    ASSERT_EQ(read->segments->count(), 1u);
    auto* segment = static_cast<CRichSegmentInfo*>(read->segments->objectAtIndex(0));
    CUpDownDocNode* again = CUpDownDocNode::create();
    ASSERT_TRUE(again->InitForDownload(cocos2d::CCSize(60, 60), segment->name.c_str(), cocos2d::ccc3(0, 0, 0),
                                       cocos2d::ccc3(0, 0, 0)));
    EXPECT_FALSE(again->IsReady());
    EXPECT_EQ(again->GetIcon()->getTexture(), node->GetIcon()->getTexture());
    EXPECT_TRUE(again->OnClicked()) << "a tap is consumed";
    EXPECT_EQ(again->GetTask(), nullptr) << "and does nothing more";
    // A quote in the name would end the tag's name attribute early, so initialisation refuses it.
    EXPECT_FALSE(CUpDownDocNode::create()->InitForDownload(cocos2d::CCSize(6, 6), "a\"b.pdf", cocos2d::ccc3(0, 0, 0),
                                                          cocos2d::ccc3(0, 0, 0)));
}

}  // namespace
