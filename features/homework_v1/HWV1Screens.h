#pragma once

#include <functional>

namespace cocos2d {
class CCScene;
}

// The screens the homework lists and views open, each made while "HomeWorkInfo" (and "ForceUpdate") are
// published. Some come with later parts of this feature; until a factory is set the user is told that the
// screen is not in this version.
struct HWV1Screens {
    std::function<cocos2d::CCScene*()> teacherView;
    std::function<cocos2d::CCScene*()> pupilView;
    std::function<cocos2d::CCScene*()> composer;
    // Opened by the teacher's views: a class's pupils, one pupil's answers ("HomeWorkInfo" names him as its
    // selected pupil) and the explanation editor ("ItemInfo" published too).
    std::function<cocos2d::CCScene*()> classPupils;
    std::function<cocos2d::CCScene*()> pupilAnswers;
    std::function<cocos2d::CCScene*()> explanationEditor;

    static HWV1Screens& Get();
    // Makes the screen of that factory and pushes it; tells the user when there is none.
    static bool Push(const std::function<cocos2d::CCScene*()>& factory);
};
