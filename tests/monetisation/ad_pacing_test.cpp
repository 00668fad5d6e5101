// Interstitial pacing and the network rotations: one global interval between shows, requests
// deferred to half-way through the wait, and the three-step advance over empty positions.
#include <vector>

#include "monetisation_fixture.h"

namespace monetisation_test {
namespace {

struct AdPacing : FrameworkTest {
  AdPacing() {
    Launch();
    ads->RotationAdsList = {0, 2, 0};  // every show on the network wired to the shim
    ads->SetInitialAdIndex();
    ClearLog();
  }
};

TEST_F(AdPacing, TheFirstShowIsAllowedAtOnceAndTheNextOnlyAfterTheInterval) {
  ASSERT_EQ(ads->AdDelay, 90);
  ads->ShowAd();
  EXPECT_EQ(Interstitials(), 1);
  const float firstShow = ads->LastAdShownTime;
  EXPECT_NEAR(firstShow, Now(), 1e-4);

  Step(30.0);
  ads->RotationAdsList = {1, 2, 3};  // a refusal must leave the position where it is
  const int index = ads->AdIndexAtRAdsList;
  ads->ShowAd();
  EXPECT_EQ(Interstitials(), 1);
  EXPECT_EQ(CountLogged("------- Wait for addelay or Ads Not Activated"), 1);
  EXPECT_EQ(ads->AdIndexAtRAdsList, index);
  EXPECT_EQ(ads->LastAdShownTime, firstShow);

  ads->RotationAdsList = {0, 2, 0};
  Step(60.05);
  ads->ShowAd();
  EXPECT_EQ(Interstitials(), 2);
  EXPECT_NEAR(ads->LastAdShownTime, firstShow + 90.0f, 0.1f);
}

TEST_F(AdPacing, ARequestInsideTheIntervalWaitsHalfTheRestAndALaterOneReplacesIt) {
  ads->ShowAd();
  Step(30.0);
  ads->RequestAd();  // 60 s left: the request comes 30 s from now
  EXPECT_EQ(InterstitialRequests(), 0);
  Step(29.9);
  EXPECT_EQ(InterstitialRequests(), 0);
  Step(0.2);
  EXPECT_EQ(InterstitialRequests(), 1);

  // A second request in the wait replaces the first deferral.
  Step(5.0);  // about 25 s left of the interval: a request in about 12.5 s
  ads->RequestAd();
  Step(5.0);
  ads->RequestAd();  // about 20 s left: the pending one is cancelled, this one comes in 10 s
  Step(9.9);
  EXPECT_EQ(InterstitialRequests(), 1);
  Step(0.2);
  EXPECT_EQ(InterstitialRequests(), 2);
  Step(30.0);
  EXPECT_EQ(InterstitialRequests(), 2);
}

TEST_F(AdPacing, ARequestAfterTheIntervalGoesAtOnceOnlyWhenTheNetworkIsThere) {
  ads->RequestAd();
  EXPECT_EQ(InterstitialRequests(), 1);

  SetReachability("offline");
  ads->RequestAd();
  ads->ShowAd();  // the interval is not the network's business
  ads->RequestAd();
  Step(60.0);
  EXPECT_EQ(InterstitialRequests(), 1);
  EXPECT_EQ(Interstitials(), 1);
}

TEST_F(AdPacing, TheRequestStepNeedsTheSecondEntryAndTheCurrentCodeTwo) {
  struct Case {
    std::vector<int> list;
    int index;
    int requests;
  };
  const Case cases[] = {
      {{0, 2, 0}, 1, 1}, {{1, 2, 3}, 0, 0},  // code 1 makes no call
      {{2, 0, 2}, 0, 0},                     // the second entry is empty
      {{2}, 0, 0},                           // a missing second entry counts as empty
      {{}, -1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.list));
    ClearLog();
    ads->RotationAdsList = c.list;
    ads->AdIndexAtRAdsList = c.index;
    ads->RequestAdWithDelay();
    EXPECT_EQ(InterstitialRequests(), c.requests);
  }
}

TEST_F(AdPacing, RotationsAdvanceAtMostThreeStepsAndAnEmptyPositionUsesUpTheInterval) {
  struct Case {
    std::vector<int> list;
    std::vector<int> indices;  // after SetInitialAdIndex, then after each show
    int notActivated;          // shows that met an empty position
  };
  const Case cases[] = {
      {{1, 2, 3}, {0, 1, 2, 0}, 0},
      {{0, 2, 0}, {1, 1, 1, 1}, 0},
      {{0, 0, 0, 0, 2}, {2, 4, 2, 4}, 2},
      {{0, 0, 0}, {2, 2, 2, 2}, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.list));
    ads->AdDelay = 0;
    ads->RotationAdsList = c.list;
    ads->SetInitialAdIndex();
    ClearLog();
    std::vector<int> seen{ads->AdIndexAtRAdsList};
    for (std::size_t i = 1; i < c.indices.size(); ++i) {
      const float before = ads->LastAdShownTime;
      Step(kFrame);
      ads->ShowAd();
      EXPECT_GT(ads->LastAdShownTime, before) << "every show restarts the interval";
      seen.push_back(ads->AdIndexAtRAdsList);
    }
    EXPECT_EQ(seen, c.indices);
    EXPECT_EQ(CountLogged("----------- Ads Not Activated"), c.notActivated);
  }
}

TEST_F(AdPacing, TheDefaultRotationShowsOnlyItsSecondNetworkThroughTheShim) {
  ads->AdDelay = 0;
  ads->RotationAdsList = {1, 2, 3};
  ads->SetInitialAdIndex();
  ClearLog();
  std::vector<int> shimShows;
  for (int i = 0; i < 4; ++i) {
    Step(kFrame);
    ads->ShowAd();
    shimShows.push_back(Interstitials());
  }
  EXPECT_EQ(shimShows, (std::vector<int>{0, 1, 1, 1}));
}

TEST_F(AdPacing, AnEmptyListOrANegativeIndexRefusesTheShow) {
  for (auto [list, index] :
       {std::pair{std::vector<int>{}, 0}, std::pair{std::vector<int>{2}, -1}}) {
    ClearLog();
    ads->RotationAdsList = list;
    ads->AdIndexAtRAdsList = index;
    const float before = ads->LastAdShownTime;
    ads->ShowAd();
    EXPECT_EQ(CountLogged("------- Wait for addelay or Ads Not Activated"), 1);
    EXPECT_EQ(ads->LastAdShownTime, before);
    EXPECT_EQ(ads->AdIndexAtRAdsList, index);
  }
  ads->RotationAdsList = {};
  ads->SetInitialAdIndex();
  EXPECT_EQ(ads->AdIndexAtRAdsList, -1);
}

}  // namespace
}  // namespace monetisation_test
