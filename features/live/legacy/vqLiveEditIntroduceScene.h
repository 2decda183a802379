#pragma once

#include "features/live/vqLiveEditIntroduceBase.h"
#include "ui/scene/vqContentBlockControls.h"
#include "ui/scene/vqContentBlocks.h"

#include <string>
#include <vector>

class CLCEdit;
class vqBottomPopupLayer;
class vqJson;
class vqLiveData;
class vqLiveItemInfo;

namespace cocos2d {
class CCScene;
}

// The first design's introduction of a course or meeting, or of its teacher, as a column of blocks
// (headline, text, picture with voice, picture list, horizontal picture list, voice, video), each media
// block with a note row, added, inserted, moved and deleted through bottom menus. "Button_complete" writes
// the blocks into the record without uploading: files of this computer stay named by their paths until the
// lesson is published. The record is not owned.
class vqLiveEditIntroduceScene : public vqLiveEditIntroduceBase, public vqContentBlockOwner {
public:
    static constexpr const char* kLayout = "ui/NewLive/course_introduction.json";
    static constexpr int kLinkChars = 128;
    // Blocks shown to edit at most; the items of a longer stored introduction after them are kept as
    // they are and saved after the blocks.
    static constexpr size_t kMaxBlocks = 200;
    // The block kinds: the widget library's controls whose tap opens the block's menu.
    using VoiceImage = vqBlockVoiceImage;
    using ImageList = vqBlockImageList;
    using HorImageList = vqBlockHorImageList;
    using Voice = vqBlockVoice;
    using Video = vqBlockVideo;

    // One block with the rows that go with it; the rows are retained, null when the block has none.
    struct Block {
        vqContentBlocks::Item content;
        CLCEdit* link = nullptr;  // the share link of a picture with voice
    };

    static cocos2d::CCScene* scene(vqLiveData* hub, vqLiveItemInfo* item, int kind);
    ~vqLiveEditIntroduceScene() override;
    bool init() override;
    void onEnter() override;
    bool onCompleteClicked(int id, void* sender, void* data, void* userData) override;

    // The add menu; keepPosition keeps the place an "insert before" chose.
    void onAddContentClicked(bool keepPosition);
    // A new empty block of that type where the insert position says (appended without one).
    bool insertBlock(int type);
    void removeBlock(CLCBase* block);
    void moveBlock(CLCBase* block, int step);
    const std::vector<Block>& blocks() const { return m_blocks; }

    void AddBlockEntries(vqBottomPopupLayer* sheet, CLCBase* block) override;

private:
    vqLiveEditIntroduceScene(vqLiveData* hub, vqLiveItemInfo* item, int kind);
    std::string& stored() const;
    bool sharesLinks() const;
    vqContentBlocks::Sizes sizes() const;
    // Makes the block of the type from a stored item (null: empty) at that index; false when none is made.
    bool addBlock(int type, vqJson* stored, size_t at);
    bool loadContent();
    void tellBlocksKept(size_t stored) const;
    bool isFull() const;
    void rebuild();
    int indexOf(CLCBase* block) const;
    void showTextMenu(CLCBase* block);
    void addMoveEntries(vqBottomPopupLayer* menu);
    bool onAddRowClicked(int id, void* sender, void* data, void* userData);
    bool onAddMenuItem(int id, void* sender, void* data, void* userData);
    bool onBlockEvent(int id, void* sender, void* data, void* userData);
    bool onBlockMenuItem(int id, void* sender, void* data, void* userData);

    vqLiveData* m_pHub;  // retained
    vqLiveItemInfo* m_pItem;
    std::vector<Block> m_blocks;
    std::vector<std::string> m_keptItems;  // the stored items beyond kMaxBlocks, as JSON texts
    std::vector<CLCBase*> m_headerRows;  // retained, the layout's rows above the blocks
    CLCBase* m_pAddRow = nullptr;        // retained
    float m_fFontSize = 35;
    int m_nInsertAt = -1;
    // The block whose menu is open.
    CLCBase* m_pMenuBlock = nullptr;
};
