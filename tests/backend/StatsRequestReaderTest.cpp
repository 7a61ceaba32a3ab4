/*
 * Drives RequestReader without a socket: text goes in through Add, and the status that comes back
 * says whether the request is unfinished, complete or refused. Most cases sit in tables, and the
 * first two tables run twice, whole and byte by byte, because a reader fed from a network cannot
 * choose where its input is cut. A completed request leaves through TakeRequest, and Resume then
 * goes on with bytes already held, so the pipelining test has to take and resume in turn. The last
 * test watches how much the reader holds instead of what it returns.
 */
#include "tools/stats-server/RequestReader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using stats::HttpRequest;
using stats::RequestReader;

namespace {

// Both limits are small, so that a table row can land exactly on one or a single byte past it.
// They are counted separately: 256 bytes for the headers, 64 for the body.
constexpr size_t kHeaderLimit = 256;
constexpr size_t kBodyLimit = 64;

// Feeds the bytes whole or one at a time and reports what the reader made of them.
RequestReader::Status Feed(RequestReader& reader, const std::string& bytes, bool byteByByte)
{
    // Handing over everything at once also covers input that holds more than the reader needs for
    // its answer.
    if (!byteByByte)
        return reader.Add(bytes);
    auto status = RequestReader::Status::NeedMore;
    for (char byte : bytes) {
        // The view covers only the loop variable, whose storage is overwritten by the next byte,
        // so a reader that kept the view instead of the byte would fail in this mode.
        status = reader.Add(std::string_view(&byte, 1));
        // Stops at the first final status, so a refusal in the middle of the input is returned as
        // it is and not replaced by the answer to a later byte.
        if (status != RequestReader::Status::NeedMore)
            break;
    }
    return status;
}

// The request line and headers only, as a client sends them before its body.
std::string HeadOf(const std::string& request)
{
    // The 4 keeps the blank line, without which the headers would not be finished. The request has
    // to contain one.
    return request.substr(0, request.find("\r\n\r\n") + 4);
}

// The length is computed from the body, so the two always agree. Whatever is passed as extra must
// end each of its header lines with \r\n, because Content-Length follows it directly.
std::string Form(const std::string& body, const std::string& extra = "")
{
    return "POST /api/device HTTP/1.1\r\nHost: h\r\nContent-Type: application/x-www-form-urlencoded\r\n"
        + extra + "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
}

} // namespace

TEST(StatsRequestReaderTest, RequestReader_ReadsTheSameRequestFromAnyPieces)
{
    // The params are compared as an ordered list: fields of the query come before those of the
    // body, and an empty list says that the body was not read as a form.
    struct Case {
        const char* what;
        std::string bytes;
        std::string path;
        std::vector<std::pair<std::string, std::string>> params;
        bool keepAlive;
    };
    // The first row declares 25 bytes, the exact length of its body, and ends in the incomplete
    // escape %7, which is kept as it stands. For the header limit, the request line takes 18
    // bytes, "X: " 3 and the two line ends 4, so 256 - 25 = 231 letters fill it exactly. For the
    // body, "device_id=" takes 10 of the 64 bytes and leaves 54.
    const std::vector<Case> cases {
        { "a form with escapes, query fields first",
            "POST /api/de%76ice?game_id=3+9 HTTP/1.1\r\n"
            "Content-Type: application/x-www-form-urlencoded; charset=utf-8\r\nContent-Length: 25\r\n\r\n"
            "device_id=a+b%26c&data=%7",
            "/api/device", { { "game_id", "3 9" }, { "device_id", "a b&c" }, { "data", "%7" } }, true },
        { "chunks with an extension and a trailer",
            "POST /p HTTP/1.1\r\nTransfer-Encoding: Chunked\r\n"
            "Content-Type: application/x-www-form-urlencoded\r\n\r\n"
            "4;x=y\r\na=1&\r\n3\r\nb=2\r\n0\r\nX-Trailer: t\r\n\r\n",
            "/p", { { "a", "1" }, { "b", "2" } }, true },
        { "a body of another type is not a form",
            "POST /p HTTP/1.1\r\nContent-Type: text/plain\r\n"
            "Content-Length: 3\r\n\r\na=1",
            "/p", {}, true },
        { "bare line feeds and a blank line before it", "\r\nPOST /p HTTP/1.1\nConnection: close\n\n", "/p",
            {}, false },
        { "HTTP/1.0 closes unless kept", "POST /p HTTP/1.0\r\n\r\n", "/p", {}, false },
        { "HTTP/1.0 kept", "POST /p HTTP/1.0\r\nConnection: Keep-Alive\r\n\r\n", "/p", {}, true },
        { "HTTP/1.1 asked to close", "POST /p HTTP/1.1\r\nConnection: foo, close\r\n\r\n", "/p", {}, false },
        { "headers exactly at the limit",
            "POST /p HTTP/1.1\r\nX: " + std::string(kHeaderLimit - 25, 'x') + "\r\n\r\n", "/p", {}, true },
        { "a body exactly at the limit", Form("device_id=" + std::string(kBodyLimit - 10, 'd')),
            "/api/device", { { "device_id", std::string(kBodyLimit - 10, 'd') } }, true },
    };
    for (const Case& c : cases) {
        for (bool byteByByte : { false, true }) {
            SCOPED_TRACE(std::string(c.what) + (byteByByte ? ", a byte at a time" : ", whole"));
            // A new reader for each run, so that nothing held from one case can leak into the
            // next.
            RequestReader reader(kHeaderLimit, kBodyLimit);
            // Has to stop the test on failure, since the lines below take a request that would not
            // be there.
            ASSERT_EQ(Feed(reader, c.bytes, byteByByte), RequestReader::Status::Complete);
            HttpRequest request = reader.TakeRequest();
            EXPECT_EQ(request.method, "POST");
            EXPECT_EQ(request.path, c.path);
            EXPECT_EQ(request.params, c.params);
            EXPECT_EQ(request.keepAlive, c.keepAlive);
            EXPECT_FALSE(reader.HasStarted()) << "nothing of a next request is held";
        }
    }
}

