#pragma once

#include "features/mysetup/vqPoppingPage.h"

#include <memory>
#include <string>
#include <vector>

namespace cocos2d {
class CCScene;
}
class CLCBase;
class CLCListView;
class vqHttpResponse;
class vqJson;

// One linked child as the platform lists it.
struct vqChildRecord {
    int schoolZoneId = 0;
    std::string schoolName;
    int classZoneId = 0;
    std::string className;
    int parentZoneId = 0;
    int userId = 0;
    std::string name;
    std::string loginName;
    int gender = 0;

    static vqChildRecord FromJson(vqJson* item);
};

// A parent's linked children: unlink one, join a class for one, set one's password, or link another (at most
// six). Pupils are turned away. The list is read again on every entry.
class vqMySetupChildScene : public vqPoppingPage {
public:
    static constexpr const char* kLayout = "ui/MySetup/related_child.json";
    static constexpr int kMostChildren = 6;
    class vqBindChildScene;
    class vqMdfPwdScene;

    static vqMySetupChildScene* create();
    static cocos2d::CCScene* scene();
    ~vqMySetupChildScene() override;
    bool init() override;
    void onEnter() override;

    void requestChildList();
    void onChildList(int status, vqHttpResponse* response, void* userData);
    bool onBindClicked(int id, void* p1, void* p2, void* userData);
    bool onRowButton(int id, void* p1, void* p2, void* userData);
    void onUnbindAnswered(int eventId, int buttonId, void* box, void* sender);
    void onUnbound(int status, vqHttpResponse* response, void* userData);
    void onUnboundClosed(int eventId, int buttonId, void* box, void* sender);
    void onWrongIdentityClosed(int eventId, int buttonId, void* box, void* sender);

    const std::vector<vqChildRecord>& GetChildren() const { return m_children; }
    // A list reply has answered since the page was entered.
    bool HasListed() const { return m_bListed; }

private:
    vqMySetupChildScene() = default;
    void showChildren(std::vector<vqChildRecord> children);
    void addRow(size_t index);
    const vqChildRecord* recordOf(void* userData) const;

    CLCListView* m_pList = nullptr;
    CLCBase* m_pTemplate = nullptr;  // retained
    std::vector<vqChildRecord> m_children;
    int m_nUnbinding = 0;
    bool m_bListed = false;
};
