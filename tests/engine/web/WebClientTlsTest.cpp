// TLS stays verified: a certificate nobody vouches for, or one for another
// host name, fails the request; the same server trusted explicitly works.
#include <gtest/gtest.h>
#include <httplib.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <chrono>
#include <thread>

#include "engine/web/WebClient.h"
#include "support/TempDir.h"

namespace zivad {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// A self-signed certificate for IP 127.0.0.1 only, written as PEM files.
bool WriteSelfSignedCertificate(const std::string& certPath, const std::string& keyPath) {
    // Both objects are made before either is checked. OpenSSL's free functions accept null, so the
    // two frees at the end serve success and failure alike.
    EVP_PKEY* key = EVP_EC_gen("P-256");
    X509* cert = X509_new();
    bool ok = key && cert;
    if (ok) {
        // The version field counts from zero, so 2 means X.509 v3, the version that allows
        // extensions such as the one added below.
        X509_set_version(cert, 2);
        ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
        // Starting a minute in the past keeps the certificate from being "not yet valid" when the
        // handshake follows at once; it lasts an hour.
        X509_gmtime_adj(X509_getm_notBefore(cert), -60);
        X509_gmtime_adj(X509_getm_notAfter(cert), 3600);
        X509_set_pubkey(cert, key);
        X509_NAME* name = X509_get_subject_name(cert);
        X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                                   reinterpret_cast<const unsigned char*>("zivad test"), -1, -1, 0);
        // Issuer equal to subject is what lets this one file later serve as its own CA bundle.
        X509_set_issuer_name(cert, name);
        X509V3_CTX ctx;
        X509V3_set_ctx_nodb(&ctx);
        X509V3_set_ctx(&ctx, cert, cert, nullptr, nullptr, 0);
        X509_EXTENSION* san = X509V3_EXT_conf_nid(nullptr, &ctx, NID_subject_alt_name, "IP:127.0.0.1");
        // Signing comes last because the signature covers the names, dates, key and extension set
        // before it. X509_add_ext stores a copy, so san is still ours to free.
        ok = san && X509_add_ext(cert, san, -1) == 1 && X509_sign(cert, key, EVP_sha256()) > 0;
        X509_EXTENSION_free(san);
    }
    if (ok) {
        FILE* c = fopen(certPath.c_str(), "w");
        FILE* k = fopen(keyPath.c_str(), "w");
        ok = c && k && PEM_write_X509(c, cert) == 1 &&
             PEM_write_PrivateKey(k, key, nullptr, nullptr, 0, nullptr, nullptr) == 1;
        if (c) fclose(c);
        if (k) fclose(k);
    }
    X509_free(cert);
    EVP_PKEY_free(key);
    return ok;
}

class WebClientTlsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(WriteSelfSignedCertificate(certPath, keyPath));
        server = std::make_unique<httplib::SSLServer>(certPath.c_str(), keyPath.c_str());
        ASSERT_TRUE(server->is_valid());
        // The handler runs on a server thread while the test reads hits, hence the atomic counter.
        server->Get("/hello", [this](const httplib::Request&, httplib::Response& res) {
            ++hits;
            res.set_content("secret", "text/plain");
        });
        // Binding before the thread starts makes the port known to Fetch() without any handover
        // between threads.
        port = server->bind_to_any_port("127.0.0.1");
        ASSERT_GT(port, 0);
        thread = std::thread([this] { server->listen_after_bind(); });
        for (auto deadline = Clock::now() + 5s; !server->is_running() && Clock::now() < deadline;)
            std::this_thread::sleep_for(1ms);
    }

    void TearDown() override {
        // gtest runs TearDown even after a fatal failure in SetUp, so the server may be null and
        // the thread never started.
        if (server) server->stop();
        if (thread.joinable()) thread.join();
    }

    WebResponse Fetch(const std::string& host, std::optional<std::string> caBundle) {
        MainThreadQueue queue;
        WebResponse result;
        bool done = false;
        {
            // The callback captures result and done by reference; the inner scope ends the client
            // before result is read and returned.
            WebClient client(queue, {.proxy = "", .caBundlePath = std::move(caBundle)});
            WebRequest request;
            request.url = "https://" + host + ":" + std::to_string(port) + "/hello";
            request.timeout = 5s;
            client.Send(std::move(request), [&](const WebResponse& r) {
                result = r;
                done = true;
            });
            // Ten seconds is twice the request's own timeout, so a timed-out request can still
            // report its error before this loop gives up.
            for (auto deadline = Clock::now() + 10s; !done && Clock::now() < deadline;) {
                queue.Drain();
                std::this_thread::sleep_for(2ms);
            }
        }
        EXPECT_TRUE(done) << "no answer from " << host;
        return result;
    }

    // Declared first, so the paths below can use it and the directory outlives the server on
    // destruction.
    test::TempDir dir{"zivad-tls"};
    std::string certPath = dir.str() + "/cert.pem";
    std::string keyPath = dir.str() + "/key.pem";
    std::unique_ptr<httplib::SSLServer> server;
    std::thread thread;
    int port = -1;
    std::atomic<int> hits{0};
};

TEST_F(WebClientTlsTest, UntrustedCertificateIsRejected) {
    WebResponse r = Fetch("127.0.0.1", std::nullopt);
    EXPECT_EQ(r.statusCode, 0);
    // Asking for the word "certificate" keeps an unrelated failure, such as a refused connection,
    // from passing as a rejection.
    EXPECT_NE(r.error.find("certificate"), std::string::npos) << r.error;
    EXPECT_EQ(hits.load(), 0);
}

TEST_F(WebClientTlsTest, TrustedCertificateWorksOnlyForItsOwnHostName) {
    WebResponse trusted = Fetch("127.0.0.1", certPath);
    EXPECT_EQ(trusted.statusCode, 200) << trusted.error;
    EXPECT_EQ(trusted.body, "secret");

    // Same trusted certificate, but it does not name "localhost".
    WebResponse wrongName = Fetch("localhost", certPath);
    EXPECT_EQ(wrongName.statusCode, 0);
    EXPECT_FALSE(wrongName.error.empty()) << wrongName.error;
    // The one hit is the trusted request's; the wrong-name request must not have reached the
    // handler.
    EXPECT_EQ(hits.load(), 1);
}

}  // namespace
}  // namespace zivad
