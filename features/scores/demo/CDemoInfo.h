#pragma once

#include "engine/core/CCObject.h"

#include <string>

class CLCDemoCell;
class vqJson;

// One entry of the demo showcase: a sample of another feature, named by its internal link. The kind and
// the id are read again from the link, and the app from the user's app list.
class CDemoInfo : public cocos2d::CCObject {
public:
    static constexpr int kShowcaseApp = 1132;
    static CDemoInfo* create();

    // "type", "note", "uri" and "range" of a "list" element; false for an empty link or an entry the page
    // cannot show.
    bool ReadJson(vqJson* element);
    // The app, the kind and the id from the link; false when no app is known or no id is set.
    bool ParseUri();
    // The order of the kinds' groups on the page.
    static int Rank(int type);

    int type = 0;
    int id = 0;
    int appId = 0;
    int range = 0;
    int index = 0;
    std::string appName;
    std::string note;
    std::string uri;
    CLCDemoCell* cell = nullptr;  // not retained
};
