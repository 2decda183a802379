#pragma once

#include "engine/core/CCGeometry.h"
#include "engine/core/CCObject.h"
#include "engine/core/ccTypes.h"

#include <string>

namespace cocos2d {
class CCLayerColor;
class CCNode;
class CCSprite;
class CCString;
}  // namespace cocos2d
class CRichTextWriter;
class CTaskNode;

// One item of a rich-text editor's line: a styled character, a picture or an attachment node. The layout
// sets the cell, position and visual line; the item is selected while it has a highlight.
class CRECIBase : public cocos2d::CCObject {
public:
    enum Kind { kKindText = 1, kKindNode = 2, kKindPicture = 3, kKindAttachment = 4 };
    static constexpr cocos2d::ccColor3B kSelectionColor{166, 166, 166};

    ~CRECIBase() override;

    virtual bool IsText() const { return false; }
    // Makes the sprite again (after a style change) in the old one's place.
    virtual bool Rebuild();
    virtual bool CreateSprite() { return false; }
    virtual bool WriteRichText(CRichTextWriter& /*writer*/) { return false; }
    virtual bool IsTouchable() const { return false; }
    virtual bool Open(cocos2d::CCPoint* /*point*/) { return false; }

    // The size is the sprite's content size times its scale; without a sprite it stays.
    void UpdateSize();
    // Retains the sprite, dropping the old one from its parent.
    void SetSprite(cocos2d::CCNode* sprite);
    bool IsSelected() const { return selectionLayer != nullptr; }
    void Select();
    void Deselect();
    // Takes the sprite and the highlight off the display.
    void TakeOffDisplay();
    bool IsShown() const;

    int kind = 0;
    cocos2d::CCNode* sprite = nullptr;
    cocos2d::CCSize size;
    cocos2d::CCSize cellSize;
    cocos2d::CCPoint position;
    bool touchRegistered = false;
    int visualLine = 0;
    cocos2d::CCLayerColor* selectionLayer = nullptr;
    cocos2d::ccColor3B selectionColor = kSelectionColor;
};

// One character in its style. A link keeps its own colour.
class CRECIText : public CRECIBase {
public:
    // A character's label stands this much taller in running text than the label is.
    static constexpr float kHeightPad = 1.5f;
    static CRECIText* create(const char* utf8, const std::string& fontName, float fontSize, float fontScale,
                             bool bold, bool italic, cocos2d::ccColor3B color, bool passwordMask,
                             cocos2d::CCString* url);
    ~CRECIText() override;
    // Shows another character in the same sprite where it can, as a new item would show it: an editor
    // that is given new text keeps its retired items instead of making every one again.
    bool Reuse(const char* utf8, const std::string& fontName, float fontSize, float fontScale, bool bold,
               bool italic, cocos2d::ccColor3B color, bool passwordMask, cocos2d::CCString* url);

    bool IsText() const override { return true; }
    bool CreateSprite() override;
    bool WriteRichText(CRichTextWriter& writer) override;
    bool IsTouchable() const override { return url != nullptr; }
    // Runs the link as a URI of a received message.
    bool Open(cocos2d::CCPoint* point) override;
    void SetColor(cocos2d::ccColor3B value);
    const char* Url() const;

    std::string text;
    bool passwordMask = false;
    std::string fontName;
    float fontSize = 0;
    float fontScale = 1;
    bool bold = false;
    bool italic = false;
    cocos2d::ccColor3B color{0, 0, 0};
    cocos2d::CCString* url = nullptr;

private:
    void SetStyle(const char* utf8, const std::string& fontName, float fontSize, float fontScale, bool bold,
                  bool italic, cocos2d::ccColor3B color, bool passwordMask, cocos2d::CCString* url);
    void FinishSize();
    const char* LabelText() const;
    int LabelStyle() const;

    // The sprite is a cached label's (not an emote picture).
    bool m_bLabel = false;
};

// An item drawn by a node of its own; written with its markup type.
class CRECINode : public CRECIBase {
public:
    std::string type;
    std::string extension;
    std::string name;
};

// A picture shown from a file, written with its bytes.
class CRECIImage : public CRECINode {
public:
    // Takes the sprite as it is; the file is the picture shown (owned: a temporary file given back).
    static CRECIImage* create(cocos2d::CCSprite* sprite, const std::string& path, bool ownsFile,
                              const std::string& extension);
    ~CRECIImage() override;

    bool CreateSprite() override;
    bool WriteRichText(CRichTextWriter& writer) override;
    // The picture file's bytes (malloc'd); null when it cannot be read.
    unsigned char* GetPictureData(int* outSize);

    std::string path;
    bool ownsFile = false;
    std::string oldPath;
    bool ownsOldPath = false;
};

// An attachment: its sprite is the transfer-bound node, which writes its own tag and answers taps.
class CRECITaskChar : public CRECIBase {
public:
    static CRECITaskChar* create(CTaskNode* node);

    bool WriteRichText(CRichTextWriter& writer) override;
    bool IsTouchable() const override { return true; }
    bool Open(cocos2d::CCPoint* point) override;
    CTaskNode* GetNode() const;
};
