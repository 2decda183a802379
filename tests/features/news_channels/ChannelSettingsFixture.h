#pragma once

#include "engine/core/CCScene.h"
#include "features/news_channels/vqNewsChannelTextEditor.h"
#include "tests/features/news_channels/NewsChannelFixture.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/controls/CLCText.h"

#include <gtest/gtest.h>

#include <string>

namespace vqtest {

// The screens on which a manager sets up a channel: what lies on top, taps a moment apart and typing.
class ChannelSettingsFixture : public NewsChannelFixture {
protected:
    template <typename Screen>
    Screen* OnTop() {
        cocos2d::CCScene* top = harness.director().getSceneStackTopScene();
        return top ? dynamic_cast<Screen*>(top->getUserObject()) : nullptr;
    }
    template <typename Screen>
    Screen* Push(cocos2d::CCScene* scene) {
        if (!scene)
            return nullptr;
        harness.director().pushScene(scene);
        harness.step();
        return dynamic_cast<Screen*>(scene->getUserObject());
    }
    // A button takes no second tap right after the first: the user's taps are a moment apart.
    void TapLater(const char* name) {
        clock.advance(1000);
        tap(name);
    }
    // Types the text into the editor on top, as the keyboard would report it.
    void Type(const std::string& text) {
        auto* editor = OnTop<vqNewsChannelTextEditor>();
        ASSERT_NE(editor, nullptr);
        editor->GetEdit()->SetPlainText(text);
        editor->GetEdit()->event.Fire(CLCEdit::kEventChanged, nullptr, nullptr);
        harness.step();
    }
    std::string Counter() {
        auto* editor = OnTop<vqNewsChannelTextEditor>();
        auto* counter = editor ? dynamic_cast<CLCText*>(named("Label_34", editor)) : nullptr;
        return counter ? counter->text : "<none>";
    }
    std::string Label(const char* name) {
        auto* label = dynamic_cast<CLCText*>(named(name));
        return label ? label->text : "<none>";
    }
};

}  // namespace vqtest
