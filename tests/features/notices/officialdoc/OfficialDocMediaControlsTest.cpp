/*
 * Opens the bottom sheet of each media control on a stand-alone composing screen and checks which
 * entries it lists and what a tap on each one does. Tapping a control makes it tell the screen its
 * pick limit, its pending media and itself as the insert target, and then show the sheet; tapping
 * an entry calls one of the screen's pickers, fires an event or changes the control. MediaScene
 * records those calls as short strings, and the table of cases names the string expected for each
 * entry. Further tests cover a picked picture reaching a video and controls that stand outside a
 * screen.
 */
#include "ui/scene/vqContentBlockControls.h"

#include "engine/core/CCArray.h"
#include "engine/core/CCScene.h"
#include "tests/features/notices/officialdoc/OfficialDocFixture.h"
#include "ui/scene/CEasyScene.h"
#include "ui/scene/vqBottomPopupLayer.h"
#include "ui/widgets/controls/CLCButton.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using Handler = std::vector<std::string>;

// A composing screen that notes which of its pickers an entry started and what the controls told it.
class MediaScene : public CEasyScene, public vqContentBlockOwner {
public:
    // The macro defines a static create() that gives an autoreleased object, or null if init
    // fails, so the screen must be put into a scene to stay alive.
    CREATE_FUNC(MediaScene);
    void SetPendingMedia(int kind, int width, int height) override {
        pendingKind = kind;
        pendingWidth = width;
        pendingHeight = height;
    }
    // Not an override: it is reached through the event handler that the test sets on each control.
    // "lc_delete_self" arrives here and is noted as "event 1001".
    bool OnControlEvent(int id, void*, void*, void*) {
        started.push_back("event " + std::to_string(id));
        return true;
    }
    void OnTakePhotoClicked(cocos2d::CCObject*, int) override { started.push_back("takePhoto"); }
    void OnTakePhotoAltClicked(cocos2d::CCObject*, int) override { started.push_back("takePhotoAlt"); }
    void OnPickImageForwarder(cocos2d::CCObject*, int) override { started.push_back("copyFromScreen"); }
    void OnInsertImageClicked(cocos2d::CCObject*, int) override { started.push_back("insertImage"); }
    void OnPickFileStorageClicked(cocos2d::CCObject*, int) override { started.push_back("pickFileStorage"); }
    void OnPickImageStorageClicked2(cocos2d::CCObject*, int) override { started.push_back("pickVideo"); }
    void OnPickMp3Clicked(cocos2d::CCObject*, int) override { started.push_back("pickMp3"); }
    void OnRecordVoiceClicked(cocos2d::CCObject*, int) override { started.push_back("recordVoice"); }

    // The value -1 means that the control did not report any media; 0 and 1 are kinds that the
    // cases expect.
    int pendingKind = -1;
    int pendingWidth = -1;
    int pendingHeight = -1;
    std::vector<std::string> started;
};

constexpr const char* kSheetTexts[] = {
    "lc_delete_self",      "lc_voiceimage_delvoice",
    "lc_voiceimage_mp3",   "lc_voiceimage_record",
    "copyfromscreen",      "pickphoto",
    "takephoto",           "lc_voice_delimage",
    "lc_voice_pickphoto",  "lc_voice_takephoto",
    "lc_voice_mp3",        "lc_voice_record",
    "lc_video_delpreview", "lc_video_frame2preview",
    "lc_video_setvideo",
};

// Each key reads as itself, so a sheet's buttons name their entries.
std::string SheetTextTables() {
    std::string rsc;
    // A comma goes before each key but the first, as rsc is empty only then.
    for (const char* key : kSheetTexts)
        rsc += std::string(rsc.empty() ? "" : ",") + "\"" + key + "\":\"" + key + "\"";
    return R"({"RscStrings":{)" + rsc + "}}";
}

// One control in one state. pickLimit is compared with the screen's pickCount, and a pendingKind
// of -1 says that SetPendingMedia must not be called.
struct SheetCase {
    const char* name;
    std::function<CLCBase*()> make;
    int pickLimit;
    int pendingKind;
    // Each entry's text, then what its tap did: a picker of the screen, an event, or the control's own
    // change as the check reads it.
    std::vector<std::pair<std::string, std::string>> entries;
    // The default reports no change, so the check falls back on what the screen recorded.
    std::function<std::string(CLCBase*)> ownChange = [](CLCBase*) { return std::string(); };
};

// The pick limit is the room left: 3 pictures of 9 leave 6, and 9 of 9 leave 0. With 5 pictures
// and a maximum of 3 it must be 0 too, not -2.
vqBlockImageList* ImageListWith(int pictures, int max) {
    vqBlockImageList* list = vqBlockImageList::create();
    list->maxCount = max;
    for (int i = 0; i < pictures; ++i)
        list->AddImage(("p" + std::to_string(i) + ".png").c_str(), 10, 10, nullptr, nullptr);
    return list;
}

