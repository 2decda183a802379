/*
 * Runs the pupil's evaluation home through its opening requests, its trees, its radar and its
 * buttons. The fixture's server gives school, class, titles and types, and a second fake server
 * gives the exam records. open() pushes the home, and filled() steps the harness until the
 * expected number of trees and type shares is there, which has to happen before a test looks at
 * the page. The static functions that turn a total into tree, level and points are tested without
 * a scene. Some tests replace replies or a screen hook, and these changes last until they are put
 * back.
 */
#include "features/evaluation/second/common/vqNewEvaluationRulesScene.h"
#include "features/evaluation/second/history/vqNewEvaluationHistoryScene.h"
#include "features/evaluation/second/home/vqNewEvaluationPersonalScene.h"
#include "features/evaluation/second/months/vqNewEvaluationListScene.h"
#include "features/evaluation/second/vqNewEvaluationScreens.h"

#include "app/public/vqAppEntry.h"
#include "app/public/vqAppSettings.h"
#include "base/vqJson.h"
#include "engine/core/CCArray.h"
#include "engine/core/CCClippingNode.h"
#include "engine/core/CCScene.h"
#include "testing/FakeHttpServer.h"
#include "tests/features/evaluation/NewEvaluationFixture.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCImage.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCCheckButton.h"
#include "ui/widgets/controls/CLCText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using vqtest::Rsc;

// The first four paths are answered by the fixture's server. kExams belongs to the score service,
// so its requests are counted on scores.
constexpr const char* kBelong = "/evaluation2/SysInfo/GetStuBelongInfo";
constexpr const char* kClassInfo = "/platform/class/getclassinfo";
constexpr const char* kTitles = "/evaluation2/Title/GetTitles";
constexpr const char* kTypes = "/evaluation2/Title/GetTitlesByType";
constexpr const char* kExams = "/StudentExamRecord/GetList";

// Numbers the ids from 11 and the names from "Title 1", so {1810, 0} gives title 11 with 1810 and
// title 12 with 0. The string at the end is an element that the home has to skip. It is appended
// with a leading comma, so totals needs at least one entry.
std::string Titles(const std::vector<int>& totals) {
    std::string elements;
    for (size_t i = 0; i < totals.size(); ++i)
        elements += std::string(i ? "," : "") + R"({"title_id":)" + std::to_string(11 + i) + R"(,"title":"Title )" +
                    std::to_string(i + 1) + R"(","total":)" + std::to_string(totals[i]) + "}";
    return vqtest::DataReply(elements + R"(,"not an object")");
}

class NewEvaluationPersonalHome : public vqtest::NewEvaluationFixture {
protected:
    // The ScoreServer setting is written before a home opens, so that the exam request reaches
    // scores and not the API server.
    void SetUp() override {
        NewEvaluationFixture::SetUp();
        vqApp::GetShareSettings()->setChildString("setting", "ScoreServer", (scores.baseUrl() + "/").c_str());
        // The school and class ids in this reply come back in the later requests: 501 for titles
        // and types, 601 for the class.
        serve("GET", kBelong,
              R"({"result":0,"data":{"grade":3,"schoolid":501,"schoolName":"Sunny School","classid":601}})");
        serve("POST", kClassInfo, R"({"result":0,"data":{"class_info":{"name":"3-1"}}})");
        // The totals cover the three tree templates and an empty tree: 1810 and 2425 give shu02, 0
        // gives shu03 and 4200 gives shu01.
        serve("GET", kTitles, Titles({1810, 0, 2425, 4200}));
        // One share has a fraction, one is above 100 and one is below 0, to show how they are cut
        // and held. The bare 7 is not an object and yields no type.
        serve("GET", kTypes,
              R"({"result":0,"data":[{"type_id":1,"name":"Diligence","percent":40.9},{"type_id":2,"name":"Kindness",)"
              R"("percent":150},{"type_id":3,"name":"Health","percent":-5},7]})");
        // A and B earn 10 and 9 points, "x" and "AB" earn none, and the bare string "A" is not a
        // record, so the achievement comes to 19.
        scores.on("POST", kExams,
                  vqtest::jsonReply(R"({"result":0,"data":{"Data":[{"exam_level":"A"},{"exam_level":"B"},)"
                                    R"({"exam_level":"x"},{"exam_level":"AB"},"A"]}})"));
    }
    // The screen hooks are global. One test installs a hook that refers to its own local vector,
    // so a hook left in place would reach a vector that is gone.
    ~NewEvaluationPersonalHome() override { vqNewEvaluationScreens::Get() = vqNewEvaluationScreens(); }

