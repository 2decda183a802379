#pragma once

#include <vector>

namespace cocos2d {
class CCArray;
}
class vqPickerScene;

// Hears that a delegate now holds the items of a node it fetched in the background.
class vqPickerNotifier {
public:
    virtual ~vqPickerNotifier() = default;
    virtual void OnItemsLoaded(int level, int id) = 0;
};

// The data source of a picker scene. The scene passes itself to every call but the first; a delegate
// that loads in the background keeps it as its notifier until ForgetNotifier.
class vqPickerDelegate {
public:
    virtual ~vqPickerDelegate() = default;

    // One leaf at a time instead of any number of nodes and whole branches.
    virtual bool isSingleSelect() { return false; }
    // Whether the node can have children: only then it gets an arrow and is asked for items.
    virtual bool hasChildren(vqPickerScene* scene, int level, int id) = 0;
    // Appends the vqPickerObjects of the node's children (level + 1); nothing when none are at hand yet,
    // in which case a fetching delegate calls OnItemsLoaded(level, id) later.
    virtual void loadItems(vqPickerScene* scene, int level, int id, cocos2d::CCArray* out) = 0;
    // False refuses the selection; the delegate tells the user why.
    virtual bool validateSelection(vqPickerScene* /*scene*/, const std::vector<int>& /*ids*/) { return true; }
    virtual void onSelected(vqPickerScene* scene, const std::vector<int>& ids) = 0;
    // The scene goes: a delegate that kept it as its notifier must not call it again.
    virtual void ForgetNotifier(vqPickerNotifier* /*notifier*/) {}
};
