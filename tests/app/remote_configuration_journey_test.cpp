// The real program against a web server of its own on loopback holding the studio's site
// (tests/fixtures/site: both documents, the menu ad and ten more-games pictures), driven as a
// tester would: two starts on one data folder read both documents, open the menu when the
// menu ad picture arrives (after the welcome gift on the first), show the menu ad over the
// menu, rotate the level-complete page's more-games entries across races and runs, and plan
// the reminders.

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "dravolin_process.h"
#include "engine/core/value.h"
#include "platform_http/local_server.h"

namespace {

using app_test::DravolinProcess;
using app_test::TempDir;
using engine::Value;

constexpr int kMoreGames = 10;
const std::vector<std::string> kDocuments = {"/ads2018/allcomman.xml",
                                             "/pelundra/categoryxmls/Driving.xml"};
const char* const kMenuAd = "/promo/menu_ad.png";
const char* const kList = "Framework/FrameworkCanvas/LCMoreGames";

std::string Picture(int i) {
  return "/promo/mg" + std::to_string(i + 1) + ".png";
}

std::string Replaced(std::string text, const std::string& from, const std::string& to) {
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at))
    text.replace(at, from.size(), to), at += to.size();
  return text;
}

// The site, with its host placeholder made this server's address.
struct StudioSite {
  StudioSite() {
    for (const std::string& document : kDocuments)
      server.Serve(document, Replaced(dravolin_test::FixtureBytes("site" + document), "@HOST@",
                                      server.Host()));
    server.Serve(kMenuAd, dravolin_test::FixtureBytes(std::string("site") + kMenuAd), "image/png");
    for (int i = 0; i < kMoreGames; ++i)
      server.Serve(Picture(i), dravolin_test::FixtureBytes("site" + Picture(i)), "image/png");
  }
  int Requests() const {
    int n = server.Requests(kMenuAd);
    for (const std::string& document : kDocuments) n += server.Requests(document);
    for (int i = 0; i < kMoreGames; ++i) n += server.Requests(Picture(i));
    return n;
  }
  dravolin_test::LocalServer server;
};

// One run of the game, headless, spoken to line by line.
class Session {
 public:
  Session(const TempDir& data, const std::filesystem::path& settings)
      : game_({"--headless", "--drive", "--data-dir", data.path().string(), "--settings",
               settings.string()}) {}
  ~Session() {
    game_.CloseInput();
    game_.WaitFor(30.0);
  }

  Value Send(const Value& command) {
    game_.Send(command.dump());
    const std::string line = game_.ReadLine();
    if (line.empty()) {
      ADD_FAILURE() << "the game ended before answering " << command.dump();
      return Value::object();
    }
    Value answer = Value::parse(line);
    EXPECT_EQ(answer.value("ok", false), true) << command.dump() << " -> " << line;
    return answer;
  }
  Value Step(double seconds) { return Send({{"cmd", "step"}, {"seconds", seconds}}); }
  Value Get(const std::string& type, const std::string& field) {
    return Send({{"cmd", "get"}, {"type", type}, {"field", field}})["value"];
  }
  Value Find(const std::string& path) { return Send({{"cmd", "find"}, {"path", path}}); }
  bool Shown(const std::string& path) { return Find(path)["activeInHierarchy"] == true; }
  Value Pref(const std::string& key) { return Send({{"cmd", "pref"}, {"key", key}}); }
  std::string Scene() { return Send({{"cmd", "scene"}})["name"]; }
  // Frames until the loading screen has brought `scene`, at most `seconds` of game time.
  void StepUntilScene(const std::string& scene, double seconds) {
    for (double waited = 0.0; waited < seconds && Scene() != scene; waited += 0.1) Step(0.1);
  }
  double Time() { return Step(0)["time"]; }

  // Lets every download in turn arrive, a frame after each settles, until the site has been
  // asked for everything and nothing is left in flight.
  void Arrive(const StudioSite& site, int requests) {
    for (int i = 0; i < 40; ++i) {
      const Value settled = Send({{"cmd", "settle"}, {"timeout", 20}});
      Send({{"cmd", "frames"}, {"count", 1}});
      if (settled["pending"] == 0 && site.Requests() >= requests &&
          Send({{"cmd", "settle"}, {"timeout", 20}})["pending"] == 0) {
        Send({{"cmd", "frames"}, {"count", 1}});
        return;
      }
    }
    ADD_FAILURE() << "the downloads never finished: " << site.Requests() << " requests";
  }

