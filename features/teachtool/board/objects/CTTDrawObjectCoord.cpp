/*
 * Draws a coordinate system inside a rectangle and plots the functions put into it. One scale ties
 * everything together: a value becomes a local position as value / unitValue * pixelsPerUnit +
 * origin, and grid, curves, trace and hit test all use it or its inverse. Zooming steps unitValue
 * through a table, touches move the origin or the trace point, and dialog answers change the
 * function list; each then calls Redraw. BuildShape puts the picture together from that state:
 * grid lines first, then curves, then either the trace or the move hint. The functions, the open
 * dialog and the preset menu are retained here and released in the destructor.
 */
#include "features/teachtool/board/objects/CTTDrawObjectCoord.h"

#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCEGLView.h"
#include "engine/core/CCLabelTTF.h"
#include "engine/core/CCLayerColor.h"
#include "engine/core/CCSprite.h"
#include "features/teachtool/board/dialogs/CTTEditFunc.h"
#include "features/teachtool/board/expression/CTTExpression.h"
#include "features/teachtool/board/expression/vqExpressionLayout.h"
#include "features/teachtool/board/menu/CMenuBarCC.h"
#include "features/teachtool/board/menu/CMenuItemCC.h"
#include "features/teachtool/board/objects/vqDrawColors.h"
#include "features/teachtool/board/objects/vqDrawObjectCreate.h"
#include "features/teachtool/board/objects/vqDrawObjectSettings.h"
#include "runtime/vqScreenStateServices.h"
#include "runtime/vqTextTables.h"
#include "ui/widgets/popups/vqAutoClearMsg.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

// Indexed by unit position minus kFirstUnitPos, so it needs one entry for each position from -11
// to 15, 27 in all. A change of either limit has to change this table too.
const float kUnitValues[] = {0.0001f, 0.0002f, 0.0005f, 0.001f, 0.002f, 0.005f, 0.01f, 0.02f, 0.05f,
                             0.1f,    0.2f,    0.5f,    1,      2,      5,      10,    20,    50,
                             100,     200,     500,     1000,   2000,   5000,   10000, 20000, 50000};
// One format for each three unit values, with just enough decimals for the smallest of the three;
// the last one serves every unit from 1 upwards.
const char* const kFormats[] = {"%.4f", "%.3f", "%.2f", "%.1f", "%.0f"};

// NextCurveColour wraps with a literal 6, which has to match the number of entries here.
const cocos2d::ccColor3B kCurveColours[] = {{248, 111, 117}, {236, 105, 65}, {242, 185, 104},
                                            {116, 213, 161}, {99, 178, 253}, {196, 119, 252}};

const char* const kLetterFont = "Times New Roman";

enum Command { kInsertFunction = 10000, kZoomIn = 10001, kZoomOut = 10002, kToggleScale = 10003 };

// One ready-made function: the id is both the menu item and the command that DoCommand looks for,
// the picture is a file name without folder and extension, and the text is what the input dialog
// starts with.
struct Preset {
    int id;
    const char* picture;
    const char* text;
};
const Preset kPresets[] = {{20000, "power11", "x-1"},   {20001, "power21", "x^2+x-2"},
                           {20002, "power1", "x^-1"},   {20003, "exponential1", "exp(x)"},
                           {20004, "log1", "log(2,x)"}, {20006, "trigonometric1", "sin(x)"}};

float DesignScale() {
    return GetScreenStateServices().GetDesignScales().x;
}

// Falls back to 1920 when there is no view or it reports no width, so that pixelsPerUnit, derived
// from it in the constructor, is positive: 1920 / 26 gives about 73.8 local units for each whole
// unit.
float ScreenWidth() {
    cocos2d::CCEGLView* view = cocos2d::CCDirector::sharedDirector()->getOpenGLView();
    const float width = view ? view->getScreenSize().width : 0;
    return width > 0 ? width : 1920;
}

// Needed beside the range checks, because each comparison with a NaN is false and a test such as
// "x > limit" would let it through.
bool Finite(const cocos2d::CCPoint& p) {
    return std::isfinite(p.x) && std::isfinite(p.y);
}

}  // namespace

CTTDrawObjectCoord* CTTDrawObjectCoord::create() {
    return vqCreateDrawObject<CTTDrawObjectCoord>();
}

