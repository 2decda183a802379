/*
 * Checks that a long, mostly hidden list of children is drawn correctly after it changes, even
 * when the change comes in the middle of a visit. Markers write their tags to one log owned by the
 * fixture. Stepping a frame refills that log, and the result is compared with an order worked out
 * afresh from the tree.
 */
#include "engine/core/CCNode.h"
#include "tests/engine/core/RecordingRenderer.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

using namespace cocos2d;

namespace {

// Writes its tag to the frame's log when drawn; its visit may run a change of the tree.
class Marker : public CCNode {
public:
    // The marker is autoreleased, so a parent must take it before the pool is emptied. It keeps a
    // plain pointer to the log, which must outlive it.
    static Marker* make(int tag, std::vector<int>* log) {
        auto* marker = new Marker();
        marker->autorelease();
        marker->setTag(tag);
        marker->m_log = log;
        return marker;
    }
    void draw() override { m_log->push_back(getTag()); }
    void visit() override {
        // The hook is emptied before it is called, so it runs once, and it runs before this node
        // or its children are drawn.
        if (onVisit)
            std::exchange(onVisit, nullptr)();
        CCNode::visit();
    }
    std::function<void()> onVisit;

private:
    std::vector<int>* m_log = nullptr;
};

// A parent marked -1 among 100 children of which every third shows: a long list with most of it hidden.
class LongChildList : public enginetest::RecordingSceneTest {
protected:
    void SetUp() override {
        // The base creates the scene that the parent is added to, so it has to run first.
        RecordingSceneTest::SetUp();
        parent = Marker::make(-1, &drawn);
        scene->addChild(parent);
        for (int tag = 0; tag < 100; ++tag) {
            Marker* child = Marker::make(tag, &drawn);
            // Tags 0, 3, 6 and so on up to 99 show: 34 of the 100.
            child->setVisible(tag % 3 == 0);
            parent->addChild(child);
        }
        // Draws the list once, so that each test changes a list that has already been visited.
        frame();
    }

public:
    Marker* child(int tag) { return static_cast<Marker*>(parent->getChildByTag(tag)); }
    // Returns a copy, so a result stays as it was when a later frame refills the log.
    std::vector<int> frame() {
        drawn.clear();
        engine.step();
        return drawn;
    }
    // What a frame must draw: the children in their z order, those below zero before the parent.
    std::vector<int> shownInOrder() {
        parent->sortAllChildren();
        std::vector<int> tags;
        bool parentDrawn = false;
        for (CCObject* o : *parent->getChildren()) {
            auto* node = static_cast<CCNode*>(o);
            // The parent's place is before the first child at zero or above, whether that child
            // shows or not.
            if (!parentDrawn && node->getZOrder() >= 0) {
                tags.push_back(-1);
                parentDrawn = true;
            }
            if (node->isVisible())
                tags.push_back(node->getTag());
        }
        // Reached without a parent entry if the list is empty or every child lies below zero.
        if (!parentDrawn)
            tags.push_back(-1);
        return tags;
    }

    std::vector<int> drawn;
    Marker* parent = nullptr;
};

TEST_F(LongChildList, EachChangeOfTheChildrenShowsInTheNextFrame) {
    struct Case {
        const char* change;
        std::function<void(LongChildList&)> apply;
    };
    // The cases run in turn on the same tree, so their changes add up.
    const Case cases[] = {
        {"nothing", [](LongChildList&) {}},
        {"a hidden child shown", [](LongChildList& t) { t.child(50)->setVisible(true); }},
        {"a shown child hidden", [](LongChildList& t) { t.child(51)->setVisible(false); }},
        {"the last child shown", [](LongChildList& t) { t.child(99)->setVisible(true); }},
        {"a shown child added", [](LongChildList& t) { t.parent->addChild(Marker::make(200, &t.drawn)); }},
        {"a shown child removed", [](LongChildList& t) { t.parent->removeChild(t.child(30)); }},
        {"a hidden child moved below the parent and shown",
         [](LongChildList& t) {
             // Tag 40 is then the only child below zero, so the log starts with 40, -1.
             t.parent->reorderChild(t.child(40), -1);
             t.child(40)->setVisible(true);
         }},
        {"a shown child moved to the end", [](LongChildList& t) { t.parent->reorderChild(t.child(3), 5); }},
        {"every child hidden",
         [](LongChildList& t) {
             for (CCObject* o : *t.parent->getChildren())
                 static_cast<CCNode*>(o)->setVisible(false);
         }},
    };
    for (const Case& c : cases) {
        c.apply(*this);
        EXPECT_EQ(frame(), shownInOrder()) << c.change;
    }
}

// A child's visit changes the siblings after it: the same frame draws them as they stand when reached.
TEST_F(LongChildList, AVisitThatChangesLaterSiblingsDrawsThemAsTheyStand) {
    // All the changed siblings come after tag 9, so the frame under way must already show the
    // changes: -1, 0, 3, 6, 9, 12, 15, 18, 22, 24, 27, 33 and so on, with 300 at the end.
    child(9)->onVisit = [this] {
        parent->removeChild(child(21));
        child(22)->setVisible(true);
        child(30)->setVisible(false);
        parent->addChild(Marker::make(300, &drawn));
    };
    const std::vector<int> drawnWhileChanged = frame();
    EXPECT_EQ(drawnWhileChanged, shownInOrder());
    // The hook is spent by now, so this frame visits the changed list undisturbed.
    EXPECT_EQ(frame(), shownInOrder());
}

}  // namespace
