// The classroom log readers on arbitrary bytes: a service element turned into a log record, whose kind
// object is written again; a statistics line read as each statistics kind and written again; and the
// bytes as an earlier statistics file whose unsent lines are read back from offsets the bytes name. A record
// made has an author and a kind bit of a listed kind, and a board copy a stored picture of positive size. A
// class-test question's display controls, from its record or from the bytes as its content, build into a
// finite, non-negative size.
#include "base/vqJson.h"
#include "engine/core/CCArray.h"
#include "engine/core/CCAutoreleasePool.h"
#include "features/classroom/logs/CCTLogBase.h"
#include "features/classroom/logs/CCTLogKinds.h"
#include "features/classroom/logs/CCTLogProblem.h"
#include "features/classroom/logs/CCTStatFile.h"
#include "features/classroom/logs/CCTStatLogItem.h"
#include "features/classroom/logs/CCTStatLogKinds.h"
#include "features/homework_v1/public/CHWItemInfo.h"
#include "tests/fuzz/ControlFuzzing.h"
#include "ui/widgets/base/CLCBase.h"

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

void check(bool condition) {
    if (!condition)
        std::abort();
}

// As the log cell shows a question: its controls at the cell's width, each built.
void showQuestion(CHWItemInfo& item, float width) {
    item.designScale = 1.5f;
    item.fontSize = 30;
    cocos2d::CCArray* controls = cocos2d::CCArray::create();
    const int made = item.CreateShowControls(controls);
    check(made >= 0 && static_cast<unsigned>(made) == controls->count());
    for (unsigned i = 0; i < controls->count(); ++i) {
        auto* control = static_cast<CLCBase*>(controls->objectAtIndex(i));
        control->SetLayoutWidth(width);
        if (control->Build())
            CheckBuiltSize(control);
    }
}

void readRecord(vqJson* element) {
    CCTLogBase* record = CCTLogBase::CreateFromJson(element);
    if (record == nullptr)
        return;
    check(record->userId != 0);
    check((record->tag & (CCTLogBase::kCopyScreen | CCTLogBase::kRedFlower | CCTLogBase::kProblem |
                          CCTLogBase::kShake | CCTLogBase::kRush)) != 0);
    if (auto* copy = dynamic_cast<CCTLogCopyScreen*>(record))
        check(!copy->imagePath.empty() && copy->imageWidth > 0 && copy->imageHeight > 0);
    if (auto* problem = dynamic_cast<CCTLogProblem*>(record)) {
        check(problem->ItemInfo() != nullptr);
        check(problem->GetCorrectRate() >= 0 && problem->GetCorrectRate() <= 100);
        std::string text;
        problem->GetCorrectAnswerText(&text);
        showQuestion(*problem->ItemInfo(), 600);
    }
    vqJson written;
    record->WriteJson(&written);
}

void readStatLine(vqJson* line) {
    CCTStatLogItem* kinds[] = {CCTStatLogItem::create(), CCTStatLogFlower::create(),
                               CCTStatLogShake::create(), CCTStatLogAnswer::create(13, 0),
                               CCTStatClassSession::create()};
    for (CCTStatLogItem* item : kinds) {
        item->ReadJson(line);
        vqJson written;
        item->WriteJson(&written);
        vqJson upload;
        item->WriteUploadJson(&upload);
    }
}

// Every line read back is one whole object line of the file.
void readBack(const std::string& bytes) {
    static const std::string path = "/tmp/fuzz-classroom-stat-" + std::to_string(::getpid()) + ".txt";
    FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr)
        return;
    std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::fclose(file);
    std::vector<int64_t> failed;
    for (size_t i = 0; i + 8 <= bytes.size() && failed.size() < 4; i += 8) {
        int64_t offset = 0;
        std::memcpy(&offset, bytes.data() + i, sizeof(offset));
        failed.push_back(offset % static_cast<int64_t>(bytes.size() + 2));
    }
    const int64_t tail = bytes.empty() ? -1 : static_cast<unsigned char>(bytes[0]) - 1;
    for (const std::string& line : CCTStatFile::ReadUnsent(path, failed, tail)) {
        check(!line.empty() && line.front() == '{' && line.back() == '}');
        check(line.find('\n') == std::string::npos);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    UseFixedMetricFonts();
    std::string text(reinterpret_cast<const char*>(data), size);
    std::unique_ptr<vqJson> element(new vqJson());
    if (element->parse(text.c_str())) {
        readRecord(element.get());
        readStatLine(element.get());
    }
    // The same bytes as the kind text of every listed kind.
    for (int tag : {0x4, 0x8, 0x10, 0x20, 0x100}) {
        vqJson wrapped;
        wrapped.setInt("user_id", 7);
        wrapped.setInt("tag", tag);
        wrapped.setStdString("title", text);
        readRecord(&wrapped);
    }
    readBack(text);
    // The bytes as a question's content.
    CHWItemInfo* question = CHWItemInfo::create();
    question->item_context = text;
    showQuestion(*question, size > 0 ? static_cast<float>(data[0]) * 4 : 0);
    cocos2d::CCPoolManager::sharedPoolManager()->pop();
    return 0;
}
