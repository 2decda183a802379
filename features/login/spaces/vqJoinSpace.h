#pragma once

#include "ui/scene/CEasyScene.h"

#include <string>

class vqHttpResponse;

// Joining a profession space by its number: the space is looked up and its group page shown, from which
// the user asks to join.
class vqJoinSpace : public CEasyScene {
public:
    static constexpr const char* kLayout = "ui/ProfessionSpace/jiaru.json";
    static constexpr int kSpaceForm = 330;

    CREATE_FUNC(vqJoinSpace);
    static cocos2d::CCScene* scene();
    bool init() override;
    // The toast key that refuses a typed number, or null for a number worth looking up: 6 to 31 digits.
    static const char* RefusalOf(const std::string& number);
    void Join();
    // Asks for the camera and has the screen wait for the platform to answer with a scanned code.
    static void Scan(CEasyScene* screen);
    void OnSpaceReply(int status, vqHttpResponse* response, void* userData);
    void OnBackClicked(cocos2d::CCObject* sender, int event) override;

private:
    vqJoinSpace() = default;
    bool OnButton(int id, void* p1, void* p2, void* userData);
};
