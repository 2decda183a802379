#pragma once

#include "ui/common/CVQLabelTTF.h"

#include <string>
#include <vector>

// A label showing a user's or group's display name inside the caller's format, cut after a number of
// characters and/or fitted to its width with a suffix. A stale or missing name is asked for, and the label
// shows the answer once if it is still on screen and still shows that id.
class CNickNameLabel : public CVQLabelTTF {
public:
    static CNickNameLabel* create();
    // dimensions may be null (one line, no width to fit). cutPosition -1: no cut.
    static CNickNameLabel* create(int id, int kind, const char* format, const char* fontName, float fontSize,
                                  const cocos2d::CCSize* dimensions, int hAlign, int vAlign, bool fitToWidth,
                                  int cutPosition, const char* suffix, bool bold, bool italic, int weight);
    static CNickNameLabel* createForUser(int userId, float fontSize);

    // kind 0 a user, anything else a group; format holds one "%s" for the name.
    bool SetNickName(int id, int kind, const char* format);
    void SetDisplayText(const char* name);

    int GetId() const { return id; }
    int GetKind() const { return kind; }
    // A name request answered; userData is what it asked for.
    void OnNameFetched(int status, cocos2d::CCObject* userData);

    ~CNickNameLabel() override;

private:
    std::vector<cocos2d::CCObject*> requests;  // retained, until answered
    std::string format;
    int id = 0;
    int kind = 0;
    bool fitToWidth = false;
    int cutPosition = -1;
    std::string suffix = "..";
};
