/*
 * Drives the picture edit screen from a record to its outcome. A test prepares a record, opens the
 * screen on it, presses controls through Tap or calls the screen's handlers, and then reads the
 * record back. WaitDone has to come before a look at resultJson, because the result is handed over
 * while the screen closes. The platform object collects the calls that the screen makes and app
 * holds copies and stored settings, so tests that compare platform calls clear the list just
 * before the tap they are about.
 */
#include "ui/scene/edit/CCommonEditImageScene.h"

#include "engine/core/CCLabelTTF.h"
#include "tests/ui/edit/EditSceneTest.h"
#include "ui/layers/CTouchLayer.h"
#include "ui/scene/viewers/CImageClipScene.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/content/CLCSwitchs.h"
#include "ui/widgets/content/CLCVoiceImage.h"
#include "ui/widgets/popups/CBottomListView.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using Image = CCommonEditImageScene;

class ImageEdit : public EditSceneTest {
protected:
    Image* OpenImage(CCommonEditParamInfo* record) { return Open<Image>(record, vqEditScreen::Image); }
    // Gives the state of a new item with a picture already chosen: there is no input JSON, but the
    // record's image holds one path and size. The size is taken from the caller and not from the
    // file, so it has to match what WritePicture wrote if the saved w and h are to make sense.
    CCommonEditParamInfo* Picked(const std::string& path, int width, int height) {
        CCommonEditParamInfo* record = RecordOf(nullptr, CCommonEditParamInfo::kImage);
        record->image.AddImage(path.c_str(), width, height);
        return record;
    }
};

// Three ways to fail: no record at all, a record of another type in the global parameter, and the
// same record handed to PushEditScreen.
TEST_F(ImageEdit, AScreenWithoutAnEditableRecordIsNotMade) {
    EXPECT_EQ(Image::scene(), nullptr);
    CCommonEditParamInfo* record = NewRecord();
    // The picture items in these tests carry type 23, so 24 stands for a record that belongs to
    // another screen.
    record->contentType = 24;
    SetGlobalParam(CCommonEditParamInfo::kParamName, record);
    EXPECT_EQ(Image::scene(), nullptr);
    // The parameter was set by hand and is removed by hand, so that PushEditScreen gets the record
    // through its argument alone.
    RemoveGlobalParam(CCommonEditParamInfo::kParamName);
    EXPECT_FALSE(PushEditScreen(vqEditScreen::Image, record));
}

// New, existing, back and save: what the record holds afterwards.
TEST_F(ImageEdit, TheRecordGetsTheSavedItemOnlyOnSave) {
    // Written before the table is built, because the expected JSON contains the path.
    const std::string picture = WritePicture("photo.png", 200, 100);
    struct Case {
        const char* name;
        const char* input;  // null: a picked picture
        bool withNote, allowLink;
        const char* note;
        const char* link;
        bool save;
        // Compared as text, so the order of the keys counts too. A record that ends without a
        // result reads as "null".
        std::string result;
    };
    const Case cases[] = {
        {"new, saved", nullptr, true, false, "at the lake", nullptr, true,
         R"({"type":23,"image":")" + picture + R"(","w":200,"h":100,"note":"at the lake"})"},
        {"new, given up", nullptr, true, false, nullptr, nullptr, false, "null"},
        // Keys the screen does not edit go; the voice and, without a link edit, the link stay.
        {"existing with voice and extras", R"({"type":23,"image":"PIC","w":200,"h":100,"rsc":"v.amr","d":4000,
            "url":"https://a.test/","note":"old","color":"#ff0000","caption":"x"})",
         true, false, nullptr, nullptr, true,
         R"({"type":23,"image":")" + picture +
             R"(","url":"https://a.test/","w":200,"h":100,"rsc":"v.amr","d":4000,)"
             R"("note":"old"})"},
        {"existing, link edited", R"({"type":23,"image":"PIC","w":200,"h":100,"url":"https://a.test/"})",
         false, true, nullptr, "https://b.test/", true,
         R"({"type":23,"image":")" + picture + R"(","w":200,"h":100,"url":"https://b.test/"})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string input = c.input ? c.input : "";
        // The path is known only at run time, so the inputs carry the mark PIC and its three
        // characters are replaced here. Only the first occurrence is replaced, which is enough
        // because each input has one.
        if (size_t at = input.find("PIC"); at != std::string::npos)
            input.replace(at, 3, picture);
        CCommonEditParamInfo* record = c.input ? RecordOf(input.c_str()) : Picked(picture, 200, 100);
        // Both switches are set before the screen opens, since the note and link edits are
        // expected to exist, or not, as soon as it is open.
        record->withNote = c.withNote;
        record->allowLink = c.allowLink;
        Image* screen = OpenImage(record);
        ASSERT_NE(screen, nullptr);
        ASSERT_NE(screen->GetImageControl(), nullptr);
        EXPECT_EQ(screen->GetNoteEdit() != nullptr, c.withNote);
        EXPECT_EQ(screen->GetLinkEdit() != nullptr, c.allowLink);
        // Text can be set only where the edit exists, so a case with a note needs withNote and a
        // case with a link needs allowLink. Otherwise the getter gives null here.
        if (c.note)
            screen->GetNoteEdit()->SetText(c.note);
        if (c.link)
            screen->GetLinkEdit()->SetText(c.link);
        if (c.save)
            Tap(screen, Image::kSave);
        else
            screen->OnBackButton(nullptr, 2);
        ASSERT_TRUE(WaitDone(record));
        EXPECT_EQ(Text(record->resultJson), c.result);
    }
}

