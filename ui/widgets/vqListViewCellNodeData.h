#pragma once

#include "engine/core/CCNode.h"

#include <cstdint>

class CListViewCellInfo;
class vqJson;

// The description of one list row: an id, a buffer, a JSON value, a ready node or any engine object.
// Derived row classes override the getters, CreateNode and the measures.
class vqListViewCellNodeData : public cocos2d::CCObject {
public:
    enum Kind { kNone = 0, kId = 1, kBuffer = 2, kJson = 3, kNode = 4, kObject = 5 };

    static vqListViewCellNodeData* createWithId(int64_t id);
    // A placeholder row.
    static vqListViewCellNodeData* createEmpty();
    // Holds a deep copy of the value (kind 0 for null).
    static vqListViewCellNodeData* createWithJson(vqJson* value);
    static vqListViewCellNodeData* createWithNode(cocos2d::CCNode* node);
    static vqListViewCellNodeData* createWithObject(cocos2d::CCObject* object);

    vqListViewCellNodeData() = default;
    explicit vqListViewCellNodeData(cocos2d::CCObject* object);
    ~vqListViewCellNodeData() override;

    virtual void SetNode(cocos2d::CCNode* node);
    virtual void SetCellInfo(CListViewCellInfo* cell) { m_pCell = cell; }
    virtual bool CanUnload(cocos2d::CCNode*) { return true; }
    virtual void Clear();
    virtual int64_t GetId();
    virtual void* GetBuffer();
    virtual vqJson* GetJson();
    virtual cocos2d::CCObject* GetObject();
    virtual cocos2d::CCNode* GetNode();
    virtual cocos2d::CCNode** GetNodeRef();
    virtual int Compare(vqListViewCellNodeData*) { return 1; }
    // Declared sizes; -1 when the row does not declare one.
    virtual float GetWidth() { return -1; }
    virtual float GetHeight() { return -1; }
    // A row shows when it is on and its node is visible; a row keeping its place counts with its node hidden.
    virtual bool IsVisible();
    virtual void SetVisible(int visible) { m_nVisible = visible; }
    void SetKeepsPlace(bool keeps) { m_bKeepsPlace = keeps; }
    virtual cocos2d::CCNode* CreateNode() { return GetNode(); }
    // The row's length along the list when the row knows it; -1 otherwise.
    virtual float GetLength() { return -1; }

    int GetKind() const { return m_nKind; }
    CListViewCellInfo* GetCellInfo() const { return m_pCell; }

protected:
    int m_nKind = kNone;
    int m_nReservedA = 0;
    int m_nReservedB = 0;
    int m_nVisible = 1;
    bool m_bKeepsPlace = false;
    union {
        int64_t id;
        void* pointer;
    } m_value{0};
    CListViewCellInfo* m_pCell = nullptr;
};