CTTDrawObjectCoord::CTTDrawObjectCoord()
    : pixelsPerUnit(ScreenWidth() / 26), showScale(GetDrawScaleOption()) {
    // GetBox takes corners 0 and 2 as the extremes of an upright box, which the corners of a
    // turned rectangle would not be.
    flags &= ~(kFillItem | kRotateHandle);
    deferRebuild = true;
}

// The dialog and the menu lose their handler before the functions are released, so neither can
// call back into a half-destroyed object.
CTTDrawObjectCoord::~CTTDrawObjectCoord() {
    CloseEditDialog();
    if (m_pFunctionMenu) {
        m_pFunctionMenu->ClearHandler();
        m_pFunctionMenu->release();
    }
    ClearFunctions();
}

void CTTDrawObjectCoord::CloseEditDialog() {
    if (!m_pEditDialog)
        return;
    // A dialog left open must never answer an object that is gone.
    m_pEditDialog->ClearHandler();
    // The reference taken in EditFunction keeps the dialog valid through Close; it is given up
    // only afterwards.
    m_pEditDialog->Close();
    m_pEditDialog->release();
    m_pEditDialog = nullptr;
}

// The trace state goes first, because tracedFunction points at one of the entries released below
// without a reference of its own.
void CTTDrawObjectCoord::ClearFunctions() {
    tracing = false;
    tracedFunction = nullptr;
    for (CTTExpression* function : functions)
        function->release();
    functions.clear();
}

bool CTTDrawObjectCoord::GetUnitStep(int pos, float* value, const char** format) {
    // A stored board may carry any number here: bound it before the subtraction.
    if (pos < kFirstUnitPos || pos > kLastUnitPos)
        return false;
    // Position 0 gives index 11: the value 0.5 and, as 11 / 3 is 3, the format "%.1f". Position 15
    // gives index 26, where 26 / 3 is 8 and is capped at 4, the last format.
    const int index = pos - kFirstUnitPos;
    *value = kUnitValues[index];
    *format = kFormats[std::min(index / 3, 4)];
    return true;
}

// Position, value and label format change together or, for a position outside the table, not at
// all. Going through here keeps the tick labels' decimals in step with the unit.
bool CTTDrawObjectCoord::SetUnitPos(int pos) {
    float value = 0;
    const char* format = nullptr;
    if (!GetUnitStep(pos, &value, &format))
        return false;
    unitPos = pos;
    unitValue = value;
    labelFormat = format;
    return true;
}

// A smaller unit over the same spacing magnifies the curves: from position 1 to 0 the unit falls
// from 1 to 0.5, and a curve point at height 1 moves from one grid unit above the origin to two.
// At position -11 nothing changes and no redraw is made.
bool CTTDrawObjectCoord::ZoomIn() {
    if (!SetUnitPos(unitPos - 1))
        return false;
    return Redraw(false);
}

bool CTTDrawObjectCoord::ZoomOut() {
    if (!SetUnitPos(unitPos + 1))
        return false;
    return Redraw(false);
}

// The counter only goes up, so deleting a function does not hand its colour to the next one; the
// seventh function starts again with the first colour.
cocos2d::ccColor3B CTTDrawObjectCoord::NextCurveColour() {
    return kCurveColours[m_nColourCounter++ % 6];
}

// The colour is taken only after the text has parsed, so a rejected input uses none up. The retain
// is matched by the release in ClearFunctions or in the dialog's delete event.
bool CTTDrawObjectCoord::AddFunction(const std::string& text) {
    if (functions.size() >= kMaxFunctions)
        return false;
    CTTExpression* function = CTTExpression::create(0);
    if (!function->Parse(text.c_str()))
        return false;
    function->SetColor(NextCurveColour());
    function->retain();
    functions.push_back(function);
    return Redraw(false);
}

// The new dialog must be showing before the previous one is closed, so a failure here leaves the
// old one in place. The function travels as the handler's user pointer and comes back in
// OnEditFuncEvent, where null means that a new function is wanted.
bool CTTDrawObjectCoord::EditFunction(const std::string& text, CTTExpression* function) {
    CTTEditFunc* dialog = CTTEditFunc::create();
    if (!dialog || !dialog->Show(text, function != nullptr))
        return false;
    CloseEditDialog();
    dialog->retain();
    m_pEditDialog = dialog;
    dialog->SetHandler(this, event_selector(CTTDrawObjectCoord::OnEditFuncEvent), function);
    return true;
}

