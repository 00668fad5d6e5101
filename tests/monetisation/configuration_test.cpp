// The start-up's downloads from a real web server on loopback: both documents read into the
// ad manager and the reminder planner, the more-games images fetched in turn, the menu ad
// image opening the menu, and every fault a server can produce leaving the settings alone.
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "monetisation_fixture.h"
#include "platform/android/url_opening.h"
#include "platform/http/http_client.h"
#include "platform_http/local_server.h"

namespace monetisation_test {
namespace {

using namespace std::chrono_literals;

// Drives the start-up's configuration downloads through a real HTTP client against a server on
// this machine, then checks which settings changed. ConfigTest points both document hosts at that
// server, Start loads the scene and puts recognisable values in place, and Arrive alternates
// between waiting for downloads and running frames until none are left. Documents have to be
// served or held before Start, because its first frame lets the requests go out. The groups that
// follow cover the common document, the more-games list, the category document, server faults and
// the menu ad image.
constexpr const char* kCommonPath = "/ads2018/allcomman.xml";
constexpr const char* kCategoryPath = "/pelundra/categoryxmls/Driving.xml";
constexpr const char* kPackage = "com.dravolin.game";

// The coin, text and delay values differ from those in Preset, so a test can tell a value that was
// read from one left alone. RotationType equals the list the manager already has, so the cases
// about the rotation change it first.
const std::string kCommon = R"(<?xml version="1.0"?>
<GameData>
  <PopUpLvls RateInLvls="4_8" ShareInLvls="2_5" />
  <Coins RateCoins="500" ShareCoins="300" />
  <AdType RotationType="1_2_3" RotationRewardType="2_1" />
  <Desc RateDesc="Rate the ride" ShareDesc="Race me" />
  <Addelay lcaddelay="1.5" lfaddelay="0.5" prelfdelay="0.25" upldelay="2" Addelay="60" />
  <shareLink urlFB="https://share.example.invalid/from-doc" />
  <AdIn pages="1_0_0_4_0_6" />
  <Notification pushIds="app1_project1" />
</GameData>)";

// `text` with its first `from` replaced by `to`.
std::string With(std::string text, const std::string& from, const std::string& to) {
  // A missing `from` fails the test, so a case can't pass by running on an unchanged document. An
  // empty `from` is found at 0 and, replaced by an empty text, leaves the document as it is; the
  // WholeDocument case uses this.
  const std::size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  // The check above doesn't end the function, and replace at npos would throw.
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

std::string Category(const std::string& elements) {
  return "<games>" + elements + "</games>";
}

struct ConfigTest : FrameworkTest {
  explicit ConfigTest(bool giftTaken = true, platform::HttpOptions options = {})
      : FrameworkTest(giftTaken), client(options) {
    withConfiguration = true;
    // Both hosts are the same server, so the two documents are told apart by path alone. The
    // settings must be in place before Start loads the scene that uses them.
    platform::Settings::SetCurrent(
        SettingsWith("[network]\nreachability = \"online\"\n[config]\ncommon_host = \"" +
                     server.Host() + "\"\ncategory_host = \"" + server.Host() +
                     "\"\n[links]\npackage_id = \"" + kPackage + "\"\n"));
    platform::HttpClient::SetCurrent(&client);
    // Finished downloads are handed over as the engine runs frames, which is why waiting on the
    // client must be followed by a Step.
    hook = client.DeliverEveryFrame(engine);
    // Passing null puts a recording launcher in place, which Opened depends on, and returns the
    // launcher to be put back afterwards.
    previousLauncher = platform::android::SetUrlLauncher(nullptr);
  }
  // The engine belongs to the base class and outlives client and server, so its hook has to go
  // while the client still exists. The current client is cleared for the same reason.
  ~ConfigTest() override {
    engine.RemoveHook(hook);
    platform::HttpClient::SetCurrent(nullptr);
    platform::android::SetUrlLauncher(std::move(previousLauncher));
    withConfiguration = false;
  }

  // Values the scene could have set, so a test sees what a document did not touch.
  void Preset() {
    ads->RatingPopInLevels = {9};
    ads->SharingPopInLevels = {9};
    ads->RateCoins = 11;
    ads->ShareCoins = 22;
    ads->RateDesc = "scene";
    ads->ShareDesc = "scene";
    ads->LcAdDelay = 9.0f;
    ads->AdDelay = 90;
    ads->ShareUrl = "scene-url";
    // Each slot holds its own number from 1 to 6, so a page list that is too short shows exactly
    // which slots it left alone.
    ads->AdInPages = {1, 2, 3, 4, 5, 6};
    ads->MgLink = "scene-mg";
    ads->ExitLink = "scene-exit";
    ads->MenuAdLinkTo = "scene-linkto";
  }

  // Starts the scene with the downloads going to `commonUrl` when one is given.
  void Start(const std::string& commonUrl = "") {
    // The order matters: loading creates the ad manager, then the address and the presets go in,
    // and only then does the first frame run. Presets set any later could overwrite what a
    // document had brought.
    engine.LoadSceneNow(0);
    ads = AdManager::instance;
    // A failed ASSERT leaves only Start, not the test that called it.
    ASSERT_NE(ads, nullptr);
    if (!commonUrl.empty()) ads->AllCommonUrl = commonUrl;
    Preset();
    Step(kFrame);
  }

  // Lets every download arrive and every routine it wakes run, image after image.
  void Arrive() {
    // One round is not enough, because a frame that handles a document or an image can start the
    // next download. The loop ends when a frame leaves nothing pending, and 20 rounds bound it. A
    // test that holds a response at the server can't use Arrive until it is released, since Settle
    // would not get to zero.
    for (int i = 0; i < 20; ++i) {
      ASSERT_EQ(client.Settle(20s), 0);
      Step(kFrame);
      if (client.Pending() == 0) return;
    }
    FAIL() << "downloads kept coming";
  }

  std::string Png() const { return dravolin_test::FixtureBytes("images/small.png"); }
  std::vector<std::string> Opened() const {
    // The cast is unchecked and valid only while the launcher installed by the constructor is the
    // current one.
    return static_cast<platform::android::RecordingUrlLauncher&>(
               platform::android::CurrentUrlLauncher())
        .opened();
  }
  static monetisation::LCMoreGames* List() { return monetisation::LCMoreGames::instance; }
  static monetisation::MenuAdPage* MenuAd() { return monetisation::MenuAdPage::instance; }
  static services::NotificationController* Planner() {
    return services::NotificationController::instance;
  }
  // Which of the list's entries are shown.
  static std::vector<int> ShownEntries() {
    std::vector<int> shown;
    for (int i = 0; i < static_cast<int>(List()->MGList.size()); ++i)
      if (List()->MGList[static_cast<std::size_t>(i)]->activeSelf()) shown.push_back(i);
    return shown;
  }

  dravolin_test::LocalServer server;
  platform::HttpClient client;
  int hook = 0;
  std::unique_ptr<platform::android::UrlLauncher> previousLauncher;
};

// ---- The common document

struct CommonCase {
  // Becomes the last part of the test's name, so it must be unique and made of letters, digits or
  // underscores.
  const char* name;
  std::string from, to;  // the change to the document
  std::function<void(ConfigTest&)> check;
};

struct CommonDocument : ConfigTest, ::testing::WithParamInterface<CommonCase> {};

// Serves the document with the case's one change, lets the start-up read it and leaves all
// checking to the case, which gets the fixture to reach the manager, the planner and the log.
TEST_P(CommonDocument, AppliesInOrderAndStopsAtTheFirstBadValue) {
  server.Serve(kCommonPath, With(kCommon, GetParam().from, GetParam().to));
  Start();
  Arrive();
  GetParam().check(*this);
}

// Values such as 9, 11, 90 and "scene" in these checks are the presets, and finding them means
// that reading stopped before that field. The cases therefore also pin down the reading order.
const CommonCase kCommonCases[] = {
    {"WholeDocument", "", "",
     [](ConfigTest& t) {
       AdManager& a = *t.ads;
       EXPECT_EQ(a.RatingPopInLevels, (std::vector<int>{4, 8}));
       EXPECT_EQ(a.SharingPopInLevels, (std::vector<int>{2, 5}));
       EXPECT_EQ(a.RateCoins, 500);
       EXPECT_EQ(a.ShareCoins, 300);
       EXPECT_EQ(a.RotationVideoAdsList, (std::vector<int>{2, 1}));
       EXPECT_EQ(a.RateDesc, "Rate the ride");
       EXPECT_EQ(a.ShareDesc, "Race me");
       EXPECT_FLOAT_EQ(a.LcAdDelay, 1.5f);
       EXPECT_FLOAT_EQ(a.LfAdDelay, 0.5f);
       EXPECT_FLOAT_EQ(a.PreLfAdDelay, 0.25f);
       EXPECT_FLOAT_EQ(a.LsAdDelay, 2.0f);
       EXPECT_EQ(a.AdDelay, 60);
       // The last show is set back by one whole interval, 0 - 60 = -60, so the first ad is allowed
       // at once and does not have to wait 60 s.
       EXPECT_FLOAT_EQ(a.LastAdShownTime, -60.0f);
       EXPECT_EQ(a.ShareUrl, "https://share.example.invalid/from-doc");
       EXPECT_EQ(a.AdInPages, (std::array<int, 6>{1, 0, 0, 4, 0, 6}));
       EXPECT_EQ(t.Planner()->PushAppID, "app1");
       EXPECT_EQ(t.Planner()->GoogleProjectID, "project1");
       EXPECT_EQ(t.CountLogged("---------- ReadingXmlData ------------"), 1);
       EXPECT_EQ(t.CountLogged("XMLReader: reading stopped"), 0);
     }},
    {"RatingLevelsReplaceTheOldOnes", "4_8", "3_7_12",
     [](ConfigTest& t) {
       EXPECT_EQ(t.ads->RatingPopInLevels, (std::vector<int>{3, 7, 12}));
     }},
    {"EmptyRatingLevelsStopWithTheListEmptied", "RateInLvls=\"4_8\"", "RateInLvls=\"\"",
     [](ConfigTest& t) {
       // The old list is emptied before the items are read, so the 9 is gone even though nothing
       // replaced it. The fields after it keep their presets.
       EXPECT_TRUE(t.ads->RatingPopInLevels.empty());
       EXPECT_EQ(t.ads->SharingPopInLevels, std::vector<int>{9});
       EXPECT_EQ(t.ads->RateCoins, 11);
       EXPECT_EQ(t.ads->AdDelay, 90);
       EXPECT_EQ(t.CountLogged("\"RateInLvls\" of element \"PopUpLvls\" = \"\""), 1);
     }},
    {"RotationRestartsOnTheOnlyNetworkRightAfterTheVideoList", "RotationType=\"1_2_3\"",
     "RotationType=\"0_2_0\"",
     [](ConfigTest& t) {
       EXPECT_EQ(t.ads->RotationAdsList, (std::vector<int>{0, 2, 0}));
       // The list 0, 2, 0 has its only network at position 1, so the index starts there. The video
       // list 2, 1 starts at 0.
       EXPECT_EQ(t.ads->AdIndexAtRAdsList, 1);
       EXPECT_EQ(t.ads->AdIndexAtVideoRAdsList, 0);
     }},
    {"AnEmptyRotationRefusesEveryAdForTheRun", "RotationType=\"1_2_3\"", "RotationType=\"\"",
     [](ConfigTest& t) {
       EXPECT_TRUE(t.ads->RotationAdsList.empty());
       // Reading stops at the ad rotation, so the video rotation keeps the list it had before the
       // document came.
       EXPECT_EQ(t.ads->RotationVideoAdsList, (std::vector<int>{1, 2, 3}));
       EXPECT_EQ(t.ads->RateDesc, "scene");
       t.ads->ShowAd();
       // 200 s is longer than the 90 s interval, so the second refusal comes from the empty list
       // and not from the wait.
       t.Step(200.0);
       t.ads->ShowAd();
       EXPECT_EQ(t.CountLogged("------- Wait for addelay or Ads Not Activated"), 2);
       EXPECT_EQ(t.Interstitials(), 0);
     }},
    {"FourPagesLeaveTheLastTwoSlots", "1_0_0_4_0_6", "1_0_0_4",
     [](ConfigTest& t) {
       // Pages are written slot by slot, and a short list is not a stop: slots five and six keep
       // their preset 5 and 6.
       EXPECT_EQ(t.ads->AdInPages, (std::array<int, 6>{1, 0, 0, 4, 5, 6}));
     }},
    {"SevenPagesFillSixAndStopBeforeTheNotification", "1_0_0_4_0_6", "1_0_0_4_0_6_7",
     [](ConfigTest& t) {
       // Six items are stored before the seventh stops the reading. The push pair is read after
       // the pages, so it is not set.
       EXPECT_EQ(t.ads->AdInPages, (std::array<int, 6>{1, 0, 0, 4, 0, 6}));
       EXPECT_EQ(t.Planner()->PushAppID, "");
       EXPECT_EQ(t.CountLogged("more than six items"), 1);
     }},
    {"AnIntervalOf45AllowsTheNextAdAtOnce", "Addelay=\"60\"", "Addelay=\" +45 \"",
     [](ConfigTest& t) {
       // The sign and the blanks around 45 are accepted, and the last show moves back by the new
       // interval, not the old one.
       EXPECT_EQ(t.ads->AdDelay, 45);
       EXPECT_FLOAT_EQ(t.ads->LastAdShownTime, -45.0f);
     }},
    {"ABadIntervalKeepsTheRestartedRotationAndNothingAfter", "Addelay=\"60\"", "Addelay=\"4.5\"",
     [](ConfigTest& t) {
       // "4.5" is not an integer. The rotations and the four other delays come earlier in the
       // reading order and stay applied; the interval and the share link keep their presets.
       EXPECT_EQ(t.ads->RotationVideoAdsList, (std::vector<int>{2, 1}));
       EXPECT_FLOAT_EQ(t.ads->LsAdDelay, 2.0f);
       EXPECT_EQ(t.ads->AdDelay, 90);
       EXPECT_EQ(t.ads->ShareUrl, "scene-url");
     }},
    {"APushPairWithOnePieceStops", "app1_project1", "app1",
     [](ConfigTest& t) {
       // The value needs two pieces joined by an underscore, and with only one of them the planner
       // is left alone. The pages were read before it and stay.
       EXPECT_EQ(t.Planner()->PushAppID, "");
       EXPECT_EQ(t.ads->AdInPages, (std::array<int, 6>{1, 0, 0, 4, 0, 6}));
     }},
    {"AMissingElementStops", "<Coins RateCoins=\"500\" ShareCoins=\"300\" />", "",
     [](ConfigTest& t) {
       // The levels are read before the coins, so they are already applied when the missing
       // element stops the rest.
       EXPECT_EQ(t.ads->SharingPopInLevels, (std::vector<int>{2, 5}));
       EXPECT_EQ(t.ads->RateCoins, 11);
       EXPECT_EQ(t.CountLogged("element \"Coins\": the element is missing"), 1);
     }},
};

INSTANTIATE_TEST_SUITE_P(Cases, CommonDocument, ::testing::ValuesIn(kCommonCases),
                         [](const auto& param) { return std::string(param.param.name); });

// ---- The more-games list

struct MoreGames : ConfigTest {
  // Serves the common document with `attributes` on its "moregames" element and a picture
  // at each of `images`.
  void Serve(const std::string& attributes, const std::vector<std::string>& images) {
    server.Serve(kCommonPath,
                 With(kCommon, "</GameData>", "<moregames " + attributes + " /></GameData>"));
    // The same picture bytes are served at each path, so tests can tell two downloads apart only
    // by their pixel pointers, not by what they show.
    for (const std::string& image : images) server.Serve(image, Png(), "image/png");
  }
  std::string Link(const std::string& path) const { return server.Url(path); }
};

// Images 1, 2 and 5 make three entries, so three targets are looked up. The picture from
// mgImgLink5 is therefore paired with mgLinkto3, and mgLinkto5 does not appear.
TEST_F(MoreGames, MissingNumbersLeaveNoGapAndEveryImageIsFetchedBeforeTheListIsBuilt) {
  Serve(
      "mgImgLink1=\"" + Link("/mg/1.png") + "\" mgImgLink2=\"" + Link("/mg/2.png") +
          "\" mgImgLink5=\"" + Link("/mg/5.png") +
          "\" mgLinkto1=\"https://one.example.invalid\" mgLinkto2=\"https://two.example.invalid\""
          " mgLinkto3=\"https://three.example.invalid\" mgLinkto5=\"https://five.example.invalid\"",
      {"/mg/1.png", "/mg/2.png", "/mg/5.png"});
  Start();
  Arrive();
  EXPECT_EQ(ads->MgImgLinkList,
            (std::vector<std::string>{Link("/mg/1.png"), Link("/mg/2.png"), Link("/mg/5.png")}));
  // Targets are looked up 1 to 3, whatever numbers the images had.
  EXPECT_EQ(ads->MgLinkToList,
            (std::vector<std::string>{"https://one.example.invalid", "https://two.example.invalid",
                                      "https://three.example.invalid"}));
  for (const char* path : {"/mg/1.png", "/mg/2.png", "/mg/5.png"})
    EXPECT_EQ(server.Requests(path), 1) << path;
  ASSERT_TRUE(List()->IsCreatedMGList);
  EXPECT_EQ(List()->MgListCount, 3);
  for (int i = 0; i < 3; ++i) {
    const auto& picture =
        List()->MGList[static_cast<std::size_t>(i)]->GetComponent<engine::Image>()->sprite;
    EXPECT_NE(picture.pixels, nullptr);
    EXPECT_EQ(picture, ads->MgImgList[static_cast<std::size_t>(i)]);
  }
  // Entries beyond the list keep their scene picture.
  EXPECT_EQ(List()->MGList[3]->GetComponent<engine::Image>()->sprite.name, "scene-picture");
}

// The third entry repeats the first link. One request serves both, and the two share the same
// pixels, while the second entry has its own.
TEST_F(MoreGames, ARepeatedImageLinkSharesTheFirstDownload) {
  const std::string a = Link("/mg/a.png"), b = Link("/mg/b.png");
  Serve("mgImgLink1=\"" + a + "\" mgImgLink2=\"" + b + "\" mgImgLink3=\"" + a +
            "\" mgLinkto1=\"https://1.example.invalid\" mgLinkto2=\"https://2.example.invalid\""
            " mgLinkto3=\"https://3.example.invalid\"",
        {"/mg/a.png", "/mg/b.png"});
  Start();
  Arrive();
  EXPECT_EQ(server.Requests("/mg/a.png"), 1);
  EXPECT_EQ(server.Requests("/mg/b.png"), 1);
  ASSERT_EQ(ads->MgImgList.size(), 3u);
  EXPECT_NE(ads->MgImgList[0].pixels, nullptr);
  EXPECT_EQ(ads->MgImgList[2].pixels, ads->MgImgList[0].pixels);
  EXPECT_NE(ads->MgImgList[1].pixels, ads->MgImgList[0].pixels);
  EXPECT_TRUE(List()->IsCreatedMGList);
  EXPECT_EQ(List()->MgListCount, 3);
}

// With one target for three images only the first is fetched. The list counts as unbuilt, so even
// the entry whose picture did arrive keeps the scene's one.
TEST_F(MoreGames, FewerTargetsThanImagesFetchOnlyThatManyAndNeverBuildTheList) {
  Serve("mgImgLink1=\"" + Link("/mg/1.png") + "\" mgImgLink2=\"" + Link("/mg/2.png") +
            "\" mgImgLink3=\"" + Link("/mg/3.png") + "\" mgLinkto1=\"https://1.example.invalid\"",
        {"/mg/1.png", "/mg/2.png", "/mg/3.png"});
  Start();
  Arrive();
  EXPECT_EQ(server.Requests("/mg/1.png"), 1);
  EXPECT_EQ(server.Requests("/mg/2.png"), 0);
  EXPECT_EQ(server.Requests("/mg/3.png"), 0);
  EXPECT_FALSE(List()->IsCreatedMGList);
  EXPECT_EQ(List()->MGList[0]->GetComponent<engine::Image>()->sprite.name, "scene-picture");
}

// Nothing is served at this path, so the download fails. The entry still gets a picture with
// pixels, and one bad link doesn't block the list.
TEST_F(MoreGames, AFailedImageShowsThePlaceholderAndTheListIsStillBuilt) {
  Serve("mgImgLink1=\"" + Link("/mg/missing.png") + "\" mgLinkto1=\"https://1.example.invalid\"",
        {});
  Start();
  Arrive();
  ASSERT_TRUE(List()->IsCreatedMGList);
  EXPECT_NE(ads->MgImgList[0].pixels, nullptr);
}

// The level-complete page shows one entry per opening, the next each time, across runs.
TEST_F(MoreGames, EachOpeningShowsTheNextEntryAndTheTapOpensItsTarget) {
  Serve("mgImgLink1=\"" + Link("/mg/1.png") + "\" mgImgLink2=\"" + Link("/mg/2.png") +
            "\" mgImgLink3=\"" + Link("/mg/3.png") +
            "\" mgLinkto1=\"https://1.example.invalid\" mgLinkto2=\"https://2.example.invalid\""
            " mgLinkto3=\"https://3.example.invalid\"",
        {"/mg/1.png", "/mg/2.png", "/mg/3.png"});
  Start();
  Arrive();
  std::vector<int> shown;
  for (int i = 0; i < 4; ++i) {
    ads->ShowLCMoreGames();
    ASSERT_TRUE(List()->gameObject()->activeSelf());
    ASSERT_EQ(ShownEntries().size(), 1u);
    shown.push_back(ShownEntries()[0]);
    // The index just shown is stored at each opening, and the next opening goes one further. With
    // three entries, 2 is followed by 0, which gives 0, 1, 2, 0.
    EXPECT_EQ(Store().GetInt("LastShownMGIndex", -1), shown.back());
    ads->HideLCMoreGames();
    EXPECT_FALSE(List()->gameObject()->activeSelf());
  }
  EXPECT_EQ(shown, (std::vector<int>{0, 1, 2, 0}));

  // The fifth opening follows entry 0, so entry 1 is showing and its tap must open the second
  // target.
  ads->ShowLCMoreGames();
  EXPECT_TRUE(List()->MGList[1]->GetComponent<engine::Button>()->Click());
  EXPECT_EQ(Opened(), std::vector<std::string>{"https://2.example.invalid"});
}

TEST_F(MoreGames, AnIndexLeftFromALongerListStartsAgainAtTheFirstEntry) {
  Serve("mgImgLink1=\"" + Link("/mg/1.png") + "\" mgImgLink2=\"" + Link("/mg/2.png") +
            "\" mgImgLink3=\"" + Link("/mg/3.png") +
            "\" mgLinkto1=\"https://1.example.invalid\" mgLinkto2=\"https://2.example.invalid\""
            " mgLinkto3=\"https://3.example.invalid\"",
        {"/mg/1.png", "/mg/2.png", "/mg/3.png"});
  // Stored before the start as if left by an earlier run. The next index would be 6, beyond the
  // three entries, so the page begins again at 0.
  Store().SetInt("LastShownMGIndex", 5);
  Start();
  Arrive();
  ads->ShowLCMoreGames();
  EXPECT_EQ(ShownEntries(), std::vector<int>{0});
  EXPECT_EQ(Store().GetInt("LastShownMGIndex", -1), 0);
}

TEST_F(MoreGames, BeforeThePicturesArriveTheFirstEntryShowsItsScenePicture) {
  // The hold is set before the start so that the picture can't arrive first. Settle covers only
  // the documents here, because the picture is requested in the frame after them.
  server.Hold("/mg/1.png");
  Serve("mgImgLink1=\"" + Link("/mg/1.png") + "\" mgLinkto1=\"https://1.example.invalid\"",
        {"/mg/1.png"});
  Store().SetInt("LastShownMGIndex", 2);
  Start();
  ASSERT_EQ(client.Settle(20s), 0);  // the documents are in
  Step(kFrame);
  ASSERT_EQ(client.Pending(), 1);  // and the picture is held at the server
  ASSERT_EQ(ads->MgImgList.size(), 1u);
  ads->ShowLCMoreGames();
  // One entry is known although its picture isn't in yet. The stored 2 would lead to 3, which is
  // out of range, so entry 0 is shown and 0 is stored.
  EXPECT_EQ(ShownEntries(), std::vector<int>{0});
  EXPECT_EQ(List()->MGList[0]->GetComponent<engine::Image>()->sprite.name, "scene-picture");
  EXPECT_EQ(Store().GetInt("LastShownMGIndex", -1), 0);
  // Lets the held answer go before the fixture takes down the client and the server.
  server.Release("/mg/1.png");
}

// The common document has no moregames element here, so asking for the page leaves it inactive.
TEST_F(MoreGames, WithoutImagesThePageDoesNotOpen) {
  server.Serve(kCommonPath, kCommon);
  Start();
  Arrive();
  ads->ShowLCMoreGames();
  EXPECT_FALSE(List()->gameObject()->activeSelf());
}

// ---- The category document

const std::string kPackageElement =
    std::string("<") + kPackage +
    " mimg=\"\" linkto=\"https://pkg.example.invalid/ad\" MgLink=\"https://pkg.example.invalid/mg\""
    " exitLink=\"https://pkg.example.invalid/exit\" pushIds=\"pkgapp_pkgproject\" />";
// Uses other addresses than the package's element, so each check shows which of the two was read.
// It has no pushIds; the test that needs them adds them.
const std::string kCommonElement =
    "<common mimg=\"\" linkto=\"https://all.example.invalid/ad\""
    " MgLink=\"https://all.example.invalid/mg\" exitLink=\"https://all.example.invalid/exit\" />";

struct CategoryDocument : ConfigTest {};

// Both elements are present and complete, and none of the values may come from common.
TEST_F(CategoryDocument, ThePackagesOwnElementWinsOverCommon) {
  server.Serve(kCategoryPath, Category(kPackageElement + kCommonElement));
  Start();
  Arrive();
  EXPECT_EQ(ads->MenuAdLinkTo, "https://pkg.example.invalid/ad");
  EXPECT_EQ(ads->MgLink, "https://pkg.example.invalid/mg");
  EXPECT_EQ(ads->ExitLink, "https://pkg.example.invalid/exit");
  EXPECT_EQ(Planner()->PushAppID, "pkgapp");
  EXPECT_EQ(Planner()->GoogleProjectID, "pkgproject");
  EXPECT_EQ(CountLogged("---------- found"), 1);
  // The planner ran: a first plan is stored.
  EXPECT_EQ(Store().GetString("firstTime"), "false");
  EXPECT_TRUE(Store().HasKey("NotificationTime"));
}

// The link before the missing exitLink is already applied and stays. Reading does not fall back to
// common for the rest, so the exit link keeps its preset.
TEST_F(CategoryDocument, AnIncompletePackageElementStopsThoughCommonIsWhole) {
  server.Serve(kCategoryPath, Category(With(kPackageElement,
                                            " exitLink=\"https://pkg.example.invalid/exit\"", "") +
                                       kCommonElement));
  Start();
  Arrive();
  EXPECT_EQ(ads->MgLink, "https://pkg.example.invalid/mg");
  EXPECT_EQ(ads->ExitLink, "scene-exit");
  EXPECT_FALSE(Store().HasKey("firstTime"));  // no planning after a stop
}

// The pushIds are added to common on purpose to show that they are ignored there. Planning still
// runs, because the element was read to its end.
TEST_F(CategoryDocument, WithoutThePackagesElementCommonIsReadButNotItsPushIds) {
  server.Serve(kCategoryPath, Category(With(kCommonElement, " />", " pushIds=\"x_y\" />")));
  Start();
  Arrive();
  EXPECT_EQ(CountLogged("not found"), 1);
  EXPECT_EQ(ads->MenuAdLinkTo, "https://all.example.invalid/ad");
  EXPECT_EQ(ads->ExitLink, "https://all.example.invalid/exit");
  EXPECT_EQ(Planner()->PushAppID, "");
  EXPECT_TRUE(Store().HasKey("firstTime"));
}

// A document with neither element counts as a stop: the links keep their presets and no plan is
// stored.
TEST_F(CategoryDocument, WithNeitherElementNothingIsSet) {
  server.Serve(kCategoryPath, "<games><other mimg=\"\" /></games>");
  Start();
  Arrive();
  EXPECT_EQ(ads->MenuAdLinkTo, "scene-linkto");
  EXPECT_EQ(ads->MgLink, "scene-mg");
  EXPECT_FALSE(Store().HasKey("firstTime"));
}

// A document that can't be parsed sets nothing but still leads to a first plan, unlike one that
// parses and then stops part of the way through.
TEST_F(CategoryDocument, ADocumentThatDoesNotParseStillStartsThePlanner) {
  server.Serve(kCategoryPath, "<games><common mimg=");
  Start();
  Arrive();
  EXPECT_EQ(CountLogged("----------------Error loading :\n"), 1);
  EXPECT_EQ(ads->MgLink, "scene-mg");
  EXPECT_EQ(Store().GetString("firstTime"), "false");
}

// ---- Faults of the server

struct Fault {
  const char* name;
  // Builds the address when the test runs, because the addresses of the server and the silent port
  // aren't known when the table is set up.
  std::function<std::string(dravolin_test::LocalServer&, dravolin_test::SilentPort&)> commonUrl;
};

struct ServerFault : ConfigTest, ::testing::WithParamInterface<Fault> {
  // Static because it is called for the base class's constructor argument, before the object
  // itself is ready for use.
  static platform::HttpOptions QuickTimeout() {
    platform::HttpOptions options;
    options.totalTimeout = 500ms;  // the silent server, without waiting 30 s
    return options;
  }
  ServerFault() : ConfigTest(true, QuickTimeout()) {}
};

// Only the common document's address is replaced, and each fault must leave the presets as they
// were. After 8.5 s the menu must have opened by itself, so a failed download can't hold up the
// game.
TEST_P(ServerFault, LeavesEverySettingAsItWasAndTheGameGoesOn) {
  dravolin_test::SilentPort silent;
  server.Serve("/html", dravolin_test::FixtureBytes("xml/page.html"), "text/html");
  server.Serve("/huge", std::string(10u << 20, 'x'));
  // The body is a complete, valid document, so only the status 500 can keep it from being applied.
  server.Serve("/500", kCommon, "application/xml", 500);
  Start(GetParam().commonUrl(server, silent));
  Arrive();
  EXPECT_EQ(ads->RatingPopInLevels, std::vector<int>{9});
  EXPECT_EQ(ads->RateCoins, 11);
  EXPECT_EQ(ads->AdDelay, 90);
  EXPECT_EQ(ads->ShareUrl, "scene-url");
  EXPECT_EQ(ads->AdInPages, (std::array<int, 6>{1, 2, 3, 4, 5, 6}));
  EXPECT_EQ(ads->RotationAdsList, (std::vector<int>{1, 2, 3}));
  Step(8.5);
  EXPECT_EQ(ActiveScene(), "Next");
}

// /cut-short, /chunked/2000000 and /loop have no Serve call in the test; the test server makes
// these answers itself. Names under .invalid are reserved and don't resolve.
const Fault kFaults[] = {
    {"Refused", [](auto&, auto&) { return dravolin_test::RefusingUrl(); }},
    {"UnknownHost",
     [](auto&, auto&) { return std::string("http://dravolin-config.invalid/x.xml"); }},
    {"NotFound", [](auto& s, auto&) { return s.Url("/nothing-here.xml"); }},
    {"ServerError", [](auto& s, auto&) { return s.Url("/500"); }},
    {"NeverAnswers", [](auto&, auto& silent) { return silent.Url(); }},
    {"CutShort", [](auto& s, auto&) { return s.Url("/cut-short"); }},
    {"OverTheCap", [](auto& s, auto&) { return s.Url("/chunked/2000000"); }},
    {"RedirectLoop", [](auto& s, auto&) { return s.Url("/loop"); }},
    {"HtmlInsteadOfXml", [](auto& s, auto&) { return s.Url("/html"); }},
    {"TenMebibytes", [](auto& s, auto&) { return s.Url("/huge"); }},
};

INSTANTIATE_TEST_SUITE_P(Faults, ServerFault, ::testing::ValuesIn(kFaults),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(ConfigTest, WithoutNetworkNothingIsFetched) {
  SetReachability("offline");
  server.Serve(kCommonPath, kCommon);
  Start();
  Arrive();
  // Two log lines, one for each document. The server's count of zero shows that no request was
  // even tried.
  EXPECT_EQ(CountLogged("No Internet Connection to get XML data"), 2);
  EXPECT_EQ(server.Requests(kCommonPath), 0);
  EXPECT_EQ(ads->RateCoins, 11);
}

// ---- The menu ad image at start-up

struct MenuAdImage : ConfigTest {
  explicit MenuAdImage(bool giftTaken = true) : ConfigTest(giftTaken) {}
  void ServeMenuAd(const std::string& picture = "/menu_ad.png") {
    // Puts the picture's address into the package's element; Png() is always served at
    // /menu_ad.png, while another path has to exist on the server already.
    server.Serve(kCategoryPath, Category(With(kPackageElement, "mimg=\"\"",
                                              "mimg=\"" + server.Url(picture) + "\"")));
    server.Serve("/menu_ad.png", Png(), "image/png");
  }
  // The documents arrive and the image request goes out, held at the server.
  void StartWithTheImageHeld() {
    server.Hold("/menu_ad.png");
    ServeMenuAd();
    Start();
    // The image is requested only after the category document has been handled, so the documents
    // settle first and one frame follows. The single pending download is then the held image.
    ASSERT_EQ(client.Settle(20s), 0);
    Step(kFrame);
    ASSERT_EQ(client.Pending(), 1);
  }
  void ReleaseTheImage() {
    server.Release("/menu_ad.png");
    ASSERT_EQ(client.Settle(20s), 0);
    Step(kFrame);
  }
};

TEST_F(MenuAdImage, AnImageAfterThreeSecondsOpensTheMenuThenAndTheWaitDoesNothingLater) {
  StartWithTheImageHeld();
  // Steps to three seconds of game time, less what the start has already used.
  Step(3.0 - Now());
  EXPECT_EQ(ActiveScene(), "StartUp");
  ReleaseTheImage();
  Step(2 * kFrame);
  EXPECT_EQ(ActiveScene(), "Next");
  EXPECT_LT(Now(), 3.5);
  ASSERT_TRUE(ads->menuAdImg.has_value());
  EXPECT_EQ(MenuAd()->MenuAdImg->sprite, *ads->menuAdImg);
  // Takes the clock past the point where the wait would have opened the menu. The log line must
  // still be there only once, or the menu would have been loaded a second time.
  Step(6.0);
  EXPECT_EQ(CountLogged("------ OpenMenuScene IsMenuLoaded"), 1);
  EXPECT_EQ(ActiveScene(), "Next");
  // The menu ad page opened over the menu.
  EXPECT_TRUE(MenuAd()->gameObject()->activeSelf());
  EXPECT_TRUE(ads->IsMenuAdOpened);
}

TEST_F(MenuAdImage, ATapOpensTheLinkAndThePageDoesNotComeBack) {
  ServeMenuAd();
  Start();
  Arrive();
  Step(1.5);
  ASSERT_TRUE(MenuAd()->gameObject()->activeSelf());
  EXPECT_TRUE(MenuAd()->MenuAdImg->gameObject()->GetComponent<engine::Button>()->Click());
  EXPECT_EQ(Opened(), std::vector<std::string>{"https://pkg.example.invalid/ad"});
  EXPECT_EQ(CountLogged("MenuAdLink=https://pkg.example.invalid/ad"), 1);
  EXPECT_FALSE(MenuAd()->gameObject()->activeSelf());
  // Loads the menu scene again, as coming back to it in the game would, and allows five seconds in
  // which the page must stay closed.
  engine::SceneManager::LoadScene(1);
  Step(5.0);
  EXPECT_FALSE(MenuAd()->gameObject()->activeSelf());
}

TEST_F(MenuAdImage, TheImageFadesInOverOneSecondEvenWhileTheGameStandsStill) {
  ServeMenuAd();
  Start();
  Arrive();
  Step(1.5);
  ASSERT_TRUE(MenuAd()->gameObject()->activeSelf());
  // With the time scale at 0 scaled time stands still, so the fade can finish only if it runs on
  // unscaled time.
  engine::Time::SetTimeScale(0.0f);
  const float start = MenuAd()->MenuAdImg->color.a;
  EXPECT_LT(start, 1.0f);
  Step(1.1);
  EXPECT_FLOAT_EQ(MenuAd()->MenuAdImg->color.a, 1.0f);
  // The time scale is shared by the whole process and would otherwise carry over into later tests.
  engine::Time::SetTimeScale(1.0f);
}

// The download itself succeeds, but the bytes don't decode. The manager then holds no image, and
// the menu opens only when the wait ends, between about 7 and 8 seconds, without the ad page.
TEST_F(MenuAdImage, AnImageThatIsNoImageLeavesTheMenuToTheWait) {
  server.Serve(kCategoryPath,
               Category(With(kPackageElement, "mimg=\"\"",
                             "mimg=\"" + server.Url("/images/not_an_image.png") + "\"")));
  Start();
  Arrive();
  EXPECT_FALSE(ads->menuAdImg.has_value());
  EXPECT_EQ(CountLogged("menuAd not loaded="), 1);
  Step(7.0);
  EXPECT_EQ(ActiveScene(), "StartUp");
  Step(1.0);
  EXPECT_EQ(ActiveScene(), "Next");
  EXPECT_FALSE(MenuAd()->gameObject()->activeSelf());
}

// At four bytes a pixel, 50,000 by 50,000 would need 10 GB. The picture has to be refused and the
// menu still has to open after the wait.
TEST_F(MenuAdImage, AnImageClaimingFiftyThousandPixelsASideIsRefused) {
  server.Serve(kCategoryPath,
               Category(With(kPackageElement, "mimg=\"\"",
                             "mimg=\"" + server.Url("/images/huge_header.png") + "\"")));
  Start();
  Arrive();
  EXPECT_FALSE(ads->menuAdImg.has_value());
  Step(8.5);
  EXPECT_EQ(ActiveScene(), "Next");
}

TEST_F(MenuAdImage, AGiftTextOtherThanTrueLeavesTheMenuToTheWait) {
  // Neither "true" nor absent. The gift is not shown, yet the loaded image doesn't open the menu
  // early either, so the start-up scene is still there after 7 seconds.
  Store().SetString("IsGotWelcomeGift", "yes");
  ServeMenuAd();
  Start();
  Arrive();
  EXPECT_TRUE(ads->menuAdImg.has_value());
  EXPECT_FALSE(GiftShown());
  Step(7.0);
  EXPECT_EQ(ActiveScene(), "StartUp");
  Step(1.5);
  EXPECT_EQ(ActiveScene(), "Next");
}

struct MenuAdImageOnFirstStart : MenuAdImage {
  MenuAdImageOnFirstStart() : MenuAdImage(/*giftTaken=*/false) {}
};

// Ten seconds are longer than the usual wait, yet the gift keeps the start-up scene open. Once it
// is claimed the image is already there, so two frames are enough for the menu to open, and the ad
// page follows.
TEST_F(MenuAdImageOnFirstStart, AnImageDuringTheGiftWaitsForTheClaimThenTheMenuOpensAtOnce) {
  ServeMenuAd();
  Start();
  Arrive();
  ASSERT_TRUE(GiftShown());
  ASSERT_TRUE(ads->menuAdImg.has_value());
  Step(10.0);
  EXPECT_EQ(ActiveScene(), "StartUp");
  Gift()->claimBtnClick();
  Step(2 * kFrame);
  EXPECT_EQ(ActiveScene(), "Next");
  Step(1.5);
  EXPECT_TRUE(MenuAd()->gameObject()->activeSelf());
}

}  // namespace
}  // namespace monetisation_test
