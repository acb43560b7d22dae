/*
 * Runs HTTP requests through libcurl on one worker thread and posts the results to a
 * MainThreadQueue. Send queues a Transfer under the mutex and wakes the worker; Run collects the
 * queue, Start configures each request and adds it to the multi handle, and Complete turns curl's
 * result into a response or an error. A Transfer is owned by one unique_ptr that moves along this
 * path until Report consumes it. The destructor stops and joins the worker before it frees the
 * multi handle.
 */
#include "engine/web/WebClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <deque>
#include <map>
#include <mutex>
#include <thread>

#include "engine/core/Result.h"

namespace zivad {

const char* HttpMethodName(HttpMethod method) {
    switch (method) {
        case HttpMethod::Get:
            return "GET";
        case HttpMethod::Put:
            return "PUT";
        case HttpMethod::Patch:
            return "PATCH";
        case HttpMethod::Post:
            return "POST";
        case HttpMethod::Delete:
            return "DELETE";
    }
    // Reached only by a value outside the enum.
    return "GET";
}

namespace {

bool EqualsNoCase(std::string_view a, std::string_view b) {
    // Sizes are compared first because std::equal reads as many characters from b as a has.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               // The casts matter: tolower is undefined for negative values, which a plain char
               // above 0x7f may have.
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    // CR and LF are stripped at this end because curl passes header lines with their line ending.
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r' || s.back() == '\n'))
        s.remove_suffix(1);
    return s;
}

// RFC 9110 token characters: anything else in a header name could smuggle a
// second header or break the request line.
bool IsTokenChar(unsigned char c) {
    return std::isalnum(c) ||
           std::string_view("!#$%&'*+-.^_`|~").find(static_cast<char>(c)) != std::string_view::npos;
}

Status CheckRequest(const WebRequest& request) {
    if (request.timeout.count() <= 0) return MakeError("timeout must be positive");
    if (request.url.empty()) return MakeError("empty URL");
    for (unsigned char c : request.url) {
        // Covers space, tab, CR, LF, NUL and DEL. Bytes from 0x80 up are left to curl's parser.
        if (c <= 0x20 || c == 0x7f) return MakeError("URL contains a space or control character");
    }
    CURLU* url = curl_url();
    if (!url) return MakeError("out of memory parsing URL");
    Status result = Ok{};
    // Both start as null so that the frees below work on every branch; curl_free ignores null.
    char* scheme = nullptr;
    char* host = nullptr;
    // With flags 0 curl does not guess a scheme, so "host/path" is refused here.
    if (CURLUcode rc = curl_url_set(url, CURLUPART_URL, request.url.c_str(), 0); rc != CURLUE_OK) {
        result = MakeError(std::string("malformed URL: ") + curl_url_strerror(rc));
    } else if (curl_url_get(url, CURLUPART_SCHEME, &scheme, 0) != CURLUE_OK ||
               (!EqualsNoCase(scheme, "http") && !EqualsNoCase(scheme, "https"))) {
        result = MakeError("only http and https URLs are supported");
    } else if (curl_url_get(url, CURLUPART_HOST, &host, 0) != CURLUE_OK || !host || !*host) {
        result = MakeError("URL has no host");
    }
    curl_free(scheme);
    curl_free(host);
    curl_url_cleanup(url);
    if (!result) return result;

    for (const auto& [name, value] : request.headers) {
        if (name.empty() || !std::all_of(name.begin(), name.end(), [](char c) { return IsTokenChar(c); }))
            return MakeError("invalid header name '" + name + "'");
        // The explicit length 3 keeps the NUL in the search set; as a plain C string the set would
        // end before it.
        if (value.find_first_of(std::string_view("\r\n\0", 3)) != std::string::npos)
            return MakeError("header '" + name + "' has a line break or NUL in its value");
    }
    return Ok{};
}

void GlobalInitOnce() {
    // A static local is initialised once, even when clients are created on several threads at the
    // same time.
    static const bool done = [] {
        curl_global_init(CURL_GLOBAL_DEFAULT);
        return true;
    }();
    (void)done;
}

}  // namespace

const std::string* WebResponse::Header(std::string_view name) const {
    // The first match wins when a name is repeated. The pointer refers into this response; a
    // header with an empty value gives an empty string, not nullptr.
    for (const auto& [key, value] : headers) {
        if (EqualsNoCase(key, name)) return &value;
    }
    return nullptr;
}

struct WebClient::Impl {
    // One request from Send to its result. The curl handle keeps raw pointers to this object and
    // its strings, so it must stay at one address; moving the unique_ptr does not move it.
    struct Transfer {
        WebRequest request;
        WebCallback callback;
        CURL* easy = nullptr;
        curl_slist* headerList = nullptr;
        WebResponse response;
        size_t maxBytes = 0;
        bool tooLarge = false;
        char errorBuffer[CURL_ERROR_SIZE] = {};

