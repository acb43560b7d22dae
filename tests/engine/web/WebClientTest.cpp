/*
 * Runs a WebClient against a real HTTP server on the loopback address and checks what its
 * callbacks receive. A request goes in through Send, its result waits in a MainThreadQueue, and
 * Drain on the test thread runs the callback, which copies the response into an Outcome. Tests
 * about a single answer let Run do all of this, while tests about timing or shutdown call Send and
 * Drain themselves. Status 0 with an error text stands for a request that got no usable HTTP
 * answer; a 404 or 500 is an answer, with its code and no error text.
 */
#include "engine/web/WebClient.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>

namespace zivad {
namespace {

using namespace std::chrono_literals;
using namespace std::string_literals;
using Clock = std::chrono::steady_clock;

// Bytes no JSON parser would accept, with a NUL and a stray high byte.
const std::string RAW_BODY = "{\"coins\": [1, 2,\0 \xff oops"s;

// A local HTTP server on a free port of 127.0.0.1, one thread per connection.
class TestServer {
public:
    // The routes are registered before the listening thread starts, so no request can meet a
    // half-filled table.
    TestServer() {
        server_.set_keep_alive_timeout(1);
        server_.set_tcp_nodelay(true);  // else delayed ACKs add 40 ms to each answer
        // The answer mirrors what arrived: the method, a line break and the body, plus two request
        // headers under new names. A header that was not sent comes back as an empty value, which
        // lets a test prove that the client added none.
        auto echo = [this](const httplib::Request& req, httplib::Response& res) {
            ++echoHits;
            res.set_header("X-Echo-Token", req.get_header_value("X-Token"));
            res.set_header("X-Echo-Content-Type", req.get_header_value("Content-Type"));
            res.set_content(req.method + "\n" + req.body, "text/plain");
        };
        server_.Get("/echo", echo);
        server_.Post("/echo", echo);
        server_.Put("/echo", echo);
        server_.Patch("/echo", echo);
        server_.Delete("/echo", echo);
        // The number in the path becomes the status; the pattern admits only digits, so stoi has
        // something to parse.
        server_.Get(R"(/status/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
            res.status = std::stoi(req.matches[1]);
            res.set_content("status " + std::string(req.matches[1]), "text/plain");
        });
        server_.Get("/raw", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(RAW_BODY, "application/json");
        });
        // Without an explicit status, set_redirect answers 302.
        server_.Get("/redirect",
                    [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/echo"); });
        server_.Get("/big", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(std::string(4096, 'b'), "application/octet-stream");
        });
        server_.Get("/big-chunked", [](const httplib::Request&, httplib::Response& res) {
            // This sends 8 pieces of 512 bytes, the same 4096 as /big, but chunked, so no total
            // length is announced and the client has to count bytes as they arrive.
            res.set_chunked_content_provider("application/octet-stream", [](size_t, httplib::DataSink& sink) {
                std::string piece(512, 'c');
                for (int i = 0; i < 8; ++i) sink.write(piece.data(), piece.size());
                sink.done();
                return true;
            });
        });
        // Answers only once the test lets it go (or after 10 s), so a client
        // timeout can be seen and teardown is still quick.
        server_.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
            ++slowHits;
            // The wait gives up the mutex while sleeping, so several handlers can be held at once.
            // The predicate deals with spurious wake-ups and with a release that came before the
            // request.
            std::unique_lock<std::mutex> lock(mutex_);
            released_.wait_for(lock, 10s, [this] { return release_; });
            res.set_content("late", "text/plain");
        });

        // Binding happens here and not on the new thread, so the port is known before Url can be
        // called. A failed bind leaves a negative port, which Running reports as false.
        port_ = server_.bind_to_any_port("127.0.0.1");
        // listen_after_bind blocks until the server is stopped, so it needs a thread of its own.
        // The loop below waits at most 5 s for it to start; if that runs out, Running is what
        // tells the caller.
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        for (auto deadline = Clock::now() + 5s; !server_.is_running() && Clock::now() < deadline;)
            std::this_thread::sleep_for(1ms);
    }

    ~TestServer() {
        // Handlers parked in /slow have to be let go first; otherwise stopping and joining could
        // last until their 10 s wait ends.
        Release();
        server_.stop();
        if (thread_.joinable()) thread_.join();
    }

    void Release() {
        std::lock_guard<std::mutex> lock(mutex_);
        // The flag is set under the mutex so that a handler cannot check it, miss the notification
        // and then go to sleep. It is never reset: after a release, /slow answers at once.
        release_ = true;
        released_.notify_all();
    }

    bool Running() const { return port_ > 0 && server_.is_running(); }
    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }

    // The counters are atomic because handlers raise them on server threads while the test reads
    // them.
    std::atomic<int> echoHits{0};
    std::atomic<int> slowHits{0};

