#pragma once

#include "features/teaching_resources/older/CRscItemsEdit.h"

#include <string>

class CLCSwitchs;
class CLCVideo;

// The editor of a micro-lecture of the older library (type 4): a video with optional homework items,
// filed under a textbook node with a kind or under a category, grades kept per filing, a share scope.
// Made with the opener's "ForceUpdate" flag and, to modify one, the record in "RscInfo".
class CWeiKeEdit : public CRscItemsEdit {
public:
    static constexpr int kType = 4;
    static constexpr int kCategoryCourse = 10010001;
    static constexpr int kHomeworkKind = 2;
    static constexpr int kPublicScope = 3;

    static CWeiKeEdit* create();
    static cocos2d::CCScene* scene();
    ~CWeiKeEdit() override;

    // Both filings show the grades, each keeping its own.
    void ShowTextbookFiling(bool textbook) override;
    bool OnKpEvent(int id, void* p1, void* p2, void* userData);
    bool OnGradeChanged(int id, void* p1, void* p2, void* userData);
    const char* CheckForm() override;

    CLCSwitchs* GetScopes() const { return openSwitch; }
    CLCVideo* GetVideo() const { return video; }

private:
    CWeiKeEdit();
    void BuildForm() override;
    bool HasNothingToLose() const override;
    Queueing AddUploads(CUploadFiles* batch) override;
    bool FillForm(vqHttpParams* form) override;
    void Saved() override;
    void MakeFilings();
    void MakeScopes();
    void MakeVideo();
    int& KeptGrades();
    int Scope() const;

    CLCSwitchs* openSwitch = nullptr;
    CLCVideo* video = nullptr;
    int kpGradeBits = -1;
    int extGradeBits = -1;
    int sentGrades = 0;
    std::string sentContent;
    std::string sentSummary;
    std::string sentVideoId;
    int sentScope = 0;
};
