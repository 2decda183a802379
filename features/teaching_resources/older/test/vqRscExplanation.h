#pragma once

#include "engine/core/CCObject.h"

#include <functional>
#include <string>

class CLCSwitchs;
class CPopListView;
class vqHttpResponse;

// A first-use explanation of an editor from the platform ("appexplain.ashx"), shown as plain text with a
// switch that stops it opening by itself; the switch is kept in the user's settings under "noprompt" and
// the editor's key. The text is fetched once; done hears when there is nothing (more) to show.
class vqRscExplanation : public cocos2d::CCObject {
public:
    static constexpr int kContinue = 1003;
    static constexpr size_t kMaxText = 64 * 1024;

    static vqRscExplanation* create(int appId, int subId, const char* settingsKey,
                                    std::function<void()> done);
    ~vqRscExplanation() override;

    // Set by the user's switch: the editor opens without the explanation.
    bool IsSilenced() const;
    // Shows the explanation, fetching it first when needed; done follows when none can be shown.
    void Open();
    bool OnButton(int id, void* buttonId, void* p2, void* userData);
    bool IsShown() const { return popup != nullptr; }
    CLCSwitchs* GetSwitch() const { return silenceSwitch; }
    const std::string& GetText() const { return text; }

private:
    vqRscExplanation(int appId, int subId, const char* settingsKey, std::function<void()> done);
    void OnReply(int status, vqHttpResponse* response, void* userData);
    void Show();
    void Finish();

    int appId;
    int subId;
    std::string settingsKey;
    std::function<void()> done;
    std::string text;
    bool loaded = false;
    CPopListView* popup = nullptr;
    CLCSwitchs* silenceSwitch = nullptr;
};
