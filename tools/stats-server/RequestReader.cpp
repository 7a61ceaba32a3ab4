/*
 * Turns the bytes of one connection into HTTP/1.x requests with a state machine over a single
 * buffer. New bytes are appended, then steps run one after another until one lacks input, the
 * request is whole or it is refused; the phase says which step comes next. The unread part of the
 * buffer starts at pos, so a step that lacks input leaves its bytes there and runs again on the
 * next call. Once a request is complete, the caller takes it, which resets the state, and then
 * resumes on whatever bytes are still held.
 */
#include "tools/stats-server/RequestReader.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <utility>

namespace stats {

namespace {

// A chunk's size line is a few hex digits; anything longer is not a client speaking HTTP.
constexpr size_t kMaxChunkLine = 1024;

// Matched with case, so "get" is refused like an unknown method.
constexpr std::string_view kMethods[]
    = { "GET", "HEAD", "POST", "PUT", "DELETE", "CONNECT", "OPTIONS", "TRACE", "PATCH" };

// The carriage return goes too, because a chunk's size line is cut at its line feed and still ends
// in one.
std::string_view Trimmed(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r'))
        text.remove_suffix(1);
    return text;
}

// Splits off the text up to the next line feed, without its carriage return.
std::string_view NextLine(std::string_view& text)
{
    // Without a line feed, find gives npos; clamping it to the size returns the whole rest as the
    // last line and leaves the text empty.
    size_t end = std::min(text.find('\n'), text.size());
    std::string_view line = text.substr(0, end);
    text.remove_prefix(std::min(end + 1, text.size()));
    if (!line.empty() && line.back() == '\r')
        line.remove_suffix(1);
    return line;
}

// Blanks, control characters and separators fail. Bytes from 0x80 up fail as well, whether char is
// signed (they are negative) or not (they exceed 0x7F).
bool IsTokenChar(char c)
{
    return c > 0x20 && c < 0x7F && std::string_view("()<>@,;:\\\"/[]?={}").find(c) == std::string_view::npos;
}

// True when a comma-separated header value (Connection) names the option, any case.
bool ListsOption(const std::string* value, std::string_view option)
{
    if (!value)
        return false;
    std::string_view rest = *value;
    while (!rest.empty()) {
        // For "keep-alive, Close" the first turn compares "keep-alive" and the second " Close",
        // which matches "close" once trimmed.
        size_t comma = std::min(rest.find(','), rest.size());
        if (SameLetters(Trimmed(rest.substr(0, comma)), option))
            return true;
        rest.remove_prefix(std::min(comma + 1, rest.size()));
    }
    return false;
}

} // namespace

RequestReader::RequestReader(size_t maxHeaderBytes, size_t maxBodyBytes)
    : maxHeaderBytes(maxHeaderBytes)
    , maxBodyBytes(maxBodyBytes)
{
}

RequestReader::Status RequestReader::Add(std::string_view bytes)
{
    if (phase == Phase::Failed)
        return Status::Refused;
    // What was read is dropped before more comes, so that long chunk lines cannot pile up.
    if (pos > 0) {
        buffer.erase(0, pos);
        // An index into the buffer, so it moves back with the erased bytes. Reading a body carries
        // pos past it, hence the clamp to 0 instead of a wrapped subtraction.
        scanned -= std::min(scanned, pos);
        pos = 0;
    }
    buffer.append(bytes);
    return Resume();
}

RequestReader::Status RequestReader::Resume()
{
    // Cannot spin: a step returns true only after it has changed the phase.
    while (Step()) { }
    return phase == Phase::Done  ? Status::Complete
        : phase == Phase::Failed ? Status::Refused
                                 : Status::NeedMore;
}

bool RequestReader::Step()
{
    switch (phase) {
    case Phase::Head:
        return ReadHead();
    case Phase::Body:
        return ReadBody();
    case Phase::ChunkSize:
        return ReadChunkSize();
    case Phase::ChunkData:
        return ReadChunkData();
    case Phase::ChunkEnd:
        return ReadChunkEnd();
    case Phase::Trailers:
        return ReadTrailers();
    case Phase::Done:
    case Phase::Failed:
        break;
    }
    return false;
}

// Call Resume afterwards, since pipelined bytes moved to the front here are not parsed yet.
// Resetting scanned matters: left at its old value, the search in ReadHead could start beyond the
// end of the next head. DecideBody sets bodyLeft anew for each request, so it needs no reset.
HttpRequest RequestReader::TakeRequest()
{
    HttpRequest taken = std::move(request);
    request = {};
    buffer.erase(0, pos);
    pos = 0;
    scanned = 0;
    trailerBytes = 0;
    continueWanted = false;
    phase = Phase::Head;
    return taken;
}

bool RequestReader::HasStarted() const
{
    // While a body is awaited there may be no unread bytes, so the phase counts too. Blank lines
    // count only until ReadHead drops them.
    return phase != Phase::Head || Available() > 0;
}

bool RequestReader::TakeContinueWanted()
{
    return std::exchange(continueWanted, false);
}

// Returns false so that a step can return its result directly, which also ends the loop in Resume.
bool RequestReader::Refuse(int status, std::string reason)
{
    phase = Phase::Failed;
    refusedStatus = status;
    refusedReason = std::move(reason);
    return false;
}

// Runs once the body is whole. Form fields are added to the same params as those of the query. The
// false it returns stops the loop, and Resume then reports Complete.
bool RequestReader::Finish()
{
    const std::string* type = request.Header("Content-Type");
    if (type) {
        // Parameters are cut off, so "application/x-www-form-urlencoded; charset=UTF-8" still
        // counts as a form.
        std::string_view media = Trimmed(std::string_view(*type).substr(0, type->find(';')));
        if (SameLetters(media, "application/x-www-form-urlencoded"))
            AppendFormFields(request.body, request.params);
    }
    phase = Phase::Done;
    return false;
}

bool RequestReader::ReadHead()
{
    // Blank lines before a request line are allowed, and some clients send one after a body; they are
    // dropped at once, so that a client sending nothing else holds no memory.
    if (scanned <= pos) {
        while (Available() > 0 && (buffer[pos] == '\r' || buffer[pos] == '\n'))
            ++pos;
        if (Available() == 0) {
            buffer.clear();
            pos = 0;
            scanned = 0;
            return false;
        }
    }
    // Only the new bytes are searched, so a head trickled a byte at a time is read in linear time.
    size_t from = std::max(pos, scanned >= 2 ? scanned - 2 : 0);
    size_t end = std::string::npos;
    // The head ends at a line feed followed by another, with or without a carriage return between.
    // That ending may be split between reads: with 50 bytes scanned and "\n\r" at 48 and 49, the
    // search restarts at 48 and finds the end when the last "\n" arrives.
    for (size_t i = from; i + 1 < buffer.size() && end == std::string::npos; ++i) {
        if (buffer[i] != '\n')
            continue;
        if (buffer[i + 1] == '\n')
            end = i + 2;
        else if (buffer[i + 1] == '\r' && i + 2 < buffer.size() && buffer[i + 2] == '\n')
            end = i + 3;
    }
    scanned = buffer.size();
    // Checked for a finished head as well, since one large read can bring an oversized head whole.
    if (end == std::string::npos ? Available() > maxHeaderBytes : end - pos > maxHeaderBytes)
        return Refuse(431, "request headers over " + std::to_string(maxHeaderBytes) + " bytes");
    if (end == std::string::npos)
        return false;
    std::string_view head(buffer.data() + pos, end - pos);
    // Moved before DecideBody runs, which uses Available() to see whether any body bytes came
    // along.
    pos = end;
    return ParseHead(head) && DecideBody();
}

bool RequestReader::ParseHead(std::string_view head)
{
    std::string_view line = NextLine(head);
    size_t first = line.find(' ');
    // Exactly two spaces must split the line: "GET /a b HTTP/1.1" has three and is refused.
    size_t second = first == std::string_view::npos ? first : line.find(' ', first + 1);
    if (second == std::string_view::npos || line.find(' ', second + 1) != std::string_view::npos) {
        Refuse(400, "malformed request line");
        return false;
    }
    std::string_view method = line.substr(0, first);
    std::string_view target = line.substr(first + 1, second - first - 1);
    std::string_view version = line.substr(second + 1);
    if (std::find(std::begin(kMethods), std::end(kMethods), method) == std::end(kMethods)
        || (version != "HTTP/1.1" && version != "HTTP/1.0") || target.empty()) {
        Refuse(400, "malformed request line");
        return false;
    }
    request.method = method;
    request.minorVersion = version.back() - '0';
    size_t query = std::min(target.find('?'), target.size());
    // Cut at the question mark before decoding, so that an escaped one in the path does not start
    // a query.
    request.path = DecodeUrl(target.substr(0, query), false);
    if (query < target.size())
        AppendFormFields(target.substr(query + 1), request.params);

    while (!head.empty()) {
        line = NextLine(head);
        if (line.empty())
            break;
        size_t colon = line.find(':');
        std::string_view name = line.substr(0, std::min(colon, line.size()));
        // A folded line or a name with spaces could be read two ways; neither is worth guessing at.
        if (colon == std::string_view::npos || name.empty()
            || !std::all_of(name.begin(), name.end(), IsTokenChar)) {
            Refuse(400, "malformed header line");
            return false;
        }
        // Split at the first colon only, so "Host: a:80" keeps "a:80" as its value.
        request.headers.emplace_back(name, Trimmed(line.substr(colon + 1)));
    }
    const std::string* connection = request.Header("Connection");
    // HTTP/1.1 connections stay open unless told to close; HTTP/1.0 ones close unless asked to
    // stay.
    request.keepAlive = request.minorVersion == 1 ? !ListsOption(connection, "close")
                                                  : ListsOption(connection, "keep-alive");
    return true;
}

bool RequestReader::DecideBody()
{
    const std::string* coding = request.Header("Transfer-Encoding");
    std::optional<size_t> length;
    for (const auto& [name, value] : request.headers) {
        if (!SameLetters(name, "Content-Length"))
            continue;
        size_t parsed = 0;
        // The number must fill the whole value: "+5" and "5, 5" are refused, as is one too large
        // for size_t. Two headers that both say 5 pass.
        auto [end, code] = std::from_chars(value.data(), value.data() + value.size(), parsed);
        // Two different lengths, or a length beside chunks, would let two readers see two requests.
        if (code != std::errc() || end != value.data() + value.size() || value.empty() || coding
            || (length && *length != parsed)) {
            Refuse(400, "ambiguous or malformed body length");
            return false;
        }
        length = parsed;
    }
    if (coding && !SameLetters(*coding, "chunked")) {
        Refuse(501, "unsupported transfer coding");
        return false;
    }
    if (length && *length > maxBodyBytes) {
        Refuse(413, "body over " + std::to_string(maxBodyBytes) + " bytes");
        return false;
    }
    bool hasBody = coding || (length && *length > 0);
    const std::string* expect = request.Header("Expect");
    // Set only if no byte after the head has come, because a client already sending is not
    // waiting.
    continueWanted = hasBody && Available() == 0 && request.minorVersion == 1 && expect
        && SameLetters(*expect, "100-continue");
    // With neither header the length is 0, and ReadBody finishes the request at once.
    bodyLeft = length.value_or(0);
    phase = coding ? Phase::ChunkSize : Phase::Body;
    return true;
}

bool RequestReader::ReadBody()
{
    // The body waits in the buffer until whole; DecideBody has already held its length to the
    // limit.
    if (Available() < bodyLeft)
        return false;
    request.body.assign(buffer, pos, bodyLeft);
    pos += bodyLeft;
    bodyLeft = 0;
    return Finish();
}

bool RequestReader::ReadChunkSize()
{
    size_t newline = buffer.find('\n', pos);
    if (newline == std::string::npos) {
        if (Available() > kMaxChunkLine)
            Refuse(400, "malformed chunk");
        return false;
    }
    std::string_view line(buffer.data() + pos, newline - pos);
    pos = newline + 1;
    // Extensions after ";" carry nothing the server uses.
    std::string_view digits = Trimmed(line.substr(0, line.find(';')));
    size_t size = 0;
    auto [end, code] = std::from_chars(digits.data(), digits.data() + digits.size(), size, 16);
    // The body never exceeds maxBodyBytes, so the subtraction cannot wrap, whereas adding size to
    // it could. With a limit of 100 and 90 bytes read, "A" (10) passes and "B" (11) is refused.
    if (code == std::errc::result_out_of_range
        || (code == std::errc() && size > maxBodyBytes - request.body.size()))
        return Refuse(413, "body over " + std::to_string(maxBodyBytes) + " bytes");
    if (code != std::errc() || end != digits.data() + digits.size() || digits.empty())
        return Refuse(400, "malformed chunk");
    bodyLeft = size;
    phase = size == 0 ? Phase::Trailers : Phase::ChunkData;
    return true;
}

bool RequestReader::ReadChunkData()
{
    // Takes whatever part of the chunk has arrived, so the next Add can drop it from the buffer.
    size_t take = std::min(bodyLeft, Available());
    request.body.append(buffer, pos, take);
    pos += take;
    bodyLeft -= take;
    if (bodyLeft > 0)
        return false;
    phase = Phase::ChunkEnd;
    return true;
}

bool RequestReader::ReadChunkEnd()
{
    // A lone carriage return cannot be judged until the byte after it arrives.
    if (Available() < 1 || (buffer[pos] == '\r' && Available() < 2))
        return false;
    size_t width = buffer[pos] == '\r' ? 2 : 1;
    if (buffer[pos + width - 1] != '\n')
        return Refuse(400, "malformed chunk");
    pos += width;
    phase = Phase::ChunkSize;
    return true;
}

bool RequestReader::ReadTrailers()
{
    for (;;) {
        size_t newline = buffer.find('\n', pos);
        size_t lineBytes = (newline == std::string::npos ? buffer.size() : newline + 1) - pos;
        // An unfinished line is measured afresh on each call and added to trailerBytes only once
        // it ends, so no byte counts twice.
        if (trailerBytes + lineBytes > maxHeaderBytes)
            return Refuse(431, "request trailers over " + std::to_string(maxHeaderBytes) + " bytes");
        if (newline == std::string::npos)
            return false;
        std::string_view line(buffer.data() + pos, newline - pos);
        pos = newline + 1;
        trailerBytes += lineBytes;
        // Trailers carry nothing the server uses; the blank line ends the request.
        if (line.empty() || line == "\r")
            return Finish();
    }
}

} // namespace stats
