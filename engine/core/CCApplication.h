#pragma once

#include <chrono>
#include <functional>

namespace cocos2d {

class CCDirector;

enum ccLanguageType {
    kLanguageEnglish = 0,
    kLanguageChinese,
    kLanguageFrench,
    kLanguageItalian,
    kLanguageGerman,
    kLanguageSpanish,
    kLanguageRussian,
    kLanguageKorean,
    kLanguageJapanese,
    kLanguageHungarian,
    kLanguagePortuguese,
    kLanguageArabic,
};

enum TargetPlatform {
    kTargetWindows,
    kTargetLinux,
    kTargetMacOS,
    kTargetAndroid,
    kTargetIphone,
    kTargetIpad,
};

class CCApplicationProtocol {
public:
    virtual ~CCApplicationProtocol() = default;
    // False ends the program.
    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;
    virtual void setAnimationInterval(double interval) = 0;
    virtual ccLanguageType getCurrentLanguage() = 0;
    virtual TargetPlatform getTargetPlatform() = 0;
};

// The program's application object: there is one, and it runs the main loop.
class CCApplication : public CCApplicationProtocol {
public:
    CCApplication();
    ~CCApplication() override;

    // The one application object, or null before the program made it.
    static CCApplication* sharedApplication();

    // Launches and runs frames until the director ends; the exit code. The director stays: whoever
    // owns the window tears it down (CCDirector::purgeSharedDirector lets the scenes exit).
    virtual int run();

    virtual void applicationWillTerminate() {}
    // The window's client area has a new size.
    virtual void OnSurfaceSizeChanged(int width, int height) { (void)width, (void)height; }
    // The program itself gave the window a new size (a screen's window policy): by default a size change.
    virtual void OnWindowResizedByProgram(int width, int height) { OnSurfaceSizeChanged(width, height); }
    virtual int GetWindowIconId() { return 0; }
    virtual int GetSmallIconId() { return GetWindowIconId(); }
    virtual const char* GetWindowTitle() { return ""; }
    virtual const char* GetWindowClassName() { return GetAppIdentifier(); }
    virtual bool QueryEngineFlag() { return false; }
    // The graphics driver is too old; true to go on anyway.
    virtual bool OnOpenGLTooOld() { return false; }
    void setAnimationInterval(double interval) override;
    // Called by the main loop every frame, before the scheduler. A loop with nothing due runs no frames:
    // work that must come back on its own schedules a timer or posts to the director.
    virtual bool OnEngineIdle() { return true; }
    virtual const char* GetAppIdentifier() { return ""; }
    virtual const char* GetAppShortName() { return ""; }
    virtual const char* GetDataFolderName() { return ""; }
    // The file name of the per-user key-value store.
    virtual const char* GetUserDefaultFileName() { return "UserDefault.xml"; }
    ccLanguageType getCurrentLanguage() override;
    TargetPlatform getTargetPlatform() override { return kTargetLinux; }

    // How run() waits between frames, in place of its own waits (tests). Its own: while something
    // moves, sleep until the next frame is due; while nothing is due, the view's waitForInput until
    // input, a task posted to the director or the next timer (seconds is infinite when no timer is).
    using FrameWait = std::function<void(double seconds)>;
    void setFrameWait(FrameWait wait) { m_frameWait = std::move(wait); }

protected:
    double m_dAnimationInterval = 1.0 / 60;
    FrameWait m_frameWait;

private:
    using Clock = std::chrono::steady_clock;
    void waitForFrame(double seconds, Clock::time_point due);
    void waitIdle(CCDirector& director, double seconds);
};

}  // namespace cocos2d
