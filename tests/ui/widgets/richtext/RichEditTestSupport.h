#pragma once

#include "tests/ui/UiTestScene.h"
#include "ui/widgets/richtext/CRECIBase.h"
#include "ui/widgets/richtext/CRichEdit.h"

#include <cstring>
#include <string>

// Mark symbols the tests' text table names: punctuation that must not begin a visual line.
inline constexpr const char* kRichEditTables =
    R"({"RscStrings":{"richedit_mark_symbol":",.!\u3002\uff0c","full_blank":"\u3000"},)"
    R"("MsgStrings":{"richedit_paste_overflow":"too long"}})";

// The characters as the editor draws them: "*" for a masked one, the placeholder's while it shows, lines
// joined by "\n".
inline std::string ShownText(CRichEditBase* editor) {
    std::string shown;
    for (int l = 0; l < editor->GetLineCount(); ++l) {
        if (l > 0)
            shown += '\n';
        for (cocos2d::CCObject* object : *editor->GetLine(l))
            if (auto* item = static_cast<CRECIBase*>(object); item->IsText()) {
                auto* character = static_cast<CRECIText*>(item);
                shown += character->passwordMask ? "*" : character->text;
            }
    }
    return shown;
}

// The colour of the first character drawn; black for an editor without text.
inline cocos2d::ccColor3B FirstTextColor(CRichEditBase* editor) {
    for (int l = 0; l < editor->GetLineCount(); ++l)
        for (cocos2d::CCObject* object : *editor->GetLine(l))
            if (auto* item = static_cast<CRECIBase*>(object); item->IsText())
                return static_cast<CRECIText*>(item)->color;
    return {0, 0, 0};
}

inline bool HasKeyboard(const CRichEdit* editor) {
    return editor && CRichEdit::GetActiveEdit() == editor;
}

// An editor on the running scene, with the fixed-metrics font: ASCII characters are half as wide as they
// are high.
class RichEditTest : public UiSceneTest {
protected:
    void SetUp() override {
        UiSceneTest::SetUp();
        UseTextTables(kRichEditTables);
    }

    template <class Editor = CRichEditBase>
    Editor* MakeEditor(float width, float height) {
        Editor* editor = Editor::create();
        editor->InitWithSize(cocos2d::CCSize(width, height));
        scene->addChild(editor);
        return editor;
    }

    static void Type(CRichEditBase* editor, const char* text, bool bold = false, bool italic = false) {
        editor->AppendStyledText(text, static_cast<int>(std::strlen(text)), nullptr, editor->fontSize, 1, bold,
                                 italic, nullptr);
    }
    static CRECIBase* At(CRichEditBase* editor, int line, int index) {
        return editor->GetLine(line)->Item(static_cast<unsigned>(index));
    }
    static CRECIText* TextAt(CRichEditBase* editor, int line, int index) {
        return static_cast<CRECIText*>(At(editor, line, index));
    }
    static std::string Markup(CRichEditBase* editor) { return editor->GetRichTextString(true); }
};
