#pragma once

#include "features/foreignteacher/screens/vqForeignTeacherBaseScene.h"
#include "ui/widgets/vqListViewCellDelegate.h"
#include "ui/widgets/vqListViewCellNodeData.h"

#include <string>
#include <vector>

class CLCListView;

// A lesson's material pictures, full width one under another, each row as tall as its picture once it has
// arrived, with the position "<first visible>/<rows>".
class vqForeignTeacherPictureViewScene : public vqForeignTeacherBaseScene, public vqListViewCellDelegate {
public:
    static constexpr const char* kLayout = "ui/ForeignTeacher/jiaocai.json";

    // A picture's row: its index and its height once measured (0 before).
    class Cell : public vqListViewCellNodeData {
    public:
        static Cell* create(int index);
        int index = 0;
        int height = 0;

    private:
        Cell() = default;
    };

    static vqForeignTeacherPictureViewScene* create();
    // Pushes the screen for the addresses that are not empty.
    static void Open(const std::vector<std::string>& urls);
    ~vqForeignTeacherPictureViewScene() override;

    bool init() override;
    void onEnter() override;
    bool onPictureLoaded(int id, void* image, void* p2, void* cell);
    bool onListEvent(int id, void* p1, void* p2, void* userData);

    float GetCellHeight(vqListViewCellNodeData* data) override;
    cocos2d::CCNode* CreateCellNode(vqListViewCellNodeData* data) override;
    int CompareCellData(vqListViewCellNodeData*, vqListViewCellNodeData*) override { return 0; }

    std::vector<std::string> pictureUrls;

private:
    vqForeignTeacherPictureViewScene() = default;
    void buildList();

    CLCListView* m_pList = nullptr;
    CLCBase* m_pTemplate = nullptr;  // retained
};
