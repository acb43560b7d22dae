// The server clock: week arithmetic, the install day, the strict answer
// format, and the request path against a local server (answers, failures, a
// server that never answers) with its waiting callbacks.
#include "game/online/MasterInfo.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/storage/MemoryKeyValueStore.h"

namespace zivad::test {
namespace {

using namespace std::chrono_literals;
using SteadyClock = std::chrono::steady_clock;

// ---- Week arithmetic ----

TEST(ServerWeek, RangeStrings) {
    // The range is the Monday's day and month, then the Sunday's day, month and year. 29 February
    // 2024 is a Thursday: its week runs from 26 February to 3 March, which gives 2602, 0303 and
    // 2024.
    struct Case {
        DateTime date;
        const char* range;
    };
    const Case cases[] = {
        {MakeDateTime(2025, 12, 15), "151221122025"},  // Monday 00:00
        {MakeDateTime(2025, 12, 17, 12, 0, 0), "151221122025"},
        {MakeDateTime(2025, 12, 21, 23, 59, 59, 999), "151221122025"},  // Sunday's last moment
        {MakeDateTime(2025, 12, 22), "221228122025"},
        {MakeDateTime(2025, 12, 29), "291204012026"},  // named with the Sunday's year
        {MakeDateTime(2026, 1, 1, 8, 0, 0), "291204012026"},
        {MakeDateTime(2026, 1, 4, 23, 0, 0), "291204012026"},
        {MakeDateTime(2024, 2, 29), "260203032024"},  // across a leap day
    };
    for (const Case& c : cases) EXPECT_EQ(MasterInfo::GetWeekRangeString(c.date), c.range) << c.range;
}

TEST(ServerWeek, TimeLeftAndItsParts) {
    // A week ends on the last whole second of Sunday, not at Monday 00:00. That is why a full week
    // has 6 days 23:59:59 left and not 7 days.
    const DateTime sundayEnd = MakeDateTime(2025, 12, 21, 23, 59, 59);
    EXPECT_EQ(MasterInfo::StartOfWeek(MakeDateTime(2025, 12, 21, 10, 0, 0)), MakeDateTime(2025, 12, 15));
    EXPECT_EQ(MasterInfo::EndOfWeek(MakeDateTime(2025, 12, 15)), sundayEnd);

    struct Case {
        DateTime now;
        MasterInfo::TimeParts left;
    };
    // Fractions of a second are dropped: from 22:58:58.400 to 23:59:59 is 1 h 1 min 0.6 s, which
    // becomes {0, 1, 1, 0}.
    const Case cases[] = {
        {sundayEnd, {0, 0, 0, 0}},
        {sundayEnd + 500ms, {0, 0, 0, 0}},  // never negative
        {MakeDateTime(2025, 12, 15), {6, 23, 59, 59}},
        {MakeDateTime(2025, 12, 21, 22, 58, 58, 400), {0, 1, 1, 0}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MasterInfo::CountDownTimer(MasterInfo::TimeLeftInWeek(c.now)), c.left)
            << FormatIso8601(c.now);
    // CountDownTimer itself keeps the sign and puts it on each part: -90 s splits into -1 minute
    // and -30 seconds, rounding towards zero.
    EXPECT_EQ(MasterInfo::CountDownTimer(-90s), (MasterInfo::TimeParts{0, 0, -1, -30}));
}

// ---- The answer ----

TEST(ServerAnswer, ParsedStrictly) {
    // Unknown fields such as "x" and "m" are ignored, a code other than 0 still parses, and the
    // fraction .5 is read as 500 ms.
    auto ok =
        MasterInfoResponse::Parse(R"({"code":2,"data":{"dateTime":"2025-12-15T10:20:30.5","x":1},"m":"hi"})");
    ASSERT_TRUE(ok) << ok.error();
    EXPECT_EQ(ok->code, 2);
    EXPECT_EQ(ok->data.dateTime, MakeDateTime(2025, 12, 15, 10, 20, 30, 500));

    // Each body breaks one rule: complete JSON with an object at the top, a whole-number code that
    // fits in 32 bits, an object as data, and dateTime as an ISO 8601 string. A code of 0.5 is
    // refused, not rounded.
    const char* refused[] = {
        "",
        "not json",
        "[]",
        R"({"code":0,"data":{"dateTime":"2025-12-15T10:20:30"})",  // cut short
        R"({"data":{"dateTime":"2025-12-15T10:20:30"}})",
        R"({"code":"0","data":{"dateTime":"2025-12-15T10:20:30"}})",
        R"({"code":0.5,"data":{"dateTime":"2025-12-15T10:20:30"}})",
        R"({"code":1099511627776,"data":{"dateTime":"2025-12-15T10:20:30"}})",
        R"({"code":0})",
        R"({"code":0,"data":"2025-12-15T10:20:30"})",
        R"({"code":0,"data":{}})",
        R"({"code":0,"data":{"dateTime":1765794030}})",
        R"({"code":0,"data":{"dateTime":"12/15/2025 10:20:30"}})",
    };
    for (const char* body : refused) EXPECT_FALSE(MasterInfoResponse::Parse(body)) << body;
}

// ---- A local service ----

class TimeServer {
public:
    TimeServer() {
        // An idle kept-alive connection is dropped after one second, so it cannot hold a server
        // thread for long when the test shuts down.
        server_.set_keep_alive_timeout(1);
        server_.set_tcp_nodelay(true);
        server_.Get("/time", [this](const httplib::Request& req, httplib::Response& res) {
            ++hits;
            // Handlers run on the server's threads while the test calls SetTime and the Last...
            // getters, so the body and the recorded request are touched only under the mutex. hits
            // is atomic and needs no lock.
            std::lock_guard<std::mutex> lock(mutex_);
            lastQuery_ = req.get_param_value("platform") + "/" + req.get_param_value("version");
            lastContentType_ = req.get_header_value("Content-Type");
            res.set_content(body_, "application/json");
        });
        server_.Get("/error", [this](const httplib::Request&, httplib::Response& res) {
            ++hits;
            res.status = 500;
            // The body is a valid answer on purpose: only the status 500 can make the client treat
            // this as a failure.
            res.set_content(R"({"code":0,"data":{"dateTime":"2025-12-15T10:20:30"}})", "application/json");
        });
        server_.Get("/garbage", [this](const httplib::Request&, httplib::Response& res) {
            ++hits;
            res.set_content("<html>maintenance</html>", "text/html");
        });
        // Holds the request until the test ends.
        server_.Get("/hang", [this](const httplib::Request&, httplib::Response& res) {
            ++hits;
            std::unique_lock<std::mutex> lock(mutex_);
            // wait_for gives up the mutex while it sleeps, so the other handlers and the
            // destructor can still take it. The predicate covers spurious wake-ups and a release
            // set before the wait began; 20 s is the upper bound.
            released_.wait_for(lock, 20s, [this] { return release_; });
            res.set_content("late", "text/plain");
        });
        // Binding happens before the thread starts, so port_ is final before another thread exists
        // and parallel test runs get different ports.
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        // Waits up to 5 s for the listener. A timeout is not reported here; the fixture finds it
        // through Running().
        for (auto deadline = SteadyClock::now() + 5s; !server_.is_running() && SteadyClock::now() < deadline;)
            std::this_thread::sleep_for(1ms);
    }
    // The order matters: release_ is set and the lock given up first, so a handler held in "/hang"
    // can wake and finish. Otherwise the join could wait for it for up to 20 s. The thread must be
    // joined before the members it uses are destroyed.
    ~TimeServer() {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            release_ = true;
        }
        released_.notify_all();
        server_.stop();
        if (thread_.joinable()) thread_.join();
    }

    bool Running() const { return port_ > 0 && server_.is_running(); }
    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }
    void SetTime(const std::string& isoDateTime, int code = 0) {
        std::lock_guard<std::mutex> lock(mutex_);
        body_ = R"({"code":)" + std::to_string(code) + R"(,"data":{"dateTime":")" + isoDateTime + R"("}})";
    }
    // Returns a copy made under the lock, since a handler may overwrite the member at any time.
    std::string LastQuery() {
        std::lock_guard<std::mutex> lock(mutex_);
        return lastQuery_;
    }
    std::string LastContentType() {
        std::lock_guard<std::mutex> lock(mutex_);
        return lastContentType_;
    }

