/*
 * Builds and runs the bottom sheet in which a chant's audio, stretch, sentence and translation are
 * edited. ShowFor holds the chant, BuildContent fills the list with a file row and a text row, and
 * OnControlEvent leads taps on the edits to the pick, position or translate handler. The audio
 * path is shared through vqChantEditRules and kept in the settings, so it outlives a sheet. OnOk
 * has vqChantEditRules::Check judge the edits before it fires kOk. A translation arrives later
 * through a callback, so the sheet holds a reference to itself until then.
 */
#include "features/ebook/edit/CChantRscEdit.h"

#include "engine/core/CCFileUtils.h"

#include "app/public/vqAppSettings.h"
#include "base/vqFileSystem.h"
#include "base/vqJson.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCFileUtils.h"
#include "engine/core/CCSprite.h"
#include "features/ebook/book/CPageFixRscKinds.h"
#include "features/ebook/edit/vqChantEditRules.h"
#include "features/ebook/edit/vqChantTranslator.h"
#include "runtime/CPlatformInterface.h"
#include "runtime/vqDialogServices.h"
#include "ui/common/vqStdFontSize.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/content/CLCNodeContainer.h"
#include "ui/widgets/content/CLCVoice.h"
#include "ui/widgets/nodes/CTaskNode.h"
#include "ui/widgets/popups/CBottomListView.h"
#include "ui/widgets/popups/vqAutoClearMsg.h"

#include <algorithm>
#include <cstdio>

using namespace cocos2d;

namespace {

constexpr ccColor3B kCaptionColour{128, 128, 128};
constexpr const char* kSettingsObject = "chantedit";
constexpr const char* kSettingsKey = "audiofile";
constexpr const char* kMoreIcon = "images/ico/more01.png";
constexpr const char* kPositionIcon = "ui/Mooc/pos.png";
constexpr const char* kTranslateIcon = "ui/teachtool/ico/translate.png";
constexpr float kTranslateIconShare = 0.8f;
constexpr float kPositionIconFactor = 1.5f;
// In a narrow window OK and cancel stand one above the other and would take a third of the screen on
// their own, leaving the rows no room: the sheet may grow to this share of the screen instead.
constexpr float kSheetShare = 0.75f;

// Keeps the path twice: in memory for the rest of this run and in the shared settings for the next
// one. Without settings only the copy in memory is made.
void RememberAudio(const std::string& path) {
    vqChantEditRules::SetPickedAudio(path);
    if (vqJson* settings = vqApp::GetShareSettings()) {
        settings->setChildString(kSettingsObject, kSettingsKey, path.c_str());
        vqApp::SaveShareSettings();
    }
}

// No settings object, a null and an empty stored string all end at kDefaultAudio, so the result is
// never empty.
std::string StoredAudio() {
    vqJson* settings = vqApp::GetShareSettings();
    const char* stored =
        settings ? settings->getChildString(kSettingsObject, kSettingsKey, CChantRscEdit::kDefaultAudio)
                 : nullptr;
    return stored && *stored ? stored : CChantRscEdit::kDefaultAudio;
}

// Turns a missing edit or a null text into an empty string, so that callers can test with empty()
// alone.
std::string TextOf(CLCEdit* edit) {
    const char* text = edit ? edit->GetText() : nullptr;
    return text ? text : "";
}

}  // namespace

CChantRscEdit* CChantRscEdit::create() {
    auto* editor = new CChantRscEdit();
    editor->autorelease();
    return editor;
}

CChantRscEdit::CChantRscEdit() {
    scale = SizeScale();
    // MakeEdit derives heights, captions and icon sizes from this value, so it must be set before
    // any row is built.
    fontSize = static_cast<float>(StdFontSize(35));
}

// Only the two retained members are released. The edits and the player are plain pointers that
// this class never retained.
CChantRscEdit::~CChantRscEdit() {
    if (chant)
        chant->release();
    if (translator)
        translator->release();
}

bool CChantRscEdit::ShowFor(CPageFixRscChant* edited) {
    if (!edited)
        return false;
    // Retained before the old chant is released, so that showing the sheet again for the same
    // chant cannot destroy it in between.
    edited->retain();
    if (chant)
        chant->release();
    chant = edited;
    return Show(kOkFlag | kCancelFlag);
}

