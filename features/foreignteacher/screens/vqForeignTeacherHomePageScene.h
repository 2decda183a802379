#pragma once

#include "features/foreignteacher/screens/vqForeignTeacherBaseScene.h"

#include <string>

namespace cocos2d {
class CCNode;
class CCScene;
}  // namespace cocos2d
class CURI;
struct vqAppEntry;

// The app's entry and its first tab: every time it shows, the student signs in to the service again, and
// once a screen the home content the sign-in names is placed in "Panel_5".
class vqForeignTeacherHomePageScene : public vqForeignTeacherBaseScene {
public:
    static constexpr const char* kLayout = "ui/ForeignTeacher/home.json";
    // The content of the home page is a page of the school-news app, asked as an article's body.
    static constexpr int kContentAppId = 1104;
    static constexpr int kContentKind = 1;
    static constexpr int kContentFlags = 36;

    // By the link's "subid": 1 the trial lesson, 2 the course "zocourseid", 3 the course list, else the
    // home page; null when the screen cannot be made (the user told why).
    static cocos2d::CCScene* scene(CURI* params);
    static cocos2d::CCScene* sceneForEntry(const vqAppEntry& entry);
    static vqForeignTeacherHomePageScene* create();

    bool init() override;
    void onEnter() override;
    void signIn();
    void onSignedIn(int status, void* userData);
    void onHomeContentLoaded(int result, const std::string& message, const std::string& title,
                             const std::string& image, cocos2d::CCNode* node, int userData);

    bool contentShown = false;

private:
    vqForeignTeacherHomePageScene() { pageAppId = kAppId; }
};
