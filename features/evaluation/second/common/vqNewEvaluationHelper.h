#pragma once

#include "engine/core/CCObject.h"

namespace cocos2d {
class CCNode;
}
class CLCBase;

// The names of the three progress bars of a row: up to 60 %, 61 to 89 % and from 90 %.
struct vqNewEvaluationProgressNames {
    const char* first = nullptr;
    const char* second = nullptr;
    const char* third = nullptr;
};

// What every second-design screen shares: the title, versions, percentages and progress rows, the missing
// school's message and the overlay of a screen with nothing to show. One instance for the whole run, the
// target of the overlay's button. UI thread only.
class vqNewEvaluationHelper : public cocos2d::CCObject {
public:
    static constexpr const char* kNoEvaluationLayout = "ui/NewEvaluation/wu.json";
    static constexpr int kOverlayZOrder = 200;

    static vqNewEvaluationHelper* GetInstance();
    // The app id the feature was last opened with.
    static void SetAppId(int appId);
    static int GetAppId();
    static const char* GetTitleText();
    // The first four digits are the year, the following ones (at most three) the month.
    static void SplitVersion(int version, int* year, int* month);
    static int Percent(int total, int part);
    static void ShowProgress(CLCBase* layout, const vqNewEvaluationProgressNames& names, int done, int total);
    // Tells the user the school is not known; always false.
    static bool ShowInvalidSchool();
    // Covers the scene with the overlay whose button closes it together with the screen; false without its layout.
    static bool ShowNoEvaluation(cocos2d::CCNode* scene);
    bool OnNoEvaluationClosed(int id, void* p1, void* p2, void* userData);
    // The overlay while it is shown, else null.
    static CLCBase* GetOverlay();
};
