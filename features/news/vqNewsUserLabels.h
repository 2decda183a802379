#pragma once

#include "runtime/CVQHttpClient.h"

#include <string>
#include <vector>

class CLCBase;
class vqJson;

// The label pictures of article authors from the user-label service: a GET of "/User/Labels" at the
// address of the shared setting "UserLabelServer" (section "setting") (https unless it names a scheme; the
// API server's host when there is none). The login cookie goes along only to a host of the platform.
class vqNewsUserLabels {
public:
    static constexpr const char* kSetting = "UserLabelServer";

    struct Entry {
        int userId = 0;
        std::string picture;
    };

    // The address asked for the user's labels in the app; empty when there is no service address.
    static std::string Url(int appId, int userId);
    // False when there is no API client, no address or no such user (an id of 0 or less).
    static bool Request(int appId, int userId, cocos2d::CCObject* target, SEL_HttpResponse callback,
                        void* userData);
    // The users of the reply with the picture of their first label, in order; an empty "label" array ends
    // the reply, a missing one gives an empty picture.
    static std::vector<Entry> Parse(vqJson* reply);
    // Puts the picture beside the row's statistics line, at the height of that line and 3.5 times as wide.
    static void Show(CLCBase* row, const std::string& picture);
};
