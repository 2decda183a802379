#pragma once

#include "runtime/CallbackInfo.h"

#include <map>
#include <string>

class vqHttpResponse;
class vqJson;

// The service's own error texts by code, loaded once a run: while the table is empty each entry into the
// app asks again. A code keeps the first text given for it. UI thread only.
class vqForeignTeacherErrorTexts : public cocos2d::CCObject {
public:
    static vqForeignTeacherErrorTexts& Shared();

    // Asks "/ftoto/err_msg?" unless the table holds an entry; the target is held until the reply.
    void LoadForeignTeacherErrorTexts(cocos2d::CCObject* target);
    void OnForeignTeacherErrorTexts(int status, vqHttpResponse* response, void* userData);
    // Reads a reply into the table; false (the table as it was) for a failed reply.
    bool Fill(vqJson* reply);

    // The text shown for a failed reply's code: the code's text, else the text of -1, else the program's
    // "unknown" text. A service text is no format: its first "%d" takes the code, "%%" is "%", any other
    // "%" stays as it stands.
    std::string TextFor(int code) const;

    bool empty() const { return m_texts.empty(); }
    void clear() { m_texts.clear(); }

private:
    vqForeignTeacherErrorTexts() = default;
    std::map<int, std::string> m_texts;
};