bool CChantRscEdit::BuildContent() {
    // The picked audio must be settled before the rows are made, because MakeFileRow reads it. A
    // chant with audio replaces whatever was picked; one without keeps this run's pick and turns
    // to the stored path only when there is none.
    if (!chant->rsc.empty()) {
        const std::string local = CTaskNode::LocalFileOf(chant->rsc, false);
        if (local.empty() || !vq_file_exists(local.c_str())) {
            ShowAutoClearMsg("click object first");
            return false;
        }
        // The chant's own file becomes the remembered one too, so the next new chant starts out
        // with it.
        RememberAudio(local);
    } else if (vqChantEditRules::PickedAudio().empty()) {
        // Set in memory only: the path comes from the settings or is the default, so there is
        // nothing to save.
        vqChantEditRules::SetPickedAudio(StoredAudio());
    }
    // A chant without audio is a new one: it follows on from the sentence confirmed last.
    const float begin = chant->rsc.empty() ? vqChantEditRules::LastConfirmedEnd() : chant->start;
    CListView* list = GetListView()->GetListView();
    const float width = list->getViewSize().width;
    list->AddNode(MakeFileRow(width, begin));
    list->AddNode(MakeTextRow(width, begin));
    CBottomListView* sheet = GetListView();
    // The max keeps a larger limit that is already set. In a window 800 high the sheet may grow to
    // at least 600.
    sheet->maxHeight =
        std::max(sheet->maxHeight, kSheetShare * CCDirector::sharedDirector()->getWinSize().height);
    return true;
}

CLCNodeContainer* CChantRscEdit::MakeFileRow(float width, float begin) {
    CLCNodeContainer* row = CLCNodeContainer::create();
    const float gap = CLCBase::GetDefaultGap() / 2;
    const std::string& audio = vqChantEditRules::PickedAudio();
    audioEdit = MakeEdit("@ctb_rsc_editaudiofile", audio, width / 3, kMoreIcon, fontSize);
    row->AddNode(audioEdit, 0, 0, 1, gap);
    player = CLCVoice::create();
    player->discWhenNoImage = false;
    // The default sound is named within the program's resources, a picked file by its whole path.
    const std::string playable = CCFileUtils::sharedFileUtils()->fullPathForFilename(audio.c_str());
    // Audio and player share what the row's borders and the gap between them leave.
    const float playerWidth = std::min(width / 2, width - 2 * row->lrBorderGap - width / 3 - gap);
    // The duration is divided by 1000 because the player takes seconds: 2500 becomes 2.5. With
    // borders and gap of 10 each, a width of 600 gives the player min(300, 370) = 300, and a width
    // of 120 gives min(60, 50) = 50. The clamp to zero covers rows too narrow for even that.
    player->Setup(playable.c_str(), GetPlatformInterface().GetMediaDuration(playable) / 1000.0f, nullptr, 0,
                  0, std::max(0.0f, playerWidth));
    player->startPos = begin;
    player->Build();
    row->AddNode(player, 0, 0, 1, gap);
    row->SetLayoutWidth(width);
    row->Build();
    return row;
}

CLCNodeContainer* CChantRscEdit::MakeTextRow(float width, float begin) {
    CLCNodeContainer* row = CLCNodeContainer::create();
    const float gap = CLCBase::GetDefaultGap() / 2;
    // The four fields share what the row's borders and the gaps between them leave; the translation takes
    // the rest, never less than a position field.
    const float inner = std::max(0.0f, width - 2 * row->lrBorderGap - 3 * gap);
    // The caps on inner keep the row from overflowing: two position fields take at most 2/5 and
    // the source 1/4, which leaves the translation at least 0.35. With a window of 900, a width of
    // 560 and an inner of 500, side is min(150, 100) = 100, source is min(140, 125) = 125 and the
    // translation gets 175.
    const float side = std::min(CCDirector::sharedDirector()->getWinSize().width / 6, inner / 5);
    const float source = std::min(width / 4, inner / 4);
    // With 12.5 confirmed last, a new chant shows "12.50" here. Before anything is confirmed begin
    // is 0, PositionText gives an empty text, and the field must be filled before OK is accepted.
    startEdit = MakePositionEdit(begin, "@ctb_rsc_editstart", side);
    endEdit = MakePositionEdit(chant->end, "@ctb_rsc_editend", side);
    sourceEdit = MakeEdit("@ctb_rsc_editorg", chant->org, source, nullptr, 0);
    translationEdit = MakeEdit("@ctb_rsc_edittext", chant->text, inner - 2 * side - source, kTranslateIcon,
                               kTranslateIconShare * fontSize);
    for (CLCEdit* edit : {startEdit, endEdit, sourceEdit, translationEdit})
        row->AddNode(edit, 0, 0, 1, gap);
    row->SetLayoutWidth(width);
    row->Build();
    return row;
}

