#pragma once

#include "engine/core/CCObject.h"

#include <string>
#include <vector>

class CLCBase;
class CLCVideo;
class CListView;
class CRscInfo;
class vqJson;
class vqRscEditItem;

// One resource type of an editor's form (a lesson plan, slides, homework ...): it makes the controls that
// edit that part of the content, puts them into the editor's list inside its own band of layout orders,
// checks them, queues their local files and writes them back under its type word. Its controls take
// (band, 0), (band, 1) ...; the question kinds' items band + 1, band + 2 ...; the last row of the band is
// band + kBandSize - 1.
class CRscEditTypeBase : public cocos2d::CCObject {
public:
    static constexpr int kBandSize = 4096;

    CRscEditTypeBase();
    ~CRscEditTypeBase() override;

    // json is the kind's member of the content, or null for new content.
    virtual bool Init(CListView* owner, int typeCode, int order, vqJson* json);
    virtual bool LoadItems(vqJson* json);
    // Adds what another resource holds for this kind (json: its member) after the kind's own content.
    virtual bool ImportItems(vqJson* json) { return LoadItems(json); }
    // Takes what a picked resource holds for this kind.
    virtual bool LoadFromResource(CRscInfo* record);
    virtual bool SaveToJson(vqJson* json, const char* key);
    virtual bool AddUploads(cocos2d::CCObject* batch);
    // Adds the resource ids of the kind's documents not in the list yet (compared without case).
    virtual bool CollectResIds(std::vector<std::string>* ids);
    virtual bool IsEmpty();
    virtual bool HasEmptyPart();
    virtual void Show(bool shown);
    virtual CLCVideo* GetVideoControl() { return nullptr; }

    int GetTypeCode() const { return typeCode; }
    int GetOrder() const { return order; }
    bool IsShown() const { return shown; }
    const std::vector<CLCBase*>& GetControls() const { return controls; }
    const std::vector<vqRscEditItem*>& GetItems() const { return items; }

protected:
    // The control joins the kind at (order, next position).
    void AddControl(CLCBase* control);
    void AddControlAt(CLCBase* control, int major, int minor);
    // Sorts the owner list by layout order and lays it out.
    void Relayout();
    void ShowControl(CLCBase* control, bool show);

    float designScale = 1;
    float captionFontSize = 35;
    int typeCode = 0;
    int order = 0;
    int nextPosition = 0;
    bool shown = false;
    CListView* owner = nullptr;
    std::vector<CLCBase*> controls;     // retained
    std::vector<vqRscEditItem*> items;  // retained, in display order
};
