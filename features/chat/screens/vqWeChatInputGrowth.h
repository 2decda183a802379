#pragma once

#include <vector>

namespace cocos2d {
class CCNode;
}
class CLCBase;
class CLCEdit;
class CLCListView;

// The input bar grows with the editor's text to two lines at most and shrinks back: the bottom panel,
// the bar and the editor's background take the difference, the bar's buttons stay centred in it and
// the message list ends where the bar begins.
class vqWeChatInputGrowth {
public:
    struct Parts {
        CLCEdit* editor = nullptr;
        CLCBase* bottomPanel = nullptr;
        CLCBase* bar = nullptr;
        cocos2d::CCNode* barBackground = nullptr;
        cocos2d::CCNode* editorBackground = nullptr;
        // Centred vertically in the bar.
        std::vector<cocos2d::CCNode*> buttons;
        CLCListView* list = nullptr;
    };
    void bind(const Parts& parts);
    // After a change of the text.
    void fit();
    // The editor's height now and its one-line height.
    float height() const;
    float lineHeight() const { return m_fSingle; }
    float maxHeight() const { return m_fSingle + m_fLine; }

private:
    float wantedHeight() const;
    void grow(float by);

    Parts m_parts;
    float m_fSingle = 0;
    float m_fLine = 0;
};