// Refused input returns false after a message, which leaves the dialog open for correction. The
// user pointer is compared with the list before anything is read through it; if it is no longer
// there, OK adds the text as a new function and delete does nothing.
bool CTTDrawObjectCoord::OnEditFuncEvent(int event, void*, void* text, void* user) {
    auto* function = static_cast<CTTExpression*>(user);
    // The function may have gone since the dialog opened (a record read over this object).
    if (function && std::find(functions.begin(), functions.end(), function) == functions.end())
        function = nullptr;
    switch (event) {
        case CTTEditFunc::kOk: {
            const char* typed = text ? static_cast<const char*>(text) : "";
            if (!function) {
                // AddFunction refuses a full list as well, but with the same false as a syntax
                // error; testing first lets the user see the message that fits.
                if (functions.size() >= kMaxFunctions) {
                    ShowAutoClearMsg(GetMsgString("@ct_func_full"));
                    return false;
                }
                if (!AddFunction(typed)) {
                    ShowAutoClearMsg(GetMsgString(ExpressionErrorText(), ""));
                    return false;
                }
                return true;
            }
            // Parsing works on the existing object, so a failed attempt is undone by parsing the
            // old text again. The object itself stays, and with it its colour, its place in the
            // list and any tracedFunction pointing at it.
            const std::string kept = function->GetText();
            if (!function->Parse(typed)) {
                ShowAutoClearMsg(GetMsgString(ExpressionErrorText(), ""));
                function->Parse(kept.c_str());
                return false;
            }
            break;
        }
        case CTTEditFunc::kCancel:
            return true;
        case CTTEditFunc::kDelete:
            if (!function)
                return true;
            // The trace must let go of the function before the release below, which may destroy
            // it.
            if (tracedFunction == function) {
                tracing = false;
                tracedFunction = nullptr;
            }
            functions.erase(std::find(functions.begin(), functions.end(), function));
            function->release();
            break;
        default:
            return false;
    }
    Redraw(false);
    return true;
}

// The bar is built on the first call and retained for later ones, which only open it. Its items
// carry the preset ids that DoCommand recognises.
void CTTDrawObjectCoord::ShowInsertFunctionMenu() {
    if (!objectMenu)
        return;
    if (!m_pFunctionMenu) {
        CMenuBarCC* menu = CMenuBarCC::create();
        menu->SetLayout(1, objectMenu->scale);
        menu->spacing = objectMenu->spacing;
        menu->SetBackground(GetMenuBackgroundImage());
        for (const Preset& preset : kPresets) {
            const std::string picture =
                std::string("ui/teachtool/new/object/func/") + preset.picture + ".png";
            menu->AddItem(preset.id, picture.c_str(), "", "");
        }
        menu->Layout();
        menu->retain();
        m_pFunctionMenu = menu;
        objectMenu->SetSubMenu(kInsertFunction, menu);
    }
    if (CMenuItemCC* item = objectMenu->FindItem(kInsertFunction))
        objectMenu->OpenItemSubMenu(item);
}

void CTTDrawObjectCoord::AddKindMenuItems() {
    AddObjectMenuItem(objectMenu, kInsertFunction, "insert1", nullptr);
    AddObjectMenuItem(objectMenu, kZoomIn, "enlarge1", nullptr);
    AddObjectMenuItem(objectMenu, kZoomOut, "reduce1", nullptr);
    AddObjectMenuItem(objectMenu, kToggleScale, "scale1", "scale2");
    if (showScale)
        objectMenu->SetItemState(kToggleScale, 2);
}

// The base class sees each id first, so an id it handles never reaches the cases here. A preset
// only opens the input dialog with its text filled in; the function is added when the dialog
// answers OK.
bool CTTDrawObjectCoord::DoCommand(int id) {
    if (CTTDrawObjectRectangle::DoCommand(id))
        return true;
    for (const Preset& preset : kPresets) {
        if (preset.id == id)
            return EditFunction(preset.text, nullptr);
    }
    switch (id) {
        case kInsertFunction:
            ShowInsertFunctionMenu();
            return true;
        case kZoomIn:
            return ZoomIn();
        case kZoomOut:
            return ZoomOut();
        case kToggleScale:
            showScale = !showScale;
            // The constructor reads this option back through GetDrawScaleOption, so the switch
            // also affects coordinate systems created later.
            SetDrawScaleOption(showScale);
            if (objectMenu)
                objectMenu->SetItemState(kToggleScale, showScale ? 2 : 1);
            return Redraw(false);
        default:
            return false;
    }
}

