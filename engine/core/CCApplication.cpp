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
    if (g_application == this)
        g_application = nullptr;
}

CCApplication* CCApplication::sharedApplication() {
    return g_application;
}

void CCApplication::setAnimationInterval(double interval) {
    if (interval > 0)
        m_dAnimationInterval = interval;
}

ccLanguageType CCApplication::getCurrentLanguage() {
    const char* lang = std::getenv("LANG");
    if (lang && std::strncmp(lang, "zh", 2) == 0)
        return kLanguageChinese;
    return kLanguageEnglish;
}

int CCApplication::run() {
    if (!applicationDidFinishLaunching())
        return 0;
    CCDirector* director = CCDirector::sharedDirector();
    using Clock = std::chrono::steady_clock;
    auto nextFrame = Clock::now();
    while (!director->hasEnded()) {
        director->mainLoop();
        if (CCEGLView* view = director->getOpenGLView())
            view->swapBuffers();
        nextFrame +=
            std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(m_dAnimationInterval));
        auto now = Clock::now();
        if (nextFrame < now)
            nextFrame = now;  // late: do not try to catch up
        double wait = std::chrono::duration<double>(nextFrame - now).count();
        if (m_frameWait) {
            m_frameWait(wait);
        } else {
            std::this_thread::sleep_until(nextFrame);  // frame pacing of a window-less run
        }
    }
    applicationWillTerminate();
    if (CCEGLView* view = director->getOpenGLView())
        view->end();
    return 0;
}

}  // namespace cocos2d
