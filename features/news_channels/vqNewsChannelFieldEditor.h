#pragma once

#include "features/news_channels/vqNewsChannelTextEditor.h"
#include "runtime/CVQHttpClient.h"

#include <string>

class vqHttpResponse;

// The editors of the managed channel's name and synopsis: OK saves the text at once and, once the server
// took it, into the news home's record; a refusal keeps the typed text.
class vqNewsChannelFieldEditor : public vqNewsChannelTextEditor {
public:
    ~vqNewsChannelFieldEditor() override;

protected:
    vqNewsChannelFieldEditor(Kind kind, int channelId)
        : vqNewsChannelTextEditor(kind), m_kind(kind), m_nChannelId(channelId) {}
    std::string InitialText() const override;
    void OnOk(const std::string& text) override;

private:
    void OnUpdateReply(int status, vqHttpResponse* response, void* userData);

    const Kind m_kind;
    const int m_nChannelId;
    std::string m_strSent;
};
