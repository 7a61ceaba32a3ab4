#pragma once

#include "engine/core/Engine.h"

#include <memory>
#include <string>

namespace engine {

class WebRequest;

// The engine's HTTP client: runs every started WebRequest side by side and advances them once
// per frame at the input phase without ever waiting on the network, so a slow server never
// stalls the game. Only http and https addresses are fetched and redirects are not followed.
// Destroying the client cancels the transfers still running; their requests end with an error.
// An answer longer than kMaxAnswerBytes is cut off there and its request fails, so a broken or hostile
// server cannot fill the game's memory.
// The HTTP library is loaded on the first request, so starting the game never waits for it; when it
// cannot be loaded the client logs why once and every request fails with that reason.
class WebClient final : public EngineSystem {
public:
    static constexpr size_t kMaxAnswerBytes = size_t { 64 } * 1024;

    WebClient();
    // A client that looks for the HTTP library under another fixed name (tests use a missing one).
    explicit WebClient(std::string libraryName);
    ~WebClient() override;
    WebClient(const WebClient&) = delete;
    WebClient& operator=(const WebClient&) = delete;

    void Tick(FramePhase phase) override;
    void Start(std::shared_ptr<WebRequest> request);

    // Measured on the real clock, so that no exchange hangs forever; they apply to requests
    // started afterwards.
    void SetConnectTimeout(double seconds) { connectTimeout = seconds; }
    void SetTransferTimeout(double seconds) { transferTimeout = seconds; }
    [[nodiscard]] double ConnectTimeout() const { return connectTimeout; }
    [[nodiscard]] double TransferTimeout() const { return transferTimeout; }
    [[nodiscard]] size_t ActiveCount() const;

private:
    struct Transfers;

    void CollectFinished();

    double connectTimeout = 10;
    double transferTimeout = 30;
    std::unique_ptr<Transfers> transfers;
};

} // namespace engine