// A source of another kind still succeeds with just the base part copied. Functions are rebuilt
// from their text and colour instead of being shared, so editing or deleting one in the copy
// leaves the source alone.
bool CTTDrawObjectCoord::CopyFrom(const CTTDrawObjectBase& other) {
    if (!CTTDrawObjectRectangle::CopyFrom(other))
        return false;
    const auto* coord = dynamic_cast<const CTTDrawObjectCoord*>(&other);
    if (!coord)
        return true;
    unitPos = coord->unitPos;
    labelFormat = coord->labelFormat;
    unitValue = coord->unitValue;
    showScale = coord->showScale;
    origin = coord->origin;
    ClearFunctions();
    for (CTTExpression* source : coord->functions) {
        CTTExpression* copy = CTTExpression::create(0);
        copy->SetColor(source->GetColor());
        copy->Parse(source->GetText().c_str());
        copy->retain();
        functions.push_back(copy);
    }
    return true;
}

// The label format is not stored, since ReadKindJson derives it again from UnitPos. Without
// functions no "func" array is appended, and the reader accepts that.
bool CTTDrawObjectCoord::WriteKindJson(vqJson* json, cocos2d::CCArray*) {
    json->setInt("UnitPos", unitPos);
    json->setFloat("UnitValue", unitValue);
    json->setInt("ShowScale", showScale ? 1 : 0);
    json->setFloat("ox", origin.x);
    json->setFloat("oy", origin.y);
    for (CTTExpression* function : functions) {
        auto* record = new vqJson();
        function->WriteJson(record);
        json->appendObjectToArray("func", record, true);
    }
    return true;
}

bool CTTDrawObjectCoord::ReadKindJson(vqJson* json, float sx, float sy) {
    // A missing position reads as -12, one below the table, so such a record is refused like one
    // with a number out of range.
    const int pos = json->getInt("UnitPos", kFirstUnitPos - 1);
    if (!SetUnitPos(pos))
        return false;
    // A stored unit that is no usable number takes the table's value for its position.
    const float stored = json->getFloat("UnitValue", unitValue);
    if (std::isfinite(stored) && stored > 0)
        unitValue = stored;
    showScale = json->getInt("ShowScale", 1) != 0;
    float ox = 0;
    float oy = 0;
    if (!ReadRecordNumber(json, "ox", sx, &ox) || !ReadRecordNumber(json, "oy", sy, &oy))
        return false;
    origin = cocos2d::CCPoint(ox, oy);
    // A box or origin the zoom range cannot make would make the grid and the plot run without end.
    cocos2d::CCPoint low;
    cocos2d::CCPoint high;
    // The box comes from points, which this method does not fill: the corners have to be in place
    // before it is called.
    GetBox(&low, &high);
    cocos2d::CCSize view = cocos2d::CCDirector::sharedDirector()->getWinSize();
    // With a window of 1920 by 1080 the limit is 192000 local units, which at one sample every 2
    // units keeps a curve to about 96000 evaluations. The 1.0f keeps the limit above zero if the
    // window has no size.
    const float limit = kMaxViewSizes * std::max({view.width, view.height, 1.0f});
    if (!Finite(low) || !Finite(high) || high.x - low.x > limit || high.y - low.y > limit ||
        origin.x < low.x - limit || origin.x > high.x + limit || origin.y < low.y - limit ||
        origin.y > high.y + limit)
        return false;
    // The existing functions are dropped only after the checks above have passed. Entries that are
    // not objects are skipped, and reading stops at kMaxFunctions.
    ClearFunctions();
    std::vector<vqJsonNode*>* records = json->getArray("func");
    for (size_t i = 0; records && i < records->size() && functions.size() < kMaxFunctions; ++i) {
        vqJsonNode* node = (*records)[i];
        if (!node || node->kind != vqJsonNode::kObject)
            continue;
        CTTExpression* function = CTTExpression::create(0);
        function->ReadJson(node->getObject());
        function->retain();
        functions.push_back(function);
    }
    Redraw(false);
    return true;
}