    // Null when no scene runs or when the running scene belongs to another screen, so a test can
    // check which screen is on top.
    template <class Screen>
    Screen* running() {
        cocos2d::CCScene* scene = harness.director().getRunningScene();
        return scene ? dynamic_cast<Screen*>(scene->getUserObject()) : nullptr;
    }
    // A pupil of 0 stands for the signed-in pupil, as the opening test shows; another id opens
    // that pupil's home. The result is read from the running scene after the push, so it is null
    // if something else is on top by then.
    vqNewEvaluationPersonalScene* open(int role, int pupil) {
        cocos2d::CCScene* scene = vqNewEvaluationPersonalScene::scene(true, role, pupil);
        EXPECT_NE(nullptr, scene);
        if (!scene)
            return nullptr;
        harness.director().pushScene(scene);
        harness.step();
        settle();
        return running<vqNewEvaluationPersonalScene>();
    }
    // Every fruit of a tree row: the picture's file name, or "-" when hidden.
    static std::vector<std::string> fruits(CLCBase* tree) {
        std::vector<std::string> shown;
        // Six groups of five fruits give 30 entries, group by group, so entry 0 is f1 of gs01. A
        // fruit that cannot be found reads "-" just like a hidden one.
        for (int g = 1; g <= 6; ++g) {
            CLCBase* group = tree->FindByName(("gs0" + std::to_string(g)).c_str());
            for (int f = 1; f <= 5; ++f) {
                auto* fruit = group ? FindChildAs<CLCImage>(group, ("f" + std::to_string(f)).c_str()) : nullptr;
                shown.push_back(fruit && fruit->isVisible() ? fileOf(fruit) : "-");
            }
        }
        return shown;
    }
    // Without a slash find_last_of gives npos, and npos + 1 wraps to 0, so the whole path is
    // returned.
    static std::string fileOf(CLCImage* image) {
        const std::string& path = image->GetTypeText();
        return path.substr(path.find_last_of('/') + 1);
    }
    static std::string text(CLCBase* parent, const char* name) {
        auto* label = parent ? FindChildAs<CLCText>(parent, name) : nullptr;
        return label ? label->GetDisplayText() : "<none>";
    }
    size_t sent(const char* path) { return server.requestsTo(path).size(); }
    // The opening chain has come to its end: these trees and title groups, the class in the header.
    bool filled(vqNewEvaluationPersonalScene* home, size_t trees, size_t types, bool withClass = true) {
        // The counts must match exactly. withClass is turned off for the case where the school
        // request fails, because the header then gets no text to wait for. The settle after the
        // wait gives late replies a chance to arrive before a test counts rows or dialogs.
        const bool done = harness.stepUntil([&] {
            return home->GetTrees().size() == trees && home->GetTypePercents().size() == types &&
                   (!withClass || !text(dynamic_cast<CLCBase*>(named("xinx")), "t1").empty());
        });
        settle();
        return done;
    }

    vqtest::FakeHttpServer scores;
};

// A level spans 600 points: 2425 is four full levels and 25 points, so level 5 with 25. From 4200
// on the points stay at 600 while the level keeps rising, so 99999 gives level 167. The tree
// changes just above 1800 and 3000, those two totals still belonging to the lower tree. A negative
// total counts as 0.
TEST(NewEvaluationPersonalTotals, TotalsChooseTheTreeTheLevelAndItsPoints) {
    struct Case {
        int total;
        const char* tree;
        int level, points;
    } cases[] = {{0, "shu03", 1, 0},       {599, "shu03", 1, 599},  {600, "shu03", 2, 0},     {1800, "shu03", 4, 0},
                 {1810, "shu02", 4, 10},   {2425, "shu02", 5, 25},  {3000, "shu02", 6, 0},    {3001, "shu01", 6, 1},
                 {4199, "shu01", 7, 599},  {4200, "shu01", 8, 600}, {99999, "shu01", 167, 600}, {-30, "shu03", 1, 0}};
    for (const Case& c : cases) {
        EXPECT_STREQ(c.tree, vqNewEvaluationPersonalScene::TreeOf(c.total)) << c.total;
        EXPECT_EQ(c.level, vqNewEvaluationPersonalScene::LevelOf(c.total)) << c.total;
        EXPECT_EQ(c.points, vqNewEvaluationPersonalScene::PointsOf(c.total)) << c.total;
    }
    // Just the single capital letters A to D earn points; a small letter, a longer text, an empty
    // one and null give 0.
    struct Exam {
        const char* level;
        int points;
    } exams[] = {{"A", 10}, {"B", 9}, {"C", 8}, {"D", 7}, {"x", 0}, {"", 0}, {"a", 0}, {"AB", 0}, {nullptr, 0}};
    for (const Exam& e : exams)
        EXPECT_EQ(e.points, vqNewEvaluationPersonalScene::ExamPoints(e.level)) << (e.level ? e.level : "null");
}