// A new record without a picture, a width of 0 and a width that is not a number all count as
// having no picture: the screen shows the placeholder, and saving neither closes it nor finishes
// the record.
TEST_F(ImageEdit, SavingWithoutAPictureWarnsAndStays) {
    // The cast gives the list a single element type. A bare nullptr beside the string literals
    // would keep the compiler from deducing one.
    for (const char* input :
         {static_cast<const char*>(nullptr), R"({"type":23,"image":"a.png","w":0,"h":10})",
          R"({"type":23,"image":"a.png","w":"x","h":10})"}) {
        SCOPED_TRACE(input ? input : "new");
        CCommonEditParamInfo* record = RecordOf(input, CCommonEditParamInfo::kImage);
        Image* screen = OpenImage(record);
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(screen->GetImageControl(), nullptr);
        EXPECT_EQ(screen->GetImageArea()->getChildrenCount(), 2u) << "the placeholder and its caption";
        Tap(screen, Image::kSave);
        harness.step();
        EXPECT_EQ(OpenMessage(), "Nothing to save");
        EXPECT_EQ(CEasyScene::GetCurrentScene(), screen);
        EXPECT_FALSE(record->done);
        EXPECT_EQ(record->resultJson, nullptr);
        // Cropping without a picture is ignored.
        CloseMessages();
        Tap(screen, Image::kClip);
        harness.step();
        EXPECT_EQ(CEasyScene::GetCurrentScene(), screen);
        screen->OnBackButton(nullptr, 2);
        ASSERT_TRUE(WaitDone(record));
    }
}

// Switched on, the item gets nogap 1; switched off, the key is left out, while the stored setting
// becomes 1 or 0. Running true before false also shows that a remembered 1 is overwritten.
TEST_F(ImageEdit, TheNoGapChoiceIsWrittenAndRemembered) {
    const std::string picture = WritePicture("photo.png", 50, 50);
    for (bool on : {true, false}) {
        SCOPED_TRACE(on);
        CCommonEditParamInfo* record = Picked(picture, 50, 50);
        Image* screen = OpenImage(record);
        ASSERT_NE(screen, nullptr);
        screen->GetNoGapSwitch()->SetItemSelected(0, on);
        Tap(screen, Image::kSave);
        ASSERT_TRUE(WaitDone(record));
        ASSERT_NE(record->resultJson, nullptr);
        // The default of -1 tells a missing key from a written 0.
        EXPECT_EQ(record->resultJson->getInt("nogap", -1), on ? 1 : -1);
        EXPECT_EQ(app.StoredInt("setting", "nogap"), on ? 1 : 0);
        // The next new picture starts with the remembered choice; an existing item with its own.
        Image* next = OpenImage(Picked(picture, 50, 50));
        ASSERT_NE(next, nullptr);
        EXPECT_EQ(next->GetNoGapSwitch()->GetItem(0)->selected, on);
        next->OnBackButton(nullptr, 2);
        // In the second round the stored setting is 0 and this item says 1, so the switch can only
        // be on because the item's own value wins.
        Image* existing = OpenImage(RecordOf(R"({"type":23,"nogap":1})"));
        ASSERT_NE(existing, nullptr);
        EXPECT_TRUE(existing->GetNoGapSwitch()->GetItem(0)->selected);
        existing->OnBackButton(nullptr, 2);
        // The two screens above were left without WaitDone, so frames are run here before the next
        // round opens its own.
        harness.steps(2);
    }
}

// Pushing another scene and popping it makes the screen enter a second time. If the page were
// built on entry without a check, the list would hold its rows twice.
TEST_F(ImageEdit, ASecondEntryBuildsNoSecondPage) {
    Image* screen = OpenImage(Picked(WritePicture("photo.png", 50, 50), 50, 50));
    ASSERT_NE(screen, nullptr);
    const int rows = screen->GetListView()->GetCellCount();
    // Without this, an empty list would pass the comparison at the end as 0 equal to 0.
    EXPECT_GT(rows, 0);
    harness.director().pushScene(cocos2d::CCScene::create());
    harness.step();
    harness.director().popScene();
    harness.steps(2);
    EXPECT_EQ(CEasyScene::GetCurrentScene(), screen);
    EXPECT_EQ(screen->GetListView()->GetCellCount(), rows);
}

