#include "features/classroom/logs/CCTLogKinds.h"

#include "app/public/CResourceRef.h"
#include "app/public/CUploadFiles.h"
#include "base/vqJson.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/classroom/logs/CCTLogDisplay.h"
#include "features/classroom/logs/CCTLogText.h"
#include "runtime/vqTextTables.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/content/CLCImage.h"

#include <cstring>
#include <memory>

namespace {

constexpr int kClassToolsAppId = 1171;

template <typename Record>
Record* Autoreleased(Record* record) {
    record->autorelease();
    return record;
}

// A reference from the service names a stored resource, never a file of this computer.
bool IsStoredResource(const char* text) {
    if (text == nullptr || *text == '\0' || std::strstr(text, "?local=") != nullptr)
        return false;
    CResourceRef reference;
    return reference.Parse(text, CResourceRef::Origin::Outside) && !reference.IsEmpty() &&
           reference.GetLocalPath().empty();
}

bool ReadIds(vqJson* kind, std::vector<int>* ids) {
    ids->clear();
    kind->getIntVector("ids", ids);
    return !ids->empty();
}

}  // namespace

CCTLogCopyScreen* CCTLogCopyScreen::create() {
    return Autoreleased(new CCTLogCopyScreen());
}

bool CCTLogCopyScreen::ReadKindJson(vqJson* kind) {
    const char* image = kind->getString("img", "");
    imageWidth = kind->getInt("w", 0);
    imageHeight = kind->getInt("h", 0);
    if (!IsStoredResource(image) || imageWidth <= 0 || imageHeight <= 0) {
        imagePath.clear();
        return false;
    }
    imagePath = image;
    return true;
}

bool CCTLogCopyScreen::WriteKindJson(vqJson* out) {
    if (imagePath.empty())
        return false;
    out->setStdString("img", imagePath);
    out->setInt("w", imageWidth);
    out->setInt("h", imageHeight);
    return true;
}

void CCTLogCopyScreen::GetTitle(std::string* out) {
    *out = "@ct_bansbhu";
}

bool CCTLogCopyScreen::AddUploadFiles(CUploadFiles* batch) {
    if (!imagePath.empty())
        batch->AddFile(imagePath.c_str(), kClassToolsAppId, 0, false, imageWidth, imageHeight, 0, 0, 0);
    return true;
}

void CCTLogCopyScreen::GetSuccessMsg(std::string* out) {
    *out = "@ct_log_copyscreenok";
}

CCTLogShake* CCTLogShake::create() {
    return Autoreleased(new CCTLogShake());
}

bool CCTLogShake::ReadKindJson(vqJson* kind) {
    return ReadIds(kind, &studentIds);
}

bool CCTLogShake::WriteKindJson(vqJson* out) {
    if (studentIds.empty())
        return false;
    out->addIntVector("ids", &studentIds);
    return true;
}

void CCTLogShake::GetTitle(std::string* out) {
    *out = "@shake_title";
}

CCTLogRush* CCTLogRush::create() {
    return Autoreleased(new CCTLogRush());
}

bool CCTLogRush::ReadKindJson(vqJson* kind) {
    studentId = kind->getInt("sid", 0);
    return studentId != 0;
}

bool CCTLogRush::WriteKindJson(vqJson* out) {
    if (studentId == 0)
        return false;
    out->setInt("sid", studentId);
    return true;
}

void CCTLogRush::GetTitle(std::string* out) {
    *out = "@ct_rush_title";
}

CCTLogRedFlower* CCTLogRedFlower::create() {
    return Autoreleased(new CCTLogRedFlower());
}

bool CCTLogRedFlower::ReadKindJson(vqJson* kind) {
    count = kind->getInt("cnt", 0);
    reason = kind->getString("reason", "");
    return ReadIds(kind, &studentIds);
}

bool CCTLogRedFlower::WriteKindJson(vqJson* out) {
    out->setInt("cnt", count);
    out->setStdString("reason", reason);
    out->addIntVector("ids", &studentIds);
    return !studentIds.empty();
}

void CCTLogRedFlower::GetTitle(std::string* out) {
    *out = "@redflower_give";
}

