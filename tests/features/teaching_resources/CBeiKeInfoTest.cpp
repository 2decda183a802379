/*
 * Checks one record of the older centre: the rows it adds to a list and what happens when they are
 * tapped. read() turns JSON fields into a record bound to the fixture's list, AddToCenterList()
 * puts its controls there, and rowOf() collects them again as plain values to compare. Taps are
 * played by calling the record's handlers or firing a control's event; the outcome is read from
 * the fake server, the recorded screens and the dialogs. Record and screens exchange data through
 * global parameters, so some tests also check that these are gone after use.
 */
#include "features/teaching_resources/older/CBeiKeInfo.h"

#include "app/public/vqAppSettings.h"
#include "base/vqJson.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCLabelTTF.h"
#include "engine/core/CCScene.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqGlobalParams.h"
#include "testing/RecordingNames.h"
#include "testing/SignedInScreenFixture.h"
#include "testing/TestAppBase.h"
#include "tests/features/teaching_resources/OlderRscFixture.h"
#include "ui/widgets/CListView.h"
#include "ui/common/vqStdFontSize.h"
#include "ui/widgets/CListViewCellInfo.h"
#include "ui/widgets/base/CLCEmpty.h"
#include "ui/widgets/content/CLCSwitchs.h"
#include "ui/widgets/controls/CLCClickList.h"
#include "ui/widgets/controls/CLCSelectKPBase.h"
#include "ui/widgets/controls/CLCTitle.h"
#include "ui/widgets/nodes/vqTransferNodeServices.h"
#include "ui/widgets/popups/CPopListView.h"
#include "ui/widgets/vqListViewCellNodeData.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace {

constexpr int kMe = 7001;
// The author that read() writes into each record, so the two numbers must stay the same.
constexpr int kAuthor = 7002;
constexpr int kReviser = 7003;

constexpr const char* kTexts = R"({"RscStrings":{"btntxt_download":"Used","btntxt_common_score":"Score",
  "btntxt_common_none":"None","btntxt_create":"By","btntxt_revise":"Revised","rsc_select_this":"Pick",
  "rsc_use_beike":"Use in class","hw_show_set_top":"Pin","hw_show_disset_top":"Unpin",
  "rsc_status_auditing":"Waiting","rsc_beike_selectclass":"Class"},"MsgStrings":{"rsc_beike_noclass":"no class"}})";

// What a centre row shows, read from its controls in list order.
struct RowView {
    std::vector<std::string> titles;
    std::vector<std::vector<int>> kindLists;  // the kind codes of each kind list
    std::vector<std::string> counts;          // the not clickable texts of the kind lists
    std::vector<std::string> authors;
    std::vector<std::string> links;
    int nodeLines = 0;
    CLCClickList* authorList = nullptr;
};

