#pragma once

#include "ui/widgets/nodes/CTaskNode.h"

#include <string>

// A picture of this computer to be uploaded: shown at once, from a reduced copy of the right size that it
// writes itself into the cache, uploaded through an upload task, opened full size on a tap. Like the
// download node it can be a link or document card; it writes the same "dlimage" tag naming its local path.
class CUploadImageNode : public CTaskNode {
public:
    static constexpr int kEventTapped = 10;

    static CUploadImageNode* create();
    CUploadImageNode();

    bool OnClicked() override;
    bool WriteMarkup(std::string* out) override;
    CBackgroundTask* CreateTask() override;
    bool PrepareTask() override;
    virtual bool InitWithPicture(const cocos2d::CCSize& size, const char* localPath, int width, int height);

    void GetDisplayPath(std::string* out);
    const std::string& GetLocalPath() const { return m_strLocalPath; }
    // The file the node shows: a reduced copy or the display file itself.
    const std::string& GetShownFile() const { return m_strShownFile; }
    cocos2d::CCSprite* GetPictureSprite() const { return m_pPicture; }

    std::string uploadTarget;
    unsigned char uploadFlag = 0;
    bool cropToFill = false;

protected:
    std::string GetActionSubject() override { return m_strLocalPath; }
    std::string GetSubjectCachePath() override;

private:
    // The copies at half, a quarter and an eighth of the size, each written once under its level's path.
    void WriteReducedCopies(const std::string& display);
    std::string LevelPath(int level);
    void LayOutCard(cocos2d::CCSprite* picture);

    std::string m_strLocalPath;
    int m_nWidth = 0;
    int m_nHeight = 0;
    std::string m_strShownFile;
    cocos2d::CCSprite* m_pPicture = nullptr;  // a child
};