        ~Transfer() {
            // The handle goes first, because it refers to the header list.
            if (easy) curl_easy_cleanup(easy);
            curl_slist_free_all(headerList);
        }
    };

    MainThreadQueue& queue;
    const WebClientOptions options;
    CURLM* multi = nullptr;
    std::thread worker;
    std::string startError;  // set when the worker could not be started

    std::mutex mutex;
    std::deque<std::unique_ptr<Transfer>> incoming;  // guarded by mutex
    bool stopping = false;                           // guarded by mutex
    std::atomic<uint64_t> nextId{1};

    // Worker-only state.
    std::map<CURL*, std::unique_ptr<Transfer>> active;

    Impl(MainThreadQueue& q, WebClientOptions o) : queue(q), options(std::move(o)) {}

    // Consumes the transfer, so its curl handle is freed on return and must already be out of the
    // multi handle.
    void Report(std::unique_ptr<Transfer> transfer) {
        if (!transfer->callback) return;
        // The job owns copies of everything it needs: it may run after the
        // client is gone.
        queue.Post([callback = std::move(transfer->callback), response = std::move(transfer->response)] {
            callback(response);
        });
    }

    void Fail(std::unique_ptr<Transfer> transfer, std::string error) {
        // Drops whatever had arrived, so no partial body or headers reach the callback.
        transfer->response = WebResponse{};
        transfer->response.error = std::move(error);
        Report(std::move(transfer));
    }

    static size_t OnBody(char* data, size_t size, size_t count, void* user) {
        auto* t = static_cast<Transfer*>(user);
        size_t bytes = size * count;
        // Tested before appending, so the body never grows past the limit: with a limit of 10 and
        // 8 bytes held, 2 more fit and 3 abort.
        if (t->response.body.size() + bytes > t->maxBytes) {
            t->tooLarge = true;
            return 0;  // makes curl abort the transfer
        }
        t->response.body.append(data, bytes);
        return bytes;
    }

    static size_t OnHeader(char* data, size_t size, size_t count, void* user) {
        auto* t = static_cast<Transfer*>(user);
        size_t bytes = size * count;
        std::string_view line(data, bytes);
        if (line.substr(0, 5) == "HTTP/") {
            // A new status line: a redirect or an interim answer came before;
            // only the final answer's headers are kept.
            t->response.headers.clear();
        } else if (size_t colon = line.find(':'); colon != std::string_view::npos) {
            t->response.headers.emplace_back(std::string(Trim(line.substr(0, colon))),
                                             std::string(Trim(line.substr(colon + 1))));
        }
        return bytes;
    }