CCTLogAction* CCTLogAction::create() {
    return Autoreleased(new CCTLogAction());
}

bool CCTLogAction::ReadKindJson(vqJson* kind) {
    p1 = kind->getInt("p1", 0);
    p2 = kind->getInt("p2", 0);
    p = kind->getString("p", "");
    return true;
}

bool CCTLogAction::WriteKindJson(vqJson* out) {
    if (p1 != 0)
        out->setInt("p1", p1);
    if (p2 != 0)
        out->setInt("p2", p2);
    if (!p.empty())
        out->setStdString("p", p);
    return true;
}

CCTLogException* CCTLogException::create() {
    return Autoreleased(new CCTLogException());
}

bool CCTLogException::ReadKindJson(vqJson* kind) {
    code = static_cast<uint32_t>(kind->getInt64("code", 0));
    eip = static_cast<uint32_t>(kind->getInt64("eip", 0));
    esp = static_cast<uint32_t>(kind->getInt64("esp", 0));
    stack = kind->getString("stack", "");
    return true;
}

bool CCTLogException::WriteKindJson(vqJson* out) {
    out->setInt64("code", code);
    out->setInt64("eip", eip);
    out->setInt64("esp", esp);
    out->setStdString("stack", stack);
    return true;
}

namespace {

// Board pictures take at most this share of the scene's height.
constexpr float kBoardHeightShare = 0.667f;

float SceneHeight() {
    cocos2d::CCDirector* director = cocos2d::CCDirector::sharedDirector();
    cocos2d::CCScene* scene = director->getRunningScene();
    return scene ? scene->getContentSize().height : director->getWinSize().height;
}

// A resource text must hold one "%s" and then one "%d" before it is used as the label's format.
bool IsReasonCountFormat(const std::string& format) {
    size_t at = 0;
    std::string conversions;
    while ((at = format.find('%', at)) != std::string::npos && at + 1 < format.size()) {
        conversions += format[at + 1];
        at += 2;
    }
    return conversions == "sd";
}

}  // namespace

cocos2d::CCNode* CCTLogCopyScreen::CreateContentNode(float width) {
    const float limit = kBoardHeightShare * SceneHeight();
    const float shownHeight = limit > imageHeight ? static_cast<float>(imageHeight) : limit;
    const float shownWidth = static_cast<float>(imageWidth) * shownHeight / static_cast<float>(imageHeight);
    CLCImage* image = CLCImage::create();
    if (!image || !image->Setup(imagePath.c_str(), imageWidth, imageHeight, std::min(width, shownWidth)))
        return nullptr;
    // The cell places its content: the picture takes the whole width it is given.
    image->lrBorderGap = 0;
    image->Build();
    return image;
}

cocos2d::CCNode* CCTLogShake::CreateContentNode(float width) {
    std::unique_ptr<CCTLogText> text(CCTLogText::Make(width));
    if (!text)
        return nullptr;
    text->AddRun(CCTLogDisplay::ToolText("log_shake"));
    text->AddStudentNames(studentIds);
    return text->Finish(this);
}

cocos2d::CCNode* CCTLogRush::CreateContentNode(float width) {
    std::unique_ptr<CCTLogText> text(CCTLogText::Make(width));
    if (!text)
        return nullptr;
    text->SetBold(true);
    if (CCTLogDisplay::IsHighlighted(studentId))
        text->SetColor(CCTLogDisplay::kHighlight);
    text->AddName(studentId);
    text->SetColor(CCTLogDisplay::kPlain);
    text->SetBold(false);
    text->AddRun(GetRscString("@ct_rush_log"));
    return text->Finish(this);
}

cocos2d::CCNode* CCTLogRedFlower::CreateContentNode(float width) {
    std::unique_ptr<CCTLogText> text(CCTLogText::Make(width));
    if (!text)
        return nullptr;
    const std::string format = CCTLogDisplay::ToolText("log_redflower");
    std::string label;
    if (IsReasonCountFormat(format))
        FormatRscString(&label, format.c_str(), reason.c_str(), count);
    else
        label = format;
    text->AddRun(label);
    text->AddStudentNames(studentIds);
    return text->Finish(this);
}