// Follows the ids through the chain, then checks the finished page tree by tree.
TEST_F(NewEvaluationPersonalHome, TheOpeningChainShowsThePupilHisTreesAndHisAchievement) {
    vqNewEvaluationPersonalScene* home = open(1, 0);
    ASSERT_NE(nullptr, home);
    // Five trees are the four titles plus the achievement, which is added after the exam records
    // have arrived.
    ASSERT_TRUE(filled(home, 5, 3));
    // The signed-in pupil, his school and class from the chain.
    EXPECT_EQ(vqtest::kEvalPupil, home->GetStudentId());
    ASSERT_EQ(1u, sent(kBelong));
    EXPECT_EQ("2001", server.requestsTo(kBelong)[0].queryValue("studentid"));
    ASSERT_EQ(1u, sent(kClassInfo));
    // The class id comes out of the first reply, so this request cannot be sent before that reply
    // is in.
    EXPECT_EQ("601", server.requestsTo(kClassInfo)[0].formValue("zone_id"));
    EXPECT_EQ("Sunny School 3-1", text(dynamic_cast<CLCBase*>(named("xinx")), "t1"));
    ASSERT_EQ(1u, sent(kTitles));
    EXPECT_EQ("501", server.requestsTo(kTitles)[0].queryValue("schoolid"));
    EXPECT_EQ("2001", server.requestsTo(kTitles)[0].queryValue("studentid"));
    EXPECT_EQ("501", server.requestsTo(kTypes).at(0).queryValue("schoolid"));
    EXPECT_EQ(3, home->GetGrade());

    // The exam records go to the score service, never to the API server.
    EXPECT_EQ(0u, sent(kExams));
    ASSERT_EQ(1u, scores.requestsTo(kExams).size());
    // The exam query is a JSON body and not form values. It asks for page 1 with 4096 records.
    vqJson body;
    ASSERT_TRUE(body.parse(scores.requestsTo(kExams)[0].body.c_str()));
    EXPECT_EQ(2001, body.getInt("student_id", 0));
    EXPECT_EQ(4096, body.getInt("PageSize", 0));
    EXPECT_EQ(1, body.getInt("PageIndex", 0));

    const std::vector<CLCBase*>& trees = home->GetTrees();
    ASSERT_EQ(5u, trees.size());
    const std::vector<std::string> none(30, "-");
    // Level 5 shows apple_5, and fruits already earned for the next level show apple_6. The 600
    // points of a level over 30 fruits make 20 a fruit, so the 25 points of 2425 turn one fruit.
    // The 10 points of 1810 turn none, and the full 600 of 4200 turn all 30 to apple_9.
    std::vector<std::string> level5(30, "apple_5.png");
    level5[0] = "apple_6.png";
    // One expected tree: its template name, its picture, the two labels and the 30 fruits as
    // fruits() lists them.
    struct Row {
        const char* tree;
        const char* picture;
        std::string title, total;
        std::vector<std::string> fruits;
    } rows[] = {
        {"shu02", "pgshu02.png", "Title 1", "1810", std::vector<std::string>(30, "apple_4.png")},
        {"shu03", "pgshu03.png", "Title 2", "0", none},
        {"shu02", "pgshu02.png", "Title 3", "2425", level5},
        {"shu01", "pgshu01.png", "Title 4", "4200", std::vector<std::string>(30, "apple_9.png")},
        // A, B and x: 19 points, below the first flower.
        {"shu03", "pgshu03.png", Rsc("eva_achievement"), "19", none},
    };
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(rows[i].tree, trees[i]->name) << i;
        EXPECT_EQ(rows[i].picture, fileOf(FindChildAs<CLCImage>(trees[i], "shug"))) << i;
        EXPECT_EQ(rows[i].title, text(trees[i], "t1")) << i;
        EXPECT_EQ(rows[i].total, text(trees[i], "t2")) << i;
        EXPECT_EQ(rows[i].fruits, fruits(trees[i])) << i;
    }
    // Two trees per container, the second above the first; the achievement completes the third.
    ASSERT_EQ(3, home->GetRowList()->listView->GetCellCount());
    // Walks the pairs 0 and 1, then 2 and 3. Tree 4 has no partner, which is why the inner check
    // is guarded.
    for (size_t i = 0; i < 5; i += 2) {
        if (i + 1 < 5) {
            EXPECT_EQ(trees[i]->getParent(), trees[i + 1]->getParent()) << i;
            // Positions count upward from the bottom, so the second tree starts where the height
            // of the first ends.
            EXPECT_FLOAT_EQ(trees[i]->getPositionY() + trees[i]->getContentSize().height, trees[i + 1]->getPositionY());
        }
    }
    EXPECT_NE(trees[0]->getParent(), trees[2]->getParent());
}

