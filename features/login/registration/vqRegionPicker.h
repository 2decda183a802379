#pragma once

#include "engine/core/CCObject.h"
#include "ui/scene/vqPickerDelegate.h"

#include <set>
#include <string>

namespace cocos2d {
class CCArray;
}
class CAreaInfo;
class vqHttpResponse;
class vqJson;
class vqPickerNode;
class vqPickerScene;

// The picker's delegate for places and people: province, city and county from the national area tree,
// then the county's schools, a school's grades with their classes, and a class's teachers from the
// platform. What it fetched stays in its own tree for the next opening of a picker.
class vqRegionPicker : public cocos2d::CCObject, public vqPickerDelegate {
public:
    static vqRegionPicker* create();
    ~vqRegionPicker() override;

    bool hasChildren(vqPickerScene* scene, int level, int id) override;
    void loadItems(vqPickerScene* scene, int level, int id, cocos2d::CCArray* out) override;
    void onSelected(vqPickerScene* scene, const std::vector<int>& ids) override;
    void ForgetNotifier(vqPickerNotifier* notifier) override;

    void OnSchoolsReply(int status, vqHttpResponse* response, void* userData);
    void OnClassesReply(int status, vqHttpResponse* response, void* userData);
    void OnTeachersReply(int status, vqHttpResponse* response, void* userData);

    vqPickerNode* GetTree() const { return m_pRoot; }

private:
    vqRegionPicker();
    // Children of the node for the area's sub-areas, directly administered ones left out.
    void AddAreaChildren(vqPickerNode* node, CAreaInfo* area);
    void Fetch(const std::string& url, vqPickerNode* node,
               void (vqRegionPicker::*reply)(int, vqHttpResponse*, void*));
    // The node the reply is for, once the reply passed its checks; null otherwise.
    vqPickerNode* TakeReply(int status, vqHttpResponse* response, void* userData, vqJson** reply);
    void Announce(vqPickerNode* node);

    vqPickerNode* m_pRoot = nullptr;       // retained
    cocos2d::CCArray* m_pAreas = nullptr;  // retained: the area records the nodes point to
    vqPickerNotifier* m_pNotifier = nullptr;
    // The area whose children form level 1, plus 1.
    int m_nTopArea = 1;
    std::set<vqPickerNode*> m_fetching;
};
