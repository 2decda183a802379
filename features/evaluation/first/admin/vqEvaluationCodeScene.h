#pragma once

#include "features/evaluation/first/common/CEvaluationBaseScene.h"

#include <string>

namespace cocos2d {
class CCScene;
}
class CLCEdit;
class CLCText;
class vqHttpResponse;

// Called once a code has been confirmed, as member(target, 0, 0, 0, 0).
typedef void (cocos2d::CCObject::*SEL_EvaluationCodeReply)(int, int, int, int);
#define evaluationcode_selector(_SELECTOR) (SEL_EvaluationCodeReply)(&_SELECTOR)

// Asks the server to send a 4-digit code to the signed-in account's phone and reads it from the user; the
// screen closes by itself 60 seconds after the code was sent.
class vqEvaluationCodeScene : public CEvaluationBaseScene {
public:
    static constexpr const char* kLayout = "ui/Evaluation/verification_code.json";
    static constexpr int kCountdownSeconds = 60;
    static constexpr int kMaxCodeCharacters = 8;

    static vqEvaluationCodeScene* create();
    // The target is held until the screen goes.
    static cocos2d::CCScene* scene(cocos2d::CCObject* target, SEL_EvaluationCodeReply reply, std::string* codeOut);
    ~vqEvaluationCodeScene() override;

    bool init() override;
    void onEnter() override;
    void SetParam(cocos2d::CCObject* target, SEL_EvaluationCodeReply reply, std::string* codeOut);

    int GetRemaining() const { return remaining; }

private:
    vqEvaluationCodeScene() = default;
    void RequestCode();
    void OnCodeSent(int status, vqHttpResponse* response, void* userData);
    void OnCountdown(float dt);
    bool OnConfirm(int id, void* p1, void* p2, void* userData);

    cocos2d::CCObject* target = nullptr;
    SEL_EvaluationCodeReply reply = nullptr;
    std::string* codeOut = nullptr;
    int remaining = 0;
    CLCEdit* field = nullptr;
    CLCText* countdown = nullptr;
};