// Changed corners put the origin back in the middle, even if it had been dragged elsewhere:
// corners (0, 0) and (400, 300) give (200, 150). The base class runs first so that the corners
// used here are the final ones.
void CTTDrawObjectCoord::OnPointsChanged() {
    CTTDrawObjectRectangle::OnPointsChanged();
    if (points.size() >= 3)
        origin = (points[0] + points[2]) * 0.5f;
}

void CTTDrawObjectCoord::OnPointEdited() {
    CTTDrawObjectRectangle::OnPointEdited();
    if (points.size() >= 3)
        origin = (points[0] + points[2]) * 0.5f;
}

// The origin is a local point like the corners, so when the local zero moves to min, the same
// amount comes off the origin.
void CTTDrawObjectCoord::Translate(const cocos2d::CCPoint& min, const cocos2d::CCPoint&) {
    origin = origin - min;
}

// pixelsPerUnit is left alone, so the grid spacing in local units does not grow with the box; a
// box made larger shows more units instead.
void CTTDrawObjectCoord::Scale(float f) {
    origin = cocos2d::CCPoint(origin.x * f, origin.y * f);
    CTTDrawObjectRectangle::Scale(f);
}

// Sorting each axis by itself makes the result independent of the direction in which the rectangle
// was drawn: corners (300, 50) and (100, 200) give low (100, 50) and high (300, 200). With fewer
// than three points both are zero, an empty box.
void CTTDrawObjectCoord::GetBox(cocos2d::CCPoint* low, cocos2d::CCPoint* high) const {
    if (points.size() < 3) {
        *low = *high = cocos2d::CCPoint();
        return;
    }
    *low = cocos2d::CCPoint(std::min(points[0].x, points[2].x), std::min(points[0].y, points[2].y));
    *high = cocos2d::CCPoint(std::max(points[0].x, points[2].x), std::max(points[0].y, points[2].y));
}

bool CTTDrawObjectCoord::BuildShape() {
    if (points.size() < 4)
        return true;
    cocos2d::CCPoint low;
    cocos2d::CCPoint high;
    GetBox(&low, &high);
    // Nothing to draw counts as success. Only a box under 5 in both directions is skipped; a
    // narrow but tall one is still drawn. The scale and origin tests protect the grid loops, whose
    // step and starting index depend on them, and the negated comparison also catches a NaN scale.
    if ((high.x - low.x < 5 && high.y - low.y < 5) || !(pixelsPerUnit > 0) || !Finite(origin))
        return true;
    DrawVerticals(low, high);
    DrawHorizontals(low, high);
    for (CTTExpression* function : functions)
        PlotCurve(function, low, high);
    if (tracing)
        DrawTrace(low, high);
    else if (showMoveHint)
        DrawMoveHint(low, high);
    return true;
}

// The trace point follows the finger's x along the curve and may leave the box at the top or
// bottom; nothing is drawn then. The label shows unit values, not local positions, for example
// "(1.5000,0.5000)".
void CTTDrawObjectCoord::DrawTrace(const cocos2d::CCPoint& low, const cocos2d::CCPoint& high) {
    if (!tracedFunction || tracePoint.x < low.x || tracePoint.x > high.x || tracePoint.y < low.y ||
        tracePoint.y > high.y)
        return;
    AddHandle(tracePoint, 3, -1);
    const std::string text =
        "(" + FormatText("%.4f", traceValue.x) + "," + FormatText("%.4f", traceValue.y) + ")";
    const float font = 20 * DesignScale();
    cocos2d::CCLabelTTF* label = cocos2d::CCLabelTTF::create(text.c_str(), kLetterFont, font);
    if (!label)
        return;
    label->setColor(tracedFunction->GetColor());
    label->setAnchorPoint(cocos2d::CCPoint(0, 0));
    label->setPosition(cocos2d::CCPoint(tracePoint.x + font, tracePoint.y));
    addChild(label, 2, kTraceLabelTag);
}

