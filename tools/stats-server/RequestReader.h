#pragma once

#include "tools/stats-server/HttpMessage.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace stats {

// Reads a connection's requests one at a time from its bytes in whatever pieces they arrive, holding
// each to the limits: the request line and headers within maxHeaderBytes (the blank line that ends
// them included), the body within maxBodyBytes. It never blocks and keeps at most one request and
// one read's worth of what follows it, so a client that trickles costs a buffer, not a thread.
class RequestReader {
public:
    enum class Status { NeedMore, Complete, Refused };

    RequestReader(size_t maxHeaderBytes, size_t maxBodyBytes);

    // Takes bytes from the client and reads on as far as they go.
    Status Add(std::string_view bytes);
    // Reads on with the bytes held after the last request, as a pipelining client sends them.
    Status Resume();
    // After Complete: the request; the reader then starts on the next one.
    [[nodiscard]] HttpRequest TakeRequest();

    // The bytes held for the request under way and what followed it.
    [[nodiscard]] size_t HeldBytes() const { return buffer.size(); }
    // True once bytes of the next request have arrived (its cut-off runs from the first).
    [[nodiscard]] bool HasStarted() const;
    // True once per request, when the client waits for leave before it sends the body.
    [[nodiscard]] bool TakeContinueWanted();

    // After Refused: the status to answer and, for the log, why.
    [[nodiscard]] int RefusedStatus() const { return refusedStatus; }
    [[nodiscard]] const std::string& RefusedReason() const { return refusedReason; }
    // The request so far; its method and path are set once the headers are read.
    [[nodiscard]] const HttpRequest& Partial() const { return request; }

private:
    enum class Phase { Head, Body, ChunkSize, ChunkData, ChunkEnd, Trailers, Done, Failed };

    // Each step is true when it moved on and may go further with the bytes held.
    bool Step();
    bool ReadHead();
    bool ReadBody();
    bool ReadChunkSize();
    bool ReadChunkData();
    bool ReadChunkEnd();
    bool ReadTrailers();
    bool ParseHead(std::string_view head);
    bool DecideBody();
    bool Finish();
    bool Refuse(int status, std::string reason);
    [[nodiscard]] size_t Available() const { return buffer.size() - pos; }

    size_t maxHeaderBytes;
    size_t maxBodyBytes;
    Phase phase = Phase::Head;
    std::string buffer;
    // The next unread byte, and how far the search for the end of the headers got.
    size_t pos = 0;
    size_t scanned = 0;
    size_t bodyLeft = 0;
    size_t trailerBytes = 0;
    bool continueWanted = false;
    HttpRequest request;
    int refusedStatus = 0;
    std::string refusedReason;
};

} // namespace stats
