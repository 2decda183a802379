#include "ui/widgets/richtext/CRichEditLabel.h"

#include "engine/core/CCTexture2D.h"
#include "tests/engine/gl/RenderFixture.h"
#include "tests/ui/widgets/richtext/RichEditTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

using cocos2d::ccColor3B;
using cocos2d::CCPoint;
using cocos2d::CCSize;

namespace {

constexpr ccColor3B kNameColour{136, 136, 136};
constexpr ccColor3B kTextColour{34, 34, 34};

// A name and a text as a received chat line writes them into a read-only editor.
CRichEdit* WriteLine(float fontSize, float width, float minHeight, int maxItems, const std::string& name,
                     const std::string& text) {
    CRichEdit* edit = CRichEdit::create();
    edit->InitWithStyle(CCSize(width, minHeight), CRichEdit::kInputMultiLine | 0x01);
    edit->editable = false;
    edit->SetFontSize(fontSize);
    edit->maxItems = maxItems;
    edit->SetTextColor(kNameColour);
    edit->SetTextStd(name);
    edit->MoveCaretToEnd();
    edit->inputColor = kTextColour;
    edit->InsertText(text.c_str());
    edit->Relayout(false);
    if (edit->GetTextHeight() > minHeight) {
        edit->setViewSize(CCSize(width, edit->GetTextHeight()));
        edit->Relayout(false);
    }
    return edit;
}

// The same line as one picture.
CRichEditLabel* MakeLabel(float fontSize, float width, float minHeight, int maxItems, const std::string& name,
                          const std::string& text) {
    CRichEditLabel* label = CRichEditLabel::create();
    label->Reset(fontSize, width, maxItems);
    label->Append(name, kNameColour);
    label->Append(text, kTextColour);
    label->Layout(minHeight);
    return label;
}

class RichEditLabel : public RichEditTest {
protected:
    CRichEdit* MakeLine(float fontSize, float width, float minHeight, int maxItems, const std::string& name,
                        const std::string& text) {
        CRichEdit* edit = WriteLine(fontSize, width, minHeight, maxItems, name, text);
        scene->addChild(edit);
        return edit;
    }
};

// With the fixed-metrics font an ASCII character is half the font size wide, other characters as wide as
// it; the editor's gaps are a tenth of the font size.
TEST_F(RichEditLabel, PutsEveryCharacterWhereTheEditorPutsIt) {
    struct Case {
        const char* what;
        float fontSize;
        float width;
        int maxItems;
        std::string text;
    } cases[] = {
        {"one row", 26, 600, 250, "hello there"},
        {"rows broken between letters of no word", 26, 200, 250, std::string(40, '-')},
        {"a word moving down whole", 26, 260, 250, "ab cdefghijkl mnopq"},
        {"accented words", 26, 200, 250, "ab \xC3\xA9t\xC3\xA9s d\xC3\xA9j\xC3\xA0 vu"},
        {"full-width characters and their comma squeezed", 20, 132, 250,
         "\xE8\xAF\xBE\xE8\xAF\xBE\xE8\xAF\xBE\xE8\xAF\xBE\xE8\xAF\xBE\xEF\xBC\x8C\xE8\xAF\xBE"},
        {"a mark symbol at the line end", 20, 118, 250, "aaaaaaaaaa,bbb"},
        {"spaces at a break", 25.5f, 150, 250, "aaaa     bbbb  cc"},
        {"a word longer than the view", 26, 120, 250, std::string(30, 'w')},
        {"the item limit", 26, 400, 12, "a text much longer than the limit"},
    };
    for (const Case& c : cases) {
        const float minHeight = c.fontSize * 1.2f + 1.5f;
        CRichEdit* edit = MakeLine(c.fontSize, c.width, minHeight, c.maxItems, "Ann:", c.text);
        CRichEditLabel* label = MakeLabel(c.fontSize, c.width, minHeight, c.maxItems, "Ann:", c.text);
        EXPECT_EQ(edit->GetPlainText(), label->GetPlainText()) << c.what;
        EXPECT_FLOAT_EQ(edit->GetTextHeight(), label->GetTextHeight()) << c.what;
        EXPECT_EQ(edit->getViewSize().height, label->getContentSize().height) << c.what;
        ASSERT_EQ(edit->GetItemCount(), label->GetCharCount()) << c.what;
        for (int i = 0; i < label->GetCharCount(); ++i) {
            const CCPoint expected = At(edit, 0, i)->position;
            EXPECT_FLOAT_EQ(expected.x, label->GetCharPosition(i).x) << c.what << ", character " << i;
            EXPECT_FLOAT_EQ(expected.y, label->GetCharPosition(i).y) << c.what << ", character " << i;
        }
        edit->removeFromParent();
    }
}

// The picture shows the name and the text each in its colour, on the line of the characters' baseline.
TEST_F(RichEditLabel, DrawsEachRunInItsColourOnTheCharactersBaseline) {
    CRichEditLabel* label = MakeLabel(20, 100, 25.5f, 250, "Al:", std::string(20, 'x'));
    cocos2d::CCTexture2D* picture = label->getTexture();
    ASSERT_NE(nullptr, picture);
    const cocos2d::image::Pixels& pixels = picture->pixels();
    // (x, y) from the bottom left; rows run downwards from the picture's top.
    auto pixelAt = [&](int i, float dx, float dy) {
        const CCPoint point = label->GetCharPosition(i) + CCPoint(dx, dy);
        const int row = pixels.height - 1 - static_cast<int>(point.y);
        return &pixels.rgba[(static_cast<size_t>(row) * static_cast<size_t>(pixels.width) +
                             static_cast<size_t>(point.x)) *
                            4];
    };
    // A glyph of the fixed font fills its advance from the baseline to 0.8 of the size above it; the
    // baseline stands the ascent below the top of the character's line.
    struct Case {
        int character;
        float dy;
        int red, alpha;
    } cases[] = {{0, 10, kNameColour.r, 255},
                 {2, 10, kNameColour.r, 255},
                 {3, 10, kTextColour.r, 255},
                 {12, 10, kTextColour.r, 255},
                 {0, 22, -1, 0},
                 {3, 2, -1, 0}};
    for (const Case& c : cases) {
        const unsigned char* pixel = pixelAt(c.character, 4, c.dy);
        EXPECT_EQ(c.alpha, pixel[3]) << c.character << " at " << c.dy;
        if (c.red >= 0) {
            EXPECT_EQ(c.red, pixel[0]) << c.character << " at " << c.dy;
        }
    }
}

// A short line's picture is only as wide as its text, and a line off the scene lets its picture go: it
// is drawn again when the line shows.
TEST_F(RichEditLabel, HoldsAPictureAsWideAsItsTextOnlyOnTheScene) {
    // Six characters of 10 with gaps of 2.
    CRichEditLabel* label = MakeLabel(20, 600, 25.5f, 250, "Al:", "hi!");
    scene->addChild(label);
    cocos2d::CCTexture2D* picture = label->getTexture();
    ASSERT_NE(nullptr, picture);
    EXPECT_EQ(70u, picture->getPixelsWide());
    EXPECT_EQ(600, label->getContentSize().width);
    picture->retain();
    label->retain();
    label->removeFromParent();
    EXPECT_EQ(1u, picture->retainCount());
    scene->addChild(label);
    label->release();
    ASSERT_NE(nullptr, label->getTexture());
    EXPECT_EQ(70u, label->getTexture()->getPixelsWide());
    picture->release();
}

}  // namespace