CLCEdit* CChantRscEdit::MakeEdit(const char* caption, const std::string& text, float width, const char* icon,
                                 float iconHeight) {
    CLCEdit* edit = CLCEdit::create();
    // Above the field: the narrow edits have no room beside it.
    edit->SetCaption(caption, true, fontSize, kCaptionColour);
    edit->editable = true;
    edit->editFlags = 1;
    edit->fontSize = fontSize;
    edit->height = 1.2f * fontSize;
    edit->minHeight = 0;
    edit->maxLines = 1;
    // Narrow edits side by side: the gaps are the row's.
    edit->lrBorderGap = 0;
    // A null icon name, as the source edit passes, or a picture that cannot be created leaves the
    // edit without a picture; the rest of the set-up is the same.
    if (CCSprite* picture = icon ? CCSprite::create(icon) : nullptr) {
        const float height = picture->getContentSize().height;
        // Brings the picture to iconHeight whatever its own size: one 60 high that is wanted at 30
        // gets 0.5. A height of zero falls back to 1 instead of dividing by it.
        picture->setScale(height > 0 ? iconHeight / height : 1);
        // The white "more" dots are made for coloured bars; on the white sheet they take the captions' grey.
        picture->setColor(kCaptionColour);
        edit->SetBackgroundSprite(picture, false, false);
    }
    edit->InitWithContent(nullptr, width);
    edit->SetPlainText(text);
    // The edit passes itself as user data, so the one handler can tell by comparing pointers which
    // edit reported.
    edit->event.SetHandler(this, event_selector(CChantRscEdit::OnControlEvent), edit);
    edit->Build();
    return edit;
}

CLCEdit* CChantRscEdit::MakePositionEdit(float seconds, const char* caption, float width) {
    return MakeEdit(caption, vqChantEditRules::PositionText(seconds), width, kPositionIcon,
                    kPositionIconFactor * fontSize);
}

// Uses the edits and the player without testing them for null, so it must not run before
// BuildContent has made both rows.
bool CChantRscEdit::AfterShow() {
    for (CLCEdit* edit : {audioEdit, startEdit, endEdit, sourceEdit, translationEdit}) {
        edit->SetTouchPriority(kTouchPriority);
        edit->EnsureTouchPriority(kTouchPriority);
        edit->Build();
    }
    player->EnsureTouchPriority(kTouchPriority);
    return true;
}

// Answers true for every notification that arrives while IsHeld, even one from the source edit,
// which has no action of its own.
bool CChantRscEdit::OnControlEvent(int id, void*, void*, void* userData) {
    if (id != CLCBase::kEventNotify || !IsHeld())
        return false;
    auto* edit = static_cast<CLCEdit*>(userData);
    if (edit == audioEdit)
        OnPickAudio();
    else if (edit == startEdit || edit == endEdit)
        OnTakePosition(edit);
    else if (edit == translationEdit)
        OnTranslate();
    return true;
}

void CChantRscEdit::OnPickAudio() {
    std::string path;
    // A cancelled dialog or an empty path returns before anything is touched, so the old audio,
    // the remembered path and the positions stay as they were.
    if (!GetPlatformInterface().ShowOpenFileDialog("EditChant", ".mp3", &path) || path.empty())
        return;
    audioEdit->SetPlainText(path);
    audioEdit->Build();
    RememberAudio(path);
    SetAudio(path, 0);
    // Written as a literal because PositionText(0) would give an empty text, which Check refuses.
    startEdit->SetPlainText("0.0");
    startEdit->Build();
}

