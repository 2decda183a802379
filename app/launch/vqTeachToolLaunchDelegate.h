#pragma once

#include "app/public/vqClassroomLaunchDelegate.h"

// What tells the three teacher modes apart; everything else they share.
struct vqTeachToolMode {
    int launchType;
    int windowIconId;
    const char* titleKey;    // "RscStrings"
    const char* windowClass;
    const char* confirmKey;  // "MsgStrings"
    // The options a restart and the login-time start pass to the new process.
    const char* launchText;
    // The name of the login-time start entry; null when the mode has none.
    const char* autoStartName;
};

// The teacher's classroom tools (class IDE, lesson-preparation IDE, class tools): they log in as the
// last user of the client, then hand over to the teaching tool. Closing their window quits at once,
// they have no skins, and they restart in their own mode.
class vqTeachToolLaunchDelegate : public vqClassroomLaunchDelegate {
public:
    explicit vqTeachToolLaunchDelegate(const vqTeachToolMode& mode)
        : vqClassroomLaunchDelegate(mode.launchType), m_mode(mode) {}

    bool UsesClosePrompt() override { return false; }
    bool EnableAutoStart() override;
    bool DisableAutoStart() override;
    bool IsAutoStartEnabled() override;
    int GetWindowIconId() override { return m_mode.windowIconId; }
    int GetSmallIconId() override { return -1; }
    const char* GetWindowTitle() override;
    const char* GetWindowClassName() override { return m_mode.windowClass; }
    // The mode's name alone, whoever is logged in.
    const char* GetDisplayTitle() override;
    const char* GetShellConfirmText() override;
    void SelectSkin(int) override {}
    void ToggleScaleSkin() override {}
    // Starts the program again in this mode once this process has ended, and quits.
    void Restart() override;
    // A start command waiting for the login may run once the user is signed in.
    void PrepareIM() override;
    // Brings the window forward; the session stays, and only without a user does the waiting scene log in.
    void ShowWindowAndLogin() override;
    // Shows the waiting scene again (when none is kept) and lets it go on; false without one.
    bool ShowLaunchWaitingScene() override;
    // Hands over to the teaching tool and publishes the launcher's tasks.
    bool OnLaunchCompleted() override;

protected:
    // The last user with a login token; false (the launch goes on at once) without one.
    bool GetLaunchLogin(vqLaunchLogin* login) override;
    // What the mode does before and after the teaching tool opens.
    virtual void BeforeTeachTool() {}
    virtual void AfterTeachTool() {}

private:
    const vqTeachToolMode& m_mode;
};

// Launch type 5.
class vqClassIDEAppLaunchDelegate : public vqTeachToolLaunchDelegate {
public:
    static constexpr int kLaunchType = 5;
    vqClassIDEAppLaunchDelegate();
    static AppLaunchDelegate* Make() { return new vqClassIDEAppLaunchDelegate(); }
};

// Launch type 6: the class IDE for preparing lessons; it opens the lesson-preparation home as well.
class vqBeiKeIDEAppLaunchDelegate : public vqTeachToolLaunchDelegate {
public:
    static constexpr int kLaunchType = 6;
    vqBeiKeIDEAppLaunchDelegate();
    static AppLaunchDelegate* Make() { return new vqBeiKeIDEAppLaunchDelegate(); }
    // Set once a lesson-preparation launch has finished; the teaching tool's menu reads it.
    static bool IsLessonPreparation();

protected:
    void BeforeTeachTool() override;
    void AfterTeachTool() override;
};

// Launch type 4: class tools, opened at the tool the options' "param" names.
class vqClasstoolsAppLaunchDelegate : public vqTeachToolLaunchDelegate {
public:
    static constexpr int kLaunchType = 4;
    vqClasstoolsAppLaunchDelegate();
    // Takes back the published param while it still points at this delegate's text.
    ~vqClasstoolsAppLaunchDelegate() override;
    static AppLaunchDelegate* Make() { return new vqClasstoolsAppLaunchDelegate(); }

protected:
    void BeforeTeachTool() override;
};
