#pragma once

#include "ui/layers/CCLayerRound.h"

class CRichEdit;

// The rounded box around an edit control's editor: a filled, bordered frame with the rich-text editor
// inset by its margin.
class CFrameRichEdit : public CCLayerRound {
public:
    static constexpr float kDefaultMargin = 10;

    struct Style {
        int flags = 0;
        cocos2d::ccColor3B background{255, 255, 255};
        cocos2d::ccColor3B border{211, 211, 211};
        float margin = -1;  // negative keeps the default
        cocos2d::CCSize size;
    };

    CREATE_FUNC(CFrameRichEdit);

    // Sizes the frame and makes its editor; false when the editor cannot be made.
    bool InitWithSize(const Style& style);
    // Takes the editor's view size plus twice the margin.
    void FitToEditor();
    CRichEdit* GetEditor() const { return m_pEditor; }
    float GetMargin() const { return m_fMargin; }

private:
    CRichEdit* m_pEditor = nullptr;
    float m_fMargin = kDefaultMargin;
};