    // Builds the easy handle; an error means the request never starts.
    Status Setup(Transfer& t) {
        if (Status s = CheckRequest(t.request); !s) return s;
        // The handle and the header list belong to t from here on, so an early return leaks
        // nothing.
        t.easy = curl_easy_init();
        if (!t.easy) return MakeError("cannot create a transfer");
        CURL* e = t.easy;
        const WebRequest& r = t.request;
        t.maxBytes = options.maxResponseBytes;

        curl_easy_setopt(e, CURLOPT_URL, r.url.c_str());
        curl_easy_setopt(e, CURLOPT_PRIVATE, &t);
        // Keeps curl from using signals for timeouts, which is not thread-safe on a worker.
        curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
        // The buffer starts empty, and Complete falls back to curl's general message when it stays
        // so.
        curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t.errorBuffer);
        curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, static_cast<long>(r.timeout.count()));
        // Set as well because curl's own connect limit of 300 seconds would otherwise cut a longer
        // timeout short.
        curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(r.timeout.count()));
        curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
        // Holds redirects to the same schemes, so an answer cannot lead to file or ftp.
        curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        // When off, a 3xx answer is itself the result. When on, a sixth redirect fails the
        // request.
        curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, r.followRedirects ? 1L : 0L);
        curl_easy_setopt(e, CURLOPT_MAXREDIRS, 5L);
        // Stated rather than left to the defaults: these must never be off.
        curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
        // Refuses an answer whose announced length is too large; OnBody applies the same limit to
        // the bytes that arrive.
        curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(options.maxResponseBytes));
        curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &Impl::OnBody);
        curl_easy_setopt(e, CURLOPT_WRITEDATA, &t);
        curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, &Impl::OnHeader);
        curl_easy_setopt(e, CURLOPT_HEADERDATA, &t);
        curl_easy_setopt(e, CURLOPT_USERAGENT, options.userAgent.c_str());
        // Without this option curl still looks for a proxy in the usual environment variables.
        if (options.proxy) curl_easy_setopt(e, CURLOPT_PROXY, options.proxy->c_str());
        if (options.caBundlePath) curl_easy_setopt(e, CURLOPT_CAINFO, options.caBundlePath->c_str());

        // POST, PUT and PATCH take the body path even when empty, which sends a length of 0. GET
        // and DELETE take it only when there are bytes to send.
        bool hasBody = !r.body.empty() || r.method == HttpMethod::Post || r.method == HttpMethod::Put ||
                       r.method == HttpMethod::Patch;
        if (hasBody) {
            // The explicit size lets the body contain NUL bytes. curl does not copy the data, so
            // r.body must stay unchanged until the transfer ends.
            curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(r.body.size()));
            curl_easy_setopt(e, CURLOPT_POSTFIELDS, r.body.data());
            // POSTFIELDS turns the request into a POST, so any other verb has to be put over it.
            if (r.method != HttpMethod::Post)
                curl_easy_setopt(e, CURLOPT_CUSTOMREQUEST, HttpMethodName(r.method));
        } else if (r.method == HttpMethod::Delete) {
            curl_easy_setopt(e, CURLOPT_CUSTOMREQUEST, "DELETE");
        } else {
            curl_easy_setopt(e, CURLOPT_HTTPGET, 1L);
        }

        bool hasContentType = false;
        for (const auto& [name, value] : r.headers) {
            hasContentType = hasContentType || EqualsNoCase(name, "Content-Type");
            // "Name:" would tell curl to drop the header; "Name;" sends it empty.
            std::string line = value.empty() ? name + ";" : name + ": " + value;
            if (!Append(t, line)) return MakeError("out of memory building headers");
        }
        // No "Expect: 100-continue" round trip for larger bodies, and no
        // made-up form content type the caller did not ask for.
        if (!Append(t, "Expect:")) return MakeError("out of memory building headers");
        if (hasBody && !hasContentType && !Append(t, "Content-Type:"))
            return MakeError("out of memory building headers");
        curl_easy_setopt(e, CURLOPT_HTTPHEADER, t.headerList);
        return Ok{};
    }

    static bool Append(Transfer& t, const std::string& line) {
        // curl copies the text, so a temporary string will do. On failure the old list is intact
        // and still owned by t, which is why the head is replaced only after the check.
        curl_slist* list = curl_slist_append(t.headerList, line.c_str());
        if (!list) return false;
        t.headerList = list;
        return true;
    }

    void Start(std::unique_ptr<Transfer> t) {
        if (Status s = Setup(*t); !s) return Fail(std::move(t), s.error());
        if (CURLMcode rc = curl_multi_add_handle(multi, t->easy); rc != CURLM_OK)
            return Fail(std::move(t), curl_multi_strerror(rc));
        CURL* easy = t->easy;
        // Complete finds the transfer by this handle, the only thing curl's finish message gives
        // back to it.
        active.emplace(easy, std::move(t));
    }

    void Complete(CURL* easy, CURLcode code) {
        auto it = active.find(easy);
        if (it == active.end()) return;
        std::unique_ptr<Transfer> t = std::move(it->second);
        active.erase(it);
        // Must come before t is destroyed: an easy handle has to leave the multi handle before its
        // cleanup.
        curl_multi_remove_handle(multi, easy);

        if (code != CURLE_OK) {
            std::string error;
            // An abort from OnBody reaches this point as a plain write error; the flag tells it
            // apart.
            if (t->tooLarge || code == CURLE_FILESIZE_EXCEEDED)
                error = "response larger than " + std::to_string(t->maxBytes) + " bytes";
            else
                error = t->errorBuffer[0] ? t->errorBuffer : curl_easy_strerror(code);
            return Fail(std::move(t), std::move(error));
        }
        long status = 0;
        curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
        // A status such as 404 or 500 is no failure here: it goes to the callback with its body.
        if (status <= 0) return Fail(std::move(t), "no HTTP status in the answer");
        t->response.statusCode = static_cast<int>(status);
        Report(std::move(t));
    }

    void Run() {
        for (;;) {
            std::deque<std::unique_ptr<Transfer>> batch;
            bool stop;
            {
                std::lock_guard<std::mutex> lock(mutex);
                // Swapping keeps the lock short, so Send never waits for curl. Reading the flag
                // under the same lock means that once stop is seen, this batch is the last: Send
                // queues nothing after stopping is set.
                batch.swap(incoming);
                stop = stopping;
            }
            if (stop) {
                for (auto& t : batch) Fail(std::move(t), "cancelled: web client shut down");
                break;
            }
            for (auto& t : batch) Start(std::move(t));

            int running = 0;
            curl_multi_perform(multi, &running);
            int left = 0;
            while (CURLMsg* msg = curl_multi_info_read(multi, &left)) {
                // Arguments are passed by value because removing the handle inside Complete
                // invalidates msg.
                if (msg->msg == CURLMSG_DONE) Complete(msg->easy_handle, msg->data.result);
            }
            // Wakes early on socket activity, on a curl timer, or on Send and
            // shutdown through curl_multi_wakeup.
            curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
        }
        for (auto& [easy, t] : active) {
            curl_multi_remove_handle(multi, easy);
            // Leaves an empty pointer in the map instead of erasing, so the loop's iterator stays
            // valid until clear().
            Fail(std::move(t), "cancelled: web client shut down");
        }
        active.clear();
    }
};