void CTTDrawObjectCoord::DrawMoveHint(const cocos2d::CCPoint& low, const cocos2d::CCPoint& high) {
    const cocos2d::CCSize box(high.x - low.x, high.y - low.y);
    // The pane covers the area in which OnTouchBegan lets the origin be dragged, so 0.7 and 0.15
    // here belong with 0.15 and 0.85 there. A box of 400 by 200 gets a pane of 280 by 140, placed
    // 60 and 30 in from its corner.
    cocos2d::CCLayerColor* hint =
        cocos2d::CCLayerColor::create(cocos2d::ccc4(255, 255, 255, 10), box.width * 0.7f, box.height * 0.7f);
    if (!hint)
        return;
    hint->setPosition(cocos2d::CCPoint(low.x + box.width * 0.15f, low.y + box.height * 0.15f));
    if (cocos2d::CCSprite* picture = cocos2d::CCSprite::create("ui/teachtool/new/object/func/movehint.png")) {
        const cocos2d::CCSize size = picture->getContentSize();
        // The smaller ratio fits the picture into 40 percent of the pane both ways without
        // distorting it. An empty picture is not scaled, which avoids a division by zero.
        if (size.width > 0 && size.height > 0)
            picture->setScale(std::min(0.4f * hint->getContentSize().width / size.width,
                                       0.4f * hint->getContentSize().height / size.height));
        picture->setPosition(
            cocos2d::CCPoint(hint->getContentSize().width / 2, hint->getContentSize().height / 2));
        hint->addChild(picture);
    }
    addChild(hint, 0, kMoveHintTag);
}

// Besides answering, this sets tracePoint and traceValue, which DrawTrace shows. With 50 local
// units per unit, unitValue 2 and a touch 100 right of the origin, x is 4; for "x-1" the value 3
// lies 75 above the origin. The distance is measured vertically only, and a value that is NaN
// never counts as a hit.
int CTTDrawObjectCoord::HitTestCurve(CTTExpression* function, const cocos2d::CCPoint& local) {
    if (!function || !(pixelsPerUnit > 0))
        return 0;
    cocos2d::CCNode* label = function->GetLabel(30 * DesignScale());
    // The label counts only while it is a child of this object; PlotCurve attaches it when at
    // least one sample of the curve is visible.
    if (label && label->getParent() == this) {
        const cocos2d::CCPoint at = label->getPosition();
        const cocos2d::CCSize size = label->getContentSize();
        if (local.x >= at.x && local.x < at.x + size.width && local.y >= at.y && local.y < at.y + size.height)
            return 2;
    }
    tracePoint.x = local.x;
    traceValue.x = (local.x - origin.x) / pixelsPerUnit * unitValue;
    traceValue.y = function->Evaluate(traceValue.x);
    tracePoint.y = traceValue.y / unitValue * pixelsPerUnit + origin.y;
    return std::fabs(tracePoint.y - local.y) < 10 * DesignScale() ? 1 : 0;
}

bool CTTDrawObjectCoord::OnTouchBegan(float x, float y) {
    if (!CTTDrawObjectRectangle::OnTouchBegan(x, y))
        return false;
    tracing = false;
    tracedFunction = nullptr;
    draggingOrigin = false;
    showMoveHint = false;
    // While the object is being created or a handle is held, the touch belongs to the base class,
    // so neither curves nor origin react.
    if (state == kCreating || activeHandle != 0)
        return true;
    const cocos2d::CCPoint local = convertToNodeSpace(cocos2d::CCPoint(x, y));
    // The list order decides where curves cross: the first function that reports a hit wins. A
    // touch on its label opens the editor, one on the curve starts a trace.
    for (CTTExpression* function : functions) {
        const int hit = HitTestCurve(function, local);
        if (hit == 2) {
            EditFunction(function->GetText(), function);
            return true;
        }
        if (hit == 1) {
            tracing = true;
            tracedFunction = function;
            Redraw(false);
            return true;
        }
    }
    cocos2d::CCPoint low;
    cocos2d::CCPoint high;
    GetBox(&low, &high);
    const cocos2d::CCPoint inBox = local - low;
    const float w = high.x - low.x;
    const float h = high.y - low.y;
    // For a box 400 wide the origin can be grabbed from 60 to 340. Outside this middle part
    // draggingOrigin stays false, and OnTouchMoved hands the movement to the base class.
    if (inBox.x >= 0.15f * w && inBox.x <= 0.85f * w && inBox.y >= 0.15f * h && inBox.y <= 0.85f * h) {
        draggingOrigin = true;
        originAtTouch = origin;
    }
    showMoveHint = true;
    Redraw(false);
    return true;
}