  // The positions of the more-games entries shown.
  std::vector<int> ShownEntries() {
    std::vector<int> shown;
    for (int i = 0; i < kMoreGames; ++i)
      if (Find(std::string(kList) + "/MG" + std::to_string(i))["activeSelf"] == true)
        shown.push_back(i);
    return shown;
  }

  // A race of the stored level, released and won: it ends on the level-complete page.
  void CompleteARace() {
    Send({{"cmd", "load"}, {"scene", "InGameNew"}});
    Step(0.5);
    ASSERT_EQ(Scene(), "InGameNew");
    ASSERT_FALSE(Shown(kList)) << "the list waits for the level-complete page";
    // Past the opening's popups, as the countdown's end releases the race, and won.
    Send({{"cmd", "call"}, {"type", "GameManager"}, {"op", "StartGame"}, {"args", Value::array()}});
    Step(0.5);
    Send({{"cmd", "call"},
          {"type", "GameManager"},
          {"op", "ShowLevelComplete"},
          {"args", Value::array()}});
    Send({{"cmd", "frames"}, {"count", 1}});
  }
  // The player leaves the page for the menu: the page's interstitial left the race paused,
  // so resume first, then continue.
  void LeaveTheRace() {
    for (const char* button : {"ResumeButton", "ContinueButton"}) {
      Step(1.0);  // the button has grown in
      const Value tap = Send({{"cmd", "tap"}, {"name", button}});
      EXPECT_EQ(tap["clicked"], true) << tap.dump();
    }
    StepUntilScene("Menu", 5.0);
    EXPECT_EQ(Scene(), "Menu");
  }

  std::vector<std::string> Logged(const std::string& part) {
    std::vector<std::string> lines;
    const Value answer = Send({{"cmd", "log"}, {"since", 0}});
    for (const Value& line : answer["lines"]) {
      const std::string text = line["text"];
      if (text.find(part) != std::string::npos) lines.push_back(text);
    }
    return lines;
  }
  std::vector<std::string> UrlsOpened() {
    std::vector<std::string> urls;
    const Value answer = Send({{"cmd", "outside"}, {"since", 0}});
    for (const Value& call : answer["calls"])
      if (call["to"] == "url") urls.push_back(call["args"][0]);
    return urls;
  }

 private:
  DravolinProcess game_;
};

struct RemoteConfigurationJourney : ::testing::Test {
  RemoteConfigurationJourney() {
    std::ofstream(settings) << "[network]\nreachability = \"online\"\n[config]\ncommon_host = \""
                            << site.server.Host() << "\"\ncategory_host = \"" << site.server.Host()
                            << "\"\n";
  }
  StudioSite site;
  TempDir data;
  TempDir folder;
  std::filesystem::path settings = folder.path() / "settings.toml";
};