WebClient::WebClient(MainThreadQueue& queue, WebClientOptions options)
    : impl_(std::make_unique<Impl>(queue, std::move(options))) {
    // Global setup has to precede the first curl handle. Later failures are kept in startError
    // rather than thrown, and Send reports them for each request.
    GlobalInitOnce();
    impl_->multi = curl_multi_init();
    if (!impl_->multi) {
        impl_->startError = "cannot create the curl multi handle";
        return;
    }
    // Further requests to the same host wait inside curl until a connection is free.
    curl_multi_setopt(impl_->multi, CURLMOPT_MAX_HOST_CONNECTIONS, impl_->options.maxConnectionsPerHost);
    try {
        impl_->worker = std::thread([impl = impl_.get()] { impl->Run(); });
    } catch (const std::exception& e) {
        impl_->startError = std::string("cannot start the web worker: ") + e.what();
    }
}

WebClient::~WebClient() {
    {
        std::lock_guard<std::mutex> lock(impl_->mutex);
        impl_->stopping = true;
    }
    if (impl_->worker.joinable()) {
        // Without the wake-up the worker could sit in its poll for up to a second before it sees
        // the flag. The join must finish before the multi handle is freed, since Run uses it to
        // the end.
        curl_multi_wakeup(impl_->multi);
        impl_->worker.join();
    }
    // Without a worker nothing was queued: Send reported those at once.
    if (impl_->multi) curl_multi_cleanup(impl_->multi);
}

uint64_t WebClient::Send(WebRequest request, WebCallback callback) {
    uint64_t id = impl_->nextId.fetch_add(1);
    auto t = std::make_unique<Impl::Transfer>();
    t->request = std::move(request);
    t->callback = std::move(callback);
    // Read without the lock: only the constructor writes it.
    if (!impl_->startError.empty()) {
        impl_->Fail(std::move(t), impl_->startError);
        return id;
    }
    {
        std::lock_guard<std::mutex> lock(impl_->mutex);
        if (!impl_->stopping) {
            impl_->incoming.push_back(std::move(t));
        }
    }
    // A successful push leaves t empty. If it still holds the transfer, shutdown had begun and the
    // worker would not pick it up.
    if (t) {
        impl_->Fail(std::move(t), "cancelled: web client shut down");
        return id;
    }
    // Called after the lock is released, so the worker does not wake into a held mutex. A wake-up
    // between two polls is not lost: it makes the next one return at once.
    curl_multi_wakeup(impl_->multi);
    return id;
}

uint64_t WebClient::Get(std::string url, HttpHeaders headers, WebCallback callback) {
    // Fields not set below, such as the method and timeout, keep WebRequest's defaults.
    WebRequest request;
    request.url = std::move(url);
    request.headers = std::move(headers);
    return Send(std::move(request), std::move(callback));
}

}  // namespace zivad