// Checks the shares, the labels, the corner points and the clipping in turn, and last the box that
// shows and hides the radar.
TEST_F(NewEvaluationPersonalHome, TheRadarDrawsTheFirstSixSharesAndTheBoxTogglesIt) {
    vqNewEvaluationPersonalScene* home = open(1, 0);
    ASSERT_NE(nullptr, home);
    ASSERT_TRUE(filled(home, 5, 3));
    CLCBase* radar = dynamic_cast<CLCBase*>(named("leida"));
    ASSERT_NE(nullptr, radar);
    // The radar starts hidden, although its corners and labels are filled as soon as the types are
    // in.
    EXPECT_FALSE(radar->isVisible());
    // Shares are cut toward zero and held between 0 and 100.
    ASSERT_EQ(3u, home->GetTypePercents().size());
    EXPECT_EQ(40, home->GetTypePercents()[0]->percent);
    EXPECT_EQ(100, home->GetTypePercents()[1]->percent);
    EXPECT_EQ(0, home->GetTypePercents()[2]->percent);
    // The labels go in pairs of name and share, starting at Label_43. Label_49 would name a fourth
    // type, and with three types it stays empty.
    struct Label {
        const char* name;
        std::string text;
    } labels[] = {{"Label_43", "Diligence"}, {"Label_44", "40"}, {"Label_45", "Kindness"}, {"Label_46", "100"},
                  {"Label_47", "Health"},    {"Label_48", "0"},  {"Label_49", ""}};
    for (const Label& l : labels)
        EXPECT_EQ(l.text, text(radar, l.name)) << l.name;
    // The corners: 40% up, 100% along 0.5 radian, the missing ones at the centre.
    CLCBase* web = radar->FindByName("clip_1");
    // The centre and the radius come from the size of "clip_1", so the expected corners follow the
    // layout instead of fixed numbers.
    const float cx = web->getPositionX() + web->getContentSize().width / 2;
    const float cy = web->getPositionY() + web->getContentSize().height / 2;
    const float r = web->getContentSize().height / 2;
    const std::vector<cocos2d::CCPoint>& corners = home->GetRadarCorners();
    ASSERT_EQ(6u, corners.size());
    EXPECT_FLOAT_EQ(cx, corners[0].x);
    // The length is cut to a whole number: a radius of 101 would give 40.4 and put the corner 40
    // above the centre.
    EXPECT_FLOAT_EQ(cy + std::floor(r * 0.4f), corners[0].y);
    EXPECT_NEAR(cx + std::cos(0.5f) * r, corners[1].x, 0.01f);
    EXPECT_NEAR(cy + std::sin(0.5f) * r, corners[1].y, 0.01f);
    // Corner 2 is Health, whose share of 0 puts it at the centre; corners 3 to 5 have no type and
    // end up there too.
    for (size_t k = 2; k < 6; ++k) {
        EXPECT_FLOAT_EQ(cx, corners[k].x) << k;
        EXPECT_FLOAT_EQ(cy, corners[k].y) << k;
    }
    // "clip_2" now shows through the hexagon only.
    cocos2d::CCClippingNode* clip = nullptr;
    // The clipping node is found by its class among the children of the radar. Its single child
    // has to be "clip_2", which shows that the widget was moved under it.
    for (unsigned int i = 0; i < radar->getChildrenCount(); ++i)
        if (auto* found = dynamic_cast<cocos2d::CCClippingNode*>(radar->getChildren()->objectAtIndex(i)))
            clip = found;
    ASSERT_NE(nullptr, clip);
    EXPECT_EQ(vqNewEvaluationPersonalScene::kRadarZOrder, clip->getZOrder());
    ASSERT_EQ(1u, clip->getChildrenCount());
    auto* shown = dynamic_cast<CLCBase*>(clip->getChildren()->objectAtIndex(0));
    ASSERT_NE(nullptr, shown);
    EXPECT_EQ("clip_2", shown->name);

    auto* box = dynamic_cast<CLCCheckButton*>(named("CheckBox_88"));
    ASSERT_NE(nullptr, box);
    EXPECT_FALSE(box->checked);
    click(box);
    EXPECT_TRUE(box->checked);
    EXPECT_TRUE(radar->isVisible());
    click(box);
    EXPECT_FALSE(box->checked);
    EXPECT_FALSE(radar->isVisible());
}

