/*
 * Decodes and looks up the fields of a request, and turns a response into the bytes sent on the
 * wire. AppendFormFields splits text at its separators and passes the parts to DecodeUrl, building
 * a list of the kind that HasParam and ParamValue search. Serialize goes the other way, and Shown
 * escapes client text for the log. The functions keep no state between calls.
 */
#include "tools/stats-server/HttpMessage.h"

#include <algorithm>
#include <cctype>

namespace stats {

namespace {

int HexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

const char* ReasonPhrase(int status)
{
    struct Entry {
        int status;
        const char* reason;
    };
    static constexpr Entry kReasons[] = {
        { 100, "Continue" },
        { 200, "OK" },
        { 400, "Bad Request" },
        { 403, "Forbidden" },
        { 404, "Not Found" },
        { 413, "Payload Too Large" },
        { 431, "Request Header Fields Too Large" },
        { 500, "Internal Server Error" },
        { 501, "Not Implemented" },
        { 503, "Service Unavailable" },
    };
    for (const Entry& entry : kReasons) {
        if (entry.status == status)
            return entry.reason;
    }
    return "Unknown";
}

// The scan runs from the front, so with duplicates the first field wins. The result points into
// fields and lasts only while that vector is unchanged.
const std::string* FindField(const Fields& fields, std::string_view name, bool anyCase)
{
    for (const auto& [key, value] : fields) {
        if (anyCase ? SameLetters(key, name) : key == name)
            return &value;
    }
    return nullptr;
}

} // namespace

const std::string* HttpRequest::Header(std::string_view name) const
{
    return FindField(headers, name, true);
}

bool HttpRequest::HasParam(std::string_view name) const
{
    return FindField(params, name, false) != nullptr;
}

std::string HttpRequest::ParamValue(std::string_view name) const
{
    const std::string* value = FindField(params, name, false);
    return value ? *value : std::string();
}

bool SameLetters(std::string_view a, std::string_view b)
{
    // The size check comes first because std::equal reads as many characters of b as a has. The
    // casts are needed since std::tolower is undefined for most negative values.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
    });
}

std::string DecodeUrl(std::string_view text, bool isFormField)
{
    std::string decoded;
    decoded.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        // An escape needs two hex digits after the percent sign; otherwise the sign is copied as
        // it stands, so 100% stays 100%. %41 gives 4 * 16 + 1 = 65, the letter A.
        int high = c == '%' && i + 2 < text.size() ? HexValue(text[i + 1]) : -1;
        int low = high >= 0 ? HexValue(text[i + 2]) : -1;
        if (low >= 0) {
            decoded += static_cast<char>(high * 16 + low);
            i += 2;
        } else {
            decoded += isFormField && c == '+' ? ' ' : c;
        }
    }
    return decoded;
}

void AppendFormFields(std::string_view text, Fields& into)
{
    while (!text.empty()) {
        size_t end = std::min(text.find('&'), text.size());
        std::string_view pair = text.substr(0, end);
        text.remove_prefix(std::min(end + 1, text.size()));
        if (pair.empty())
            continue;
        // Splitting happens before decoding, so an escaped & or = stays part of its field. a=1&&b
        // gives a with 1 and b with an empty value; the empty piece between them is skipped.
        size_t equals = std::min(pair.find('='), pair.size());
        std::string_view value = equals < pair.size() ? pair.substr(equals + 1) : std::string_view();
        into.emplace_back(DecodeUrl(pair.substr(0, equals), true), DecodeUrl(value, true));
    }
}

std::string Serialize(const HttpResponse& response, bool close, int keepAliveSeconds, size_t requestsLeft)
{
    std::string text
        = "HTTP/1.1 " + std::to_string(response.status) + " " + ReasonPhrase(response.status) + "\r\n";
    if (close)
        text += "Connection: close\r\n";
    text += "Content-Length: " + std::to_string(response.body.size()) + "\r\n";
    if (!response.contentType.empty())
        text += "Content-Type: " + response.contentType + "\r\n";
    for (const auto& [name, value] : response.headers)
        text.append(name).append(": ").append(value).append("\r\n");
    if (!close)
        text += "Keep-Alive: timeout=" + std::to_string(keepAliveSeconds)
            + ", max=" + std::to_string(requestsLeft) + "\r\n";
    return text + "\r\n" + response.body;
}

std::string Shown(std::string_view text)
{
    static constexpr char kHex[] = "0123456789abcdef";
    static constexpr size_t kMaxShown = 256;
    std::string shown;
    for (size_t i = 0; i < text.size() && i < kMaxShown; ++i) {
        // Unsigned, so that bytes from 0x80 up give a valid index into kHex: 0xE9 is shown as
        // \xe9. Doubling the backslash keeps a typed \n apart from a real line feed.
        auto c = static_cast<unsigned char>(text[i]);
        if (c == '\\')
            shown += "\\\\";
        else if (c == '\n')
            shown += "\\n";
        else if (c >= 0x20 && c < 0x7F)
            shown += static_cast<char>(c);
        else
            shown += { '\\', 'x', kHex[c >> 4], kHex[c & 0xF] };
    }
    // The limit is on input bytes: of 300, the first 256 are shown, then the note with 300.
    if (text.size() > kMaxShown)
        shown += "... (" + std::to_string(text.size()) + " bytes)";
    return shown;
}

} // namespace stats