TEST(StatsRequestReaderTest, RequestReader_RefusesWhatBreaksTheLimitsOrTheFraming)
{
    struct Case {
        const char* what;
        std::string bytes;
        int status;
    };
    // With 256 - 24 = 232 letters the headers come to 257 bytes, one too many. The chunk sizes are
    // hexadecimal: 20 is 32 and 21 is 33, together 65 against a limit of 64, and the refusal is
    // due at the second size line, as none of its data follows.
    const std::vector<Case> cases {
        { "headers one byte over the limit",
            "POST /p HTTP/1.1\r\nX: " + std::string(kHeaderLimit - 24, 'x') + "\r\n\r\n", 431 },
        { "headers that never end", "POST /p HTTP/1.1\r\nX: " + std::string(kHeaderLimit, 'x'), 431 },
        { "a declared body over the limit, before it comes", HeadOf(Form(std::string(kBodyLimit + 1, 'd'))),
            413 },
        { "chunks that add up to more than the limit",
            "POST /p HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n"
            "20\r\n"
                + std::string(32, 'a') + "\r\n21\r\n",
            413 },
        { "trailers over the header limit",
            "POST /p HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n0\r\nX: " + std::string(kHeaderLimit, 't'),
            431 },
        { "no version", "POST /p\r\n\r\n", 400 },
        { "an unknown version", "POST /p HTTP/2.0\r\n\r\n", 400 },
        { "an unknown method", "BREW /p HTTP/1.1\r\n\r\n", 400 },
        { "two spaces", "POST  /p HTTP/1.1\r\n\r\n", 400 },
        { "a header without a colon", "POST /p HTTP/1.1\r\nHost h\r\n\r\n", 400 },
        { "a folded header", "POST /p HTTP/1.1\r\nX: a\r\n b\r\n\r\n", 400 },
        { "two different lengths", "POST /p HTTP/1.1\r\nContent-Length: 1\r\nContent-Length: 2\r\n\r\nab",
            400 },
        { "a length that is not a number", "POST /p HTTP/1.1\r\nContent-Length: 1x\r\n\r\na", 400 },
        { "a length beside chunks",
            "POST /p HTTP/1.1\r\nContent-Length: 1\r\nTransfer-Encoding: chunked\r\n\r\n", 400 },
        { "a chunk size that is not hex", "POST /p HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\nzz\r\n",
            400 },
        { "a chunk without its line end", "POST /p HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n1\r\nab",
            400 },
        { "a coding the server cannot undo", "POST /p HTTP/1.1\r\nTransfer-Encoding: gzip\r\n\r\n", 501 },
    };
    for (const Case& c : cases) {
        for (bool byteByByte : { false, true }) {
            SCOPED_TRACE(std::string(c.what) + (byteByByte ? ", a byte at a time" : ", whole"));
            RequestReader reader(kHeaderLimit, kBodyLimit);
            ASSERT_EQ(Feed(reader, c.bytes, byteByByte), RequestReader::Status::Refused);
            EXPECT_EQ(reader.RefusedStatus(), c.status) << reader.RefusedReason();
            // A refusal is final. Bytes that come after it must not be taken for the start of a
            // new request, because the reader no longer knows where one begins.
            EXPECT_EQ(reader.Add("more"), RequestReader::Status::Refused)
                << "a refused connection reads no further";
        }
    }
}

