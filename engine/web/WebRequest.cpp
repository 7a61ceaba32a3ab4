/*
 * Holds the outcome of one web request and makes received text fit for logging. PostForm hands a
 * new request to the engine's client, or fails it at once when there is none. Answer or Fail then
 * stores the result, and whichever comes first stands. ForLog copies valid characters and escapes
 * the rest, using Utf8Length to tell them apart.
 */
#include "engine/web/WebRequest.h"

#include "engine/core/Engine.h"
#include "engine/web/WebClient.h"

namespace engine {

std::shared_ptr<WebRequest> WebRequest::PostForm(std::string url, Fields fields)
{
    auto request = std::make_shared<WebRequest>(std::move(url), std::move(fields));
    WebClient* client = Engine::Exists() ? Engine::Current().GetSystem<WebClient>() : nullptr;
    if (client)
        client->Start(request);
    else
        request->Fail("no web client is installed");
    return request;
}

WebRequest::WebRequest(std::string url, Fields fields)
    : url(std::move(url))
    , fields(std::move(fields))
{
}

void WebRequest::Answer(long code, std::string body)
{
    if (IsDone())
        return;
    responseCode = code;
    text = std::move(body);
    // Completes last, so that the code and the text are in place for whoever was waiting.
    Complete();
}

void WebRequest::Fail(std::string message, std::string partialBody)
{
    if (IsDone())
        return;
    responseCode = 0;
    text = std::move(partialBody);
    error = std::move(message);
    Complete();
}

namespace {

// The length of the well-formed UTF-8 sequence at the start of text, or 0. C1 controls (U+0080 to
// U+009F) count as malformed, since some terminals obey them as escapes.
size_t Utf8Length(std::string_view text)
{
    auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    unsigned char lead = byte(0);
    // Leads 0x80 to 0xC1 give 0: they are continuation bytes or could only start an overlong form.
    size_t length = lead >= 0xF0 ? (lead <= 0xF4 ? 4 : 0) : lead >= 0xE0 ? 3 : lead >= 0xC2 ? 2 : 0;
    if (length == 0 || length > text.size())
        return 0;
    for (size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80)
            return 0;
    }
    unsigned char second = byte(1);
    // A longer form than needed is refused: 0xE0 followed by 0x9F encodes at most U+07FF, which
    // fits in two bytes.
    bool overlong = (lead == 0xE0 && second < 0xA0) || (lead == 0xF0 && second < 0x90);
    bool surrogate = lead == 0xED && second >= 0xA0;
    bool tooHigh = lead == 0xF4 && second >= 0x90;
    bool c1Control = lead == 0xC2 && second < 0xA0;
    return overlong || surrogate || tooHigh || c1Control ? 0 : length;
}

} // namespace

std::string WebRequest::ForLog(std::string_view text, size_t maxBytes)
{
    static constexpr char kHex[] = "0123456789abcdef";
    std::string shown;
    size_t i = 0;
    while (i < text.size() && i < maxBytes) {
        auto c = static_cast<unsigned char>(text[i]);
        size_t length = c >= 0x80 ? Utf8Length(text.substr(i)) : 0;
        if (length > 0) {
            // A character cut by the limit is left out rather than shown as stray bytes.
            if (i + length > maxBytes)
                break;
            shown.append(text.substr(i, length));
            i += length;
            continue;
        }
        ++i;
        // Doubled so that a backslash in the text cannot be mistaken for the start of an escape.
        if (c == '\\')
            shown += "\\\\";
        else if (c >= 0x20 && c < 0x7F)
            shown += static_cast<char>(c);
        else if (c == '\n')
            shown += "\\n";
        else if (c == '\r')
            shown += "\\r";
        else if (c == '\t')
            shown += "\\t";
        else
            shown += { '\\', 'x', kHex[c >> 4], kHex[c & 0xF] };
    }
    // The limit counts bytes read, not written, so escapes can make the result longer than
    // maxBytes. A plain text of 300 bytes under a limit of 256 ends in "... (300 bytes in all)".
    if (i < text.size())
        shown += "... (" + std::to_string(text.size()) + " bytes in all)";
    return shown;
}

} // namespace engine