private:
    httplib::Server server_;
    int port_ = -1;
    std::thread thread_;
    std::mutex mutex_;
    std::condition_variable released_;
    bool release_ = false;
};

// The callbacks are counted and not just flagged, so a missing one and a repeated one both show.
// There is no lock, since the callback is meant to run on the test's own thread during Drain.
struct Outcome {
    int calls = 0;
    WebResponse response;
    std::thread::id thread;
    Clock::time_point at;
};

WebCallback Record(Outcome& outcome) {
    // The callback holds a reference, so the Outcome must stay alive at the same address until it
    // has run. Tests that keep several in a vector give it its full size before sending.
    return [&outcome](const WebResponse& response) {
        ++outcome.calls;
        outcome.response = response;
        outcome.thread = std::this_thread::get_id();
        outcome.at = Clock::now();
    };
}

class WebClientTest : public ::testing::Test {
protected:
    // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs against a
    // server that did not start.
    void SetUp() override { ASSERT_TRUE(server.Running()); }

    std::unique_ptr<WebClient> MakeClient(WebClientOptions options = {}) {
        options.proxy = "";  // loopback only, whatever the environment says
        return std::make_unique<WebClient>(queue, std::move(options));
    }

    // Drains like a frame loop would until done() holds or the bound passes.
    bool DrainUntil(const std::function<bool()>& done, std::chrono::milliseconds bound = 10s) {
        for (auto deadline = Clock::now() + bound; Clock::now() < deadline;) {
            // Draining comes before the check, so a result that has just been delivered counts in
            // the same round. When the bound passes the function returns false and leaves the
            // verdict to the caller.
            queue.Drain();
            if (done()) return true;
            std::this_thread::sleep_for(2ms);
        }
        return false;
    }

    // Blocks the test thread until the first callback. If none comes, the failure is recorded and
    // the returned Outcome has zero calls and a default response.
    Outcome Run(WebRequest request) {
        Outcome outcome;
        client->Send(std::move(request), Record(outcome));
        EXPECT_TRUE(DrainUntil([&] { return outcome.calls > 0; })) << "no answer";
        return outcome;
    }

    WebRequest Request(HttpMethod method, const std::string& path, std::string body = "") {
        WebRequest request;
        request.method = method;
        request.url = server.Url(path);
        request.body = std::move(body);
        // This is shorter than DrainUntil's default bound of 10 s, so a hanging request shows up
        // as a client timeout with an error text and not as a bare "no answer".
        request.timeout = 5s;
        return request;
    }

    // Destroyed in reverse: client first (closing its connections), then the
    // queue, then the server.
    TestServer server;
    MainThreadQueue queue;
    // The initialiser calls MakeClient while the fixture is still being built, and that uses the
    // queue, so the queue has to be declared above this line.
    std::unique_ptr<WebClient> client = MakeClient();
    const std::thread::id testThread = std::this_thread::get_id();
};

TEST_F(WebClientTest, SuccessCarriesStatusHeadersAndBody) {
    WebRequest request = Request(HttpMethod::Post, "/echo", R"({"score": 10})");
    request.headers = {{"X-Token", "abc 123"}, {"Content-Type", "application/json"}};
    Outcome out = Run(std::move(request));
    ASSERT_EQ(out.calls, 1);
    const WebResponse& r = out.response;
    EXPECT_EQ(r.statusCode, 200);
    EXPECT_TRUE(r.IsSuccess());
    EXPECT_EQ(r.error, "");
    EXPECT_EQ(r.body, "POST\n{\"score\": 10}");
    // Only this lookup is guarded before a pointer is used, and it also shows that header names
    // match in any letter case.
    ASSERT_NE(r.Header("x-echo-token"), nullptr);
    EXPECT_EQ(*r.Header("X-ECHO-TOKEN"), "abc 123");
    EXPECT_EQ(*r.Header("X-Echo-Content-Type"), "application/json");
    EXPECT_EQ(*r.Header("content-type"), "text/plain");
    EXPECT_EQ(r.Header("X-Not-Sent"), nullptr);
    EXPECT_EQ(out.thread, testThread);
}