// The sources by record: which picks run and whether the picture is cropped.
TEST_F(ImageEdit, TheSourceMenuOffersAndRunsThePictureSources) {
    struct Case {
        int flags;
        float clipRatio;
        int id;
        int icons;
        // The one platform call the choice should cause, empty when it should cause none.
        std::string call;
        // Whether kPickNeverClip is set after the tap. With a ratio of 0 a pick sets it, with 1.0
        // it stays clear, and cancelling leaves it alone even though the ratio is 0.
        bool neverClip;
    };
    const Case cases[] = {
        {0, 0, 1, 3, "camera", true},
        {0, 0, 2, 3, "pictures 1", true},
        {0, 1.0f, 1, 3, "camera", false},
        {0, 1.0f, 2, 3, "pictures 1", false},
        {CCommonEditParamInfo::kFlagSystemImages, 0, 3, 4, "screen 0.0000 owned", true},
        {0, 0, Image::kMenuCancel, 3, "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.flags << " " << c.clipRatio << " " << c.id);
        CCommonEditParamInfo* record = RecordOf(nullptr, CCommonEditParamInfo::kImage);
        record->flags = c.flags;
        record->image.clipRatio = c.clipRatio;
        Image* screen = OpenImage(record);
        ASSERT_NE(screen, nullptr);
        // Cleared by hand first, so that a flag found later must have been set by the tap on the
        // menu.
        screen->pickFlags &= ~CEasyScene::kPickNeverClip;
        Tap(screen, Image::kReselect);
        EXPECT_EQ(MenuSources(screen), c.icons);
        // Emptied after the menu has opened, because the whole list is compared below and not just
        // its last entry.
        platform.calls.clear();
        Tap(screen, c.id);
        EXPECT_EQ(screen->GetSourceMenu(), nullptr);
        EXPECT_EQ(platform.calls,
                  c.call.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.call});
        EXPECT_EQ((screen->pickFlags & CEasyScene::kPickNeverClip) != 0, c.neverClip);
        EXPECT_FLOAT_EQ(screen->GetClipAspectRatio(), c.clipRatio);
        screen->OnBackButton(nullptr, 2);
        ASSERT_TRUE(WaitDone(record));
    }
}

// Real taps on the menu's rows: the menu closes under the tap that it is delivering.
TEST_F(ImageEdit, TappingTheSourceMenuClosesItAndRunsTheSource) {
    Image* screen = OpenImage(RecordOf(nullptr, CCommonEditParamInfo::kImage));
    ASSERT_NE(screen, nullptr);
    // Row 2 closes the menu without a call and row 0 starts the camera. Both run on one screen, so
    // the menu also has to open again after it was closed.
    for (unsigned row : {2u, 0u}) {
        SCOPED_TRACE(row);
        Tap(screen, Image::kReselect);
        harness.steps(20);
        CBottomListView* menu = screen->GetSourceMenu();
        ASSERT_NE(menu, nullptr);
        // A row that is not a button row gives null here and ends the test before the tap.
        auto* buttons =
            dynamic_cast<CLCMultiNodeButton*>(static_cast<cocos2d::CCNode*>(menu->items->objectAtIndex(row)));
        ASSERT_NE(buttons, nullptr);
        cocos2d::CCNode* icon = buttons->GetItem(0);
        ASSERT_NE(icon, nullptr);
        platform.calls.clear();
        // The centre of the icon in its own coordinates, turned into world coordinates for the
        // tap.
        harness.tap(icon->convertToWorldSpace(
            cocos2d::CCPoint(icon->getContentSize().width / 2, icon->getContentSize().height / 2)));
        harness.steps(3);
        // Asked for afresh: the tap closes the menu, so the menu, buttons and icon pointers from
        // above must not be used any more.
        EXPECT_EQ(screen->GetSourceMenu(), nullptr);
        EXPECT_EQ(platform.calls, row == 0 ? std::vector<std::string>{"camera"} : std::vector<std::string>{});
    }
}

