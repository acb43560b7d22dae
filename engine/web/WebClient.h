#pragma once
// Asynchronous HTTP(S) requests. All transfers run on one worker thread (a
// libcurl multi handle); each finished request is handed back through the
// MainThreadQueue, so callbacks run on the main thread when the frame drains
// it and never on the worker. See README.md in this folder.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/MainThreadQueue.h"

namespace zivad {

enum class HttpMethod { Get, Put, Patch, Post, Delete };
const char* HttpMethodName(HttpMethod method);

using HttpHeaders = std::vector<std::pair<std::string, std::string>>;

struct WebRequest {
    HttpMethod method = HttpMethod::Get;
    std::string url;  // http:// or https:// only
    HttpHeaders headers;
    std::string body;  // sent as-is; empty GET and DELETE send none
    // Wall-clock limit for the whole request, connecting included. Must be > 0.
    std::chrono::milliseconds timeout{30000};
    bool followRedirects = true;  // up to 5, http(s) only
};

struct WebResponse {
    // HTTP status of the final answer; 0 when none arrived (bad request,
    // connection failure, timeout, cancelled, body over the size limit).
    int statusCode = 0;
    // Exactly the bytes the server sent (nothing is decoded or checked).
    // Empty when statusCode is 0.
    std::string body;
    HttpHeaders headers;  // of the final answer, in arrival order
    std::string error;    // why statusCode is 0; empty otherwise

    bool IsSuccess() const { return statusCode >= 200 && statusCode < 300; }
    // First header with this name, compared without case; nullptr if none.
    const std::string* Header(std::string_view name) const;
};

using WebCallback = std::function<void(const WebResponse&)>;

struct WebClientOptions {
    size_t maxResponseBytes = 64 * 1024 * 1024;
    // nullopt: curl's usual proxy environment variables; "": never a proxy.
    std::optional<std::string> proxy = std::nullopt;
    // PEM file of certificates to trust instead of the system's. Peer and
    // host name are verified either way.
    std::optional<std::string> caBundlePath = std::nullopt;
    std::string userAgent = "zivad";
    // Parallel connections to one host; further requests wait their turn.
    long maxConnectionsPerHost = 6;
};

class WebClient {
public:
    // The queue must outlive the client.
    explicit WebClient(MainThreadQueue& queue, WebClientOptions options = {});
    // Cancels everything unfinished and joins the worker. Each cancelled
    // request is still reported, through the queue, with status 0 and an error
    // saying it was cancelled; the posted jobs hold no pointer to the client,
    // so draining them after it is gone is safe.
    ~WebClient();
    WebClient(const WebClient&) = delete;
    WebClient& operator=(const WebClient&) = delete;

    // Thread-safe; never calls the callback itself. The callback runs exactly
    // once, inside a later MainThreadQueue::Drain, whatever happens to the
    // request (invalid ones included). Returns the request's id (from 1).
    uint64_t Send(WebRequest request, WebCallback callback);
    // A picture download is just this: the body holds the bytes.
    uint64_t Get(std::string url, HttpHeaders headers, WebCallback callback);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace zivad
