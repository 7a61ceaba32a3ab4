/*
 * Sends web requests as form POSTs through curl's multi interface, moved along by the game's
 * frames. Start builds a curl handle with a Transfer beside it and adds it to the shared set; Tick
 * advances the set in the input phase and then has finished transfers answered or failed, and
 * dropped. Curl is loaded by the first request that needs it, and a failed load fails later
 * requests with the same reason. Requests still running when the client is destroyed are failed as
 * cancelled.
 */
#include "engine/web/WebClient.h"

#include "engine/backend/curl/CurlLibrary.h"
#include "engine/core/Log.h"
#include "engine/web/WebRequest.h"

#include <algorithm>
#include <string>
#include <vector>

namespace engine {

namespace {

// Curl holds raw pointers into this object (the form, the error buffer, the object itself), so it
// is kept behind a unique_ptr and must neither move nor die before its handle is cleaned up.
struct Transfer {
    std::shared_ptr<WebRequest> request;
    CURL* easy = nullptr;
    std::string form; // curl reads the body from here while sending, so it lives as long as the handle
    std::string body;
    bool tooLong = false;
    char errorText[CURL_ERROR_SIZE] = {};
};

// The body never grows past kMaxAnswerBytes, so the subtraction for the room cannot wrap. With 10
// bytes of room, a block of 10 is taken whole, while a block of 16 leaves its first 10 and sets
// tooLong.
size_t AppendBody(char* data, size_t size, size_t count, void* user)
{
    auto& transfer = *static_cast<Transfer*>(user);
    size_t bytes = size * count;
    size_t room = WebClient::kMaxAnswerBytes - transfer.body.size();
    if (bytes > room) {
        // Taking less than was offered makes curl end the transfer, so the rest is never read.
        transfer.body.append(data, room);
        transfer.tooLong = true;
        return 0;
    }
    transfer.body.append(data, bytes);
    return bytes;
}

std::string Escape(const CurlLibrary& curl, CURL* easy, const std::string& text)
{
    if (text.empty())
        return {};
    char* escaped = curl.easyEscape(easy, text.data(), static_cast<int>(text.size()));
    if (!escaped)
        return {};
    std::string result = escaped;
    curl.free(escaped);
    return result;
}

// Fields keep their order, and an empty value still gets its equals sign: a = "1 2" and b = ""
// become a=1%202&b=.
std::string EncodeForm(const CurlLibrary& curl, CURL* easy, const WebRequest::Fields& fields)
{
    std::string form;
    for (const auto& [name, value] : fields) {
        if (!form.empty())
            form += '&';
        form += Escape(curl, easy, name);
        form += '=';
        form += Escape(curl, easy, value);
    }
    return form;
}

// Curl reads a time-out of 0 as its default or as no limit, so anything shorter than a millisecond
// is raised to 1: 0.0004 seconds gives 1, 2.5 gives 2500.
long Milliseconds(double seconds)
{
    return std::max(1L, static_cast<long>(seconds * 1000));
}

} // namespace

// A non-null multi implies a non-null curl, and running is filled only after Start has succeeded;
// code that finds a transfer in running may therefore use both pointers unchecked.
struct WebClient::Transfers {
    std::string libraryName;
    const CurlLibrary* curl = nullptr;
    CURLM* multi = nullptr;
    bool started = false;
    std::string whyNot;
    std::vector<std::unique_ptr<Transfer>> running;

    // Loads curl on the first request; false, with the reason kept for every later request, when it
    // cannot be had.
    bool Start()
    {
        if (!started) {
            // Set before the attempt, so a failed load is not tried again.
            started = true;
            curl = CurlLibrary::Open(libraryName, whyNot);
            multi = curl ? curl->multiInit() : nullptr;
            if (curl && !multi)
                whyNot = "curl could not make a transfer set";
            if (!multi)
                Log::Error("The web client cannot start ({}); web requests will fail", whyNot);
        }
        return multi != nullptr;
    }