void CTTDrawObjectCoord::OnTouchMoved(float x, float y) {
    if (!tracing && !draggingOrigin) {
        CTTDrawObjectRectangle::OnTouchMoved(x, y);
        return;
    }
    const cocos2d::CCPoint local = convertToNodeSpace(cocos2d::CCPoint(x, y));
    if (tracing) {
        // Called for its effect on tracePoint and traceValue; the result is not needed, since the
        // traced function stays the same however far the finger strays from the curve.
        HitTestCurve(tracedFunction, local);
    } else {
        // Measured from the start of the touch and not from the previous move, so rounding does
        // not add up. The two flags are set here because the base class does not see this
        // movement.
        origin = originAtTouch + (local - touchStartLocal);
        dragging = true;
        moved = true;
    }
    Redraw(false);
}

void CTTDrawObjectCoord::OnTouchEnded(float x, float y) {
    // Remembered before the flags are cleared, because the final redraw is needed just when a
    // trace or hint is on screen and has to vanish.
    const bool shown = tracing || showMoveHint;
    tracing = false;
    draggingOrigin = false;
    showMoveHint = false;
    CTTDrawObjectRectangle::OnTouchEnded(x, y);
    if (shown)
        Redraw(false);
}

// The index counts quarter units from the origin. Index 0 is the axis, drawn opaque even with the
// scale switched off; every fourth line, negative ones included, marks a whole unit and is
// stronger than those between.
void CTTDrawObjectCoord::AddGridLine(const cocos2d::CCPoint& from, const cocos2d::CCPoint& to, long index) {
    const cocos2d::ccColor3B colour = GetDrawColor(lineColor);
    const float width = lineWidth * 0.5f;
    if (index != 0) {
        if (showScale)
            AddLinePrimitive(from, to, colour, width, false, index % 4 == 0 ? 60 : 20);
        return;
    }
    AddLinePrimitive(from, to, colour, width, false, 255);
    const float arrow = 10 * DesignScale();
    // For an upward axis and an arrow size of 10, along is (0, 10) and across is (-10, 0), so the
    // two strokes run from the tip to points 10 below it and 10 to either side.
    const cocos2d::CCPoint along = (to - from).normalize() * arrow;
    const cocos2d::CCPoint across(-along.y, along.x);
    AddLinePrimitive(to, to - along + across, colour, width, false, 255);
    AddLinePrimitive(to, to - along - across, colour, width, false, 255);
}

void CTTDrawObjectCoord::DrawVerticals(const cocos2d::CCPoint& low, const cocos2d::CCPoint& high) {
    const float step = pixelsPerUnit * 0.25f;
    const float font = 20 * DesignScale();
    const bool axisInside = origin.y >= low.y && origin.y < high.y;
    // The cast rounds towards zero. Left of the origin that already lands inside the box: -5.4
    // becomes -5. Right of it 5.4 becomes 5, which lies before the edge, and the loop below moves
    // on to 6.
    long i = static_cast<long>((low.x - origin.x) / step);
    while (i * step + origin.x < low.x)
        ++i;
    // Each x is computed afresh from the index, so rounding errors do not build up across the box.
    for (float x = i * step + origin.x; x <= high.x; x = (++i) * step + origin.x) {
        if (showScale && i % 4 == 0 && axisInside) {
            const std::string text = i == 0 ? "0" : FormatText(labelFormat.c_str(), (i / 4) * unitValue);
            if (cocos2d::CCLabelTTF* label = AddTickLabel(text, kXTickLabelTag, m_xLabels)) {
                const cocos2d::CCSize size = label->getContentSize();
                const float shift = i == 0 ? size.width * 0.5f + font / 3 : 0;
                label->setPosition(cocos2d::CCPoint(x - shift, origin.y - size.height * 0.5f - font / 3));
            }
        }
        AddGridLine(cocos2d::CCPoint(x, low.y), cocos2d::CCPoint(x, high.y), i);
    }
    const cocos2d::CCPoint letter(high.x - 2 * font, origin.y + font);
    if (letter.y >= low.y && letter.y < high.y)
        AddLetter("x", letter);
}