class OlderCentreRow : public vqtest::SignedInScreenFixture {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(startSignedIn(app, server, user(), kTexts));
        names.NameArrived(kAuthor, false, "Ms Wu");
        names.NameArrived(kReviser, false, "Mr Li");
        list = CListView::create();
        list->InitWithViewSize(cocos2d::CCSize(1000, 1600), CListView::kDirectionVertical, -1);
        // The scene keeps the list alive from here on; the fixture's pointer does not own it.
        cocos2d::CCDirector::sharedDirector()->getRunningScene()->addChild(list);
    }
    virtual vqtest::SessionUser user() { return vqtest::SessionUser::teacher(kMe).inClass(601).inClass(602); }

    // fields is pasted in after a fixed head, so it must hold at least one member and no outer
    // braces. The head's in_time 1700000000 falls on 2023-11-14, the date in the expected author
    // texts. Gives null when ReadJson() refuses the record.
    CBeiKeInfo* read(const std::string& fields, bool auditMode = false) {
        vqJson parsed;
        const std::string json = R"({"template_id":5,"author":7002,"in_time":1700000000,)" + fields + "}";
        EXPECT_TRUE(parsed.parse(json.c_str())) << json;
        CBeiKeInfo* record = CBeiKeInfo::create();
        if (!record->ReadJson(parsed, auditMode))
            return nullptr;
        // Has to be set before AddToCenterList(), which takes no list and adds to this one.
        record->listView = list;
        return record;
    }

    // The list may hold rows of several records, since some tests add one after another, so a row
    // is picked by its user object. Cells without a control are skipped.
    RowView rowOf(const CBeiKeInfo* record) const {
        RowView view;
        for (int i = 0; i < list->GetCellCount(); ++i) {
            CLCBase* row = CLCBase::AsControl(list->GetCellAt(i)->GetData()->GetNode());
            if (!row || row->getUserObject() != record)
                continue;
            if (auto* link = dynamic_cast<CLCClickText*>(row)) {
                view.links.push_back(link->text);
            } else if (auto* title = dynamic_cast<CLCTitle*>(row)) {
                view.titles.push_back(title->text);
            } else if (dynamic_cast<CLCSelectKPBase*>(row)) {
                view.nodeLines++;
            } else if (auto* clicks = dynamic_cast<CLCClickList*>(row)) {
                // Kind lists and the author list share a class, so only the pointer kept by the
                // record tells them apart.
                const bool authors = clicks == record->authorList;
                if (authors)
                    view.authorList = clicks;
                else
                    view.kindLists.emplace_back();
                // In a kind list the clickable items are the icons, whose userData is the kind
                // code itself and not a pointer; the others are the counts, such as "Used:12".
                for (int k = 0; k < clicks->GetItemCount(); ++k) {
                    CClickListItem* item = clicks->GetItem(k);
                    if (authors)
                        view.authors.push_back(item->text + (item->clickable ? " (link)" : ""));
                    else if (item->clickable)
                        view.kindLists.back().push_back(
                            static_cast<int>(reinterpret_cast<intptr_t>(item->userData)));
                    else
                        view.counts.push_back(item->text);
                }
            }
        }
        return view;
    }

    bool settled() {
        // True at once when no waiting box is up, so call it only after the request has started.
        return harness.stepUntil([&] { return !dialogs.waitingShown; });
    }

    vqtest::FakeHttpServer server;
    vqtest::TestAppBase app;
    vqtest::RecordingNames names;
    vqtest::ScopedService<vqNameServices> namesRegistered{names};
    vqtest::RecordingOlderScreens screens;
    CListView* list = nullptr;
};

TEST_F(OlderCentreRow, TheRowShowsItsKindsInTheirOrderTheCountsTheAuthorsAndTheLinkOfTheMode) {
    // In the first case 131376 is 0x20000 + 256 + 32 + 16, which gives four icons in two lists of
    // two. A sum of 14 over 2 ratings is 7, shown on half the scale as 3.5/2.
    struct Case {
        const char* fields;
        // Wins over useMode: the second case sets both and gets only "Pick".
        bool selectMode;
        // Asks for the use link, which also needs the 0x20000 bit: type 16 in the last case gets
        // none.
        bool useMode;
        // Counted from 0, while the title shows it from 1, so 4 gives "5: Quiz".
        int ordinal;
        std::vector<std::string> titles;
        std::vector<std::vector<int>> kindLists;
        std::vector<std::string> counts;
        // The second case has cnt_revise 1 and so gets a second entry; its time is 86400 seconds,
        // one day, after in_time, hence 2023-11-15.
        std::vector<std::string> authors;
        std::vector<std::string> links;
    } cases[] = {
        // A pack: its icons two to a list, in the centre's order whatever the bits.
        {R"("title":"Fractions","template_type":131376,"cnt_buy":12,"cnt_score":2,"sum_score":14)",
         false,
         true,
         0,
         {"1: Fractions"},
         {{0x20000, 16}, {32, 256}},
         {"Used:12", "Score:3.5/2"},
         {"By:Ms Wu,2023-11-14 (link)"},
         {"Use in class"}},
        // The older test code is a homework; no ratings yet; revised once; picking.
        {R"("title":"Quiz","template_type":3,"cnt_revise":1,"revise_user_id":7003,"revise_time":1700086400)",
         true,
         true,
         4,
         {"5: Quiz"},
         {{256}},
         {"Used:0", "Score:None"},
         {"By:Ms Wu,2023-11-14 (link)", "Revised(1):Mr Li,2023-11-15 (link)"},
         {"Pick"}},
        // Without a title the author names it; a use link only for packs.
        {R"("template_type":16)",
         false,
         true,
         1,
         {"2: Ms Wu"},
         {{16}},
         {"Used:0", "Score:None"},
         {"By:Ms Wu,2023-11-14 (link)"},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fields);
        CBeiKeInfo* record = read(c.fields);
        ASSERT_NE(record, nullptr);
        ASSERT_TRUE(record->AddToCenterList(c.selectMode, c.useMode, 0x40000000 + c.ordinal, c.ordinal));
        const RowView row = rowOf(record);
        EXPECT_EQ(row.titles, c.titles);
        EXPECT_EQ(row.kindLists, c.kindLists);
        EXPECT_EQ(row.counts, c.counts);
        EXPECT_EQ(row.authors, c.authors);
        EXPECT_EQ(row.links, c.links);
    }
}

