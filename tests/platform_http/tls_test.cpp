// Certificates are always checked: a server whose certificate nobody vouches for gets no
// request through, even on loopback.

#include <gtest/gtest.h>
#include <httplib.h>
#include <openssl/evp.h>
#include <openssl/rsa.h>
#include <openssl/x509.h>

#include <chrono>
#include <string>
#include <thread>

#include "platform/http/http_client.h"

namespace {

using namespace std::chrono_literals;

// A certificate for 127.0.0.1 that signs itself, valid for an hour.
struct SelfSigned {
  SelfSigned() {
    key = EVP_RSA_gen(2048);
    cert = X509_new();
    // X.509 counts its versions from zero, so 2 means version 3.
    X509_set_version(cert, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
    // Both limits are offsets in seconds from now: 0 for the start, 3600 for the end.
    X509_gmtime_adj(X509_getm_notBefore(cert), 0);
    X509_gmtime_adj(X509_getm_notAfter(cert), 3600);
    X509_set_pubkey(cert, key);
    X509_NAME* name = X509_get_subject_name(cert);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                               reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
    // The issuer is the certificate's own subject, which makes it self-signed. Signing must come
    // last, since the signature covers the fields set above.
    X509_set_issuer_name(cert, name);
    X509_sign(cert, key, EVP_sha256());
  }
  ~SelfSigned() {
    // The certificate holds its own reference to the key, so both are freed.
    X509_free(cert);
    EVP_PKEY_free(key);
  }
  EVP_PKEY* key = nullptr;
  X509* cert = nullptr;
};

TEST(HttpClient, AServerWithAnUntrustedCertificateIsRefused) {
  SelfSigned identity;
  httplib::SSLServer server(identity.cert, identity.key);
  ASSERT_TRUE(server.is_valid());
  // Written on the server's thread and read only after the join below, so it needs no lock.
  bool served = false;
  server.Get("/common.xml", [&](const httplib::Request&, httplib::Response& res) {
    served = true;
    res.set_content("<GameData/>", "application/xml");
  });
  const int port = server.bind_to_any_port("127.0.0.1");
  std::thread thread([&] { server.listen_after_bind(); });

  platform::HttpClient client;
  platform::Download doc =
      client.GetText("https://127.0.0.1:" + std::to_string(port) + "/common.xml");
  EXPECT_EQ(client.Settle(20s), 0);
  ASSERT_TRUE(doc.IsDone());
  // A starts-with check: rfind from position 0 can match only at the front. The rest of the
  // message is left open and printed on failure.
  EXPECT_EQ(doc.error().rfind("TLS certificate not trusted", 0), 0u) << doc.error();
  EXPECT_TRUE(doc.text().empty());

  server.stop();
  thread.join();
  // The refusal has to come during the handshake, before any request reaches the handler.
  EXPECT_FALSE(served);
}

}  // namespace
