#pragma once

#include "ui/scene/edit/CCommonEditFrameScene.h"

class CLCGapLine;

// The colour of a line's colour index: indexes 2 to 7 have their own, any other is dark grey.
void GetGapLineColor(int index, cocos2d::ccColor3B* out);

// The edit screen of a separator line (type 55): a preview of the line over a row of seven colours and a
// row of ten line types. The colour tapped last and the type saved last are the next new line's start.
class CCommonEditGapLineScene : public CCommonEditFrameScene {
public:
    static constexpr int kColorCount = 7;
    static constexpr int kTypeCount = 10;

    CREATE_FUNC(CCommonEditGapLineScene);
    static cocos2d::CCScene* scene();

    bool OnColorSelected(int event, void* sender, void* value, void* userData);
    bool OnTypeSelected(int event, void* sender, void* value, void* userData);
    bool Confirm();

    CLCGapLine* GetGapLine() const { return m_pLine; }
    CLCMultiNodeButton* GetColorRow() const { return m_pColors; }
    CLCMultiNodeButton* GetTypeRow() const { return m_pTypes; }

protected:
    void BuildPage() override;
    CLCBase* GetEditedControl() override;
    void OnItemSaved(vqJson* json) override;

private:
    void AddColorButton(const char* name, int id);
    void AddTypeButton(int type);
    CLCMultiNodeButton* MakeRow(SEL_EventHandler handler);

    CLCGapLine* m_pLine = nullptr;          // on the page
    CLCMultiNodeButton* m_pColors = nullptr;
    CLCMultiNodeButton* m_pTypes = nullptr;
    // -1 until a colour is tapped: a save then keeps the remembered colour.
    int m_nColorIndex = -1;
};