TEST_F(OlderCentreRow, TheCentresOwnUserIsNoLinkAndOnlyReviewersGetTheTopLabel) {
    struct Case {
        bool auditMode;
        // The label needs both flags; with either one missing the author list has no background
        // label.
        bool canSetTop;
        const char* label;  // null: none
    } cases[] = {{false, true, nullptr}, {true, false, nullptr}, {true, true, "Pin"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label ? c.label : "none");
        CBeiKeInfo* record = read(R"("template_type":16)", c.auditMode);
        ASSERT_NE(record, nullptr);
        // The centre is already that of the author, so a link would lead back to itself; the
        // expected text therefore has no "(link)".
        record->centreUserId = kAuthor;
        record->canSetTop = c.canSetTop;
        ASSERT_TRUE(record->AddToCenterList(false, false, 0x40000000, 0));
        const RowView row = rowOf(record);
        EXPECT_EQ(row.authors, std::vector<std::string>{"By:Ms Wu,2023-11-14"});
        ASSERT_NE(row.authorList, nullptr);
        // The label is kept as the author list's background sprite. The cast gives null when there
        // is none, and the comparison then uses an empty text.
        auto* label = dynamic_cast<cocos2d::CCLabelTTF*>(row.authorList->backgroundSprite);
        EXPECT_EQ(label ? std::string(label->getString()) : std::string(), c.label ? c.label : "");
    }
}

TEST_F(OlderCentreRow, PinningAsksTheServerAndTheLabelFollowsEachReply) {
    server.on("GET", "/rest/hwtemplate/top.ashx", vqtest::JsonReply(R"({"result":0})"));
    CBeiKeInfo* record = read(R"("template_type":16)", true);
    ASSERT_NE(record, nullptr);
    ASSERT_TRUE(record->AddToCenterList(false, false, 0x40000000, 0));
    // Two rounds lead there and back: the first sends is_top=1 and ends on "Unpin", the second
    // sends 0 and ends on "Pin". The label names the next action, not the present state.
    for (const char* expected : {"Unpin", "Pin"}) {
        SCOPED_TRACE(expected);
        const size_t before = server.requestsTo("/rest/hwtemplate/top.ashx").size();
        const bool wasTop = record->is_top;
        EXPECT_TRUE(record->OnAuthorRowEvent(CLCBase::kEventNotify, nullptr, nullptr, nullptr));
        // is_top changes when the reply has come, not at the tap, so it is the condition to wait
        // on.
        ASSERT_TRUE(harness.stepUntil([&] { return record->is_top != wasTop; }));
        const std::vector<vqtest::RecordedRequest> sent = server.requestsTo("/rest/hwtemplate/top.ashx");
        ASSERT_EQ(sent.size(), before + 1);
        EXPECT_EQ(sent.back().query, std::string("template_id=5&is_top=") + (wasTop ? "0" : "1"));
        auto* label = dynamic_cast<cocos2d::CCLabelTTF*>(record->authorList->backgroundSprite);
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(std::string(label->getString()), expected);
    }
}