    // The handle leaves the set before it is destroyed, as curl requires. The Transfer stays in
    // running; callers drop it themselves.
    void Release(Transfer& transfer)
    {
        curl->multiRemoveHandle(multi, transfer.easy);
        curl->easyCleanup(transfer.easy);
        transfer.easy = nullptr;
    }
};

WebClient::WebClient()
    : WebClient(CurlLibrary::kSystemName)
{
}

WebClient::WebClient(std::string libraryName)
    : transfers(std::make_unique<Transfers>())
{
    transfers->libraryName = std::move(libraryName);
}

WebClient::~WebClient()
{
    for (auto& transfer : transfers->running) {
        transfers->Release(*transfer);
        transfer->request->Fail("cancelled: the web client was shut down");
    }
    transfers->running.clear();
    if (transfers->multi)
        transfers->curl->multiCleanup(transfers->multi);
}

size_t WebClient::ActiveCount() const
{
    return transfers->running.size();
}

void WebClient::Start(std::shared_ptr<WebRequest> request)
{
    if (!request || request->IsDone())
        return;
    if (!transfers->Start()) {
        request->Fail("the web client is not available: " + transfers->whyNot);
        return;
    }
    const CurlLibrary& curl = *transfers->curl;
    CURL* easy = curl.easyInit();
    if (!easy) {
        request->Fail("the web client is not available");
        return;
    }
    auto transfer = std::make_unique<Transfer>();
    transfer->request = std::move(request);
    transfer->easy = easy;
    transfer->form = EncodeForm(curl, easy, transfer->request->FormFields());

    curl.easySetopt(easy, CURLOPT_URL, transfer->request->Url().c_str());
    curl.easySetopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl.easySetopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    // A redirect is not followed, so a 302 comes back to the caller as an answer with that status.
    curl.easySetopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
    // Time-outs must not raise signals: the game shares its process with SDL's threads.
    curl.easySetopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl.easySetopt(easy, CURLOPT_CONNECTTIMEOUT_MS, Milliseconds(connectTimeout));
    curl.easySetopt(easy, CURLOPT_TIMEOUT_MS, Milliseconds(transferTimeout));
    curl.easySetopt(easy, CURLOPT_POST, 1L);
    curl.easySetopt(easy, CURLOPT_POSTFIELDS, transfer->form.c_str());
    curl.easySetopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(transfer->form.size()));
    curl.easySetopt(easy, CURLOPT_WRITEFUNCTION, AppendBody);
    curl.easySetopt(easy, CURLOPT_WRITEDATA, transfer.get());
    curl.easySetopt(easy, CURLOPT_ERRORBUFFER, transfer->errorText);
    // CollectFinished finds its way from the handle back to the Transfer through this pointer.
    curl.easySetopt(easy, CURLOPT_PRIVATE, transfer.get());

    if (curl.multiAddHandle(transfers->multi, easy) != CURLM_OK) {
        // The handle never joined the set, so it is cleaned up directly instead of through
        // Release, and before the Transfer it points into goes away.
        curl.easyCleanup(easy);
        transfer->request->Fail("the web client could not start the request");
        return;
    }
    transfers->running.push_back(std::move(transfer));
    // The transfer starts in the next frame's input phase, which a resting window must not put off.
    if (Engine::Exists())
        Engine::Current().WakeAfterRealtime(0);
}

void WebClient::Tick(FramePhase phase)
{
    if (phase != FramePhase::Input || transfers->running.empty())
        return;
    const CurlLibrary& curl = *transfers->curl;
    int stillRunning = 0;
    CURLMcode code = curl.multiPerform(transfers->multi, &stillRunning);
    // An error here does not stop the collecting, so transfers already finished are still
    // reported.
    if (code != CURLM_OK)
        Log::Error("The web client failed to advance its transfers: {}", curl.multiStrerror(code));
    CollectFinished();
    // Transfers only move on in frames; a window resting on a still table keeps them going at this pace.
    constexpr double kPollSeconds = 0.1;
    if (!transfers->running.empty() && Engine::Exists())
        Engine::Current().WakeAfterRealtime(kPollSeconds);
}

void WebClient::CollectFinished()
{
    const CurlLibrary& curl = *transfers->curl;
    int queued = 0;
    while (CURLMsg* message = curl.multiInfoRead(transfers->multi, &queued)) {
        if (message->msg != CURLMSG_DONE)
            continue;
        Transfer* transfer = nullptr;
        curl.easyGetinfo(message->easy_handle, CURLINFO_PRIVATE, &transfer);
        if (!transfer)
            continue;
        CURLcode result = message->data.result;
        long status = 0;
        curl.easyGetinfo(transfer->easy, CURLINFO_RESPONSE_CODE, &status);
        // The message points into the handle, so everything is read before it is released.
        transfers->Release(*transfer);

        auto& request = *transfer->request;
        // Checked first, because stopping an overlong answer also makes curl report a write error,
        // which would hide the real cause.
        if (transfer->tooLong) {
            std::string error = "the answer (status " + std::to_string(status) + ") is longer than "
                + std::to_string(kMaxAnswerBytes) + " bytes; the rest was not read";
            Log::Warn("Web request to {} failed: {}", WebRequest::ForLog(request.Url()), error);
            request.Fail(std::move(error), std::move(transfer->body));
        } else if (result == CURLE_OK && status != 0) {
            // Any HTTP status counts as an answer, 404 and 500 included; 0 means no response code
            // arrived.
            request.Answer(status, std::move(transfer->body));
        } else {
            std::string error = transfer->errorText[0] ? transfer->errorText : curl.easyStrerror(result);
            // The caller is told and decides whether it matters (the statistics servers are often down).
            Log::Info("Web request to {} failed: {}", WebRequest::ForLog(request.Url()), error);
            request.Fail(std::move(error));
        }
        // This destroys the Transfer and may release the request, so nothing may use either
        // afterwards.
        std::erase_if(transfers->running, [transfer](const auto& t) { return t.get() == transfer; });
    }
}

} // namespace engine
