/*
 * Builds coordinate-system objects from JSON text and checks what they draw and how they answer
 * zooming, panning, touches and the function dialog. The fixture's read() turns a record into an
 * object with a fixed scale, and the other helpers look at its children and primitives, so the
 * expectations rest on drawn output as well as on fields. Tests that send touches or open dialogs
 * first hand the object to the host layer, which puts it into the running scene. After a change a
 * test calls Redraw, RebuildNow or a harness step before it looks at the children again.
 */
#include "features/teachtool/board/objects/CTTDrawObjectCoord.h"

#include "base/vqJson.h"
#include "engine/core/CCArray.h"
#include "engine/core/CCLabelTTF.h"
#include "features/teachtool/board/dialogs/CTTEditFunc.h"
#include "features/teachtool/board/expression/CTTExpression.h"
#include "features/teachtool/board/menu/CMenuBarCC.h"
#include "features/teachtool/board/menu/CMenuItemCC.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/controls/CLCMultiNodeButton.h"
#include "features/teachtool/board/objects/CTTDrawInfoBase.h"
#include "tests/features/teachtool/objects/DrawObjectHost.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using drawobjects_test::HostFixture;

// A coordinate system over a 400 x 300 box with the origin at its centre, 60 local units per unit.
std::string boxRecord(
    const std::string& members = R"("UnitPos":1,"UnitValue":1,"ShowScale":1,"ox":200,"oy":150)") {
    // The members are spliced in after a trailing comma, so they must be a non-empty list without
    // braces or a leading comma.
    return R"({"type":800,"pts":[0,0,400,0,400,300,0,300],"ax":200,"ay":150,"w":400,"h":300,"lc":5005,)" +
           members + "}";
}

// Googletest makes a new fixture for each TEST_F, so HostFixture's constructor gives each test its
// own engine, scene and host layer.
class DrawObjectCoord : public ::testing::Test, public HostFixture {
protected:
    // Returns null both for text that is not JSON and for a record the reader refuses, so tests of
    // valid records assert on the result first. The object is not in the scene yet; a test that
    // needs that calls host->Adopt.
    CTTDrawObjectCoord* read(const std::string& text) {
        vqJson json;
        if (!json.parse(text.c_str()))
            return nullptr;
        // Factors of 1 on both axes keep the record's coordinates as written, so 200 and 150 stay
        // the origin.
        auto* object = dynamic_cast<CTTDrawObjectCoord*>(ReadDrawObject(&json, 1, 1));
        if (object) {
            // The scale is pinned before the redraw because the expected labels are worked out
            // from 60 local units per tick.
            object->pixelsPerUnit = 60;
            object->Redraw(true);
        }
        return object;
    }
    // The tick labels of an axis: left to right below the x-axis, bottom to top beside the y-axis.
    static std::vector<std::string> labels(CTTDrawObjectCoord* object, bool xAxis) {
        // The labels of the two axes are told apart by tag alone; the "0" at the origin carries
        // the x-axis tag and so turns up only in that list.
        const int tag = xAxis ? CTTDrawObjectCoord::kXTickLabelTag : CTTDrawObjectCoord::kYTickLabelTag;
        std::vector<cocos2d::CCLabelTTF*> found;
        cocos2d::CCArray* children = object->getChildren();
        for (unsigned i = 0; children && i < children->count(); ++i) {
            auto* label = dynamic_cast<cocos2d::CCLabelTTF*>(children->objectAtIndex(i));
            if (label && label->getTag() == tag)
                found.push_back(label);
        }
        // Child order is the order of adding, which need not match the order along the axis, so
        // the labels are sorted by position before their texts are compared.
        std::sort(found.begin(), found.end(), [xAxis](cocos2d::CCLabelTTF* a, cocos2d::CCLabelTTF* b) {
            return xAxis ? a->getPositionX() < b->getPositionX() : a->getPositionY() < b->getPositionY();
        });
        std::vector<std::string> texts;
        for (cocos2d::CCLabelTTF* label : found)
            texts.push_back(label->getString());
        return texts;
    }
    // Counts by tag whatever the node's class, whereas labels() also requires a text label.
    static int tickLabelCount(CTTDrawObjectCoord* object) {
        int count = 0;
        cocos2d::CCArray* children = object->getChildren();
        for (unsigned i = 0; children && i < children->count(); ++i) {
            const int tag = static_cast<cocos2d::CCNode*>(children->objectAtIndex(i))->getTag();
            count += tag == CTTDrawObjectCoord::kXTickLabelTag || tag == CTTDrawObjectCoord::kYTickLabelTag;
        }
        return count;
    }
    // The polylines drawn in a colour: the curves of the function of that colour.
    static int curves(CTTDrawObjectCoord* object, const cocos2d::ccColor3B& colour) {
        // Two functions of the same colour would be counted together, so the caller keeps a single
        // function in the object while it counts.
        int count = 0;
        for (unsigned i = 0; i < object->primitives->count(); ++i) {
            auto* polygon = dynamic_cast<CTTDrawPolygonInfo*>(object->primitives->objectAtIndex(i));
            count += polygon && polygon->color.r == colour.r && polygon->color.g == colour.g &&
                     polygon->color.b == colour.b;
        }
        return count;
    }
};