// Each case refuses one request and expects what the others still bring. Refused titles also stop
// the exam request, but the three types still arrive. Refused exams leave the four title trees
// without the achievement, and a refused school request leaves nothing.
TEST_F(NewEvaluationPersonalHome, FailedRepliesLeaveThePageAsItWas) {
    struct Case {
        const char* failing;
        size_t trees, examRequests, types;
    } cases[] = {{kTitles, 0, 0, 3}, {kExams, 4, 1, 3}, {kTypes, 5, 1, 0}, {kBelong, 0, 0, 0}};
    const std::string refusal = R"({"result":1,"msg":"Not now"})";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.failing);
        const bool exams = std::string(c.failing) == kExams;
        const std::string kept = exams ? "" : bodies[c.failing];
        if (exams)
            scores.on("POST", kExams, vqtest::jsonReply(refusal));
        else
            serve("GET", c.failing, refusal);
        // Requests and dialogs add up over the cases, so both are compared with their counts from
        // before the home opened.
        const size_t examsBefore = scores.requestsTo(kExams).size();
        const size_t boxes = dialogs.boxes.size();
        vqNewEvaluationPersonalScene* home = open(1, 0);
        ASSERT_NE(nullptr, home);
        EXPECT_TRUE(harness.stepUntil([&] { return dialogs.boxes.size() > boxes; }));
        EXPECT_TRUE(filled(home, c.trees, c.types, std::string(c.failing) != kBelong));
        EXPECT_EQ(c.trees, home->GetTrees().size());
        EXPECT_EQ(c.examRequests, scores.requestsTo(kExams).size() - examsBefore);
        EXPECT_EQ(c.types, home->GetTypePercents().size());
        // Without types there are no corners either; with types the radar is built even when the
        // trees are missing.
        EXPECT_EQ(c.types == 0, home->GetRadarCorners().empty());
        // A failed chain tells the user once, with no second box for the steps that were dropped.
        EXPECT_EQ(boxes + 1, dialogs.boxes.size());
        harness.director().popScene();
        harness.step();
        // The restored exam reply has no records. The next case still expects five trees, so the
        // achievement tree appears for an empty list as well.
        if (exams)
            scores.on("POST", kExams, vqtest::jsonReply(R"({"result":0,"data":{"Data":[]}})"));
        else
            serve("GET", c.failing, kept);
    }
}

