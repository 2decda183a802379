#pragma once

#include "engine/core/CCGeometry.h"
#include "engine/core/ccTypes.h"

#include <string>

namespace cocos2d {
class CCNode;
class CCNodeRGBA;
}  // namespace cocos2d

namespace cocos2d::ui {

enum class KeptEdge { Left, Right };

// One picture a widget shows (a button state, an image, a bar): a plain or a nine-part sprite made
// from a file, stretched to the size it is given, with its lower-left corner at the owner's origin.
// A file that cannot be loaded leaves the picture empty, with a natural size of zero.
class WidgetPicture {
public:
    WidgetPicture(CCNode* owner, int zOrder);
    ~WidgetPicture();
    WidgetPicture(const WidgetPicture&) = delete;
    WidgetPicture& operator=(const WidgetPicture&) = delete;

    // "" empties the picture.
    void load(const std::string& file);
    const std::string& file() const { return m_file; }
    bool isLoaded() const { return m_node != nullptr; }
    void setScale9(bool enabled, const CCRect& capInsets);
    bool isScale9() const { return m_bScale9; }
    const CCRect& capInsets() const { return m_capInsets; }

    CCSize naturalSize() const { return m_naturalSize; }
    void setSize(const CCSize& size);
    // Shows only a share (0..1) of the given size, from one edge: a plain picture is cut there (only
    // that part of its image shows, at the whole picture's scale); a nine-part picture is narrowed so
    // that its edges stay whole.
    void setShownShare(float share, KeptEdge edge);
    void setVisible(bool visible);
    bool isVisible() const;
    void setColor(const ccColor3B& color, GLubyte opacity);
    CCNodeRGBA* node() const { return m_node; }

private:
    void rebuild();
    void applySize();

    CCNode* m_owner;
    int m_zOrder;
    CCNodeRGBA* m_node = nullptr;
    std::string m_file;
    bool m_bScale9 = false;
    CCRect m_capInsets;
    CCSize m_naturalSize;
    CCSize m_size;
    CCRect m_fullRect;
    float m_share = 1;
    KeptEdge m_keptEdge = KeptEdge::Left;
    bool m_bVisible = true;
    ccColor3B m_color{255, 255, 255};
    GLubyte m_opacity = 255;
};

}  // namespace cocos2d::ui