TEST_F(OlderCentreRow, AFailedPinChangesNothing) {
    server.on("GET", "/rest/hwtemplate/top.ashx", vqtest::JsonReply(R"({"result":3,"msg":"no right"})"));
    CBeiKeInfo* record = read(R"("template_type":16)", true);
    ASSERT_NE(record, nullptr);
    ASSERT_TRUE(record->AddToCenterList(false, false, 0x40000000, 0));
    record->ToggleTop();
    // A refused pin leaves no change in the record to wait for, so the test waits for the request
    // and then for the waiting box to close.
    ASSERT_TRUE(server.waitForRequests(1));
    ASSERT_TRUE(settled());
    EXPECT_FALSE(record->is_top);
    auto* label = dynamic_cast<cocos2d::CCLabelTTF*>(record->authorList->backgroundSprite);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(std::string(label->getString()), "Pin");
}

// The document previews asked for.
class RecordingPreviews : public vqTransferNodeServices {
public:
    bool ShowDocumentPreview(cocos2d::CCObject*, const std::string& reference, const std::string&) override {
        shown.push_back(reference);
        return true;
    }
    std::vector<std::string> shown;
};

// A tapped kind opens its only document in the preview, or the viewer for that kind; the title the whole
// resource with the centre's kinds.
TEST_F(OlderCentreRow, ATappedKindOpensItsDocumentOrTheViewerOfThatKind) {
    // msg is JSON text inside JSON, so the content has to be parsed a second time. It holds one
    // document for kind 16, two for 32, an empty homework for 256 and nothing for 64.
    server.on(
        "GET", "/rest/hwtemplate/problem.ashx",
        vqtest::JsonReply(
            R"({"result":0,"msg":"{\"jiaoan\":{\"type\":51,\"doclist\":[{\"rsc\":\"lessonplan.pdf\",\"name\":\"plan.pdf\"}]},)"
            R"(\"kejian\":{\"type\":51,\"doclist\":[{\"rsc\":\"a.ppt\"},{\"rsc\":\"b.ppt\"}]},)"
            R"(\"zuoye\":{\"item_array\":[]}}"})"));
    RecordingPreviews previews;
    vqtest::ScopedService<vqTransferNodeServices> previewsRegistered{previews};
    // One document goes to the preview, several documents or a homework go to the viewer with that
    // kind, and a kind missing from the content opens nothing. The title passes defaultShowType,
    // here 0x1200, in place of a kind.
    struct Case {
        int kind;            // 0: the title
        int viewerShowType;  // -1: no viewer
        bool preview;
    } cases[] = {{16, -1, true}, {32, 32, false}, {256, 256, false}, {64, -1, false}, {0, 0x1200, false}};
    CBeiKeInfo* record = read(R"("template_type":131376)");
    ASSERT_NE(record, nullptr);
    record->defaultShowType = 0x1200;
    record->isLast = true;
    ASSERT_TRUE(record->AddToCenterList(false, false, 0x40000000, 0));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        const size_t previewed = previews.shown.size();
        if (c.kind == 0) {
            EXPECT_TRUE(record->OnWholeTapped(CLCBase::kEventItemTouch, nullptr, nullptr, nullptr));
        } else {
            // Plays the tap on an icon: LoadAndOpen() goes by clickedKind to decide what to open
            // once the content is there.
            record->clickedKind = c.kind;
            record->LoadAndOpen();
        }
        ASSERT_TRUE(settled());
        ASSERT_TRUE(record->content_loaded);
        EXPECT_EQ(previews.shown.size(), previewed + (c.preview ? 1 : 0));
        if (c.preview) {
            EXPECT_EQ(previews.shown.back(), "lessonplan.pdf");
        }
        ASSERT_TRUE(settled());
        // A pushed screen runs from the next frame.
        harness.step();
        vqtest::RecordingOlderScreen* shown = vqtest::RecordingOlderScreens::top();
        if (c.viewerShowType < 0) {
            EXPECT_EQ(shown, nullptr);
            continue;
        }
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(shown->name, "viewer");
        EXPECT_EQ(shown->param("RscInfo"), record);
        EXPECT_EQ(shown->number("RscShowType"), c.viewerShowType);
        EXPECT_EQ(shown->number("RscShowIsEnd"), 1);
        cocos2d::CCDirector::sharedDirector()->popScene();
        harness.step();
        for (const char* name : {"RscInfo", "RscShowType", "RscShowIsEnd"})
            RemoveGlobalParam(name);
    }
    // Five taps share one request, because the record keeps its content after the first.
    EXPECT_EQ(server.requestsTo("/rest/hwtemplate/problem.ashx").size(), 1u) << "the content is loaded once";
}