TEST_F(RemoteConfigurationJourney, TwoStartsReadTheSiteShowItsPromotionsAndPlanReminders) {
  std::string plannedAt;
  {
    SCOPED_TRACE("the first start");
    Session game(data, settings);
    game.Step(0.05);
    game.Arrive(site, 2 + 1 + kMoreGames);
    for (const std::string& document : kDocuments)
      EXPECT_EQ(site.server.Requests(document), 1) << document;
    EXPECT_EQ(site.server.Requests(kMenuAd), 1);
    for (int i = 0; i < kMoreGames; ++i) EXPECT_EQ(site.server.Requests(Picture(i)), 1) << i;

    // Both documents are in the ad manager.
    EXPECT_EQ(game.Get("AdManager", "RatingPopInLevels"), Value::array({3, 7, 12}));
    EXPECT_EQ(game.Get("AdManager", "SharingPopInLevels"), Value::array({2, 5, 9, 15}));
    EXPECT_EQ(game.Get("AdManager", "AdDelay"), 45);
    EXPECT_EQ(game.Get("AdManager", "ShareDesc"), "I just beat the train in Dravolin. Race me!");
    EXPECT_EQ(game.Get("AdManager", "MgLink"), "https://games.example.invalid/more?from=dravolin");
    EXPECT_EQ(game.Get("AdManager", "ExitLink"),
              "https://games.example.invalid/exit?from=dravolin");
    // The more-games entries hold the ten pictures.
    EXPECT_EQ(game.Get("LCMoreGames", "IsCreatedMGList"), true);
    EXPECT_EQ(game.Get("LCMoreGames", "MgListCount"), kMoreGames);
    for (int i = 0; i < kMoreGames; ++i) {
      const Value picture = game.Send({{"cmd", "get"},
                                       {"type", "Image"},
                                       {"path", std::string(kList) + "/MG" + std::to_string(i)},
                                       {"field", "sprite"}})["value"];
      EXPECT_EQ(picture, "moregames" + std::to_string(i));
    }
    // The reminders: the first plan ever, a whole series due from now.
    EXPECT_EQ(game.Pref("firstTime")["text"], "false");
    plannedAt = game.Pref("NotificationTime")["text"].get<std::string>();
    EXPECT_FALSE(plannedAt.empty());
    EXPECT_EQ(game.Get("NotificationController", "NoOfNotificationsToSet"),
              game.Get("NotificationController", "TotalNotivationsCount"));

    // The picture came while the welcome gift showed: the menu waits for the claim, then
    // opens at once.
    EXPECT_EQ(game.Scene(), "StartUp");
    EXPECT_TRUE(game.Shown("Framework/FrameworkCanvas/WelcomeGiftPage"));
    game.Step(1.0);
    ASSERT_EQ(game.Send({{"cmd", "tap"}, {"name", "ClaimButton"}})["clicked"], true);
    const double claimedAt = game.Time();
    game.StepUntilScene("Menu", 5.0);
    ASSERT_EQ(game.Scene(), "Menu");
    EXPECT_LT(game.Time() - claimedAt, 1.0) << "the menu opened without waiting";
    // The menu ad comes up over the menu a second later, with the downloaded picture.
    EXPECT_FALSE(game.Shown("Framework/FrameworkCanvas/MenuAdPage"));
    game.Step(1.2);
    EXPECT_TRUE(game.Shown("Framework/FrameworkCanvas/MenuAdPage"));
    EXPECT_EQ(game.Send({{"cmd", "get"},
                         {"type", "Image"},
                         {"path", "Framework/FrameworkCanvas/MenuAdPage/MenuAdImg"},
                         {"field", "sprite"}})["value"],
              "menuAdImg");
    // Tapped, it opens its link and goes for the rest of the run.
    EXPECT_EQ(game.Send({{"cmd", "tap"}, {"name", "MenuAdImg"}})["clicked"], true);
    EXPECT_EQ(game.UrlsOpened().back(),
              "https://play.example.invalid/store/apps/details?id=com.pelundra.rail.rush"
              "&referrer=dravolin");
    EXPECT_FALSE(game.Shown("Framework/FrameworkCanvas/MenuAdPage"));

    game.CompleteARace();
    ASSERT_TRUE(game.Shown(kList));
    EXPECT_EQ(game.ShownEntries(), std::vector<int>{0});
    EXPECT_EQ(game.Pref("LastShownMGIndex")["int"], 0);
    EXPECT_EQ(game.Send({{"cmd", "tap"}, {"path", std::string(kList) + "/MG0"}})["clicked"], true);
    EXPECT_EQ(game.UrlsOpened().back(),
              "https://play.example.invalid/store/apps/details?id=com.pelundra.rail.rush");
    game.LeaveTheRace();
    EXPECT_FALSE(game.Shown(kList));

    game.CompleteARace();
    EXPECT_EQ(game.ShownEntries(), std::vector<int>{1});
    game.LeaveTheRace();
  }
  {
    SCOPED_TRACE("a later start");
    Session game(data, settings);
    game.Step(0.05);
    game.Arrive(site, 2 * (2 + 1 + kMoreGames));
    // The picture opened the menu at once, long before the start-up's 8 s wait.
    game.StepUntilScene("Menu", 5.0);
    ASSERT_EQ(game.Scene(), "Menu");
    EXPECT_LT(game.Time(), 1.0);
    EXPECT_EQ(game.Logged("IsFromXml=true").size(), 1u);
    game.Step(1.2);
    EXPECT_TRUE(game.Shown("Framework/FrameworkCanvas/MenuAdPage"));
    // Its close button grows in after 2.5 s.
    game.Step(3.0);
    EXPECT_EQ(game.Send({{"cmd", "tap"},
                         {"path", "Framework/FrameworkCanvas/MenuAdPage/CloseBtn"}})["clicked"],
              true);
    EXPECT_FALSE(game.Shown("Framework/FrameworkCanvas/MenuAdPage"));

    // The first run's plan lies in the past: a whole new series is due, and nothing is stored.
    EXPECT_EQ(game.Get("NotificationController", "NoOfNotificationsToSet"),
              game.Get("NotificationController", "TotalNotivationsCount"));
    EXPECT_EQ(game.Pref("NotificationTime")["text"], plannedAt);

    // The rotation goes on from where the first run left it.
    game.CompleteARace();
    EXPECT_EQ(game.ShownEntries(), std::vector<int>{2});
    EXPECT_EQ(game.Pref("LastShownMGIndex")["int"], 2);
  }
}

}  // namespace
