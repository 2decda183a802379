#pragma once

#include "engine/core/CCArray.h"
#include "engine/core/CCGeometry.h"
#include "engine/core/CCObject.h"

#include <cstdint>
#include <vector>

namespace cocos2d {

class CCAction;
class CCActionManager;
class CCScheduler;
class CCTouch;

enum {
    kCCNodeTagInvalid = -1,
};

// A node of the scene tree. Children are kept ordered by z-order, then by the order they were
// added; that order is the drawing order and, through onEnter, the touch registration order.
class CCNode : public CCObject {
public:
    CCNode();
    ~CCNode() override;

    static CCNode* create();
    virtual bool init();

    // Tree.
    virtual void addChild(CCNode* child);
    virtual void addChild(CCNode* child, int zOrder);
    virtual void addChild(CCNode* child, int zOrder, int tag);
    virtual void removeChild(CCNode* child);
    virtual void removeChild(CCNode* child, bool cleanup);
    virtual void removeChildByTag(int tag);
    virtual void removeChildByTag(int tag, bool cleanup);
    virtual void removeFromParent();
    virtual void removeFromParentAndCleanup(bool cleanup);
    virtual void removeAllChildren();
    virtual void removeAllChildrenWithCleanup(bool cleanup);
    virtual void reorderChild(CCNode* child, int zOrder);
    virtual void sortAllChildren();
    CCNode* getChildByTag(int tag);
    // Never null for a node that had children; may be null for a node that never had one.
    virtual CCArray* getChildren() { return m_pChildren; }
    unsigned int getChildrenCount() const;
    virtual CCNode* getParent() { return m_pParent; }
    virtual void setParent(CCNode* parent) { m_pParent = parent; }

    virtual void setZOrder(int zOrder);
    virtual int getZOrder() { return m_nZOrder; }
    unsigned int getOrderOfArrival() const { return m_uOrderOfArrival; }

    // Geometry.
    virtual void setPosition(const CCPoint& position);
    virtual void setPosition(float x, float y) { setPosition(CCPoint(x, y)); }
    virtual const CCPoint& getPosition() { return m_obPosition; }
    virtual void getPosition(float* x, float* y);
    virtual void setPositionX(float x) { setPosition(CCPoint(x, m_obPosition.y)); }
    virtual void setPositionY(float y) { setPosition(CCPoint(m_obPosition.x, y)); }
    virtual float getPositionX() { return m_obPosition.x; }
    virtual float getPositionY() { return m_obPosition.y; }
    virtual void setAnchorPoint(const CCPoint& anchor);
    virtual const CCPoint& getAnchorPoint() { return m_obAnchorPoint; }
    virtual const CCPoint& getAnchorPointInPoints() { return m_obAnchorPointInPoints; }
    virtual void ignoreAnchorPointForPosition(bool ignore);
    virtual bool isIgnoreAnchorPointForPosition() { return m_bIgnoreAnchorPointForPosition; }
    virtual void setContentSize(const CCSize& size);
    virtual const CCSize& getContentSize() const { return m_obContentSize; }
    virtual void setScale(float scale);
    virtual void setScale(float scaleX, float scaleY);
    virtual float getScale();
    virtual void setScaleX(float scaleX);
    virtual float getScaleX() { return m_fScaleX; }
    virtual void setScaleY(float scaleY);
    virtual float getScaleY() { return m_fScaleY; }
    // Degrees, clockwise.
    virtual void setRotation(float degrees);
    virtual float getRotation() { return m_fRotation; }
    virtual void setVertexZ(float z) { m_fVertexZ = z; }
    virtual float getVertexZ() { return m_fVertexZ; }
    // The node's rectangle in its parent's space.
    CCRect boundingBox();

    virtual CCAffineTransform nodeToParentTransform();
    virtual CCAffineTransform parentToNodeTransform();
    virtual CCAffineTransform nodeToWorldTransform();
    virtual CCAffineTransform worldToNodeTransform();
    CCPoint convertToNodeSpace(const CCPoint& worldPoint);
    CCPoint convertToWorldSpace(const CCPoint& nodePoint);
    CCPoint convertToNodeSpaceAR(const CCPoint& worldPoint);
    CCPoint convertToWorldSpaceAR(const CCPoint& nodePoint);
    CCPoint convertTouchToNodeSpace(CCTouch* touch);
    CCPoint convertTouchToNodeSpaceAR(CCTouch* touch);