// Whole-unit labels every 60 local units, one "0" below and left of the origin; zooming relabels.
TEST_F(DrawObjectCoord, LabelsFollowTheUnitTable) {
    CTTDrawObjectCoord* object = read(boxRecord());
    ASSERT_NE(object, nullptr);
    // The box reaches 200 / 60 = 3.33 ticks to each side of the origin and 150 / 60 = 2.5 ticks up
    // and down, hence -3 to 3 and -2 to 2.
    EXPECT_EQ(labels(object, true), (std::vector<std::string>{"-3", "-2", "-1", "0", "1", "2", "3"}));
    EXPECT_EQ(labels(object, false), (std::vector<std::string>{"-2", "-1", "1", "2"}));

    // One zoom step takes the unit from 1 to 0.5 while the ticks stay 60 apart. Three ticks still
    // fit on each side, so the ends become 1.5, now written with one decimal except for the plain
    // "0".
    ASSERT_TRUE(object->ZoomIn());
    object->RebuildNow();
    EXPECT_EQ(labels(object, true),
              (std::vector<std::string>{"-1.5", "-1.0", "-0.5", "0", "0.5", "1.0", "1.5"}));
    // Panning back and forth reuses the labels it made.
    object->origin.x += 60;
    // With the origin at 260 the ticks run from -4 to 2 instead of -3 to 3. Moving back must give
    // the same seven labels again, with none left over and none doubled.
    object->Redraw(true);
    object->origin.x -= 60;
    object->Redraw(true);
    EXPECT_EQ(labels(object, true),
              (std::vector<std::string>{"-1.5", "-1.0", "-0.5", "0", "0.5", "1.0", "1.5"}));

    struct Case {
        int unitPos;
        bool in;
        bool changes;
    };
    // The positions -11 and 15 are the two ends of the range: zooming in lowers the position and
    // stops at -11, zooming out raises it and stops at 15. At each end the opposite direction must
    // still work.
    const Case cases[] = {{-11, true, false}, {-11, false, true}, {15, false, false}, {15, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.unitPos);
        // A fresh object for each case keeps one zoom from moving the starting position of the
        // next.
        CTTDrawObjectCoord* limit = read(boxRecord(R"("UnitPos":)" + std::to_string(c.unitPos) +
                                                   R"(,"UnitValue":1,"ShowScale":1,"ox":200,"oy":150)"));
        ASSERT_NE(limit, nullptr);
        EXPECT_EQ(c.in ? limit->ZoomIn() : limit->ZoomOut(), c.changes);
    }
}

