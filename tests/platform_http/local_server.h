#pragma once
// A web server on 127.0.0.1 at a port the system picks, running in the test's own process,
// with the faults a real server can produce. Nothing leaves the machine.

#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string>
#include <thread>

#include "platform/fixture_file.h"

namespace dravolin_test {

class LocalServer {
 public:
  LocalServer() {
    server_.Get("/common.xml", [](const httplib::Request&, httplib::Response& res) {
      res.set_content(FixtureBytes("xml/common.xml"), "application/xml");
    });
    server_.Get("/page.html", [](const httplib::Request&, httplib::Response& res) {
      res.set_content(FixtureBytes("xml/page.html"), "text/html");
    });
    server_.Get("/status/(\\d+)", [](const httplib::Request& req, httplib::Response& res) {
      res.status = std::stoi(req.matches[1]);
      res.set_content("a page about the error", "text/plain");
    });
    server_.Get("/user-agent", [](const httplib::Request& req, httplib::Response& res) {
      res.set_content(req.get_header_value("User-Agent"), "text/plain");
    });
    // Promises 1000 bytes, sends 10 and hangs up.
    server_.Get("/cut-short", [](const httplib::Request&, httplib::Response& res) {
      res.set_content_provider(1000, "application/xml",
                               [](std::size_t, std::size_t, httplib::DataSink& sink) {
                                 sink.write("<GameData>", 10);
                                 return false;
                               });
    });
    // A body of `n` bytes with its length announced, or in chunks with no length.
    server_.Get("/bytes/(\\d+)", [](const httplib::Request& req, httplib::Response& res) {
      res.set_content(std::string(std::stoul(req.matches[1]), 'x'), "application/xml");
    });
    server_.Get("/chunked/(\\d+)", [](const httplib::Request& req, httplib::Response& res) {
      const std::size_t total = std::stoul(req.matches[1]);
      res.set_chunked_content_provider(
          "application/xml", [total](std::size_t offset, httplib::DataSink& sink) {
            static const std::string chunk(64 * 1024, 'y');
            if (offset >= total) {
              sink.done();
              return true;
            }
            return sink.write(chunk.data(), std::min(chunk.size(), total - offset));
          });
    });
    server_.Get("/loop", [](const httplib::Request&, httplib::Response& res) {
      res.set_redirect("/loop");
    });
    // /hops/N redirects N times before it answers.
    server_.Get("/hops/(\\d+)", [](const httplib::Request& req, httplib::Response& res) {
      const int left = std::stoi(req.matches[1]);
      if (left == 0) {
        res.set_content("<arrived/>", "application/xml");
      } else {
        res.set_redirect("/hops/" + std::to_string(left - 1));
      }
    });
    server_.Get("/images/(.+)", [](const httplib::Request& req, httplib::Response& res) {
      const std::string bytes = FixtureBytes("images/" + req.matches[1].str());
      if (bytes.empty()) {
        res.status = 404;
        return;
      }
      res.set_content(bytes, "image/png");
    });
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
  }
  ~LocalServer() {
    server_.stop();
    thread_.join();
  }

  std::string Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
  }

 private:
  httplib::Server server_;
  int port_ = 0;
  std::thread thread_;
};

// A port that takes connections and never answers: the kernel accepts them into its queue,
// nobody reads.
class SilentPort {
 public:
  SilentPort() {
    fd_ = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    listen(fd_, 8);
    socklen_t len = sizeof addr;
    getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len);
    port_ = ntohs(addr.sin_port);
  }
  ~SilentPort() { close(fd_); }
  std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/common.xml"; }

 private:
  int fd_ = -1;
  int port_ = 0;
};

// A port nobody listens on: bound for a moment to learn a free one, then closed.
inline std::string RefusingUrl() {
  const int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
  socklen_t len = sizeof addr;
  getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
  close(fd);
  return "http://127.0.0.1:" + std::to_string(ntohs(addr.sin_port)) + "/common.xml";
}

}  // namespace dravolin_test