TEST_F(WebClientTest, CallbacksRunOnlyInsideDrainOnTheDrainingThread) {
    Outcome out;
    client->Get(server.Url("/echo"), {}, Record(out));
    // Wait for the worker to hand the result over, without draining.
    for (auto deadline = Clock::now() + 10s; queue.PendingCount() == 0 && Clock::now() < deadline;)
        std::this_thread::sleep_for(2ms);
    // The result has arrived but the callback has not run: one entry is pending and the call count
    // is still 0. Only the Drain below may change that.
    ASSERT_EQ(queue.PendingCount(), 1u);
    EXPECT_EQ(out.calls, 0);
    queue.Drain();
    EXPECT_EQ(out.calls, 1);
    EXPECT_EQ(out.thread, testThread);
    EXPECT_EQ(out.response.statusCode, 200);
}

TEST_F(WebClientTest, HttpErrorStatusesAreAnswersNotTransportFailures) {
    for (int status : {400, 404, 500, 503}) {
        Outcome out = Run(Request(HttpMethod::Get, "/status/" + std::to_string(status)));
        EXPECT_EQ(out.response.statusCode, status);
        EXPECT_FALSE(out.response.IsSuccess()) << status;
        EXPECT_EQ(out.response.error, "") << status;
        EXPECT_EQ(out.response.body, "status " + std::to_string(status));
    }
}

TEST_F(WebClientTest, EveryMethodReachesTheServerWithItsBody) {
    // Empty bodies are listed beside filled ones, and Delete appears with both. The s suffix on
    // the patch body keeps its NUL; a plain literal would be cut off there.
    const std::vector<std::pair<HttpMethod, std::string>> cases = {
        {HttpMethod::Get, ""},
        {HttpMethod::Post, "post body"},
        {HttpMethod::Post, ""},
        {HttpMethod::Put, "{\"a\":1}"},
        {HttpMethod::Patch, "patch\0with nul"s},
        {HttpMethod::Delete, ""},
        {HttpMethod::Delete, "delete body"},
    };
    for (const auto& [method, body] : cases) {
        Outcome out = Run(Request(method, "/echo", body));
        EXPECT_EQ(out.response.statusCode, 200) << HttpMethodName(method) << ": " << out.response.error;
        EXPECT_EQ(out.response.body, std::string(HttpMethodName(method)) + "\n" + body);
        // No invented form-encoding type for a body the caller did not type.
        EXPECT_EQ(*out.response.Header("X-Echo-Content-Type"), "") << HttpMethodName(method);
    }
}

TEST_F(WebClientTest, BodyBytesArriveExactlyAsSent) {
    Outcome out = Run(Request(HttpMethod::Get, "/raw"));
    EXPECT_EQ(out.response.statusCode, 200);
    // Equality on std::string compares the full length, so a body cut at the NUL or with its high
    // byte re-encoded would fail.
    EXPECT_EQ(out.response.body, RAW_BODY);
    EXPECT_EQ(*out.response.Header("Content-Type"), "application/json");
}

TEST_F(WebClientTest, RedirectsAreFollowedOnlyWhenAsked) {
    Outcome followed = Run(Request(HttpMethod::Get, "/redirect"));
    EXPECT_EQ(followed.response.statusCode, 200);
    // The body is /echo's answer to a GET without a body, which proves that the second request was
    // really made.
    EXPECT_EQ(followed.response.body, "GET\n");
    EXPECT_EQ(followed.response.Header("Location"), nullptr)
        << "headers of the redirect leaked into the answer";

    WebRequest request = Request(HttpMethod::Get, "/redirect");
    // With following off, the 302 itself is the answer, and its Location header must be there for
    // the caller to act on.
    request.followRedirects = false;
    Outcome stopped = Run(std::move(request));
    EXPECT_EQ(stopped.response.statusCode, 302);
    ASSERT_NE(stopped.response.Header("Location"), nullptr);
    EXPECT_EQ(*stopped.response.Header("Location"), "/echo");
}