// Sets no maximum, so the 12 expected for a strip of 4 pictures rests on the strip's own limit.
vqBlockHorImageList* StripWith(int pictures) {
    vqBlockHorImageList* strip = vqBlockHorImageList::create();
    for (int i = 0; i < pictures; ++i)
        strip->AddImage(("s" + std::to_string(i) + ".png").c_str(), 10, 10, nullptr, false, false);
    return strip;
}

// The order counts, since the button texts are compared as a whole list from first to last. Lists
// and strips share it, full or not: a full list still offers its pickers, only with a limit of 0.
const std::vector<std::pair<std::string, std::string>> kPictureListEntries = {
    {"lc_delete_self", "event 1001"},
    {"copyfromscreen", "copyFromScreen"},
    {"pickphoto", "insertImage"},
    {"takephoto", "takePhoto"},
};

// Holds functions that make a control, not controls, because each entry is tried on a fresh one; a
// tap may have removed the picture or voice that the next entry needs.
std::vector<SheetCase> SheetCases() {
    return {
        {"picture list with room", [] { return ImageListWith(3, 9); }, 6, -1, kPictureListEntries},
        {"full picture list", [] { return ImageListWith(9, 9); }, 0, -1, kPictureListEntries},
        {"picture list holding more than its maximum", [] { return ImageListWith(5, 3); }, 0, -1,
         kPictureListEntries},
        {"picture strip", [] { return StripWith(4); }, 12, -1, kPictureListEntries},
        {"voice without picture",
         [] { return vqBlockVoice::create(); },
         1,
         0,
         {{"lc_delete_self", "event 1001"},
          {"lc_voice_pickphoto", "insertImage"},
          {"lc_voice_takephoto", "takePhoto"},
          {"lc_voice_mp3", "pickMp3"},
          {"lc_voice_record", "recordVoice"}}},
        {"voice with picture and the other pickers",
         [] {
             vqBlockVoice* voice = vqBlockVoice::create();
             voice->imagePath = "pic.png";
             // Swaps the picture pickers: pickFileStorage in place of insertImage, and
             // takePhotoAlt in place of takePhoto.
             voice->altPickers = true;
             return voice;
         },
         1,
         0,
         {{"lc_delete_self", "event 1001"},
          {"lc_voice_delimage", "picture gone"},
          {"lc_voice_pickphoto", "pickFileStorage"},
          {"lc_voice_takephoto", "takePhotoAlt"},
          {"lc_voice_mp3", "pickMp3"},
          {"lc_voice_record", "recordVoice"}},
         [](CLCBase* c) { return static_cast<vqBlockVoice*>(c)->imagePath.empty() ? "picture gone" : ""; }},
        {"picture with voice",
         [] {
             vqBlockVoiceImage* image = vqBlockVoiceImage::create();
             // A voice path adds the entry that deletes the voice; the case without one lacks that
             // entry and is otherwise the same.
             image->voicePath = "clip.mp3";
             return image;
         },
         1,
         0,
         {{"lc_delete_self", "event 1001"},
          {"lc_voiceimage_delvoice", "voice gone"},
          {"lc_voiceimage_mp3", "pickMp3"},
          {"lc_voiceimage_record", "recordVoice"},
          {"copyfromscreen", "copyFromScreen"},
          {"pickphoto", "pickFileStorage"},
          {"takephoto", "takePhotoAlt"}},
         [](CLCBase* c) {
             return static_cast<vqBlockVoiceImage*>(c)->voicePath.empty() ? "voice gone" : "";
         }},
        {"picture without voice",
         [] { return vqBlockVoiceImage::create(); },
         1,
         0,
         {{"lc_delete_self", "event 1001"},
          {"lc_voiceimage_mp3", "pickMp3"},
          {"lc_voiceimage_record", "recordVoice"},
          {"copyfromscreen", "copyFromScreen"},
          {"pickphoto", "pickFileStorage"},
          {"takephoto", "takePhotoAlt"}}},
        {"video with preview",
         [] {
             vqBlockVideo* video = vqBlockVideo::create();
             video->videoWidth = 640;
             video->videoHeight = 360;
             // With a cover the sheet also offers to delete the preview. An expected empty string,
             // as for lc_video_frame2preview, means the tap calls none of the recorded methods and
             // leaves the cover as it was.
             video->SetCover("cover.png", 64, 36);
             return video;
         },
         1,
         1,
         {{"lc_delete_self", "event 1001"},
          {"lc_video_delpreview", "preview gone"},
          {"lc_video_frame2preview", ""},
          {"lc_voice_pickphoto", "insertImage"},
          {"lc_video_setvideo", "pickVideo"}},
         [](CLCBase* c) { return static_cast<vqBlockVideo*>(c)->HasCover() ? "" : "preview gone"; }},
        {"video without preview",
         [] { return vqBlockVideo::create(); },
         1,
         1,
         {{"lc_delete_self", "event 1001"},
          {"lc_video_frame2preview", ""},
          {"lc_voice_pickphoto", "insertImage"},
          {"lc_video_setvideo", "pickVideo"}}},
    };
}