// The crop screen opens on the picture's file, and what it cuts out replaces the picture.
TEST_F(ImageEdit, ACroppedPictureReplacesTheShownOne) {
    // The crop screen is made of controls from its layout.
    CCommonEditParamInfo* record = Picked(WritePicture("photo.png", 300, 200), 300, 200);
    record->image.clipRatio = 1.0f;
    Image* screen = OpenImage(record);
    ASSERT_NE(screen, nullptr);
    // The frames after this call let the crop screen become the current scene. Without them the
    // cast below would look at the edit screen and give null.
    ASSERT_TRUE(screen->StartClip());
    harness.steps(2);
    auto* clip = dynamic_cast<CImageClipScene*>(CEasyScene::GetCurrentScene());
    ASSERT_NE(clip, nullptr);
    clip->Confirm();
    harness.steps(3);
    EXPECT_EQ(CEasyScene::GetCurrentScene(), screen);
    ASSERT_NE(screen->GetImageControl(), nullptr);
    // The control shows the copy under up/ and not the temporary file that the crop wrote. The
    // last copy, checked below, starts from that temporary file.
    EXPECT_EQ(screen->GetImageControl()->imagePath, "up/tmp1.png");
    EXPECT_GT(screen->GetImageControl()->imageWidth, 0);
    EXPECT_EQ(app.copies.back(), app.temp + "/tmp1.png>imfile");
}

TEST_F(ImageEdit, AReturnedPictureReplacesTheShownOne) {
    const std::string first = WritePicture("first.png", 40, 40);
    const std::string second = WritePicture("second.png", 60, 30);
    CCommonEditParamInfo* record = Picked(first, 40, 40);
    Image* screen = OpenImage(record);
    ASSERT_NE(screen, nullptr);
    CLCVoiceImage* control = screen->GetImageControl();
    // A null path means that nothing was picked. It comes before the real file, so the first
    // picture must still be there to compare with.
    screen->OnReturnFile(nullptr, 0, 0);
    EXPECT_EQ(screen->GetImageControl()->imagePath, first);
    screen->OnReturnFile(second.c_str(), 60, 30);
    // The same control takes the new picture; it is not replaced by another one.
    EXPECT_EQ(screen->GetImageControl(), control);
    Tap(screen, Image::kSave);
    ASSERT_TRUE(WaitDone(record));
    EXPECT_EQ(record->resultJson->getString("image", ""), second);
    // The size comes from the returned file as well: 60, where the first picture had 40.
    EXPECT_EQ(record->resultJson->getInt("w", 0), 60);
}

// A small picture at its own scale, a large one at 90 % of the tighter side, the placeholder's caption
// 20 units below it.
TEST_F(ImageEdit, ThePictureIsFittedIntoItsArea) {
    Image* screen = OpenImage(RecordOf(nullptr, CCommonEditParamInfo::kImage));
    ASSERT_NE(screen, nullptr);
    CTouchLayer* area = screen->GetImageArea();
    ASSERT_NE(area, nullptr);
    const cocos2d::CCSize size = area->getContentSize();
    ASSERT_EQ(area->getChildrenCount(), 2u);
    auto* placeholder = static_cast<cocos2d::CCNode*>(area->getChildren()->objectAtIndex(0));
    auto* caption = dynamic_cast<cocos2d::CCLabelTTF*>(
        static_cast<cocos2d::CCNode*>(area->getChildren()->objectAtIndex(1)));
    ASSERT_NE(caption, nullptr);
    // Positions are those of the centres, so the lower edge is the centre minus half the scaled
    // height. For example, a node at y 500 that is 200 high with scale 0.5 ends at 450.
    const float placeholderBottom =
        placeholder->getPositionY() - placeholder->getContentSize().height * placeholder->getScale() / 2;
    const float captionTop = caption->getPositionY() + caption->getContentSize().height / 2;
    EXPECT_NEAR(placeholderBottom - captionTop, 20 * app.designScale, 0.01);

    struct Case {
        int width, height;
        bool shrinks;
    };
    const Case cases[] = {
        {100, 100, false},
        {100, static_cast<int>(size.height * 4), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
        // The returned picture takes the place of both the placeholder and its caption, so the
        // area goes from two children to one and stays at one in the second round.
        screen->OnReturnFile(WritePicture("p.png", c.width, c.height).c_str(), c.width, c.height);
        ASSERT_EQ(area->getChildrenCount(), 1u);
        CLCVoiceImage* shown = screen->GetImageControl();
        const cocos2d::CCSize own = shown->getContentSize();
        // Makes sure the case is of the kind it claims to be, since the area's size comes from the
        // layout. If this fails, the scale below would be checked against the wrong rule.
        ASSERT_EQ(own.width > size.width || own.height > size.height, c.shrinks)
            << own.width << "x" << own.height << " in " << size.width << "x" << size.height;
        // If the control is as large as its file, the tall picture is four times the height of the
        // area, so the height gives 0.9 / 4 = 0.225. That is the result as long as the width does
        // not give less.
        const float expected =
            c.shrinks ? std::min(0.9f * size.width / own.width, 0.9f * size.height / own.height) : 1.0f;
        EXPECT_NEAR(shown->getScale(), expected, 1e-4);
        EXPECT_NEAR(shown->getPositionX(), size.width / 2, 0.01);
        EXPECT_NEAR(shown->getPositionY(), size.height / 2, 0.01);
    }
}

}  // namespace
