#pragma once

#include "engine/core/CCRetained.h"
#include "features/media/public/vqConnectivity.h"
#include "ui/scene/CEasyScene.h"

#include <optional>
#include <string>
#include <vector>

namespace cocos2d {
class CCScene;
class CCSprite;
}
class CLCBase;
class CListView;

// The network check: runs the step-by-step diagnosis and shows it as a growing list, a header a step and
// a row a sub-check whose spinner gives way to the result; at the end a row that says all passed, or two
// that copy the report and open the network settings. Three taps on the title within 3 s save the report.
class vqMySetupNetCheckScene : public CEasyScene {
public:
    static constexpr const char* kLayout = "ui/MySetup/wangluojiance.json";
    // Keys of the final rows, after every step's.
    static constexpr int kFinalKey = 107;
    static constexpr int kSettingsKey = 108;
    // The system settings' check also asks every server of the platform; a message box's asks less.
    static constexpr int kSystemSettingsMode = 1;

    static vqMySetupNetCheckScene* create();
    // A new scene with a new page; mode 1 (from the system settings) also checks the platform's servers.
    static cocos2d::CCScene* scene(int mode);

    ~vqMySetupNetCheckScene() override;
    bool init() override;
    void onEnter() override;
    // The check holds its page: it goes with the page's scene, however the page is left.
    void cleanup() override;
    void keyBackClicked() override;

    // The diagnosis' report of a step: its sub-check's detail, and "INITIAL" or the result's text.
    void onConnectivityProgress(int step, const std::string& detail, const std::string& status);

    int mode = 0;
    // What the check runs against; the application's servers unless given before the first entry.
    std::optional<vqConnectivityTargets> targets;

private:
    struct Row {
        int key;
        int second;
        int third;
        cocos2d::CCRetained<CLCBase> node;
    };

    bool bindTemplates();
    CLCBase* appendRow(CLCBase* tpl, int key, int second, int third);
    Row* findRow(int key, int second);
    void addHeader(int step);
    void addSubCheck(int step, const std::string& detail, int index);
    void showResult(int step, const std::string& status);
    void addFinalRows();
    void addRowSpinner(CLCBase* row);
    void removeSpinner();
    void relist();
    void stopCheck();
    void onTitleTouched(cocos2d::CCNode* node, int phase);
    bool onButton(int id, void* p1, void* p2, void* userData);

    vqConnectivity* m_pCheck = nullptr;  // retained
    CListView* m_pList = nullptr;
    std::vector<cocos2d::CCRetained<CLCBase>> m_templates;
    std::vector<Row> m_rows;
    std::string m_title;
    bool m_bAllPassed = true;
    cocos2d::CCSprite* m_pSpinner = nullptr;
    CLCBase* m_pSpinnerRow = nullptr;
    int m_nTitleTaps = 0;
    int64_t m_titleTapAt = 0;
};
