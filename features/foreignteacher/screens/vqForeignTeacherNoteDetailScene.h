#pragma once

#include "engine/core/CCRetained.h"
#include "features/foreignteacher/records/CForeignTeacherNoteInfo.h"
#include "features/foreignteacher/screens/vqForeignTeacherBaseScene.h"
#include "ui/widgets/vqListViewCellDelegate.h"
#include "ui/widgets/vqListViewCellNodeData.h"

#include <initializer_list>
#include <string>
#include <vector>

class CForeignTeacherClassInfo;
class CLCCheckButton;
class CLCListView;

// The teacher's note on a held class: the writer, then pronunciation (with the entry's pictures), grammar
// and the overall feedback on three tabs. A picture opens the viewer on all pictures of its entry.
class vqForeignTeacherNoteDetailScene : public vqForeignTeacherBaseScene, public vqListViewCellDelegate {
public:
    static constexpr const char* kLayout = "ui/ForeignTeacher/kechengxiangqing_02.json";
    // A row's kind: the low bits its type, bit 8 an entry's first row, one tab bit.
    static constexpr int kTextRow = 1;
    static constexpr int kPictureRow = 2;
    static constexpr int kSeparator = 4;
    static constexpr int kTypeBits = 7;
    static constexpr int kFirstOfEntry = 8;
    static constexpr int kPronunciationTab = 16;
    static constexpr int kGrammarTab = 32;
    static constexpr int kOverallTab = 64;

    // A row: its kind; a text row's title index and text; a picture row's entry and first picture.
    class Cell : public vqListViewCellNodeData {
    public:
        static Cell* text(int kind, int title, const std::string& value);
        static Cell* pictures(int kind, CForeignTeacherNoteInfo::CPronunciationData* entry, int first);
        static Cell* separator(int kind);
        int kind = 0;
        int title = 0;
        std::string value;
        cocos2d::CCRetained<CForeignTeacherNoteInfo::CPronunciationData> entry;
        int first = 0;

    private:
        Cell() = default;
    };

    static vqForeignTeacherNoteDetailScene* create();
    // Pushes the note with the opener's context.
    static void Open(vqForeignTeacherBaseScene* opener, CForeignTeacherNoteInfo* note);
    ~vqForeignTeacherNoteDetailScene() override;

    bool init() override;
    void onEnter() override;
    void buildNote();
    bool onTabTouched(int id, void* box, void* p2, void* userData);
    void onPictureTouched(cocos2d::CCNode* image, int phase);

    float GetCellHeight(vqListViewCellNodeData* data) override;
    cocos2d::CCNode* CreateCellNode(vqListViewCellNodeData* data) override;
    int CompareCellData(vqListViewCellNodeData*, vqListViewCellNodeData*) override { return 0; }

    cocos2d::CCRetained<CForeignTeacherNoteInfo> note;
    std::vector<std::string> sectionTitles;
    int picturesPerRow = 0;

private:
    vqForeignTeacherNoteDetailScene() = default;
    CLCCheckButton* tabBox(int index) const;
    void addTitles(std::initializer_list<const char*> keys);
    void addPronunciation(CForeignTeacherNoteInfo::CPronunciationData* entry, bool last);
    void addGrammar(const CForeignTeacherNoteInfo::CGrammarData* entry, bool last);
    cocos2d::CCNode* makeTextRow(const Cell& cell) const;
    cocos2d::CCNode* makePictureRow(Cell* cell);

    CLCListView* m_pList = nullptr;
    CLCBase* m_pTextTemplate = nullptr;     // retained
    CLCBase* m_pPictureTemplate = nullptr;  // retained
    CLCBase* m_pSeparatorTemplate = nullptr;  // retained
};

// Pushes the first of the class's notes; false when the class has none.
bool OpenFirstForeignTeacherNote(vqForeignTeacherBaseScene* opener, CForeignTeacherClassInfo* classInfo);
