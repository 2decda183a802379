#pragma once

#include "engine/core/CCArray.h"
#include "engine/core/CCObject.h"

#include <cstdint>
#include <string>

// One item as a picker delegate hands it to the picker: a name, an optional second line and picture, the id
// (unique within its level), the level below the root (1 to 7) and the flags.
class vqPickerObject : public cocos2d::CCObject {
public:
    enum Flags {
        kSelected = 1,
        // Neither the user nor the selection of its parent or children changes its state.
        kFixed = 2,
        kPicture = 4,
        kExpanded = 8,
    };

    // Autoreleased; null when it cannot be made.
    static vqPickerObject* create(int level, int id, const char* name, int flags);
    void SetSubtitle(const char* text) { subtitle = text ? text : ""; }

    std::string name;
    std::string subtitle;
    // "id://n" the user's picture, "gid://n" the group's (n below 1: the item's id), "local://path",
    // "remote://url"; anything else shows the user picture of the item's id.
    std::string image;
    int id = 0;
    int level = 0;
    int flags = 0;
};

// One node of a picker tree; the parent's children array holds it, the root is held by its owner.
class vqPickerNode : public vqPickerObject {
public:
    static constexpr int kMaxLevel = 7;

    ~vqPickerNode() override;
    static vqPickerNode* CreateNode(int level, int id, const char* name, int flags);
    // The picture reference is kept only with the picture flag.
    static vqPickerNode* CreateNodeWithImage(int level, int id, const char* name, const char* image, int flags);

    // Only a child one level below is taken.
    void AddChild(vqPickerNode* child);
    void RemoveAllChildren();
    // Counts the children added to and taken from any node, so that what was read from a tree can tell it
    // is out of date (UI thread).
    static uint64_t StructureChanges() { return s_structureChanges; }
    // Depth first in children order, this node first; null when nothing below can match.
    vqPickerNode* Find(int level, int id);
    void SetInitials(const std::string& text) { initials = text; }
    unsigned ChildCount() const { return children ? children->count() : 0; }
    vqPickerNode* ChildAt(unsigned index) const;
    bool IsFixed() const { return (flags & kFixed) != 0; }
    bool HasPicture() const { return (flags & kPicture) != 0; }

    vqPickerNode* parent = nullptr;
    cocos2d::CCArray* children = nullptr;  // retained, made with the first child
    std::string initials;
    bool selected = false;
    bool expanded = false;
    bool matched = false;
    // A node below matched the last search; kept by the search so that showing its results walks no branch
    // twice.
    bool branchMatched = false;
    bool letterHeader = false;
    // The node's place in the list: element k is the 1-based position of its ancestor at depth k + 1.
    int path[kMaxLevel] = {};
    // The scene keeps the row's cell data here while the row is listed; a delegate may keep its own record.
    cocos2d::CCObject* attachment = nullptr;

private:
    bool initNode(int level, int id, const char* name, int flags);

    static inline uint64_t s_structureChanges = 0;
};
