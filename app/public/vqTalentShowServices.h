#pragma once

#include "runtime/vqServiceSlot.h"

namespace cocos2d {
class CCNode;
class CCObject;
class CCScene;
}
class CLCBase;
class CLCListView;
class vqJson;

// The talent show's and the blogs' cells, reading screens and editors that other subsystems show. Until they
// register it no cell is made, no blog opens and nothing is published with them.
class vqTalentShowServices {
public:
    static constexpr const char* kServiceName = "vqTalentShowServices";
    virtual ~vqTalentShowServices() = default;

    // Appends the cells of a found talent-show work (a "talent" row, in the form the show lists its works)
    // to list from the cell template; the work's record, which the caller holds while its cells show, or
    // null when the row makes none.
    virtual cocos2d::CCObject* MakeArtShowCell(vqJson* /*row*/, CLCListView* /*list*/, CLCBase* /*cellTemplate*/) {
        return nullptr;
    }
    // The cell of a blog record; null when the record makes none.
    virtual cocos2d::CCNode* MakeBlogCell(vqJson* /*record*/, float /*width*/) { return nullptr; }
    // Opens the reading screen of the blog a cell made by MakeBlogCell shows; false when it opens none.
    virtual bool OpenBlogCell(cocos2d::CCNode* /*cell*/) { return false; }
    // Whether the art-show editor is there to publish a work with.
    virtual bool HasArtShowEditor() { return false; }
    // The art-show editor, made while "ArtShowType" names the type and "CommonEditParam" the picked
    // content; null when none.
    virtual cocos2d::CCScene* CreateArtShowEditScene() { return nullptr; }
    // Opens the draft list of the blogs kind's list, whose refresh flag "ForceUpdate" then names; false when
    // there is no such list.
    virtual bool OpenBlogDrafts() { return false; }
};

inline vqTalentShowServices& GetTalentShowServices() {
    return vqServiceSlot<vqTalentShowServices>::get();
}