TEST_F(OlderCentreRow, ANameOpensTheCentreOfThatUser) {
    CBeiKeInfo* record = read(R"("template_type":16,"cnt_revise":2,"revise_user_id":7003)");
    ASSERT_NE(record, nullptr);
    ASSERT_TRUE(record->AddToCenterList(false, false, 0x40000000, 0));
    // A school left over from another screen must not go along with the user, so opening a user's
    // centre has to drop it; the check below finds it gone.
    SetGlobalParam("special_school_id", GlobalParamInt(99));
    for (int row : {0, 1}) {
        SCOPED_TRACE(row);
        // The row number travels in the pointer argument: 0 is the author's entry, 1 the
        // reviser's.
        EXPECT_TRUE(record->OnAuthorRowEvent(vqEvents::kClicked, reinterpret_cast<void*>(intptr_t{row}),
                                             nullptr, record->authorList));
        harness.step();
        vqtest::RecordingOlderScreen* shown = vqtest::RecordingOlderScreens::top();
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(shown->name, "centre");
        EXPECT_EQ(shown->number("special_user_id"), row == 0 ? kAuthor : kReviser);
        EXPECT_EQ(GetGlobalParam("special_user_id"), nullptr);
        EXPECT_EQ(GetGlobalParam("special_school_id"), nullptr);
        cocos2d::CCDirector::sharedDirector()->popScene();
        harness.step();
    }
}

// Searches depth first for an open popup. A closed one gives null and its children are not
// searched, so a popup already answered is not taken for a new one. A null node gives null.
CPopListView* FindPopup(cocos2d::CCNode* node) {
    if (auto* popup = dynamic_cast<CPopListView*>(node))
        return popup->IsClosed() ? nullptr : popup;
    for (unsigned i = 0; node && i < node->getChildrenCount(); ++i) {
        if (CPopListView* found =
                FindPopup(static_cast<cocos2d::CCNode*>(node->getChildren()->objectAtIndex(i))))
            return found;
    }
    return nullptr;
}

CLCSwitchs* FindSwitchs(cocos2d::CCNode* node) {
    if (auto* switches = dynamic_cast<CLCSwitchs*>(node))
        return switches;
    for (unsigned i = 0; node && i < node->getChildrenCount(); ++i) {
        if (CLCSwitchs* found =
                FindSwitchs(static_cast<cocos2d::CCNode*>(node->getChildren()->objectAtIndex(i))))
            return found;
    }
    return nullptr;
}

