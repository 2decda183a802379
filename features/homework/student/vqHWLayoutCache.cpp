/*
 * Keeps widget trees in one static map and releases them on drop or at program end.
 */
#include "features/homework/student/vqHWLayoutCache.h"

#include "engine/core/ui/Widget.h"

#include <map>

namespace {

// The trees live until the program ends and go with it.
struct Cache {
    ~Cache() { drop(); }
    void drop() {
        for (auto& entry : trees) {
            if (entry.second)
                entry.second->release();
        }
        trees.clear();
    }
    std::map<int, cocos2d::ui::Widget*> trees;
};

Cache& cache() {
    static Cache held;
    return held;
}

}  // namespace

cocos2d::ui::Widget*& GetCachedLayoutWidget(int key) {
    // A tree stored through this reference must already carry a retain, which drop gives back.
    return cache().trees[key];
}

bool HasCachedLayoutWidget(int key) {
    // Unlike [], find adds no empty entry.
    auto found = cache().trees.find(key);
    return found != cache().trees.end() && found->second;
}

void DropCachedLayoutWidgets() {
    cache().drop();
}
