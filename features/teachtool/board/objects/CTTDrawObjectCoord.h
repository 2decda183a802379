#pragma once

#include "features/teachtool/board/objects/CCoordTextBuf.h"
#include "features/teachtool/board/objects/CTTDrawObjectQuadrangle.h"

#include <string>
#include <vector>

class CTTEditFunc;
class CTTExpression;
namespace cocos2d {
class CCLabelTTF;
}

// The whiteboard's coordinate system (800): a rectangle holding two axes, an optional quarter-unit grid
// with numbered ticks and the curves of the functions typed by the teacher. The unit steps 1-2-5 from
// 0.0001 to 50000; the distance between whole-unit lines never changes, so a zoom relabels the grid.
class CTTDrawObjectCoord : public CTTDrawObjectRectangle {
public:
    static constexpr int kFirstUnitPos = -11;
    static constexpr int kLastUnitPos = 15;
    // A record whose box or origin reaches farther than this many view sizes is refused: more than the
    // board's zoom range lets a teacher draw.
    static constexpr float kMaxViewSizes = 100;
    static constexpr size_t kMaxFunctions = 32;
    // Tags of the tick labels of either axis and of the letters x and y among the object's children.
    static constexpr int kXTickLabelTag = 801;
    static constexpr int kYTickLabelTag = 802;
    static constexpr int kAxisLetterTag = 803;
    static constexpr int kTraceLabelTag = 804;
    static constexpr int kMoveHintTag = 805;

    static CTTDrawObjectCoord* create();
    CTTDrawObjectCoord();
    ~CTTDrawObjectCoord() override;

    bool CopyFrom(const CTTDrawObjectBase& other) override;
    bool WriteKindJson(vqJson* json, cocos2d::CCArray* resources) override;
    bool ReadKindJson(vqJson* json, float sx, float sy) override;
    bool BuildShape() override;
    void OnPointsChanged() override;
    void OnPointEdited() override;
    void Translate(const cocos2d::CCPoint& min, const cocos2d::CCPoint& max) override;
    // The origin keeps its place in the box when the board zooms.
    void Scale(float f) override;
    bool DoCommand(int id) override;
    // Zoom in and out, and the grid switch (selected while the grid shows).
    void AddKindMenuItems() override;
    // The cached tick labels go, so that the next rebuild makes them in the new line colour.
    void ReleaseKindNodes() override;
    // A touch on a curve traces it, one in the box's middle drags the origin, one near the edge moves the
    // object.
    bool OnTouchBegan(float x, float y) override;
    void OnTouchMoved(float x, float y) override;
    void OnTouchEnded(float x, float y) override;
    // 2 when the local point lies on the function's "y =" label, 1 when it lies on its curve (the trace
    // point and value follow the point's x), else 0.
    int HitTestCurve(CTTExpression* function, const cocos2d::CCPoint& local);

    // One unit step smaller (in) or larger (out); false at the end of the table.
    bool ZoomIn();
    bool ZoomOut();
    // A new function of the next curve colour; false when the text does not parse or the object is full.
    bool AddFunction(const std::string& text);
    // Opens the input dialog on the text, for that function (with delete) or for a new one (null).
    bool EditFunction(const std::string& text, CTTExpression* function);
    // The dialog's answer: true closes it.
    bool OnEditFuncEvent(int event, void* dialog, void* text, void* function);
    // The sub-bar of the six preset functions under the menu's insert item.
    void ShowInsertFunctionMenu();
    CTTEditFunc* GetEditDialog() const { return m_pEditDialog; }
    // The value of one unit at a table position (-11 to 15), with its tick-label format.
    static bool GetUnitStep(int unitPos, float* value, const char** format);

    float pixelsPerUnit = 0;
    int unitPos = 1;
    float unitValue = 1;
    std::string labelFormat = "%.0f";
    bool showScale = true;
    cocos2d::CCPoint origin;
    std::vector<CTTExpression*> functions;  // retained
    bool tracing = false;
    CTTExpression* tracedFunction = nullptr;  // one of functions
    cocos2d::CCPoint tracePoint;
    cocos2d::CCPoint traceValue;
    bool draggingOrigin = false;
    bool showMoveHint = false;
    cocos2d::CCPoint originAtTouch;

private:
    bool SetUnitPos(int pos);
    // Corner 0 and corner 2 as the lower-left and upper-right corners of the box.
    void GetBox(cocos2d::CCPoint* low, cocos2d::CCPoint* high) const;
    // A grid line, or with index 0 the axis with its arrow at `to`.
    void AddGridLine(const cocos2d::CCPoint& from, const cocos2d::CCPoint& to, long index);
    void DrawVerticals(const cocos2d::CCPoint& low, const cocos2d::CCPoint& high);
    void DrawHorizontals(const cocos2d::CCPoint& low, const cocos2d::CCPoint& high);
    cocos2d::CCLabelTTF* AddTickLabel(const std::string& text, int tag, CCoordTextBuf& cache);
    void AddLetter(const char* letter, const cocos2d::CCPoint& at);
    void DrawTrace(const cocos2d::CCPoint& low, const cocos2d::CCPoint& high);
    void DrawMoveHint(const cocos2d::CCPoint& low, const cocos2d::CCPoint& high);
    void PlotCurve(CTTExpression* function, const cocos2d::CCPoint& low, const cocos2d::CCPoint& high);
    void ClearFunctions();
    cocos2d::ccColor3B NextCurveColour();

    void CloseEditDialog();

    int m_nColourCounter = 0;
    CTTEditFunc* m_pEditDialog = nullptr;   // retained while it may still answer
    CMenuBarCC* m_pFunctionMenu = nullptr;  // retained
    CCoordTextBuf m_xLabels;
    CCoordTextBuf m_yLabels;
};
