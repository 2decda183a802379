// Institution replies, drafts, the map app's answer and the recent-search file come from outside: any text
// may reach the institution's server and editor readers, its sub-record readers, the map answer reader and
// the search-file reader. None may crash, no list grows past its bound and no position lies off the globe.
#include "base/vqJson.h"
#include "features/training/editors/vqTrainingMapAnswer.h"
#include "features/training/records/CTrainingInfo.h"
#include "features/training/records/CTrainingLessonInfo.h"
#include "features/training/records/CTrainingTeacherInfo.h"
#include "features/training/search/vqSearchHistoryFile.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    if (const CGPSPosInfo place = vqTrainingMapAnswer::Read(text.c_str());
        place.IsKnown() && (place.lon < -180 || place.lon > 180 || place.lat < -90 || place.lat > 90))
        std::abort();
    vqJson reply;
    if (reply.parse(text.c_str())) {
        auto* info = new CTrainingInfo();
        info->InitFromJson(&reply);
        info->InitFromEditorJson(&reply);
        if (info->types.size() > 2 * CTrainingInfo::kMaxTypes || info->lessons.size() > CTrainingInfo::kMaxSubRecords ||
            info->teachers.size() > CTrainingInfo::kMaxSubRecords)
            std::abort();
        vqJson written;
        info->SaveToEditorJson(&written);
        vqJson uploadForm;
        info->WriteLessons(&uploadForm, false);
        info->WriteTeachers(&uploadForm, false);
        info->release();
        auto* lesson = new CTrainingLessonInfo();
        lesson->InitFromJson(&reply);
        if (lesson->teachers.size() > CTrainingLessonInfo::kMaxTeachers)
            std::abort();
        lesson->release();
        auto* teacher = new CTrainingTeacherInfo();
        teacher->InitFromJson(&reply);
        teacher->release();
    }
    char path[] = "/tmp/fuzz-search-XXXXXX";
    const int fd = mkstemp(path);
    if (fd < 0)
        return 0;
    const bool written = write(fd, data, size) == static_cast<ssize_t>(size);
    close(fd);
    vqJson doc;
    if (written)
        vqSearchHistoryFile::Read(path, &doc);
    std::remove(path);
    std::remove((std::string(path) + ".damaged").c_str());
    return 0;
}
