#pragma once

#include "engine/core/CCNode.h"
#include "tests/ui/UiTestScene.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/vqListViewCellDelegate.h"
#include "ui/widgets/vqListViewCellNodeData.h"

#include <algorithm>
#include <vector>

// Rows of known heights by id; counts the nodes it makes and the releases it is told about.
class RowDelegate : public vqListViewCellDelegate {
public:
    static constexpr float kRowWidth = 300;

    explicit RowDelegate(std::vector<float> heights, bool declare = true)
        : m_heights(std::move(heights)), m_declare(declare) {}
    float GetCellHeight(vqListViewCellNodeData* data) override { return m_declare ? Height(data) : -1; }
    cocos2d::CCNode* CreateCellNode(vqListViewCellNodeData* data) override {
        ++created;
        cocos2d::CCNode* node = cocos2d::CCNode::create();
        node->setContentSize(cocos2d::CCSize(kRowWidth, Height(data)));
        node->setTag(static_cast<int>(data->GetId()));
        return node;
    }
    int CompareCellData(vqListViewCellNodeData* a, vqListViewCellNodeData* b) override {
        return static_cast<int>(a->GetId() - b->GetId());
    }
    void OnReleaseCell(vqListViewCellNodeData*, cocos2d::CCNode*) override { ++released; }

    float Height(vqListViewCellNodeData* data) const {
        return m_heights.at(static_cast<size_t>(data->GetId()));
    }
    int Live() const { return created - released; }

    int created = 0;
    int released = 0;

private:
    std::vector<float> m_heights;
    bool m_declare;
};

// Records the ids fired on an event object, leaving out the ones a test does not follow.
class EventLog : public cocos2d::CCObject {
public:
    bool OnEvent(int id, void* p1, void*, void*) {
        if (std::find(ignored.begin(), ignored.end(), id) == ignored.end()) {
            ids.push_back(id);
            nodes.push_back(static_cast<cocos2d::CCNode*>(p1));
        }
        return std::find(consumed.begin(), consumed.end(), id) != consumed.end();
    }
    void Listen(CVQEvent* event) { event->SetHandler(this, event_selector(EventLog::OnEvent), nullptr); }
    int Count(int id) const { return static_cast<int>(std::count(ids.begin(), ids.end(), id)); }

    std::vector<int> ignored;
    std::vector<int> consumed;  // ids the handler reports as handled
    std::vector<int> ids;
    std::vector<cocos2d::CCNode*> nodes;
};

// A vertical list of rows by id on a running scene, its delegate declaring their heights.
class ListViewSceneTest : public UiSceneTest {
public:
    static constexpr float kViewWidth = 400;
    static constexpr float kViewHeight = 1000;

protected:
    ~ListViewSceneTest() override {
        if (list)
            list->SetDelegate(nullptr);
    }

    CListView* MakeList(std::vector<float> heights, bool declare = true, float spacing = 0) {
        const int rows = static_cast<int>(heights.size());
        delegate = std::make_unique<RowDelegate>(std::move(heights), declare);
        list = CListView::create();
        list->InitWithViewSize(cocos2d::CCSize(kViewWidth, kViewHeight), CListView::kDirectionVertical,
                               spacing);
        list->setPosition(kListOrigin);
        list->SetDelegate(delegate.get());
        for (int i = 0; i < rows; ++i)
            list->AddCell(vqListViewCellNodeData::createWithId(i));
        scene->addChild(list);
        list->Reload();
        return list;
    }

    // Takes the list off the scene before a table's next case makes another.
    void DropList() {
        list->SetDelegate(nullptr);
        list->removeFromParent();
        list = nullptr;
    }

    // Ids of the rows whose nodes exist.
    std::vector<int> LoadedRows() const {
        std::vector<int> ids;
        for (int i = 0; i < list->GetCellCount(); ++i) {
            if (list->GetCellAt(i)->GetNode())
                ids.push_back(i);
        }
        return ids;
    }

    // A point inside the list, in world space, at a height from the top of the view.
    cocos2d::CCPoint FromTop(float y) const {
        return kListOrigin + cocos2d::CCPoint(kViewWidth / 2, kViewHeight - y);
    }

    static inline const cocos2d::CCPoint kListOrigin{100, 200};
    std::unique_ptr<RowDelegate> delegate;
    CListView* list = nullptr;
};
