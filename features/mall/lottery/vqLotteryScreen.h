#pragma once

#include "ui/scene/CEasyScene.h"

class CLCBase;
struct vqLotteryPrize;

// The box of a lottery call's result n other than 0: "@msg_lottery_erro_%d" with n.
void ShowLotteryResultError(int result);
// The won prize on a result screen: "Label_28" its name in the win text, "Label_31" its description,
// both cut with "..".
void ShowLotteryPrize(CLCBase* root, const vqLotteryPrize& prize);

// What the lottery's screens share: their layout as controls, and the back button "Button_37" and the back
// key that close them.
class vqLotteryScreen : public CEasyScene {
public:
    void keyBackClicked() override;

protected:
    bool InitWithLayout(const char* layout);
    CLCBase* Root() const;
    // Pops the screen on a click of the named button; nothing when it is missing.
    void PopOnClick(const char* name);
    virtual void Close();

private:
    bool onPopButton(int id, void* p1, void* p2, void* userData);
};