    std::atomic<int> hits{0};

private:
    httplib::Server server_;
    int port_ = -1;
    std::thread thread_;
    std::mutex mutex_;
    std::condition_variable released_;
    bool release_ = false;
    std::string body_ = R"({"code":0,"data":{"dateTime":"2025-12-15T10:20:30"}})";
    std::string lastQuery_;
    std::string lastContentType_;
};

// What one callback saw.
struct Answers {
    // One entry per call, in order; an empty optional stands for a failed request.
    std::vector<std::optional<MasterInfoResponse>> got;
    // The callback holds a pointer to this object, so Answers must outlive the clock's use of it.
    // Passing the same order vector with different ids shows the sequence in which several
    // callbacks ran.
    MasterInfo::Callback Record(std::vector<int>* order = nullptr, int id = 0) {
        return [this, order, id](const std::optional<MasterInfoResponse>& r) {
            got.push_back(r);
            if (order) order->push_back(id);
        };
    }
};

// Runs a real MasterInfo in a real engine against the loopback server. Game time moves only
// through the frames a test runs, while requests take real time on other threads, so tests wait
// for answers with FramesUntil and let game time pass with Frames.
class ServerClock : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(server.Running());
        auto owned = std::make_unique<MemoryKeyValueStore>();
        // The engine takes ownership of the store; the raw pointer stays for tests that seed or
        // read keys and is valid while the engine keeps that store.
        store = owned.get();
        engine.SetSettings(std::move(owned));
    }

    MasterInfo::Settings Settings(const std::string& path) {
        MasterInfo::Settings s;
        s.version = 7;
        // An empty path leaves the address empty, which puts the clock in offline mode: it answers
        // from utcNow and sends no request.
        s.webServiceUrl = path.empty() ? "" : server.Url(path);
        s.timeout = 300ms;
        s.web.proxy = "";  // loopback only, whatever the environment says
        s.deviceNow = [this] { return deviceNow; };
        // The hour between the two clocks lets a test tell which one was read: 12:00 is device
        // time, 11:00 is UTC.
        s.utcNow = [this] { return deviceNow - 1h; };  // the device sits an hour east of UTC
        return s;
    }
    MasterInfo* Make(const std::string& path) {
        return GameObject::Create("MasterInfo")->AddComponent<MasterInfo>(Settings(path));
    }

    // Runs frames of a quarter second of virtual time until done() holds.
    bool FramesUntil(const std::function<bool()>& done, std::chrono::milliseconds bound = 10s) {
        // The bound is real time, while each pass adds 0.25 s of game time. The short sleep gives
        // the network threads a chance to run. done() is checked after a step, so at least one
        // frame always runs.
        for (auto deadline = SteadyClock::now() + bound; SteadyClock::now() < deadline;) {
            engine.Step(0.25);
            if (done()) return true;
            std::this_thread::sleep_for(2ms);
        }
        return false;
    }
    // Does not sleep, so it moves game time only: Frames(240) is one minute.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Step(0.25);
    }

    DateTime deviceNow = MakeDateTime(2025, 12, 17, 12, 0, 0);
    TimeServer server;  // outlives the engine, whose client goes first
    Engine engine{EngineConfig{}};
    MemoryKeyValueStore* store = nullptr;
};

