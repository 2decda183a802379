#pragma once

#include "engine/core/CCClippingNode.h"
#include "tests/ui/UiTestScene.h"
#include "ui/layers/CCLayerRound.h"
#include "ui/widgets/controls/CLCFlatButton.h"
#include "ui/widgets/popups/CPopNode.h"

#include <vector>

namespace popnodetest {

// One event a pop-up fired, with whether the pop-up still had a parent then.
struct Heard {
    int id;
    intptr_t p1;
    void* p2;
    bool popupOnParent;
};

// Records what pop-ups report; optionally closes the pop-up first, as most handlers do.
class PopupAnswers : public cocos2d::CCObject {
public:
    bool OnEvent(int id, void* p1, void* p2, void*) {
        auto* popup = dynamic_cast<CPopNode*>(static_cast<cocos2d::CCObject*>(id == CPopNode::kButtonEvent ? p2 : p1));
        heard.push_back({id, reinterpret_cast<intptr_t>(p1), p2, popup && popup->getParent() != nullptr});
        if (closeOnAnswer && popup)
            popup->Close();
        return true;
    }
    std::vector<int> Ids() const {
        std::vector<int> ids;
        for (const Heard& h : heard)
            ids.push_back(h.id);
        return ids;
    }
    std::vector<Heard> heard;
    bool closeOnAnswer = false;
};

// A running 1080 x 1920 scene with the text tables of the standard buttons and the message-box icons.
class PopupTest : public UiSceneTest {
protected:
    void SetUp() override {
        UiSceneTest::SetUp();
        UseTextTables(R"({"RscStrings":{"btntxt_ok":"OK","btntxt_cancel":"Cancel","btntxt_back":"Back",
            "btntxt_continue":"Continue","btntxt_finish":"Finish","btntxt_nextdo":"Next","btntxt_quit":"Quit",
            "btntxt_net":"Network","title_tip":"Tip","mine":"Mine"},
            "MsgStrings":{"failed":"It failed"}})");
        answers = new PopupAnswers();
        const std::filesystem::path folder = harness.home().root() / "res/images/msgbox";
        std::filesystem::create_directories(folder);
        std::vector<unsigned char> rgba(48 * 48 * 4, 255);
        cocos2d::CCImage image;
        ASSERT_TRUE(image.initWithImageData(rgba.data(), static_cast<int>(rgba.size()),
                                            cocos2d::CCImage::kFmtRawData, 48, 48, 8));
        for (const char* name : {"fail", "stop", "success", "question", "exclamation"})
            ASSERT_TRUE(image.saveToFile((folder / (std::string(name) + ".png")).c_str(), false));
    }
    void TearDown() override {
        answers->release();
        UiSceneTest::TearDown();
    }

    static cocos2d::CCNode* Content(cocos2d::CCSize size) {
        cocos2d::CCNode* node = cocos2d::CCNode::create();
        node->setContentSize(size);
        return node;
    }
    // The centre of a button cell of the pop-up, in scene coordinates.
    static cocos2d::CCPoint ButtonCentre(CPopNode* popup, int index) {
        cocos2d::CCLayerColor* cell = popup->buttonRow->GetCells().at(static_cast<size_t>(index));
        const cocos2d::CCSize size = cell->getContentSize();
        return cell->convertToWorldSpace(cocos2d::CCPoint(size.width / 2, size.height / 2));
    }
    // A tap and the frames until it is reported.
    void TapAt(cocos2d::CCPoint point) {
        harness.tap(point);
        advanceMs(20);
        advanceMs(20);
    }

    PopupAnswers* answers = nullptr;
};

}  // namespace popnodetest
