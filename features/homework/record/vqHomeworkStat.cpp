/*
 * Looks up the text stored under "@" plus the key and reports it as a click, doing nothing without
 * a shell.
 */
#include "features/homework/record/vqHomeworkStat.h"

#include "app/public/vqShellApp.h"
#include "runtime/vqTextTables.h"

namespace {

constexpr int kHomeworkPage = 1146;

}  // namespace

void RecordHomeworkStat(const std::string& key) {
    vqShellApp* shell = vqApp::GetShellApp();
    const std::string name = "@" + key;
    if (shell)
        shell->ReportButtonClick(kHomeworkPage, GetRscString(name.c_str(), ""));
}
