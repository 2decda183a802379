#pragma once

#include "features/teaching_resources/older/CRscItemsEdit.h"

#include <string>

class CLCSelectKP;
class CLCSelectKPExt;
class CLCSwitchs;
class CLCVideo;

// The editor of a micro-lecture of the older library (type 4): a video with optional homework items,
// filed under a textbook node with a kind or under a category, grades kept per filing, a share scope.
// Made with the opener's "ForceUpdate" flag and, to modify one, the record in "RscInfo".
class CWeiKeEdit : public CRscItemsEdit {
public:
    static constexpr int kType = 4;
    static constexpr int kCategoryCourse = 10010001;
    static constexpr int kCategoryThreshold = 10010000;
    static constexpr int kHomeworkKind = 2;
    static constexpr int kPublicScope = 3;
    static constexpr const char* kKpSection = "rsc.edit.kp";
    static constexpr const char* kKpExtSection = "rsc.edit.kpext";

    static CWeiKeEdit* create();
    static cocos2d::CCScene* scene();
    ~CWeiKeEdit() override;

    // Files the lecture under a textbook node (true) or a category; each filing keeps its grades.
    void ShowTextbookFiling(bool textbook);
    bool OnMainTypeChanged(int id, void* p1, void* p2, void* userData);
    bool OnKpEvent(int id, void* p1, void* p2, void* userData);
    bool OnGradeChanged(int id, void* p1, void* p2, void* userData);
    const char* CheckForm() override;

    CLCSwitchs* GetFilingSwitch() const { return mainTypeSwitch; }
    CLCSelectKP* GetKpPicker() const { return kpPicker; }
    CLCSwitchs* GetKinds() const { return subTypeSwitch; }
    CLCSelectKPExt* GetKpExtPicker() const { return kpExtPicker; }
    CLCSwitchs* GetGrades() const { return gradeSwitch; }
    CLCSwitchs* GetScopes() const { return openSwitch; }
    CLCVideo* GetVideo() const { return video; }
    bool IsTextbookFiling() const;

private:
    CWeiKeEdit();
    void BuildForm() override;
    bool HasNothingToLose() const override;
    bool AddUploads(CUploadFiles* batch) override;
    bool FillForm(vqHttpParams* form) override;
    void Saved() override;
    void MakeFilings();
    void MakeScopes();
    void MakeVideo();
    int& KeptGrades();
    int SubType() const;
    int Scope() const;

    CLCSwitchs* mainTypeSwitch = nullptr;
    CLCSelectKP* kpPicker = nullptr;        // retained: kept aside while the other filing shows
    CLCSwitchs* subTypeSwitch = nullptr;    // retained
    CLCSelectKPExt* kpExtPicker = nullptr;  // retained
    CLCSwitchs* gradeSwitch = nullptr;      // retained
    CLCSwitchs* openSwitch = nullptr;
    CLCVideo* video = nullptr;
    int kpGradeBits = -1;
    int extGradeBits = -1;
    bool canManageCategories = false;
    bool built = false;
    int sentGrades = 0;
    std::string sentContent;
    std::string sentSummary;
    std::string sentVideoId;
    int sentScope = 0;
};