TEST_F(ServerClock, InstallDayDecidesFirstAndSecondDay) {
    struct Case {
        const char* stored;  // "" for a first start
        bool first, second;
        std::optional<int64_t> days;
    };
    // Days are full 24-hour spans counted back from 11:00 UTC, not calendar dates. 16 December
    // 11:00:01 is one second short of a day and counts as 0; 11:00:00 counts as 1.
    const Case cases[] = {
        {"", true, false, 0},
        {"12/17/2025 00:00:01", true, false, 0},
        {"12/16/2025 11:00:01", true, false, 0},  // 23:59:59 ago (UTC, offline) is still day 0
        {"12/16/2025 11:00:00", false, true, 1},
        {"12/15/2025 11:00:00", false, false, 2},
        {"12/18/2025 11:00:00", false, false, -1},  // the clock went back
        {"17.12.2025 12:00:00", false, false, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        // The first case makes the clock write an install time, which would otherwise leak into
        // the next one.
        store->DeleteAll();
        if (*c.stored) {
            ASSERT_TRUE(store->Set(MasterInfo::KEY_INSTALLED_TIME, c.stored));
        }
        // Creating the clock is what stores a missing install time, and it stores UTC: the device
        // shows 12:00 but 11:00 is written.
        MasterInfo* info = Make("");
        EXPECT_EQ(info->IsFirstDayOpenGame(), c.first);
        EXPECT_EQ(info->IsSecondDayOpenGame(), c.second);
        EXPECT_EQ(info->GetDayFromFirstDayOpenGame(), c.days);
        // Written once on a first start; never overwritten, even unreadable.
        EXPECT_EQ(store->Get(MasterInfo::KEY_INSTALLED_TIME, ""),
                  *c.stored ? c.stored : "12/17/2025 11:00:00");
        GameObject::Destroy(info->gameObject());
        engine.RunFrame();
    }
}

TEST_F(ServerClock, AnAnswerIsStoredAdvancedAndHandedToEveryWaiter) {
    server.SetTime("2025-12-21T23:59:00");
    // Read before the clock is created, because the request begins inside Make and the server time
    // is counted from that moment.
    const double started = Time::realtimeSinceStartup();
    MasterInfo* info = Make("/time");  // asks at once
    ASSERT_TRUE(info->isWaitingResponse());
    EXPECT_EQ(info->GetCurrentDateTime(), deviceNow);  // device time until the answer

    Answers answers;
    std::vector<int> order;
    info->StartGetData(true, answers.Record(&order, 1));
    info->StartGetData(false, answers.Record(&order, 2));  // nothing stored yet: waits too
    EXPECT_EQ(info->WaitingCount(), 2u);
    ASSERT_TRUE(FramesUntil([&] { return !answers.got.empty(); }));

    // Both callbacks record into the same Answers, so order is what tells them apart.
    EXPECT_EQ(order, (std::vector<int>{2, 1}));  // the last added first
    for (auto& got : answers.got) {
        ASSERT_TRUE(got);
        EXPECT_EQ(got->code, 0);
    }
    EXPECT_EQ(server.hits, 1);  // one request serves every waiter
    EXPECT_EQ(server.LastQuery(), "0/7");
    EXPECT_EQ(server.LastContentType(), "application/json");
    EXPECT_TRUE(info->IsDataFetched());
    EXPECT_FALSE(info->isWaitingResponse());

    // Server time = its answer + the time since the request began.
    auto sinceStart = std::chrono::round<std::chrono::milliseconds>(
        std::chrono::duration<double>(Time::realtimeSinceStartup() - started));
    // An exact match is possible because this clock moves with the stepped frames and not with the
    // real time the request took.
    EXPECT_EQ(info->GetCurrentDateTime(), MakeDateTime(2025, 12, 21, 23, 59, 0) + sinceStart);
    EXPECT_EQ(info->GetCurrentWeekRangeString(), "151221122025");
    EXPECT_EQ(info->GetPreviousWeekRangeString(), "081214122025");
    // 240 frames of 0.25 s are 60 s, which takes 23:59:00 on Sunday to Monday 00:00:00 or just
    // past it.
    Frames(240);  // a minute later it is Monday on the server
    EXPECT_EQ(info->GetCurrentWeekRangeString(), "221228122025");
    EXPECT_EQ(info->GetPreviousWeekRangeString(), "151221122025");

    // A stored answer is used at once without asking again.
    Answers cached;
    info->StartGetData(false, cached.Record());
    // Checked without running a frame: with a stored answer the callback runs inside StartGetData
    // itself.
    ASSERT_EQ(cached.got.size(), 1u);
    EXPECT_EQ(cached.got[0], info->response());
    EXPECT_EQ(server.hits, 1);
    EXPECT_EQ(answers.got.size(), 2u);  // nobody was called twice

    // A forced fetch asks again; an older answer does not replace the stored one.
    server.SetTime("2025-12-01T00:00:00", 2);
    auto before = info->response();
    Answers forced;
    info->StartGetData(true, forced.Record());
    ASSERT_TRUE(FramesUntil([&] { return !forced.got.empty(); }));
    EXPECT_EQ(server.hits, 2);
    ASSERT_TRUE(forced.got[0]);
    // The waiter gets the stored answer too, not the older one just received, so that one's code 2
    // is dropped along with its date.
    EXPECT_EQ(forced.got[0], before);
}

TEST_F(ServerClock, WithoutAnAddressTheDeviceUtcClockAnswersOnTheNextFrame) {
    MasterInfo* info = Make("");
    const DateTime utc = deviceNow - 1h;
    EXPECT_EQ(info->GetCurrentDateTime(), utc) << "offline, the clock is UTC from the start";
    Answers answers;
    info->StartGetData(true, answers.Record());
    info->StartGetData(false, answers.Record());
    // Callers can rely on StartGetData returning first here, even though the time is known at
    // once; both callbacks run in the next frame.
    EXPECT_TRUE(answers.got.empty());  // never inside the caller's own call
    engine.RunFrame();
    ASSERT_EQ(answers.got.size(), 2u);
    for (auto& got : answers.got) {
        ASSERT_TRUE(got);
        EXPECT_EQ(got->code, 0);
        EXPECT_EQ(got->data.dateTime, utc);
    }
    EXPECT_FALSE(info->isWaitingResponse());
    EXPECT_TRUE(info->IsDataFetched());
    EXPECT_EQ(server.hits, 0);
    // From then on it runs on like a fetched answer: 2.5 s of frames later.
    Frames(10);
    EXPECT_EQ(answers.got.size(), 2u);
    // The offline answer was 11:00:00 UTC and ten frames of 0.25 s follow, so the clock reads
    // 11:00:02.5.
    EXPECT_EQ(info->GetCurrentDateTime(), utc + 2500ms);
    EXPECT_EQ(info->GetCurrentWeekRangeString(), "151221122025");
}

TEST_F(ServerClock, CodeTwoIsAnAnswerThatAsksForANewerBuild) {
    server.SetTime("2025-12-16T08:00:00", 2);
    MasterInfo* info = Make("/time");
    Answers answers;
    info->StartGetData(false, answers.Record());
    ASSERT_TRUE(FramesUntil([&] { return !answers.got.empty(); }));
    ASSERT_TRUE(answers.got[0]);
    EXPECT_EQ(answers.got[0]->code, 2);
    EXPECT_TRUE(info->IsDataFetched());
    EXPECT_EQ(info->GetCurrentWeekRangeString(), "151221122025") << "its time is used all the same";
}

TEST_F(ServerClock, FailedRequestsReachEveryWaiterOnce) {
    // Four ways to fail: an error status, a body that is not JSON, no answer in time, and a path
    // with no handler, which gives a 404. All must look the same to the caller.
    for (const char* path : {"/error", "/garbage", "/hang", "/nothing-here"}) {
        SCOPED_TRACE(path);
        MasterInfo* info = Make(path);
        Answers answers;
        info->StartGetData(false, answers.Record());
        // "/hang" never answers: the 300 ms limit ends it.
        ASSERT_TRUE(FramesUntil([&] { return !answers.got.empty(); }));
        // Two more seconds of game time, in which a second call to the same callback would show
        // up.
        Frames(8);
        ASSERT_EQ(answers.got.size(), 1u);
        EXPECT_FALSE(answers.got[0]);
        EXPECT_FALSE(info->isWaitingResponse());
        EXPECT_FALSE(info->response());
        GameObject::Destroy(info->gameObject());
        engine.RunFrame();
    }
}

TEST_F(ServerClock, ACallbackThatAsksAgainStartsAFreshFetch) {
    MasterInfo* info = Make("/time");
    Answers inner;
    int outerCalls = 0;
    info->StartGetData(true, [&](const std::optional<MasterInfoResponse>& r) {
        ++outerCalls;
        EXPECT_TRUE(r);
        // Asks again from inside the delivery of the first answer. The new callback must neither
        // be lost with the finished list nor be served by the old request.
        info->StartGetData(true, inner.Record());
    });
    ASSERT_TRUE(FramesUntil([&] { return !inner.got.empty(); }));
    EXPECT_EQ(outerCalls, 1);
    EXPECT_TRUE(inner.got[0]);
    // One request came from Make, which the outer callback joined, and one from the inner call.
    EXPECT_EQ(server.hits, 2);
}

TEST_F(ServerClock, LivesThroughSceneLoadsAndKeepsTheFirstInstance) {
    engine.scenes().Register("A", [](Scene&) {});
    engine.scenes().Register("B", [](Scene&) {});
    engine.scenes().LoadScene("A");
    engine.RunFrame();
    MasterInfo* info = Make("");
    // A Ref becomes false once its object is destroyed, so it can be tested later where the raw
    // pointer could dangle.
    Ref<MasterInfo> first = info;
    EXPECT_EQ(MasterInfo::Current(), info);

    GameObject* second = GameObject::Create("Another MasterInfo");
    second->AddComponent<MasterInfo>(Settings(""));
    Ref<GameObject> secondRef = second;
    engine.RunFrame();
    EXPECT_FALSE(secondRef);  // the later copy removed itself
    EXPECT_EQ(MasterInfo::Current(), info);

    // Scene "B" creates nothing, so a clock found after the load can only be the one that was
    // carried over.
    engine.scenes().LoadScene("B");
    engine.RunFrame();
    ASSERT_TRUE(first);
    EXPECT_EQ(MasterInfo::Current(), first.Get());
}

TEST_F(ServerClock, DestroyingItFailsWhoeverStillWaits) {
    MasterInfo* info = Make("/hang");
    Answers waiting;
    Answers dropped;
    GameObject* owner = GameObject::Create("owner");
    info->StartGetData(true, waiting.Record());
    info->StartGetData(true, owner, dropped.Record());
    // The owner goes a frame before the clock does, so its callback is already void when the
    // remaining waiters are told of the failure.
    GameObject::Destroy(owner);
    engine.RunFrame();
    GameObject::Destroy(info->gameObject());
    engine.RunFrame();
    ASSERT_EQ(waiting.got.size(), 1u);
    EXPECT_FALSE(waiting.got[0]);
    EXPECT_TRUE(dropped.got.empty());  // its owner is gone
    EXPECT_EQ(MasterInfo::Current(), nullptr);
    Frames(8);
    EXPECT_EQ(waiting.got.size(), 1u);
}

}  // namespace
}  // namespace zivad::test
