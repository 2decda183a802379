#pragma once

#include <string>

class CURI;

// The parameters of an app-1065 link, which may come from anywhere (messages, pages, the clipboard): a
// "newsid" of at most 64 bytes without control characters opens the article; "channelid" is a decimal int
// (else -1: the plain home); "title" is cut to 256 characters. Id and title are percent-decoded first.
struct vqNewsLinkParams {
    static constexpr size_t kLargestNewsIdBytes = 64;
    static constexpr int kLargestTitleChars = 256;

    std::string newsId;
    int channelId = -1;
    std::string title;

    static vqNewsLinkParams Read(const CURI* params);
    static vqNewsLinkParams Read(const char* newsId, const char* channelId, const char* title);
};

// A value of a program link of the channel news: every ASCII character but the unreserved ones is
// percent-encoded so that the value stays one value; other bytes (the text's own letters) stay as they are.
std::string vqNewsLinkValue(const std::string& value);
