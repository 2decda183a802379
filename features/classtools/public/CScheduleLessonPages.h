#pragma once

namespace cocos2d {
class CCScene;
}  // namespace cocos2d

// The pages a long press on an older timetable's lesson leads to: replacing the lesson's teacher or
// exchanging it with another lesson. They belong to the school's management views, which set them while
// they are registered; each reads and removes the global parameter "ScheduleLessonInfo" (the lesson) while
// it is made. Until then the grid says the page is not in this version. UI thread.
class CScheduleLessonPages {
public:
    using Factory = cocos2d::CCScene* (*)();
    static constexpr const char* kLessonParam = "ScheduleLessonInfo";

    static void SetReplacePage(Factory factory) { replacePage() = factory; }
    static void SetExchangePage(Factory factory) { exchangePage() = factory; }
    static Factory ReplacePage() { return replacePage(); }
    static Factory ExchangePage() { return exchangePage(); }

private:
    static Factory& replacePage() {
        static Factory factory = nullptr;
        return factory;
    }
    static Factory& exchangePage() {
        static Factory factory = nullptr;
        return factory;
    }
};