void CTTDrawObjectCoord::DrawHorizontals(const cocos2d::CCPoint& low, const cocos2d::CCPoint& high) {
    const float step = pixelsPerUnit * 0.25f;
    const float font = 20 * DesignScale();
    const bool axisInside = origin.x >= low.x && origin.x < high.x;
    long j = static_cast<long>((low.y - origin.y) / step);
    while (j * step + origin.y < low.y)
        ++j;
    for (float y = j * step + origin.y; y <= high.y; y = (++j) * step + origin.y) {
        // Index 0 is left out because DrawVerticals already writes the zero that serves both axes.
        if (showScale && j % 4 == 0 && j != 0 && axisInside) {
            if (cocos2d::CCLabelTTF* label = AddTickLabel(
                    FormatText(labelFormat.c_str(), (j / 4) * unitValue), kYTickLabelTag, m_yLabels))
                label->setPosition(
                    cocos2d::CCPoint(origin.x - label->getContentSize().width * 0.5f - font / 3, y));
        }
        AddGridLine(cocos2d::CCPoint(low.x, y), cocos2d::CCPoint(high.x, y), j);
    }
    const cocos2d::CCPoint letter(origin.x + font, high.y - 2 * font);
    if (letter.x >= low.x && letter.x < high.x)
        AddLetter("y", letter);
}

cocos2d::CCLabelTTF* CTTDrawObjectCoord::AddTickLabel(const std::string& text, int tag,
                                                      CCoordTextBuf& cache) {
    cocos2d::CCLabelTTF* label =
        cache.GetLabel(text, labelFormat, GetDrawColor(lineColor), 20 * DesignScale());
    if (!label)
        return nullptr;
    // A cached label may still hang on a parent from an earlier build, and cocos2d accepts only
    // nodes without one in addChild. Each axis has its own cache, since the same number can stand
    // on both axes and one node cannot be in two places.
    label->removeFromParentAndCleanup(false);
    addChild(label, 1, tag);
    return label;
}

void CTTDrawObjectCoord::ReleaseKindNodes() {
    m_xLabels.Clear();
    m_yLabels.Clear();
}

void CTTDrawObjectCoord::AddLetter(const char* letter, const cocos2d::CCPoint& at) {
    cocos2d::CCLabelTTF* label = cocos2d::CCLabelTTF::create(letter, kLetterFont, 35 * DesignScale());
    if (!label)
        return;
    label->setColor(GetDrawColor(lineColor));
    label->setAnchorPoint(cocos2d::CCPoint(0, 0));
    label->setPosition(at);
    addChild(label, 1, kAxisLetterTag);
}

// Walks the box from left to right and collects the visible points into lines. A value outside the
// box or not finite ends the current line, so "x^-1" is not joined across its gap at zero when a
// sample there leaves the box.
void CTTDrawObjectCoord::PlotCurve(CTTExpression* function, const cocos2d::CCPoint& low,
                                   const cocos2d::CCPoint& high) {
    if (!function->HasTerms())
        return;
    // The visible range in unit values: with the lower edge 200 below the origin, 50 local units
    // per unit and unitValue 2, yLow is -8.
    const float yLow = (low.y - origin.y) / pixelsPerUnit * unitValue;
    const float yRange = (high.y - low.y) / pixelsPerUnit * unitValue;
    std::vector<cocos2d::CCPoint> polyline;
    cocos2d::CCPoint lastValid;
    bool anyValid = false;
    auto flush = [&] {
        // A single point makes no line and is dropped, though it can still set the place of the
        // label.
        if (polyline.size() > 1)
            AddPolygonPrimitive(polyline, function->GetColor(), 1.0f);
        polyline.clear();
    };
    // Samples every 2 local units: the count is bounded by the box, which a record cannot make huge.
    for (float x = low.x;; x = std::min(x + 2, high.x)) {
        const float value = function->Evaluate((x - origin.x) / pixelsPerUnit * unitValue);
        if (std::isfinite(value) && value >= yLow && value < yLow + yRange) {
            lastValid = cocos2d::CCPoint(x, value / unitValue * pixelsPerUnit + origin.y);
            anyValid = true;
            polyline.push_back(lastValid);
        } else {
            flush();
        }
        if (x >= high.x)
            break;
    }
    flush();
    if (!anyValid)
        return;
    // The "y =" label sits at the end of the curve's last visible part.
    if (cocos2d::CCNode* label = function->GetLabel(30 * DesignScale())) {
        // The label belongs to the function and is used again in each build, so it has to leave
        // its old parent before addChild.
        label->removeFromParentAndCleanup(false);
        label->setPosition(lastValid);
        addChild(label, 2);
    }
}