TEST_F(WebClientTest, ServerThatNeverAnswersTimesOutWithStatusZero) {
    WebRequest request = Request(HttpMethod::Get, "/slow");
    request.timeout = 300ms;
    const auto sent = Clock::now();
    Outcome out = Run(std::move(request));
    ASSERT_EQ(out.calls, 1);
    EXPECT_EQ(out.response.statusCode, 0);
    EXPECT_FALSE(out.response.error.empty());
    EXPECT_EQ(out.response.body, "");
    const auto waited = std::chrono::duration_cast<std::chrono::milliseconds>(out.at - sent);
    // The lower bound allows 10 ms for timer rounding. The upper one leaves 3 s for a slow machine
    // and still ends well before the 10 s for which the server would hold the request.
    EXPECT_GE(waited, 290ms);
    EXPECT_LT(waited, 300ms + 3s) << "the timeout was not applied";
    // One hit shows that the request reached the handler, so the time ran out while waiting for
    // the answer and not while connecting.
    EXPECT_EQ(server.slowHits.load(), 1);
}

TEST_F(WebClientTest, BadRequestsFailThroughTheQueueAndSendNothing) {
    // Both helpers start from a request that would succeed and spoil one thing, so a failure can
    // only come from that.
    auto withUrl = [&](std::string url) {
        WebRequest r = Request(HttpMethod::Get, "/echo");
        r.url = std::move(url);
        return r;
    };
    auto withHeader = [&](std::string name, std::string value) {
        WebRequest r = Request(HttpMethod::Get, "/echo");
        r.headers = {{std::move(name), std::move(value)}};
        return r;
    };
    WebRequest noTimeout = Request(HttpMethod::Get, "/echo");
    noTimeout.timeout = 0ms;
    const std::vector<std::pair<const char*, WebRequest>> cases = {
        {"empty url", withUrl("")},
        {"no scheme", withUrl("127.0.0.1/echo")},
        {"not a url", withUrl("::notaurl::")},
        {"missing colon", withUrl("http//127.0.0.1/echo")},
        {"broken ipv6", withUrl("http://[::1/echo")},
        {"space in url", withUrl(server.Url("/echo?a=b c"))},
        {"line break in url", withUrl(server.Url("/echo\r\nX-Evil: 1"))},
        {"file scheme", withUrl("file:///etc/passwd")},
        {"ftp scheme", withUrl("ftp://127.0.0.1/echo")},
        {"port out of range", withUrl("http://127.0.0.1:99999/echo")},
        {"no host", withUrl("http://:80/echo")},
        {"header value injection", withHeader("X-Token", "a\r\nX-Evil: 1")},
        {"header name injection", withHeader("X-Token: a\r\nX-Evil", "1")},
        {"header name with space", withHeader("X Token", "1")},
        {"empty header name", withHeader("", "1")},
        {"zero timeout", std::move(noTimeout)},
    };
    // The vector gets its final size here because Record keeps references to its elements, and
    // growing it would move them.
    std::vector<Outcome> outcomes(cases.size());
    for (size_t i = 0; i < cases.size(); ++i) client->Send(cases[i].second, Record(outcomes[i]));
    // Even a request that can be refused at once must report through the queue, so a caller never
    // gets its callback in the middle of Send.
    for (const Outcome& o : outcomes) EXPECT_EQ(o.calls, 0) << "callback ran inside Send";

    ASSERT_TRUE(DrainUntil([&] {
        return std::all_of(outcomes.begin(), outcomes.end(), [](const Outcome& o) { return o.calls > 0; });
    }));
    for (size_t i = 0; i < cases.size(); ++i) {
        EXPECT_EQ(outcomes[i].calls, 1) << cases[i].first;
        EXPECT_EQ(outcomes[i].response.statusCode, 0) << cases[i].first;
        EXPECT_FALSE(outcomes[i].response.error.empty()) << cases[i].first;
        EXPECT_EQ(outcomes[i].thread, testThread) << cases[i].first;
    }
    // Many of these cases name the live /echo route, so a request that slipped past the checks
    // would be counted there.
    EXPECT_EQ(server.echoHits.load(), 0);
}

TEST_F(WebClientTest, RefusedConnectionIsATransportFailure) {
    std::string deadUrl;
    {
        // The inner server supplies a port that was really in use. Its destructor stops and joins
        // it at the end of the block, so nothing is listening there when deadUrl is used; the
        // string itself lives on.
        TestServer gone;
        deadUrl = gone.Url("/echo");
    }
    Outcome out = Run(Request(HttpMethod::Get, "/echo"));  // the live server still works
    EXPECT_EQ(out.response.statusCode, 200);

    WebRequest request = Request(HttpMethod::Get, "/echo");
    request.url = deadUrl;
    Outcome refused = Run(std::move(request));
    EXPECT_EQ(refused.response.statusCode, 0);
    EXPECT_FALSE(refused.response.error.empty());
}

