/*
 * Lets a test play the part of picture loading. The factory hands out nodes that store their setup
 * arguments and count their starts, and keeps a pointer to each in creation order. A node stays
 * "on its way" from StartTask until the test calls Arrive, which marks it and fires its event. The
 * fail flags make creation or setup fail on demand.
 */
#pragma once

#include "testing/ScopedService.h"
#include "ui/widgets/base/vqDownloadImageNode.h"

#include <vector>

namespace vqtest {

// A picture node that records how it was set up and arrives when the test says so.
class FakeDownloadImageNode : public vqDownloadImageNode {
public:
    bool InitImage(const cocos2d::CCSize& size, const std::string& path, int width, int height,
                   const cocos2d::ccColor3B& placeholder) override {
        setContentSize(size);
        initPath = path;
        naturalWidth = width;
        naturalHeight = height;
        placeholderColor = placeholder;
        return !failInit;
    }
    bool InitWithCacheFile(const cocos2d::CCSize& size, const std::string& path,
                           const std::string& cacheFile) override {
        setContentSize(size);
        initPath = path;
        cacheFileName = cacheFile;
        return !failInit;
    }
    // Like the widgets' node: refused while its own picture is on its way.
    bool ShowAnother(const cocos2d::CCSize& size, const std::string& path, int width, int height,
                     const cocos2d::ccColor3B& placeholder) override {
        // A node that was never started may be given another picture. The start count is not
        // reset, so after one arrival and a successful call here, the next call is refused until
        // Arrive runs again.
        if (starts > 0 && !arrived)
            return false;
        arrived = false;
        ++shownAgain;
        return InitImage(size, path, width, height, placeholder);
    }
    void SetDeferredStart(bool value) override { deferred = value; }
    void SetCropToFill(bool value) override { cropToFill = value; }
    void SetOwnContent(bool value) override { ownContent = value; }
    // Counts the start and reports success; the count is at least 1 after the increment.
    bool StartTask() override { return ++starts > 0; }
    void SetPictureOpacity(cocos2d::GLubyte value) override { opacity = value; }
    bool HasArrived() const override { return arrived; }
    void ShowPictureAgain() override { ++reshown; }
    cocos2d::CCSize GetPictureSize() const override { return pictureSize; }
    std::string GetLocalPath() const override { return localPath; }

    // The picture is there: reports 2 with this node.
    void Arrive() {
        // Set before the event fires, so a listener that asks HasArrived() or calls ShowAnother()
        // already sees the picture as there.
        arrived = true;
        event.Fire(kEventArrived, this, nullptr);
    }

    std::string initPath;
    std::string cacheFileName;
    std::string localPath;
    // Both sizes stay -1 until InitImage runs; InitWithCacheFile leaves them alone.
    int naturalWidth = -1;
    int naturalHeight = -1;
    cocos2d::ccColor3B placeholderColor{0, 0, 0};
    cocos2d::CCSize pictureSize;
    bool deferred = false;
    bool cropToFill = false;
    bool ownContent = false;
    int starts = 0;
    int reshown = 0;
    int shownAgain = 0;
    cocos2d::GLubyte opacity = 0;
    bool arrived = false;
    bool failInit = false;
};

// Makes fake picture nodes and keeps each one made (retained) for the test to drive.
class FakeDownloadImageNodes : public vqDownloadImageNodeServices {
public:
    ~FakeDownloadImageNodes() override {
        // Gives back the reference taken at creation; a node still held elsewhere lives on.
        for (auto* node : made)
            node->release();
    }
    vqDownloadImageNode* CreateDownloadImageNode() override {
        if (failCreate)
            return nullptr;
        auto* node = new FakeDownloadImageNode();
        node->init();
        node->autorelease();
        // The autorelease pool drops the creation reference later; this extra one keeps the node
        // valid in the list even if the code under test never keeps it.
        node->retain();
        // Copied at creation, so changing the factory's flag affects later nodes only.
        node->failInit = failInit;
        made.push_back(node);
        return node;
    }

    std::vector<FakeDownloadImageNode*> made;
    bool failCreate = false;
    bool failInit = false;

private:
    ScopedService<vqDownloadImageNodeServices> registration_{this};
};

}  // namespace vqtest