namespace {

class RichEditLabelRender : public render_test::SceneRenderTest {};

// Drawn by the GL renderer, the one-picture line and the editor's character sprites cover the same
// pixels in the same colours, the name's and the text's.
TEST_F(RichEditLabelRender, DrawsTheLineAsTheEditorDrawsIt) {
    struct Case {
        float fontSize;
        float width;
        std::string text;
    } cases[] = {{20, 120, "a line that wraps"},
                 {17.5f, 110, "ab, cd  \xE8\xAF\xBE\xE8\xAF\xBE\xEF\xBC\x8C ef"}};
    for (const Case& c : cases) {
        const float minHeight = std::trunc(c.fontSize) * 1.2f + 1.5f;
        CRichEdit* edit = WriteLine(c.fontSize, c.width, minHeight, 0, "Ann:", c.text);
        edit->setPosition(CCPoint(3, 5));
        scene->addChild(edit);
        const cocos2d::image::Pixels byEditor = frame();
        edit->removeFromParent();

        CRichEditLabel* label = MakeLabel(c.fontSize, c.width, minHeight, 0, "Ann:", c.text);
        label->setAnchorPoint(CCPoint(0, 0));
        label->setPosition(CCPoint(3, 5));
        scene->addChild(label);
        const cocos2d::image::Pixels byLabel = frame();
        label->removeFromParent();

        ASSERT_EQ(byEditor.rgba.size(), byLabel.rgba.size());
        // On the black frame the editor's sprites, standing at fractions of a pixel, blur the pixels at
        // their edges, where the picture's glyphs stand on whole pixels. Where either shows a colour in full
        // the other has ink, and where both do it is the same colour.
        auto full = [](const render_test::Rgba& p) {
            return render_test::near(p, {kNameColour.r, kNameColour.g, kNameColour.b, 255}) ||
                   render_test::near(p, {kTextColour.r, kTextColour.g, kTextColour.b, 255});
        };
        auto blank = [](const render_test::Rgba& p) { return render_test::near(p, render_test::kBlack); };
        int solid = 0, differing = 0;
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x) {
                const render_test::Rgba a = render_test::pixelAt(byEditor, x, y);
                const render_test::Rgba b = render_test::pixelAt(byLabel, x, y);
                solid += full(a);
                differing += (full(a) && blank(b)) || (full(b) && blank(a)) ||
                             (full(a) && full(b) && !render_test::near(a, b));
            }
        EXPECT_GT(solid, 500) << c.text;
        EXPECT_EQ(0, differing) << c.text;
    }
}

}  // namespace
