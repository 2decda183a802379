#pragma once

class CLCBase;
class CLCListView;
class NewResearchInfo;
class vqImageViewerTool;

// The cover of a survey as its respondents see it, in the list of the survey's layout: title, publisher and
// anonymity, time window with the prize, cover picture and description. The survey view and the preview
// of the editor show it; the panels are taken out of the list once and put back at every build.
class NewResearchCoverPage {
public:
    NewResearchCoverPage() = default;
    ~NewResearchCoverPage();
    NewResearchCoverPage(const NewResearchCoverPage&) = delete;
    NewResearchCoverPage& operator=(const NewResearchCoverPage&) = delete;

    // False when the list or one of its panels is missing.
    bool Load(CLCListView* list);
    // Empties the list and fills it from the survey; `prizes` is the number the prize line gives.
    void Build(const NewResearchInfo& survey, int prizes);

private:
    void AddPanel(CLCBase* panel, int kind);
    void ShowPublisher(const NewResearchInfo& survey);
    void ShowTimes(const NewResearchInfo& survey, int prizes);

    CLCListView* list = nullptr;
    CLCBase* headPanel = nullptr;       // retained
    CLCBase* publisherPanel = nullptr;  // retained
    CLCBase* startPanel = nullptr;      // retained
    CLCBase* endPanel = nullptr;        // retained
    CLCBase* extraPanel = nullptr;      // retained
    CLCBase* coverPanel = nullptr;      // retained
    CLCBase* textPanel = nullptr;       // retained
    vqImageViewerTool* viewer = nullptr;  // retained
};
