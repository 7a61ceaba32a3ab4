#pragma once

#include "engine/core/AsyncOperation.h"

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

// One HTTP exchange run by the WebClient over later frames. A routine can co_await it.
// ResponseCode is the server's status (0 when no answer came); Error describes a failed
// exchange (refused, timed out, cancelled, an answer too long...) and stays empty whenever the
// server's whole answer arrived, whatever the status.
class WebRequest : public AsyncOperation {
public:
    using Fields = std::vector<std::pair<std::string, std::string>>;

    // POSTs the fields, in order, as an application/x-www-form-urlencoded body through the
    // engine's WebClient; without one the request is done at once with an error.
    [[nodiscard]] static std::shared_ptr<WebRequest> PostForm(std::string url, Fields fields);

    WebRequest(std::string url, Fields fields);

    [[nodiscard]] const std::string& Url() const { return url; }
    [[nodiscard]] const Fields& FormFields() const { return fields; }
    [[nodiscard]] long ResponseCode() const { return responseCode; }
    [[nodiscard]] const std::string& Text() const { return text; }
    [[nodiscard]] const std::string& Error() const { return error; }

    // Called by the client once the exchange is over; later calls are ignored. A failed exchange may
    // keep the part of the answer that was read, for the log.
    void Answer(long code, std::string body);
    void Fail(std::string message, std::string partialBody = {});

    // Text from a server made fit for one log line: at most maxBytes of it, with line breaks, terminal
    // controls and bytes that are not UTF-8 written as escapes, so an answer cannot forge log lines.
    [[nodiscard]] static std::string ForLog(std::string_view text, size_t maxBytes = kLoggedBytes);
    static constexpr size_t kLoggedBytes = 256;

private:
    std::string url;
    Fields fields;
    long responseCode = 0;
    std::string text;
    std::string error;
};

} // namespace engine
