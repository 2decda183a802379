#pragma once

#include "engine/core/CCRetained.h"
#include "features/foreignteacher/screens/vqForeignTeacherBaseScene.h"
#include "ui/widgets/vqListViewCellDelegate.h"
#include "ui/widgets/vqListViewCellNodeData.h"

#include <string>
#include <vector>

class CLCButton;
class CLCListView;
class CLCVideo;

// The teachers one page each, paged sideways: video or photo, name, gender, age, nationality, years of
// teaching, classes given and the sections about me, education and work experience. Opened from the
// teachers tab it pages through the tab's teachers and loads more at the end; opened from a picture it
// shows that teacher alone.
class vqForeignTeacherTeacherDetailScene : public vqForeignTeacherBaseScene, public vqListViewCellDelegate {
public:
    static constexpr const char* kLayout = "ui/ForeignTeacher/jiaoshi.json";
    enum Row { kPage = 1, kSectionTitle = 2, kSectionText = 3 };
    enum DragState { kIdle = 0, kDragging = 1, kLifted = 2 };

    // A teacher's page (its index among the course's teachers), or a section's title or text.
    class Cell : public vqListViewCellNodeData {
    public:
        static Cell* page(CForeignTeacherTeacherInfo* teacher, int index);
        static Cell* section(Row row, const std::string& text);
        Row row = kPage;
        int index = 0;
        std::string text;
        cocos2d::CCRetained<CForeignTeacherTeacherInfo> shown;

    private:
        Cell() = default;
    };

    static vqForeignTeacherTeacherDetailScene* create();
    // Pushes the teacher's page; with a course, among that course's loaded teachers.
    static void Open(CForeignTeacherTeacherInfo* teacher, CForeignTeacherCourseInfo* course);
    ~vqForeignTeacherTeacherDetailScene() override;
    // The x offset of the page nearest to x, pages being width wide.
    static float SnappedOffset(float x, float width);

    bool init() override;
    void onEnter() override;
    bool onPagerEvent(int id, void* p1, void* p2, void* userData);
    void onTeacherLoaded(int status, void* userData);
    void onMoreTeachersLoaded(int status, void* userData);
    void onEvaluationLoaded(int status, void* userData);
    bool onPlayVideoClicked(int id, void* button, void* p2, void* userData);
    bool onVideoEvent(int id, void* video, void* p2, void* userData);
    void onGlobalEvent(int id, void* p1, void* p2, void* userData);

    float GetCellWidth(vqListViewCellNodeData* data) override;
    float GetCellHeight(vqListViewCellNodeData* data) override;
    cocos2d::CCNode* CreateCellNode(vqListViewCellNodeData* data) override;
    int CompareCellData(vqListViewCellNodeData*, vqListViewCellNodeData*) override { return 0; }
    void OnReleaseCell(vqListViewCellNodeData* data, cocos2d::CCNode* node) override;

    int dragState = kIdle;
    std::vector<std::string> sectionTitles;

    CLCListView* GetPager() const { return m_pPager; }
    // The videos of the pages on the pager now.
    struct PageVideo {
        CLCVideo* video = nullptr;
        CLCButton* play = nullptr;
        cocos2d::CCNode* page = nullptr;
    };
    const std::vector<PageVideo>& GetVideos() const { return m_videos; }

private:
    vqForeignTeacherTeacherDetailScene() = default;
    void appendPages(size_t from);
    void allowMore();
    void snap(float x, bool animated);
    cocos2d::CCNode* makePage(Cell* cell);
    void showTexts(CLCBase* page, const CForeignTeacherTeacherInfo& shown) const;
    void showMedia(CLCBase* page, CForeignTeacherTeacherInfo& shown);
    void addVideo(CLCBase* page, CLCBase* box, const std::string& url);
    void fillSections(CLCBase* page, const CForeignTeacherTeacherInfo& shown);
    cocos2d::CCNode* makeSection(const Cell& cell) const;
    static bool IsWebAddress(const std::string& url);

    CLCListView* m_pPager = nullptr;
    CLCBase* m_pPageTemplate = nullptr;   // retained
    CLCBase* m_pTitleTemplate = nullptr;  // retained
    CLCBase* m_pTextTemplate = nullptr;   // retained
    std::vector<PageVideo> m_videos;
};
