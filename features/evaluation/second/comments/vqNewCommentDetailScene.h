#pragma once

#include "features/evaluation/second/common/CNewEvaluationBaseScene.h"

#include <string>

namespace cocos2d {
class CCScene;
}

// One evaluation comment in full, with the logo and name of the person it is shown for.
class vqNewCommentDetailScene : public CNewEvaluationBaseScene {
public:
    static constexpr const char* kLayout = "ui/NewEvaluation/pingyu.json";

    // Null when the screen cannot be made.
    static cocos2d::CCScene* scene(const std::string& text, int userId, int panelFlag);
    void onEnter() override;
    const std::string& GetText() const { return text; }

private:
    vqNewCommentDetailScene(const std::string& text, int userId, int panelFlag);
    bool SetUp();
    void ShowComment();

    std::string text;
    int userId = 0;
    int panelFlag = 0;
};
