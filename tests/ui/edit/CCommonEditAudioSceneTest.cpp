/*
 * Drives the audio edit screen from an opened record to its result. The record carries the input:
 * an existing item as JSON, or fresh audio set on it, which the screen takes over when it is
 * entered. Taps, events and returned files then change the page, and saving writes resultJson,
 * while going back leaves it null. A test that closes its screen waits for the record to be done
 * before it reads the result or opens the next one.
 */
#include "ui/scene/edit/CCommonEditAudioScene.h"

#include "tests/ui/edit/EditSceneTest.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCContentOrigin.h"
#include "ui/widgets/content/CLCBGMusic.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/content/CLCVoice.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using Audio = CCommonEditAudioScene;

class AudioEdit : public EditSceneTest {
protected:
    Audio* OpenAudio(CCommonEditParamInfo* record) { return Open<Audio>(record, vqEditScreen::Audio); }
    // The captions of the action row's buttons, by id.
    static std::vector<int> ActionIds(Audio* screen) {
        std::vector<int> ids;
        for (int i = 0; i < screen->GetActionRow()->GetItemCount(); ++i)
            ids.push_back(screen->GetActionRow()->GetItemValue(i));
        return ids;
    }
};

TEST_F(AudioEdit, TheActionsFollowWhereTheVoiceCameFrom) {
    struct Case {
        const char* name;
        const char* input;
        bool recordedPick;  // a new item: true recorded, false from an MP3
        std::vector<int> ids;
    };
    // An existing item tells its source by the "record" field: with 1 it offers recording again,
    // without it choosing another file. A poster already present does not change the row.
    const Case cases[] = {
        {"new, recorded", nullptr, true, {Audio::kRerecord, Audio::kPoster}},
        {"new, from an MP3", nullptr, false, {Audio::kReselect, Audio::kPoster}},
        {"existing recording", R"({"type":22,"rsc":"v.amr","d":3000,"record":1})", false,
         {Audio::kRerecord, Audio::kPoster}},
        {"existing MP3 with poster", R"({"type":22,"rsc":"a.mp3","d":3000,"image":"p.png","w":10,"h":10})", false,
         {Audio::kReselect, Audio::kPoster}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CCommonEditParamInfo* record = RecordOf(c.input, CCommonEditParamInfo::kAudio);
        // Without JSON the voice arrives through the record, as it does after a recording or a
        // pick.
        if (!c.input) {
            record->audio.recorded = c.recordedPick;
            record->audio.SetAudio(6, "up/voice.wav");
        }
        Audio* screen = OpenAudio(record);
        ASSERT_NE(screen, nullptr);
        EXPECT_TRUE(record->audio.handedOn);
        EXPECT_EQ(ActionIds(screen), c.ids);
        EXPECT_FALSE(screen->GetVoice()->IsEmpty());
        // The path is emptied once the screen has the audio, and handedOn is set for existing
        // items too.
        EXPECT_TRUE(record->audio.path.empty());
        // Each screen is closed before the next case opens its own.
        screen->OnBackButton(nullptr, 2);
        ASSERT_TRUE(WaitDone(record));
    }
}

// A recording made from the screen comes back into the same page.
TEST_F(AudioEdit, ARecordingArrivesOnReentryWithoutANewPage) {
    CCommonEditParamInfo* record = RecordOf(nullptr, CCommonEditParamInfo::kAudio);
    Audio* screen = OpenAudio(record);
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(screen->GetVoice()->IsEmpty());
    CLCVoice* voice = screen->GetVoice();
    const int rows = screen->GetListView()->GetCellCount();
    // Another scene on top makes the screen leave, and popping it makes the screen enter again,
    // which is when it looks at the record for new audio.
    harness.director().pushScene(cocos2d::CCScene::create());
    harness.step();
    record->audio.recorded = true;
    record->audio.SetAudio(7.5f, "up/again.wav");
    harness.director().popScene();
    harness.steps(2);
    // The same voice object and an unchanged row count show that the page was filled in place and
    // not rebuilt.
    EXPECT_EQ(screen->GetVoice(), voice);
    EXPECT_EQ(screen->GetListView()->GetCellCount(), rows);
    EXPECT_EQ(voice->voicePath, "up/again.wav");
    EXPECT_EQ(ActionIds(screen).front(), Audio::kRerecord);
    Tap(screen, Audio::kSave);
    ASSERT_TRUE(WaitDone(record));
    ASSERT_NE(record->resultJson, nullptr);
    EXPECT_EQ(record->resultJson->getString("rsc", ""), std::string("up/again.wav"));
    // The record holds seconds and the saved item milliseconds: 7.5 becomes 7500.
    EXPECT_EQ(record->resultJson->getInt("d", 0), 7500);
    EXPECT_EQ(record->resultJson->getInt("record", 0), 1);
}

TEST_F(AudioEdit, ThePosterCropAndTheMusicFollowTheRecord) {
    struct Case {
        bool withCover;
        int flags;
        float ratio;
        bool music;
    };
    // With a cover the poster is cropped to 16:9, and without one the ratio is 0. The flag in the
    // second case takes the music off the page.
    const Case cases[] = {{true, 0, 16.0f / 9.0f, true},
                          {false, CCommonEditParamInfo::kFlagNoMusic, 0, false}};
    for (const Case& c : cases) {
        CCommonEditParamInfo* record = RecordOf(R"({"type":22,"rsc":"v.amr","d":3000})");
        record->audio.withCover = c.withCover;
        record->flags = c.flags;
        Audio* screen = OpenAudio(record);
        ASSERT_NE(screen, nullptr);
        EXPECT_FLOAT_EQ(screen->GetClipAspectRatio(), c.ratio);
        EXPECT_EQ(screen->GetMusic() != nullptr, c.music);
        // Voice, separator, actions, separator and switch; the music and its separator after them.
        EXPECT_EQ(screen->GetListView()->GetCellCount(), 1 + 2 + 2 + 2 + (c.music ? 2 : 0));
        // The flag is cleared by hand so that the check after the tap can show that choosing a
        // photo does not set it, even with a ratio of 0.
        screen->pickFlags &= ~CEasyScene::kPickNeverClip;
        Tap(screen, kEditSourcePhoto);
        EXPECT_EQ(screen->pickFlags & CEasyScene::kPickNeverClip, 0);
        screen->OnBackButton(nullptr, 2);
        ASSERT_TRUE(WaitDone(record));
    }
}

TEST_F(AudioEdit, TheMusicVolumeReachesThePlayingAccompanimentAtOnce) {
    CCommonEditParamInfo* record =
        RecordOf(R"({"type":22,"rsc":"v.amr","d":3000,"bg":{"type":31,"rsc":"m.mp3","d":9000,"vr":50}})");
    Audio* screen = OpenAudio(record);
    ASSERT_NE(screen, nullptr);
    ASSERT_NE(screen->GetVoice()->bgMusic, nullptr);
    EXPECT_FALSE(screen->GetMusic()->IsEmpty());
    // The first number is what the event carries, the second the volume kept: 250 is cut to 100
    // and -4 raised to 0.
    const std::pair<intptr_t, int> changes[] = {{35, 35}, {250, 100}, {-4, 0}};
    // While the voice does not own the player, a change must not reach the platform.
    screen->OnMusicEvent(CLCBGMusic::kEventRateChanged, nullptr, reinterpret_cast<void*>(intptr_t{60}), nullptr);
    EXPECT_TRUE(platform.accompanimentVolumes.empty()) << "nothing plays";
    platform.mediaOwner = screen->GetVoice();
    for (const auto& [value, volume] : changes) {
        // The new rate travels in the event's pointer argument as a plain integer.
        screen->OnMusicEvent(CLCBGMusic::kEventRateChanged, nullptr, reinterpret_cast<void*>(value), nullptr);
        EXPECT_EQ(screen->GetVoice()->bgMusic->volumeRate, volume);
        ASSERT_FALSE(platform.accompanimentVolumes.empty());
        // The platform takes a fraction, so 35 arrives as 0.35.
        EXPECT_FLOAT_EQ(platform.accompanimentVolumes.back(), volume / 100.0f);
    }
    // The owner points at a voice on the screen, so it is cleared before the test ends.
    platform.mediaOwner = nullptr;
}

// An MP3 picked on this computer as the voice's music is still to be uploaded with the post.
TEST_F(AudioEdit, APickedMusicIsSavedAsAFileToUpload) {
    CCommonEditParamInfo* record = RecordOf(R"({"type":22,"rsc":"v.amr","d":3000})");
    Audio* screen = OpenAudio(record);
    ASSERT_NE(screen, nullptr);
    {
        // The music is read with the user's own origin in force, and the scope ends before the
        // save.
        CLCContentOriginScope own(vqContentOrigin::Own);
        ASSERT_TRUE(screen->GetMusic()->InitFromJson(
            Parse(R"({"type":31,"note":"Song","rsc":"/music/song.mp3","d":5000,"local":1})").get(), 0));
    }
    // The test filled the music widget itself, so it also has to send the event that tells the
    // screen about it.
    screen->OnMusicEvent(CLCBGMusic::kEventRebuilt, screen->GetMusic(), nullptr, nullptr);
    Tap(screen, Audio::kSave);
    ASSERT_TRUE(WaitDone(record));
    ASSERT_NE(record->resultJson, nullptr);
    vqJson* bg = record->resultJson->getObject("bg", false);
    ASSERT_NE(bg, nullptr);
    EXPECT_STREQ(bg->getString("rsc", ""), "/music/song.mp3");
    EXPECT_EQ(bg->getInt("local", 0), 1);
}

TEST_F(AudioEdit, ConfirmNeedsTheVoiceAndTheRequiredParts) {
    struct Case {
        const char* input;
        int required;
        const char* note;
        const char* warning;
    };
    // The required parts are bits. 1 asks for the title; 3 asks for the title and a picture, so
    // with the title given it is the picture that is missed. With no voice the save is refused
    // although nothing is required.
    const Case cases[] = {
        {nullptr, 0, "", "Nothing to save"},
        {R"({"type":22,"rsc":"a.mp3","d":1000})", 1, "", "Give it a title"},
        {R"({"type":22,"rsc":"a.mp3","d":1000})", 3, "Song", "Add a picture"},
        {R"({"type":22,"rsc":"a.mp3","d":1000,"image":"p.png","w":5,"h":5})", 3, "Song", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.required << " " << c.note);
        CCommonEditParamInfo* record = RecordOf(c.input, CCommonEditParamInfo::kAudio);
        record->requiredParts = c.required;
        Audio* screen = OpenAudio(record);
        ASSERT_NE(screen, nullptr);
        screen->GetNoteEdit()->SetText(c.note);
        Tap(screen, Audio::kSave);
        harness.step();
        EXPECT_EQ(OpenMessage(), c.warning);
        // A refused save leaves the screen open and the result empty, so the message is closed and
        // the screen left by hand; an accepted save closes it without help.
        if (*c.warning) {
            EXPECT_EQ(record->resultJson, nullptr);
            CloseMessages();
            screen->OnBackButton(nullptr, 2);
        }
        ASSERT_TRUE(WaitDone(record));
        EXPECT_EQ(record->resultJson != nullptr, *c.warning == '\0');
    }
}

TEST_F(AudioEdit, AnMp3WithoutALengthIsKeptWithNone) {
    CCommonEditParamInfo* record = RecordOf(R"({"type":22,"rsc":"v.amr","d":3000,"record":1})");
    Audio* screen = OpenAudio(record);
    ASSERT_NE(screen, nullptr);
    // The returned file replaces the recording, and its unknown length must not leave the old 3000
    // in place.
    screen->OnReturnDocument("up/song.mp3", "song.mp3");
    Tap(screen, Audio::kSave);
    ASSERT_TRUE(WaitDone(record));
    ASSERT_NE(record->resultJson, nullptr);
    EXPECT_EQ(record->resultJson->getString("rsc", ""), std::string("up/song.mp3"));
    // The default of -1 tells a stored 0 from a missing field.
    EXPECT_EQ(record->resultJson->getInt("d", -1), 0);
}

}  // namespace