    // Flags and data.
    // Only the node's own flag; ancestors are not consulted.
    virtual void setVisible(bool visible);
    virtual bool isVisible() { return m_bVisible; }
    virtual bool isRunning() { return m_bRunning; }
    virtual void setTag(int tag) { m_nTag = tag; }
    virtual int getTag() const { return m_nTag; }
    virtual void setUserData(void* data) { m_pUserData = data; }
    virtual void* getUserData() { return m_pUserData; }
    // Retained.
    virtual void setUserObject(CCObject* object);
    virtual CCObject* getUserObject() { return m_pUserObject; }
    // Bit 0 marks a control; the program uses further values for screens.
    virtual void setNodeType(int type) { m_nNodeType = type; }
    virtual int getNodeType() { return m_nNodeType; }
    virtual void setNodeParam(intptr_t param) { m_nNodeParam = param; }
    virtual intptr_t getNodeParam() { return m_nNodeParam; }
    // Whether a touch may reach this node's subtree; containers such as scroll views narrow it.
    virtual bool isTouchInNode(CCTouch* touch);
    // True for a parent that sets the status-bar colour itself, so screens inside leave it alone.
    virtual bool setsStatusBarColorItself() { return false; }

    // Life cycle.
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExitTransitionDidStart();
    virtual void onExit();
    // Stops the node's actions and timers, and those of its children.
    virtual void cleanup();
    // Visits children and draws the node. Runs every frame on the running scene, also when nothing is
    // drawn; drawing happens only while a renderer is active.
    virtual void visit();
    virtual void draw() {}
    // Whether the node showed anything in the last frame drawn (fingerprinted frames count): it was
    // visited, visible, and something of it or its children landed inside the view and the scissor
    // box. A node never visited yet counts as shown.
    bool isShown() const;
    // Applies this node's transform to the renderer's current matrix.
    virtual void transform();

    // Scheduling; timers of a node that is not running stay paused until it enters.
    void setScheduler(CCScheduler* scheduler);
    CCScheduler* getScheduler() { return m_pScheduler; }
    void schedule(SEL_SCHEDULE selector);
    void schedule(SEL_SCHEDULE selector, float interval);
    void schedule(SEL_SCHEDULE selector, float interval, unsigned int repeat, float delay);
    void scheduleOnce(SEL_SCHEDULE selector, float delay);
    void unschedule(SEL_SCHEDULE selector);
    void unscheduleAllSelectors();
    void scheduleUpdate();
    void scheduleUpdateWithPriority(int priority);
    void unscheduleUpdate();
    void resumeSchedulerAndActions();
    void pauseSchedulerAndActions();
    // Set by the scheduler and the action manager once they hold the node; most nodes never are held, and
    // their entering, leaving and clean-up then skip both managers' look-ups.
    void markHeldByManagers() { m_bHeldByManagers = true; }

    // Actions; paused while the node is not running.
    void setActionManager(CCActionManager* actionManager);
    CCActionManager* getActionManager() { return m_pActionManager; }
    CCAction* runAction(CCAction* action);
    void stopAllActions();
    void stopAction(CCAction* action);
    void stopActionByTag(int tag);
    CCAction* getActionByTag(int tag);
    unsigned int numberOfRunningActions();

protected:
    void childrenAlloc();
    void insertChild(CCNode* child, int zOrder);
    void detachChild(CCNode* child, bool cleanup);
    void markTransformDirty() { m_bTransformDirty = true; }
    // Whether the visit may jump over hidden children by m_nextShown, rebuilt first when stale.
    bool readyToSkipHidden();

    CCArray* m_pChildren = nullptr;
    CCNode* m_pParent = nullptr;
    int m_nZOrder = 0;
    unsigned int m_uOrderOfArrival = 0;
    bool m_bReorderChildDirty = false;
    // For a parent of many children: at each index, the index of the first visible child from there on,
    // so a frame costs the children that show, not every hidden one. Stale after any change of the
    // children, their order or their visibility.
    std::vector<unsigned int> m_nextShown;
    bool m_bNextShownStale = true;

    CCPoint m_obPosition;
    CCPoint m_obAnchorPoint;
    CCPoint m_obAnchorPointInPoints;
    CCSize m_obContentSize;
    bool m_bIgnoreAnchorPointForPosition = false;
    float m_fScaleX = 1;
    float m_fScaleY = 1;
    float m_fRotation = 0;
    float m_fVertexZ = 0;
    CCAffineTransform m_sTransform;
    bool m_bTransformDirty = true;

    bool m_bVisible = true;
    bool m_bRunning = false;
    bool m_bHeldByManagers = false;
    // Frames (engine::Renderer::frameSerial) of the node's last visit and of the last that showed it.
    uint64_t m_uVisitedFrame = 0;
    uint64_t m_uShownFrame = 0;
    int m_nTag = kCCNodeTagInvalid;
    void* m_pUserData = nullptr;
    CCObject* m_pUserObject = nullptr;
    int m_nNodeType = 0;
    intptr_t m_nNodeParam = 0;

    CCScheduler* m_pScheduler = nullptr;
    CCActionManager* m_pActionManager = nullptr;
};

}  // namespace cocos2d