class OfficialDocMediaControls : public vqtest::OfficialDocFixture {
protected:
    void SetUp() override {
        OfficialDocFixture::SetUp();
        // Installed after the base SetUp, whose sign-in brings its own texts, so that the buttons
        // read as their keys.
        installTextTables(SheetTextTables().c_str());
        screen = MediaScene::create();
        ASSERT_NE(screen, nullptr);
        cocos2d::CCScene* holder = CEasyScene::SceneHolding(screen);
        harness.director().pushScene(holder);
        harness.step();
    }
    // Taps the control and looks for the sheet among the screen's children. Gives null if there is
    // none or if the first one found is not at z-order 200.
    vqBottomPopupLayer* openSheet(CLCBase* control) {
        control->OnDefaultClick();
        harness.step();
        cocos2d::CCArray* children = screen->getChildren();
        // getChildren() can be null for a node that never had a child.
        for (unsigned i = 0; children && i < children->count(); ++i)
            if (auto* sheet = dynamic_cast<vqBottomPopupLayer*>(children->objectAtIndex(i)))
                return sheet->getZOrder() == 200 ? sheet : nullptr;
        return nullptr;
    }
    static std::vector<std::string> texts(vqBottomPopupLayer* sheet) {
        std::vector<std::string> shown;
        for (CLCButton* button : sheet->GetItemButtons())
            shown.push_back(button->title);
        return shown;
    }

    MediaScene* screen = nullptr;
};

TEST_F(OfficialDocMediaControls, EachControlsSheetListsItsEntriesInOrderAndEachStartsItsAction) {
    for (const SheetCase& c : SheetCases()) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> expectedTexts;
        for (const auto& entry : c.entries)
            expectedTexts.push_back(entry.first);
        // Each entry gets its own control and sheet, because the tap closes the sheet.
        for (size_t i = 0; i < c.entries.size(); ++i) {
            SCOPED_TRACE(c.entries[i].first);
            CLCBase* control = c.make();
            ASSERT_NE(control, nullptr);
            control->event.SetHandler(screen, event_selector(MediaScene::OnControlEvent), nullptr);
            screen->addChild(control);
            // The screen is shared by all cases, so its records are reset before each tap.
            screen->pendingKind = -1;
            screen->started.clear();
            vqBottomPopupLayer* sheet = openSheet(control);
            ASSERT_NE(sheet, nullptr) << "a sheet at z-order 200";
            // The tap takes the sheet off the screen, which could free it; the extra reference
            // keeps it valid for the getParent() check.
            sheet->retain();
            // The sheet is the same for each entry of a case, so its content and what the screen
            // was told are checked once.
            if (i == 0) {
                EXPECT_EQ(texts(sheet), expectedTexts);
                EXPECT_EQ(screen->pickCount, c.pickLimit);
                EXPECT_EQ(screen->pendingKind, c.pendingKind);
                EXPECT_EQ(screen->GetInsertDelegate(), control);
            }
            tap(sheet->GetItemButtons()[i]);
            // A control's own change may re-lay it out (event 1003); the change itself is what counts.
            std::string did = c.ownChange(control);
            // A change of the control itself goes first; only without one does the first recorded
            // call count. If neither happened, did stays empty.
            if (did.empty() && !screen->started.empty())
                did = screen->started.front();
            EXPECT_EQ(did, c.entries[i].second);
            EXPECT_EQ(sheet->getParent(), nullptr) << "the tap closed the sheet";
            sheet->release();
            control->removeFromParent();
        }
    }
}

TEST_F(OfficialDocMediaControls, AVideoTellsTheScreenItsSizeAndAPickedPictureBecomesItsPreview) {
    vqBlockVideo* video = vqBlockVideo::create();
    ASSERT_NE(video, nullptr);
    video->videoWidth = 640;
    video->videoHeight = 360;
    screen->addChild(video);
    // Opening the sheet is what reports the size and makes the video the insert target, so it must
    // come before the checks and before GetInsertDelegate() is used.
    ASSERT_NE(openSheet(video), nullptr);
    EXPECT_EQ(screen->pendingWidth, 640);
    EXPECT_EQ(screen->pendingHeight, 360);
    // Plays the part of a picker handing over its result; the video takes the picture as its
    // cover.
    screen->GetInsertDelegate()->InsertImage("cover.png", 64, 36);
    EXPECT_EQ(video->coverPath, "cover.png");
    EXPECT_TRUE(video->HasCover());
}

TEST_F(OfficialDocMediaControls, AControlOutsideAScreenDoesNothingOnATap) {
    // None of these is added to the screen, so they have no composing screen to report to.
    std::vector<CLCBase*> loose = {vqBlockVoiceImage::create(), vqBlockImageList::create(),
                                   vqBlockVoice::create(), vqBlockVideo::create(),
                                   vqBlockHorImageList::create()};
    // A value the tap would overwrite if it reached the screen; that it is still 7 afterwards,
    // with no insert target and pendingKind at -1, shows that nothing was reported.
    screen->pickCount = 7;
    for (CLCBase* control : loose) {
        ASSERT_NE(control, nullptr);
        control->OnDefaultClick();
    }
    harness.step();
    EXPECT_EQ(screen->pickCount, 7);
    EXPECT_EQ(screen->GetInsertDelegate(), nullptr);
    EXPECT_EQ(screen->pendingKind, -1);
}

}  // namespace