// Changes the file inside the existing player, so the player pointer that PlayerPosition compares
// with the media owner stays the same.
void CChantRscEdit::SetAudio(const std::string& path, float startSeconds) {
    player->SetVoice(GetPlatformInterface().GetMediaDuration(path) / 1000.0f, path.c_str());
    player->startPos = startSeconds;
    player->Build();
}

// The platform is asked for its position only while this sheet's player owns the media. Otherwise
// the result is 0, so the position of some other sound is never taken for this one. A reading of
// 4230 gives 4.23 seconds.
float CChantRscEdit::PlayerPosition() {
    CPlatformInterface& platform = GetPlatformInterface();
    return platform.IsMediaOwner(player) ? platform.GetMediaPosition(nullptr) / 1000.0f : 0;
}

// Formats the number itself instead of calling PositionText, so a position of 0 appears as "0.00"
// and not as an empty field.
void CChantRscEdit::OnTakePosition(CLCEdit* edit) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", PlayerPosition());
    edit->SetPlainText(text);
    edit->Build();
}

// The results belong together only once kOk is fired: the two texts are copied before the check,
// start and end after it.
bool CChantRscEdit::OnOk() {
    if (!player || player->voicePath.empty())
        return false;
    sourceText = TextOf(sourceEdit);
    translationText = TextOf(translationEdit);
    float from = 0;
    float to = 0;
    const vqChantEditRules::Verdict verdict = vqChantEditRules::Check(
        TextOf(startEdit), TextOf(endEdit), !sourceText.empty(), !translationText.empty(), &from, &to);
    // Only TooLong is explained to the user. A plain refusal, such as an empty end field or a
    // start that is not below the end, returns false without a message.
    if (verdict == vqChantEditRules::Verdict::TooLong) {
        ShowAutoClearMsg("length of voice is more than 30s");
        return false;
    }
    if (verdict != vqChantEditRules::Verdict::Accepted)
        return false;
    start = from;
    end = to;
    // Recorded before kOk is fired, so a handler that runs inside Fire already finds the new end.
    vqChantEditRules::ConfirmEnd(end);
    Fire(kOk, this, nullptr);
    return true;
}

void CChantRscEdit::OnTranslate() {
    const std::string source = TextOf(sourceEdit);
    if (source.empty()) {
        ShowAutoClearMsg("no source text.");
        return;
    }
    // Made at the first request and then used again for later ones; the reference is given back in
    // the destructor.
    if (!translator) {
        translator = vqChantTranslator::create();
        translator->retain();
    }
    // The sheet stays alive until the answer has been told.
    retain();
    // The callback captures the bare this pointer. The retain above is paired with the release in
    // the callback, after OnTranslation has finished with the sheet, or with the one below when
    // nothing was asked.
    const bool asked = translator->Translate(source, [this](const std::string& translation, int status) {
        OnTranslation(translation, status);
        release();
    });
    if (!asked) {
        release();
        ShowAutoClearMsg("translate failed: 0");
        return;
    }
    // Shown only when the request was accepted, because OnTranslation is what takes the box down
    // again.
    GetDialogServices().ShowWaitingBoxOnRunningScene(nullptr, ccc3(255, 255, 255), ccc3(0, 0, 0));
}

void CChantRscEdit::OnTranslation(const std::string& translation, int status) {
    GetDialogServices().HideWaitingBox();
    // A failure does not return here; the test for an empty translation below protects the edit. A
    // status of 200 without a translation therefore changes nothing and shows no message.
    if (status != 200) {
        char message[64];
        std::snprintf(message, sizeof message, "translate failed: %d", status);
        ShowAutoClearMsg(message);
    }
    // An empty answer must not wipe out what the user typed, and a sheet that is no longer held is
    // left alone even though OnTranslate's reference still keeps it alive.
    if (translation.empty() || !IsHeld())
        return;
    translationEdit->SetPlainText(translation);
    translationEdit->Build();
}
