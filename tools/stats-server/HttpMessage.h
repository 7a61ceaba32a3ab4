#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace stats {

using Fields = std::vector<std::pair<std::string, std::string>>;

// One whole request as the connection reader parsed it: the path and form fields decoded, the body
// whole (chunks joined).
struct HttpRequest {
    std::string remoteAddr;
    std::string method;
    std::string path;
    // HTTP/1.0 or HTTP/1.1; the minor version is all that differs.
    int minorVersion = 1;
    Fields headers;
    // The query's fields first, then a form body's, as they came.
    Fields params;
    std::string body;
    bool keepAlive = true;

    // The first header of that name, any case; null when there is none.
    [[nodiscard]] const std::string* Header(std::string_view name) const;
    [[nodiscard]] bool HasParam(std::string_view name) const;
    // The first field of that name, empty when there is none.
    [[nodiscard]] std::string ParamValue(std::string_view name) const;
};

struct HttpResponse {
    int status = 200;
    std::string body;
    std::string contentType;
    // Further headers, as they are sent.
    Fields headers = {};
};

[[nodiscard]] bool SameLetters(std::string_view a, std::string_view b);
// Percent escapes decoded; in form fields "+" is a space too.
[[nodiscard]] std::string DecodeUrl(std::string_view text, bool isFormField);
void AppendFormFields(std::string_view text, Fields& into);

// The whole answer on the wire. A kept connection says how long it may idle and how many requests
// it may still carry.
[[nodiscard]] std::string Serialize(
    const HttpResponse& response, bool close, int keepAliveSeconds, size_t requestsLeft);

// A field from a client as one log line may show it: anything but printable ASCII escaped, so that no
// value can end the line or steer the terminal, and long values cut short.
[[nodiscard]] std::string Shown(std::string_view text);

} // namespace stats
