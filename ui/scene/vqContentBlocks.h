#pragma once

#include <string>
#include <vector>

class CLCBase;
class CLCEdit;
class vqJson;

// The content blocks of a page being composed (headline, text, pictures with voice, picture lists, voice,
// video): which controls stand for which item types, how a stored item becomes its control and note, and
// how they become an item again.
class vqContentBlocks {
public:
    static constexpr int kHeadline = 6;
    static constexpr int kText = 10;
    static constexpr int kPictures = 21;
    static constexpr int kVoice = 22;
    static constexpr int kPicture = 23;
    static constexpr int kPictureStrip = 24;
    static constexpr int kVideo = 30;
    static constexpr int kHeadlineChars = 64;
    static constexpr int kNoteChars = 128;

    struct Kind {
        int type;
        int menuId;
        const char* menuText;
        const char* caption;
        const char* noteHint;  // null: the item has no note
        const char* tag;       // null: no tag
    };
    // The kinds in the add menu's order.
    static const std::vector<Kind>& MenuKinds();
    static const Kind* KindOfType(int type);
    // The objects of the "list" array of a stored content text, parsed into parsed, which owns them;
    // none for a text that is not JSON or has no such array.
    static std::vector<vqJson*> ListItems(vqJson& parsed, const std::string& text);
    static const Kind* KindOfMenuId(int menuId);

    struct Sizes {
        float baseFont = 35;
        // Headlines and texts are set this much larger than captions and notes.
        float textFontFactor = 1.1f;
        float width = 1000;
        float sceneWidth = 1080;
        // Body texts set up the same whatever a stored item chose: their edit flags and their least and
        // greatest height in font sizes (both or neither); 0 keeps an item's own, or the edit's default.
        int textFlags = 0;
        float textMinLines = 0;
        float textMaxLines = 0;
    };
    // One item of the page: its control and its note (null for texts), both retained.
    struct Item {
        int type = 0;
        CLCBase* control = nullptr;
        CLCEdit* note = nullptr;
    };
    // The item of that kind, from a draft's item or empty (item null), editable and captioned; type 0
    // for an unknown type or a draft item that its control cannot read. A video whose local file is gone
    // is told and dropped, one whose file is here plays; a cover picture not on this machine is cleared.
    static Item Make(int type, vqJson* item, const Sizes& sizes);
    // A one-line edit of the captions' size and colour holding at most maxChars, as notes are.
    static CLCEdit* MakeLine(const Sizes& sizes, int maxChars);
    static void Release(Item& item);
    // The item as content, appended to the list array of out; nothing for an empty one.
    static void Collect(const Item& item, vqJson* list);
    // The colour choices of a body text, in the sheet's order.
    struct Colour {
        const char* text;
        unsigned char r, g, b;
    };
    static const std::vector<Colour>& TextColours();
};
