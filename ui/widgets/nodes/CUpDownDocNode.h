#pragma once

#include "ui/widgets/nodes/CTaskNode.h"

#include <string>

// A document attached to rich text: the icon of its kind stretched over the node, with a spinner over it
// while the document downloads (or a local one uploads). A tap is consumed and does nothing more.
class CUpDownDocNode : public CTaskNode {
public:
    static CUpDownDocNode* create();
    CUpDownDocNode();

    bool OnClicked() override { return true; }
    bool WriteMarkup(std::string* out) override;
    CBackgroundTask* CreateTask() override;
    bool PrepareTask() override;
    bool OnTaskDone() override;
    // False when the name has no icon or cannot stand in a tag.
    virtual bool InitDoc(const cocos2d::CCSize& size, const char* name, cocos2d::ccColor3B first,
                         cocos2d::ccColor3B second);
    bool InitForDownload(const cocos2d::CCSize& size, const char* name, cocos2d::ccColor3B first,
                         cocos2d::ccColor3B second);
    bool InitForUpload(const cocos2d::CCSize& size, const char* name, cocos2d::ccColor3B first,
                       cocos2d::ccColor3B second);

    int GetDocKind() const { return m_nDocKind; }
    bool IsReady() const { return m_bReady; }
    const std::string& GetName() const { return m_strName; }
    cocos2d::CCSprite* GetIcon() const { return m_pIcon; }

private:
    bool m_bDownload = true;
    bool m_bReady = false;
    std::string m_strName;
    int m_nDocKind = 0;
    cocos2d::CCSprite* m_pIcon = nullptr;  // a child
    cocos2d::ccColor3B m_first{0, 0, 0};
    cocos2d::ccColor3B m_second{0, 0, 0};
};
