/*
 * Turns inline markup into a flat list of segments and joins the text ones again. Parse hands the
 * markup to vqReadRichSegments, whose callback copies each segment into a reference-counted
 * object, appends it to segments and counts it as text or other. GetPlainText then walks that
 * list, so it returns nothing before Parse has run.
 */
#include "ui/common/CRichAnalyse.h"

#include "runtime/vqRichMarkup.h"

#include <cstring>
#include <strings.h>

using namespace cocos2d;

namespace {

// Case is ignored, so "Text" and "TEXT" count as text too.
bool isText(const std::string& type) {
    return strcasecmp(type.c_str(), "text") == 0;
}

}  // namespace

CRichSegmentParamInfo* CRichSegmentParamInfo::create() {
    auto* info = new CRichSegmentParamInfo();
    info->autorelease();
    return info;
}

CRichSegmentInfo* CRichSegmentInfo::create() {
    auto* info = new CRichSegmentInfo();
    info->params = CCArray::create();
    // CCArray::create returns an autoreleased array, so this retain keeps it alive until the
    // destructor releases it.
    info->params->retain();
    info->autorelease();
    return info;
}

CRichSegmentInfo::~CRichSegmentInfo() {
    if (params)
        params->release();
}

CRichAnalyse* CRichAnalyse::create() {
    auto* analyse = new CRichAnalyse();
    analyse->autorelease();
    return analyse;
}

CRichAnalyse::CRichAnalyse() : segments(CCArray::create()) {
    segments->retain();
}

CRichAnalyse::~CRichAnalyse() {
    segments->release();
}

std::string CRichAnalyse::PlainTextOf(const std::string& text) {
    // The empty test comes first because an empty text has no tag to look at.
    if (text.empty() || text[0] != '<')
        return text;
    CRichAnalyse* analyser = create();
    analyser->Parse(text.c_str());
    return analyser->GetPlainText();
}

// The list and both counters are never reset, so a second call on the same object adds to the
// first.
bool CRichAnalyse::Parse(const char* markup) {
    if (!markup)
        return true;
    vqReadRichSegments(std::string_view(markup, std::strlen(markup)), [this](vqRichSegment& segment) {
        CRichSegmentInfo* info = CRichSegmentInfo::create();
        info->type = segment.type;
        info->name = segment.name;
        info->size = segment.size;
        // The payload is moved out, so segment.payload must not be read after this.
        info->payload = std::move(segment.payload);
        for (const auto& attribute : segment.params) {
            CRichSegmentParamInfo* param = CRichSegmentParamInfo::create();
            param->key = attribute.key;
            param->value = attribute.value;
            param->intValue = attribute.IntValue();
            info->params->addObject(param);
        }
        segments->addObject(info);
        if (isText(info->type))
            ++textCount;
        else
            ++otherCount;
    });
    return true;
}

std::string CRichAnalyse::GetPlainText() const {
    std::string text;
    for (unsigned i = 0; i < segments->count(); ++i) {
        auto* info = static_cast<CRichSegmentInfo*>(segments->objectAtIndex(i));
        if (isText(info->type))
            text += info->payload;
    }
    return text;
}