// Records are outside input: the unit position, the unit and the box are checked before anything is drawn.
TEST_F(DrawObjectCoord, RecordsOutsideTheirRangesAreRefusedOrMended) {
    // For a refused record the loop stops before unitValue and format are compared, so those rows
    // hold placeholders there.
    struct Case {
        const char* name;
        std::string members;
        bool read;
        float unitValue;
        const char* format;
    };
    // The accepted positions run from -11 to 15, so -12 and 16 test the first values beyond each
    // end, and the two extremes of int catch a range check that overflows. A bad unit does not
    // refuse the record but is replaced by the one belonging to the position: -3 at position 2
    // becomes 2, and a string at position 3 becomes 5. The label format follows the unit, with one
    // decimal for 0.1 and none for whole numbers.
    const Case cases[] = {
        {"tenths", R"("UnitPos":-2,"UnitValue":0.1,"ox":200,"oy":150)", true, 0.1f, "%.1f"},
        {"position too small", R"("UnitPos":-12,"UnitValue":1,"ox":200,"oy":150)", false, 0, ""},
        {"position too large", R"("UnitPos":16,"UnitValue":1,"ox":200,"oy":150)", false, 0, ""},
        {"largest position", R"("UnitPos":2147483647,"UnitValue":1,"ox":200,"oy":150)", false, 0, ""},
        {"smallest position", R"("UnitPos":-2147483648,"UnitValue":1,"ox":200,"oy":150)", false, 0, ""},
        {"no position", R"("UnitValue":1,"ox":200,"oy":150)", false, 0, ""},
        {"unit not positive", R"("UnitPos":2,"UnitValue":-3,"ox":200,"oy":150)", true, 2, "%.0f"},
        {"unit mistyped", R"("UnitPos":3,"UnitValue":"x","ox":200,"oy":150)", true, 5, "%.0f"},
        {"origin far away", R"("UnitPos":1,"UnitValue":1,"ox":1e9,"oy":150)", false, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CTTDrawObjectCoord* object = read(boxRecord(c.members));
        ASSERT_EQ(object != nullptr, c.read);
        if (!object)
            continue;
        EXPECT_FLOAT_EQ(object->unitValue, c.unitValue);
        EXPECT_EQ(object->labelFormat, c.format);
    }
    // The unit and the origin are values accepted in the records above, which leaves the box as
    // the ground for refusal.
    const std::string wide =
        R"({"type":800,"pts":[0,0,900000,0,900000,300,0,300],"ax":0,"ay":0,"w":900000,"h":300,)"
        R"("UnitPos":1,"UnitValue":1,"ox":200,"oy":150})";
    EXPECT_EQ(read(wide), nullptr) << "a box wider than the zoom range lets a teacher draw";
}

// Curves break where the function leaves the box or is not a number; an origin outside the box takes the
// axes' labels with it.
TEST_F(DrawObjectCoord, CurvesBreakAtPolesAndAxesFollowTheOrigin) {
    CTTDrawObjectCoord* object = read(boxRecord());
    ASSERT_NE(object, nullptr);
    struct Case {
        const char* text;
        int polylines;
    };
    // The visible range is x from -3.33 to 3.33 and y from -2.5 to 2.5. x^-1 leaves the box on
    // both sides of 0, giving two pieces; tan(x) has poles at -1.57 and 1.57 inside the range,
    // giving three; sqrt(x) is not a number left of 0, leaving one. x+100 stays above 96 and is
    // never visible.
    const Case cases[] = {{"x^-1", 2}, {"tan(x)", 3}, {"x", 1}, {"sqrt(x)", 1}, {"x+100", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The list holds raw pointers with a reference each, so an entry is released before it is
        // popped. Emptying the list leaves just the new function for the count.
        while (!object->functions.empty()) {
            object->functions.back()->release();
            object->functions.pop_back();
        }
        ASSERT_TRUE(object->AddFunction(c.text));
        object->RebuildNow();
        EXPECT_EQ(curves(object, object->functions.back()->GetColor()), c.polylines);
        // The "y =" label marks a curve with a visible part only.
        EXPECT_EQ(object->functions.back()->GetLabel(30)->getParent() == object, c.polylines > 0);
    }
    // A number and a variable with only a space between them are not read as a product, and
    // AddFunction reports this by returning false.
    EXPECT_FALSE(object->AddFunction("2 x"));

    // The box spans 0 to 400 by 0 to 300, so this origin puts the y-axis left of it and the x-axis
    // below it. Both must miss the box for the count to reach zero.
    object->origin = cocos2d::CCPoint(-500, -500);
    object->Redraw(true);
    EXPECT_EQ(tickLabelCount(object), 0);
}

// A finger on a curve traces it with four decimals and follows the finger's x; a finger in the box's middle
// drags the origin; lifting it takes the trace away.
TEST_F(DrawObjectCoord, TouchesTraceCurvesAndDragTheOrigin) {
    CTTDrawObjectCoord* object =
        read(boxRecord(R"("UnitPos":2,"UnitValue":2,"ShowScale":1,"ox":200,"oy":150)"));
    ASSERT_NE(object, nullptr);
    // The object has to be in the scene before the test converts points to world space.
    host->Adopt(object);
    ASSERT_TRUE(object->AddFunction("x"));
    object->RebuildNow();
    // The touch methods take world coordinates, while the numbers in this test are local to the
    // object.
    auto world = [&](float x, float y) { return object->convertToWorldSpace(cocos2d::CCPoint(x, y)); };
    auto traceText = [&]() -> std::string {
        auto* label =
            dynamic_cast<cocos2d::CCLabelTTF*>(object->getChildByTag(CTTDrawObjectCoord::kTraceLabelTag));
        return label ? label->getString() : "";
    };
    // At unit 2 and 60 per unit, local x 260 is x = 2, drawn at local y 210.
    ASSERT_TRUE(object->OnTouchBegan(world(260, 214).x, world(260, 214).y));
    object->RebuildNow();
    EXPECT_TRUE(object->tracing);
    EXPECT_EQ(traceText(), "(2.0000,2.0000)");
    // The finger went down at 214, yet the trace point sits on the curve: x = 2 is one tick, so y
    // is 150 + 60 = 210.
    EXPECT_FLOAT_EQ(object->tracePoint.y, 210);
    // Local x 290 is 90 right of the origin, or 1.5 ticks of 2, which makes 3. The curve is at
    // local y 240 there, so the finger's own y of 200 has no effect on the trace.
    object->OnTouchMoved(world(290, 200).x, world(290, 200).y);
    object->RebuildNow();
    EXPECT_EQ(traceText(), "(3.0000,3.0000)");
    object->OnTouchEnded(world(290, 200).x, world(290, 200).y);
    object->RebuildNow();
    EXPECT_EQ(traceText(), "");

    // At local x 200 the curve passes through y 150, 50 above this finger, too far for a trace, so
    // the touch starts a drag.
    ASSERT_TRUE(object->OnTouchBegan(world(200, 100).x, world(200, 100).y));
    object->RebuildNow();
    EXPECT_FALSE(object->tracing);
    EXPECT_NE(object->getChildByTag(CTTDrawObjectCoord::kMoveHintTag), nullptr);
    object->OnTouchMoved(world(230, 90).x, world(230, 90).y);
    object->OnTouchEnded(world(230, 90).x, world(230, 90).y);
    object->RebuildNow();
    // The finger moved by (30, -10), and the origin moves by the same amount, from (200, 150) to
    // (230, 140).
    EXPECT_FLOAT_EQ(object->origin.x, 230);
    EXPECT_FLOAT_EQ(object->origin.y, 140);
    EXPECT_EQ(object->getChildByTag(CTTDrawObjectCoord::kMoveHintTag), nullptr);
}

// A tap on a curve's "y =" label opens the dialog on its text with delete; the presets open it for a new
// function. The object keeps a function's old text when the new one does not parse.
TEST_F(DrawObjectCoord, TheInputDialogAddsEditsAndDeletesFunctions) {
    CTTDrawObjectCoord* object = read(boxRecord());
    ASSERT_NE(object, nullptr);
    host->Adopt(object);
    ASSERT_TRUE(object->AddFunction("x"));
    object->RebuildNow();
    CTTExpression* function = object->functions.front();
    cocos2d::CCNode* label = function->GetLabel(30);
    // The label must be a child of the object, since its position is converted below with the
    // object's own transform.
    ASSERT_EQ(label->getParent(), object);
    // Half the content size is added to reach the middle of the label, which takes its position as
    // the lower left corner.
    const cocos2d::CCPoint onLabel = object->convertToWorldSpace(
        label->getPosition() +
        cocos2d::CCPoint(label->getContentSize().width / 2, label->getContentSize().height / 2));
    ASSERT_TRUE(object->OnTouchBegan(onLabel.x, onLabel.y));
    object->OnTouchEnded(onLabel.x, onLabel.y);
    CTTEditFunc* dialog = object->GetEditDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_STREQ(dialog->GetEdit()->GetText(), "x");
    EXPECT_EQ(dialog->GetButtons()->GetItemCount(), 4) << "with delete";

    struct Case {
        const char* name;
        int event;
        const char* text;
        bool closes;
        std::vector<std::string> functions;
    };
    // The rows run in order on one object, and each starts from the list the previous row left. A
    // refused text keeps both the old function and the open dialog, cancel closes without a
    // change, and a second delete finds nothing to remove but still lets the dialog close.
    const Case cases[] = {
        {"ok with a text that does not parse", 1000, "2 x", false, {"x"}},
        {"ok", 1000, "x^2", true, {"x^2"}},
        {"cancel", 1001, nullptr, true, {"x^2"}},
        {"unknown event", 1002, nullptr, false, {"x^2"}},
        {"delete", 1003, nullptr, true, {}},
        {"delete of a function already gone", 1003, nullptr, true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The handler is called directly here, without a tap on a button; its result says whether
        // the dialog may close. The cast only fits the char* parameter, and the literals behind it
        // must not be written to.
        EXPECT_EQ(object->OnEditFuncEvent(c.event, dialog, const_cast<char*>(c.text), function), c.closes);
        std::vector<std::string> texts;
        for (CTTExpression* f : object->functions)
            texts.push_back(f->GetText());
        EXPECT_EQ(texts, c.functions);
    }

    ASSERT_TRUE(object->DoCommand(20001));
    CTTEditFunc* preset = object->GetEditDialog();
    ASSERT_NE(preset, nullptr);
    // The preset command must bring up a dialog of its own and not reuse the one that belonged to
    // the edited function.
    EXPECT_NE(preset, dialog);
    EXPECT_STREQ(preset->GetEdit()->GetText(), "x^2+x-2");
    EXPECT_EQ(preset->GetButtons()->GetItemCount(), 3) << "no delete for a new function";
    // OK on the dialog itself adds the function and closes it.
    CLCMultiNodeButton* row = preset->GetButtons();
    cocos2d::CCNode* ok = row->GetItem(1);
    // Checked before the tap, so that a changed button order stops the test here instead of
    // pressing another button.
    ASSERT_EQ(row->GetItemValue(1), CTTEditFunc::kOk);
    harness.tap(ok->convertToWorldSpace(
        cocos2d::CCPoint(ok->getContentSize().width / 2, ok->getContentSize().height / 2)));
    // The tap goes through the engine's touch handling, and a few frames run before the outcome is
    // checked.
    harness.steps(3);
    ASSERT_EQ(object->functions.size(), 1u);
    EXPECT_EQ(object->functions.front()->GetText(), "x^2+x-2");
    EXPECT_EQ(preset->getParent(), nullptr);
}

// The insert item opens the six presets; a coordinate system that goes while its dialog is open closes
// the dialog, which then answers no one.
TEST_F(DrawObjectCoord, PresetsAndADialogThatOutlivesItsObject) {
    CTTDrawObjectCoord* object = read(boxRecord());
    ASSERT_NE(object, nullptr);
    host->Adopt(object);
    host->Select(object);
    // Engine time has to pass between selecting the object and using its menu.
    harness.advance(0.15f);
    ASSERT_NE(object->objectMenu, nullptr);
    ASSERT_TRUE(object->DoCommand(10000));
    CMenuItemCC* insert = object->objectMenu->FindItem(10000);
    ASSERT_NE(insert, nullptr);
    CMenuBarCC* presets = object->objectMenu->openSubMenu;
    ASSERT_NE(presets, nullptr);
    std::vector<int> ids;
    for (unsigned i = 0; i < presets->items->count(); ++i)
        ids.push_back(static_cast<CMenuItemCC*>(presets->items->objectAtIndex(i))->id);
    // The comparison covers order as well as content, and the ids are not consecutive: 20005 is
    // not among them.
    EXPECT_EQ(ids, (std::vector<int>{20000, 20001, 20002, 20003, 20004, 20006}));

    ASSERT_TRUE(object->DoCommand(20004));
    CTTEditFunc* dialog = object->GetEditDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_STREQ(dialog->GetEdit()->GetText(), "log(2,x)");
    // The extra reference keeps the dialog alive after it has left the scene, so its target and
    // parent can still be read; the release at the end balances it.
    dialog->retain();
    // Deselecting first clears the host's raw pointer to the object before the object is removed.
    host->Select(nullptr);
    object->removeFromParent();
    harness.steps(2);
    EXPECT_EQ(dialog->GetTarget(), nullptr);
    EXPECT_EQ(dialog->getParent(), nullptr);
    dialog->release();
}

}  // namespace
