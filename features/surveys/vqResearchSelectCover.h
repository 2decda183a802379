#pragma once

#include "ui/scene/CEasyScene.h"

#include <vector>

class CLCBase;
class CLCImage;
class CLCListView;
class NewResearchEdit;

// Picks a survey's cover among the pictures the server offers, in rows of as many as fit, each group on
// rows of its own; the editor's server cover opens checked. Confirming hands the picture to the editor.
class vqResearchSelectCover : public CEasyScene {
public:
    static constexpr const char* kLayout = "ui/NewCampaign/cover.json";

    static cocos2d::CCScene* scene(NewResearchEdit* owner);
    ~vqResearchSelectCover() override;

    bool init() override;
    void keyBackClicked() override;

    void TapPicture(int tag);
    void Confirm();
    int GetPerRow() const { return perRow; }
    int GetSelected() const { return selected; }
    const std::vector<CLCImage*>& GetPictures() const { return pictures; }
    CLCListView* GetList() const { return list; }

private:
    vqResearchSelectCover() = default;
    void AddGroupRows(const std::vector<std::string>& group);
    CLCBase* AddRow(CLCBase* prototype);
    void OnPictureTouched(cocos2d::CCNode* node, int phase);
    bool OnButton(int id, void* p1, void* p2, void* userData);

    NewResearchEdit* owner = nullptr;  // below this screen, not retained
    std::string current;
    int perRow = 1;
    int selected = -1;
    int nextOrder = 1;
    CLCListView* list = nullptr;
    // "Panel_33", "Panel_12", "Panel_18", "Panel_9"; retained.
    CLCBase* prototypes[4] = {};
    std::vector<CLCImage*> pictures;
};
