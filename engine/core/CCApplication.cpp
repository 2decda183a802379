/*
 * Runs the frame loop: launch, then one director pass and buffer swap per turn until the director
 * ends. After each frame the loop either waits for the next frame time or, when the director
 * reports nothing due before it, sleeps for longer and tells the director how long that took.
 */
#include "engine/core/CCApplication.h"

#include "engine/core/CCDirector.h"
#include "engine/core/CCEGLView.h"

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <thread>

namespace cocos2d {

namespace {
CCApplication* g_application = nullptr;
}

CCApplication::CCApplication() {
    g_application = this;
}

CCApplication::~CCApplication() {
    // An application object constructed later has taken the slot, and it must stay registered.
    if (g_application == this)
        g_application = nullptr;
}

CCApplication* CCApplication::sharedApplication() {
    return g_application;
}

void CCApplication::setAnimationInterval(double interval) {
    // Zero or a negative interval is ignored and the previous one stays.
    if (interval > 0)
        m_dAnimationInterval = interval;
}

ccLanguageType CCApplication::getCurrentLanguage() {
    const char* lang = std::getenv("LANG");
    // Only the prefix counts: "zh_CN.UTF-8" gives Chinese, while an unset variable or another
    // language gives English.
    if (lang && std::strncmp(lang, "zh", 2) == 0)
        return kLanguageChinese;
    return kLanguageEnglish;
}

int CCApplication::run() {
    if (!applicationDidFinishLaunching())
        return 0;
    CCDirector* director = CCDirector::sharedDirector();
    auto nextFrame = Clock::now();
    while (!director->hasEnded()) {
        director->mainLoop();
        if (CCEGLView* view = director->getOpenGLView())
            view->swapBuffers();
        // At 1/60 s a frame that took 5 ms leaves about 11.7 ms to wait. One that took 20 ms is
        // late, so the schedule restarts from now and the wait is 0.
        nextFrame +=
            std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(m_dAnimationInterval));
        auto now = Clock::now();
        if (nextFrame < now)
            nextFrame = now;  // late: do not try to catch up
        double paced = std::chrono::duration<double>(nextFrame - now).count();
        double idle = director->getIdleSeconds();
        // With 11.7 ms left, a timer due in 5 ms still waits for the regular frame; one due in 2 s
        // leads to the idle wait.
        if (idle <= paced) {
            waitForFrame(paced, nextFrame);
            continue;
        }
        // Nothing is due before the next frame: sleep until input, a posted task or the next timer.
        waitIdle(*director, idle);
        nextFrame = Clock::now();
    }
    applicationWillTerminate();
    if (CCEGLView* view = director->getOpenGLView())
        view->end();
    return 0;
}

void CCApplication::waitForFrame(double seconds, Clock::time_point due) {
    if (m_frameWait)
        m_frameWait(seconds);
    else
        std::this_thread::sleep_until(due);  // frame pacing: input waits for the frame
}

void CCApplication::waitIdle(CCDirector& director, double seconds) {
    auto start = Clock::now();
    if (m_frameWait)
        m_frameWait(seconds);
    else if (CCEGLView* view = director.getOpenGLView())
        view->waitForInput(seconds);
    else
        director.crossThreadQueue().waitForTask(seconds);
    // The measured time is passed, not the requested one, because input or a task can end the wait
    // early.
    director.passIdleTime(std::chrono::duration<double>(Clock::now() - start).count());
}

}  // namespace cocos2d