TEST(StatsRequestReaderTest, RequestReader_KeepsPipelinedRequestsApartAndInOrder)
{
    RequestReader reader(kHeaderLimit, kBodyLimit);
    const std::string partialThird = "POST /third HTTP/1.1\r\nHost";
    // One Add carries two whole requests and part of a third, yet reports only the first. The rest
    // stays held until that request has been taken.
    ASSERT_EQ(reader.Add(Form("device_id=a") + Form("device_id=b") + partialThird),
        RequestReader::Status::Complete);
    EXPECT_EQ(reader.TakeRequest().ParamValue("device_id"), "a");
    // Resume reads on from the held bytes without new input. Waiting for another Add here would
    // leave the second request unanswered until the client happened to send more.
    ASSERT_EQ(reader.Resume(), RequestReader::Status::Complete);
    EXPECT_EQ(reader.TakeRequest().ParamValue("device_id"), "b");
    EXPECT_EQ(reader.Resume(), RequestReader::Status::NeedMore);
    EXPECT_TRUE(reader.HasStarted()) << "the third request's cut-off runs from its first byte";
    // The header name "Host" was cut before its colon, so this completes only if the held part and
    // the new bytes are joined.
    ASSERT_EQ(reader.Add(": h\r\n\r\n"), RequestReader::Status::Complete);
    EXPECT_EQ(reader.TakeRequest().path, "/third");
}

TEST(StatsRequestReaderTest, RequestReader_AsksForTheBodyOnlyWhenTheClientWaitsForLeave)
{
    struct Case {
        const char* what;
        std::string bytes;
        bool wanted;
    };
    // Leave is wanted only if all three hold: the client asked for it, a body is declared, and
    // that body has not come yet. Each of the last three rows breaks one of them.
    const std::vector<Case> cases {
        { "waiting for its body", HeadOf(Form("device_id=a", "Expect: 100-continue\r\n")), true },
        { "body sent along", Form("device_id=a", "Expect: 100-continue\r\n"), false },
        { "no body to send", "POST /p HTTP/1.1\r\nExpect: 100-continue\r\nContent-Length: 0\r\n\r\n", false },
        { "no expectation", HeadOf(Form("device_id=a")), false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RequestReader reader(kHeaderLimit, kBodyLimit);
        // The status is not compared, since it differs by row: requests cut after their headers
        // still need more, the others are complete.
        reader.Add(c.bytes);
        EXPECT_EQ(reader.TakeContinueWanted(), c.wanted);
        // Taking the flag clears it, so a caller that asks after every read sends the interim
        // answer once.
        EXPECT_FALSE(reader.TakeContinueWanted()) << "asked once";
    }
}

TEST(StatsRequestReaderTest, RequestReader_HoldsOnlyWhatItHasNotReadYet)
{
    RequestReader reader(kHeaderLimit, kBodyLimit);
    // Blank lines before a request, sent without end, are dropped as they come.
    for (int i = 0; i < 1000; ++i)
        ASSERT_EQ(reader.Add("\r\n\r\n"), RequestReader::Status::NeedMore);
    // The 4000 bytes of blank lines are many times the header limit, so this also shows that they
    // do not count towards it.
    EXPECT_EQ(reader.HeldBytes(), 0u);
    EXPECT_FALSE(reader.HasStarted());

    // Chunks of one byte, each with a long extension: the lines read are dropped, not piled up.
    ASSERT_EQ(reader.Add("POST /p HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n"),
        RequestReader::Status::NeedMore);
    // Each chunk is 1007 bytes on the wire for a single byte of body: 2 + 1000 + 2 for the size
    // line, then 1 + 2 for the data.
    const std::string chunk = "1;" + std::string(1000, 'e') + "\r\nx\r\n";
    // 64 chunks fill the body limit exactly while about 64 KB pass through. The bound of two
    // chunks inside the loop is what fails if lines already read pile up.
    for (size_t i = 0; i < kBodyLimit; ++i) {
        ASSERT_EQ(reader.Add(chunk), RequestReader::Status::NeedMore);
        ASSERT_LE(reader.HeldBytes(), 2 * chunk.size());
    }
    ASSERT_EQ(reader.Add("0\r\n\r\n"), RequestReader::Status::Complete);
    EXPECT_EQ(reader.TakeRequest().body, std::string(kBodyLimit, 'x'));
}
