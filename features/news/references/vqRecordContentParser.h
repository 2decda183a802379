#pragma once

#include "runtime/vqAppContentParser.h"

#include <memory>
#include <string>

class vqJson;

// A parser whose answer's data reads into a plain record of the parser's own: it makes, frees and names
// the record. The parser gives `static bool ReadRecord(vqJson*, Record*)` (false: no record, also for null
// data), `static std::string TitleOf(const Record&)` and `static std::string PictureOf(const Record&)`.
template <class Parser, class Record>
class vqRecordContentParser : public vqAppContentParser {
public:
    // A Record, deleted by FreeContent; null when the data make none.
    void* ParseContent(int, void* data) override {
        auto record = std::make_unique<Record>();
        return Parser::ReadRecord(static_cast<vqJson*>(data), record.get()) ? record.release() : nullptr;
    }
    bool FreeContent(void* record) override {
        delete AsRecord(record);
        return true;
    }
    std::string GetTitle(void* record) override { return record ? Parser::TitleOf(*AsRecord(record)) : ""; }
    std::string GetImage(void* record) override { return record ? Parser::PictureOf(*AsRecord(record)) : ""; }

protected:
    // The one answer of a fetch: the found object, else the result and message of a missing one.
    void AnswerFound(vqJson* found, int missingResult, const char* missingMessage) {
        if (found)
            NotifyResult(kResultFound, "", found, GetUserData());
        else
            NotifyResult(missingResult, missingMessage, nullptr, GetUserData());
    }

private:
    static Record* AsRecord(void* record) { return static_cast<Record*>(record); }
};
