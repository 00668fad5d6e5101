#pragma once
// A web server on 127.0.0.1 at a port the system picks, running in the test's own process,
// with the faults a real server can produce. Nothing leaves the machine.

#include <httplib.h>

#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <thread>

#include "platform/fixture_file.h"
#include "support/loopback_ports.h"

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
    server_.Get("/to-file", [](const httplib::Request&, httplib::Response& res) {
      res.set_redirect("file:///etc/passwd");
    });
    server_.Get("/loop",
                [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/loop"); });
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
    // Whatever a test put at a path with Serve; last, so the routes above come first.
    server_.Get("(/.*)", [this](const httplib::Request& req, httplib::Response& res) {
      std::unique_lock lock(mutex_);
      ++requests_[req.path];
      released_.wait(lock, [&] { return held_.count(req.path) == 0 || stopping_; });
      auto it = served_.find(req.path);
      if (it == served_.end()) {
        res.status = 404;
        return;
      }
      res.status = it->second.status;
      res.set_content(it->second.body, it->second.type);
    });
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    // A stop before the thread is listening does nothing, and the listening then never ends:
    // a test that makes no request finishes that soon.
    for (int waited = 0; !server_.is_running() && waited < 5000; ++waited) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }
  ~LocalServer() {
    {
      std::lock_guard lock(mutex_);
      stopping_ = true;
    }
    released_.notify_all();
    server_.stop();
    thread_.join();
  }

  std::string Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
  }
  // "http://127.0.0.1:PORT", as the settings name a host.
  std::string Host() const { return Url(""); }

  // Answers GET `path` with `body` from now on.
  void Serve(const std::string& path, std::string body, std::string type = "application/xml",
             int status = 200) {
    std::lock_guard lock(mutex_);
    served_[path] = Served{std::move(body), std::move(type), status};
  }
  // Requests for `path` wait, unanswered, until Release.
  void Hold(const std::string& path) {
    std::lock_guard lock(mutex_);
    held_.insert(path);
  }
  void Release(const std::string& path) {
    {
      std::lock_guard lock(mutex_);
      held_.erase(path);
    }
    released_.notify_all();
  }
  // How often `path` has been asked for, served or not.
  int Requests(const std::string& path) const {
    std::lock_guard lock(mutex_);
    auto it = requests_.find(path);
    return it == requests_.end() ? 0 : it->second;
  }

 private:
  struct Served {
    std::string body;
    std::string type;
    int status = 200;
  };
  mutable std::mutex mutex_;
  std::condition_variable released_;
  std::set<std::string> held_;
  bool stopping_ = false;
  std::map<std::string, Served> served_;
  std::map<std::string, int> requests_;
  httplib::Server server_;
  int port_ = 0;
  std::thread thread_;
};

}  // namespace dravolin_test
