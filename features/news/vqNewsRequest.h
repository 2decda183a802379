#pragma once

#include "base/vqHttpParams.h"
#include "features/news/vqNewsArticle.h"
#include "runtime/CVQHttpClient.h"
#include "runtime/vqDialogServices.h"

#include <optional>
#include <string>

class vqHttpResponse;
class vqJson;

// The school-news app.
inline constexpr int kNewsAppId = 1104;

// The handlers of the news service.
namespace vqNewsPaths {
inline constexpr const char* kDetail = "/information/Detail.ashx";
inline constexpr const char* kCommon = "/information/Common.ashx";
inline constexpr const char* kCollect = "/information/Collect.ashx";
inline constexpr const char* kColumn = "/information/Column.ashx";
}  // namespace vqNewsPaths

// One form post to the news service: "m" first, then the method's fields in the order they are added
// (texts with add, numbers with addInt). Sent on the API server's client with the calling screen as the
// target, so the reply of a released screen is dropped.
class vqNewsRequest {
public:
    vqNewsRequest(const char* path, const char* method);
    // A method named in the path ("…?m=GetSegmentDefine"): no form fields at all.
    static vqNewsRequest PathOnly(const char* pathWithMethod);
    // A form whose method wants "m" later than first: the caller adds it as a text where it belongs.
    static vqNewsRequest MethodPlacedByCaller(const char* path);

    vqNewsRequest& Text(const char* name, const std::string& value);
    vqNewsRequest& Number(const char* name, int value);
    // The signed-in user's id, 0 without a login.
    vqNewsRequest& UserId();

    // False when there is no API client or the request could not be queued.
    bool Send(cocos2d::CCObject* target, SEL_HttpResponse callback, void* userData) const;
    const vqHttpParams& Params() const { return m_params; }
    const std::string& Path() const { return m_path; }

private:
    vqNewsRequest(std::string path, bool pathOnly) : m_path(std::move(path)), m_bPathOnly(pathOnly) {}

    std::string m_path;
    bool m_bPathOnly = false;
    mutable vqHttpParams m_params;
};

// The failure box of the news screens: the reply's message, or the unknown-error text when it gave none.
void vqNewsShowFailure(const std::string& message);
// The signed-in user's id, 0 without a login.
int vqNewsLoginUserId();

// The three checks of a news reply; each removes the waiting box and shows what failed.
enum class vqNewsCheck {
    // The reply parses; the outcome is not looked at.
    Parse = 1,
    // The outcome ("result", else "code") is 0, else the reply's "msg" is shown.
    Outcome = 2,
    // A news error code shows its text; another outcome than 0 shows the reply's "msg" as a failure.
    ErrorCodes = 3,
};

// The reply when the handling goes on, null when it ends. The reply belongs to the response. A news error
// code's box tells target's closed when it is closed.
vqJson* vqNewsCheckReply(vqNewsCheck check, int status, vqHttpResponse* response,
                         cocos2d::CCObject* target = nullptr, SEL_MsgBoxHandler closed = nullptr);
// The article of a reply's "data" object (GetInformationInfo), the reply checked to parse; none without one.
std::optional<vqNewsArticle> vqNewsArticleOfReply(int status, vqHttpResponse* response);

// The page indices of a paged list.
struct vqNewsPaging {
    int pageSize = 6;
    int page = 0;
    int lastPage = 0;

    int Begin() const { return page * pageSize; }
    // The last page from a reply's "total"; none above the first for a total of 0 or less.
    void TakeTotal(int64_t total);
    bool HasNext() const { return page < lastPage; }
};