// Using a pack asks for the class (the last one used first) and starts the runner in the class chosen.
TEST_F(OlderCentreRow, UsingAPackAsksForTheClassRemembersItAndStartsTheRunner) {
    server.on("GET", "/rest/hwtemplate/problem.ashx", vqtest::JsonReply(R"({"result":0,"msg":"{}"})"));
    // 602 is the second class of the user, so finding it selected shows that the stored class is
    // used and not simply the first.
    vqApp::GetUserSettings()->getObject("shangke", true)->setInt("defcls", 602);
    // Button 1001 ends the question without a runner; 1000 starts it in the selected class, 602.
    struct Case {
        int button;
        int runnerClass;  // 0: no runner
    } cases[] = {{1001, 0}, {1000, 602}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        CBeiKeInfo* record = read(R"("template_type":131088)");
        ASSERT_NE(record, nullptr);
        ASSERT_TRUE(record->AddToCenterList(false, true, 0x40000000, 0));
        EXPECT_TRUE(record->OnUseEvent(vqEvents::kClicked, nullptr, nullptr, nullptr));
        cocos2d::CCScene* scene = cocos2d::CCDirector::sharedDirector()->getRunningScene();
        CPopListView* popup = nullptr;
        ASSERT_TRUE(harness.stepUntil([&] { return (popup = FindPopup(scene)) != nullptr; }));
        CLCSwitchs* classes = FindSwitchs(popup);
        ASSERT_NE(classes, nullptr);
        ASSERT_EQ(classes->GetItemCount(), 2);
        EXPECT_EQ(classes->GetItemValue(classes->GetSelectedIndex()), 602);
        popup->event.Fire(CPopNode::kButtonEvent, reinterpret_cast<void*>(intptr_t{c.button}), popup);
        harness.step();
        vqtest::RecordingOlderScreen* shown = vqtest::RecordingOlderScreens::top();
        if (c.runnerClass == 0) {
            EXPECT_EQ(shown, nullptr);
            continue;
        }
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(shown->name, "runner");
        EXPECT_EQ(shown->param("CurBeiKe"), record);
        EXPECT_EQ(shown->curClass, c.runnerClass);
        EXPECT_EQ(GetGlobalParam("CurBeiKe"), nullptr);
        EXPECT_EQ(vqApp::GetUserSettings()->getChildInt("shangke", "defcls", 0), c.runnerClass);
        cocos2d::CCDirector::sharedDirector()->popScene();
        harness.step();
    }
}

class OlderCentreRowWithoutClasses : public OlderCentreRow {
protected:
    vqtest::SessionUser user() override { return vqtest::SessionUser::teacher(kMe); }
};

TEST_F(OlderCentreRowWithoutClasses, UsingAPackWithoutAClassSaysSoAndStartsNothing) {
    server.on("GET", "/rest/hwtemplate/problem.ashx", vqtest::JsonReply(R"({"result":0,"msg":"{}"})"));
    CBeiKeInfo* record = read(R"("template_type":131088)");
    ASSERT_NE(record, nullptr);
    // This record is not added to the list, so the test holds its own reference over the frames
    // stepped below.
    record->retain();
    record->OnUseEvent(vqEvents::kClicked, nullptr, nullptr, nullptr);
    // Waiting for the content first matters: settled() would be true at once if the waiting box
    // were not up yet.
    ASSERT_TRUE(harness.stepUntil([&] { return record->content_loaded; }));
    ASSERT_TRUE(settled());
    EXPECT_EQ(FindPopup(cocos2d::CCDirector::sharedDirector()->getRunningScene()), nullptr);
    EXPECT_EQ(vqtest::RecordingOlderScreens::top(), nullptr);
    EXPECT_EQ(dialogs.boxTexts(), std::vector<std::string>{"no class"});
    record->release();
}

}  // namespace
// The parts of one record stand close together: a spacer between them is only as high as it was made.
TEST_F(OlderCentreRow, TheSpacersBetweenARecordsPartsKeepTheirOwnHeight) {
    CBeiKeInfo* record = read(R"("template_type":16,"title":"Numbers","course":0)");
    ASSERT_NE(record, nullptr);
    ASSERT_TRUE(record->AddToCenterList(false, false, 0x40000000, 0));
    // Two units scaled by the font factor, and at least 1: a StdFontSize(1000) of 1500 would give
    // 3, one of 400 would give 0.8 and so 1.
    const float spacer = std::max(1.0f, 2.0f * static_cast<float>(StdFontSize(1000)) / 1000.0f);
    int spacers = 0;
    // The last cell is left out, as it does not stand between two parts.
    for (int i = 0; i + 1 < list->GetCellCount(); ++i) {
        auto* gap = dynamic_cast<CLCEmpty*>(CLCBase::AsControl(list->GetCellAt(i)->GetData()->GetNode()));
        if (!gap)
            continue;
        ++spacers;
        EXPECT_LE(gap->getContentSize().height, spacer + 0.5f) << "spacer " << spacers;
    }
    // Without this the test would pass when no spacer was found at all.
    EXPECT_GT(spacers, 0);
}