TEST_F(WebClientTest, ResponsesOverTheSizeLimitFail) {
    // This replaces the default client with one that has a low limit. Both big answers are 4096
    // bytes, one with a known length and one chunked, so the limit has to work either way.
    client = MakeClient({.maxResponseBytes = 1000});
    for (const char* path : {"/big", "/big-chunked"}) {
        Outcome out = Run(Request(HttpMethod::Get, path));
        EXPECT_EQ(out.response.statusCode, 0) << path;
        EXPECT_NE(out.response.error.find("larger than 1000"), std::string::npos)
            << path << ": " << out.response.error;
        EXPECT_EQ(out.response.body, "") << path;
    }
    // A rejected answer must leave the client usable, so a small one is fetched through the same
    // client.
    Outcome small = Run(Request(HttpMethod::Get, "/echo"));
    EXPECT_EQ(small.response.statusCode, 200);
}

TEST_F(WebClientTest, ShutdownReportsUnfinishedRequestsOnceAndDoesNotWait) {
    std::vector<Outcome> outcomes(4);
    for (int i = 0; i < 3; ++i) client->Send(Request(HttpMethod::Get, "/slow"), Record(outcomes[i]));
    // Waiting for three hits makes sure those requests are held inside the handler. The fourth is
    // sent straight before shutdown, so it may be at any stage.
    ASSERT_TRUE(DrainUntil([&] { return server.slowHits.load() == 3; }));
    client->Send(Request(HttpMethod::Get, "/slow"), Record(outcomes[3]));  // may not even have started

    const auto start = Clock::now();
    // Destroying the client must queue a cancellation for each open request without running any
    // callback, and must return well before the server's 10 s hold is over.
    client.reset();
    EXPECT_LT(Clock::now() - start, 5s) << "shutdown waited for the server";
    for (const Outcome& o : outcomes) EXPECT_EQ(o.calls, 0);

    // The client no longer exists here, so the queued callbacks have to carry everything they
    // need.
    queue.Drain();
    for (const Outcome& o : outcomes) {
        EXPECT_EQ(o.calls, 1);
        EXPECT_EQ(o.response.statusCode, 0);
        EXPECT_NE(o.response.error.find("cancelled"), std::string::npos) << o.response.error;
        EXPECT_EQ(o.thread, testThread);
    }
    // A second drain must find nothing more, which rules out a cancellation followed by a late
    // real result.
    queue.Drain();
    for (const Outcome& o : outcomes) EXPECT_EQ(o.calls, 1);
}

TEST_F(WebClientTest, ManyMixedRequestsEachGetExactlyOneCallback) {
    std::vector<Outcome> outcomes(40);
    for (size_t i = 0; i < outcomes.size(); ++i) {
        static const char* paths[] = {"/echo", "/status/404", "/redirect", "/raw", "bad url"};
        WebRequest request = Request(HttpMethod::Get, paths[i % 5]);
        // The fifth kind replaces the whole URL with text that is no URL, so it fails with status
        // 0. The 40 requests make eight rounds of the five kinds.
        if (i % 5 == 4) request.url = paths[4];
        client->Send(std::move(request), Record(outcomes[i]));
    }
    ASSERT_TRUE(DrainUntil([&] {
        return std::all_of(outcomes.begin(), outcomes.end(), [](const Outcome& o) { return o.calls > 0; });
    }));
    // Every request has answered by now; the pause gives a stray second callback time to be
    // queued, so that the last drain and the count below would catch it.
    std::this_thread::sleep_for(50ms);
    queue.Drain();
    // The order matches the paths table: the redirect ends in 200 because it is followed by
    // default.
    const int expected[] = {200, 404, 200, 200, 0};
    for (size_t i = 0; i < outcomes.size(); ++i) {
        EXPECT_EQ(outcomes[i].calls, 1) << i;
        EXPECT_EQ(outcomes[i].response.statusCode, expected[i % 5])
            << i << ": " << outcomes[i].response.error;
    }
}

}  // namespace
}  // namespace zivad