// Visits the screens one after the other from the same home and pops each before the next tap,
// because the widgets are looked up anew each time.
TEST_F(NewEvaluationPersonalHome, ButtonsOpenTheMonthsHistoryAndRulesAndAViewerWithoutRoleIsTold) {
    vqNewEvaluationPersonalScene* home = open(1, 0);
    ASSERT_NE(nullptr, home);
    ASSERT_TRUE(filled(home, 5, 3));
    auto* evaluate = dynamic_cast<CLCCheckButton*>(named("CheckBox_463"));
    ASSERT_NE(nullptr, evaluate);
    // This box serves as a button: it is ticked before the tap and is still ticked after the tap
    // has opened the months.
    EXPECT_TRUE(evaluate->checked);
    click(evaluate);
    harness.step();
    EXPECT_NE(nullptr, running<vqNewEvaluationListScene>());
    EXPECT_TRUE(evaluate->checked);
    harness.director().popScene();
    harness.step();

    click(dynamic_cast<CLCBase*>(named("lis", dynamic_cast<CLCBase*>(named("xinx")))));
    harness.step();
    // The history is given the class that the opening chain found, so this check relies on
    // filled() having succeeded.
    auto* history = running<vqNewEvaluationHistoryScene>();
    ASSERT_NE(nullptr, history);
    EXPECT_EQ(vqtest::kEvalClass, history->GetClassId());
    harness.director().popScene();
    harness.step();

    click(dynamic_cast<CLCBase*>(named("guiz")));
    harness.step();
    EXPECT_NE(nullptr, running<vqNewEvaluationRulesScene>());
    harness.director().popScene();
    harness.step();

    // The term report's list is not in this version: the tap says so.
    const int told = vqAppEntryFactories::ToldCount();
    click(dynamic_cast<CLCBase*>(named("baob", dynamic_cast<CLCBase*>(named("xinx")))));
    EXPECT_EQ(told + 1, vqAppEntryFactories::ToldCount());
    // The same home is still running, so the tap pushed no screen.
    EXPECT_EQ(home, running<vqNewEvaluationPersonalScene>());

    // A viewer who may not evaluate another pupil is told so and stays.
    vqNewEvaluationPersonalScene* viewer = open(0, 2002);
    ASSERT_NE(nullptr, viewer);
    ASSERT_TRUE(filled(viewer, 5, 3));
    // The first home asked for its own pupil on the same path, so the latest request is the one to
    // look at.
    EXPECT_EQ("2002", server.requestsTo(kBelong).back().queryValue("studentid"));
    const size_t boxes = dialogs.boxes.size();
    click(dynamic_cast<CLCBase*>(named("CheckBox_463")));
    harness.step();
    ASSERT_EQ(boxes + 1, dialogs.boxes.size());
    EXPECT_EQ(GetMsgString("@msg_evaluation_no_authority"), dialogs.texts.back());
    EXPECT_EQ(viewer, running<vqNewEvaluationPersonalScene>());
}

// A hook takes the place of the term list and records what the home hands over. The home is opened
// with role 3 for pupil 2002, yet the list is asked for with role 2 and mode 18.
TEST_F(NewEvaluationPersonalHome, TheTermReportButtonHandsThePupilsRecordToHisTerms) {
    std::vector<vqNewEvaluationListValues> asked;
    vqNewEvaluationScreens::Get().itemList = [&](int role, int mode, int school, const vqNewEvaluationListValues& values) {
        EXPECT_EQ(2, role);
        EXPECT_EQ(18, mode);
        EXPECT_EQ(501, school);
        // Keeps a copy, since the checks on the record run after the call has returned.
        asked.push_back(values);
        return cocos2d::CCScene::create();
    };
    vqNewEvaluationPersonalScene* home = open(3, 2002);
    ASSERT_NE(nullptr, home);
    ASSERT_TRUE(filled(home, 5, 3));
    click(dynamic_cast<CLCBase*>(named("baob", dynamic_cast<CLCBase*>(named("xinx")))));
    ASSERT_EQ(1u, asked.size());
    const stNewEvaluationParam& param = asked[0].param;
    EXPECT_EQ(501, param.schoolId);
    EXPECT_EQ(3, param.grade);
    EXPECT_EQ(2002, param.studentId);
    // The pupil in the record is 2002, while the appraiser is the signed-in user, so the two ids
    // must not be swapped.
    EXPECT_EQ(vqtest::kEvalPupil, param.appraiserId);
    // The rest keeps the record's defaults.
    const stNewEvaluationParam defaults;
    EXPECT_EQ(defaults.role, param.role);
    EXPECT_EQ(defaults.classId, param.classId);
    EXPECT_EQ(defaults.titleId, param.titleId);
}

// Sends more titles and more records than the home accepts. The title trees stop at kMaxTitles and
// the achievement adds one more. With 10 points for each A, the achievement's total shows how many
// of the 5000 records were counted, so the check has force while kMaxExamRecords lies below 5000.
TEST_F(NewEvaluationPersonalHome, LargeRepliesKeepTheirBounds) {
    std::vector<int> totals(vqNewEvaluationPersonalScene::kMaxTitles + 50, 700);
    serve("GET", kTitles, Titles(totals));
    std::string records;
    for (int i = 0; i < 5000; ++i)
        records += std::string(i ? "," : "") + R"({"exam_level":"A"})";
    scores.on("POST", kExams, vqtest::jsonReply(R"({"result":0,"data":{"Data":[)" + records + "]}}"));
    vqNewEvaluationPersonalScene* home = open(1, 0);
    ASSERT_NE(nullptr, home);
    ASSERT_TRUE(filled(home, vqNewEvaluationPersonalScene::kMaxTitles + 1, 3));
    EXPECT_EQ(std::to_string(vqNewEvaluationPersonalScene::kMaxExamRecords * 10), text(home->GetTrees().back(), "t2"));
}

}  // namespace
