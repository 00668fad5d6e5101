/*
 * Carries out configuration steps one at a time, as the reader produces them. The step's field
 * selects the member to assign, and most values land in the ad manager, while the two push
 * identifiers go to the planner. Each assignment takes effect at once and nothing is rolled back,
 * so a document that stops halfway leaves its earlier fields changed.
 */
#include "monetisation/config_applier.h"

#include "engine/core/log.h"

namespace monetisation {

// Each case fixes the type the step must carry: std::get throws std::bad_variant_access on a
// mismatch, so the reader and this switch have to agree field by field. There is no default case,
// so a new field without a case here would be ignored.
void ConfigApplier::Apply(const ConfigStep& step) {
  using F = ConfigField;
  const auto ints = [&] { return std::get<std::vector<int>>(step.value); };
  const auto text = [&] { return std::get<std::string>(step.value); };
  const auto links = [&] { return std::get<std::vector<std::string>>(step.value); };
  const auto decimal = [&] { return std::get<float>(step.value); };
  const auto integer = [&] { return std::get<int>(step.value); };
  services::NotificationController* planner = planner_;
  switch (step.field) {
    case F::RatingPopInLevels:
      ads_.RatingPopInLevels = ints();
      break;
    case F::SharingPopInLevels:
      ads_.SharingPopInLevels = ints();
      break;
    case F::RateCoins:
      ads_.RateCoins = integer();
      break;
    case F::ShareCoins:
      ads_.ShareCoins = integer();
      break;
    case F::RotationAdsList:
      ads_.RotationAdsList = ints();
      break;
    case F::RotationVideoAdsList:
      ads_.RotationVideoAdsList = ints();
      break;
    case F::SetInitialAdIndex:
      ads_.SetInitialAdIndex();
      break;
    case F::RateDesc:
      ads_.RateDesc = text();
      break;
    case F::ShareDesc:
      ads_.ShareDesc = text();
      break;
    case F::LcAdDelay:
      ads_.LcAdDelay = decimal();
      break;
    case F::LfAdDelay:
      ads_.LfAdDelay = decimal();
      break;
    case F::PreLfAdDelay:
      ads_.PreLfAdDelay = decimal();
      break;
    case F::LsAdDelay:
      ads_.LsAdDelay = decimal();
      break;
    case F::AdDelay:
      ads_.AdDelay = integer();
      break;
    case F::LastAdShownTime:
      ads_.LastAdShownTime = decimal();
      break;
    case F::ShareUrl:
      ads_.ShareUrl = text();
      break;
    case F::AdInPages:
      // The slot must be set by the reader, which sends 0 to 5; the default of -1 would turn into
      // a huge index here.
      ads_.AdInPages[static_cast<std::size_t>(step.slot)] = integer();
      break;
    case F::PushAppID:
      if (planner) planner->PushAppID = text();
      break;
    case F::GoogleProjectID:
      if (planner) planner->GoogleProjectID = text();
      break;
    case F::MgImgLinkList:
      ads_.MgImgLinkList = links();
      break;
    case F::MgLinkToList:
      ads_.MgLinkToList = links();
      // Raised on the second of the two lists, when the image links are already in place.
      moreGamesRead = true;
      break;
    case F::MenuAdImgLink:
      ads_.MenuAdImgLink = text();
      break;
    case F::MenuAdLinkTo:
      ads_.MenuAdLinkTo = text();
      break;
    case F::MgLink:
      ads_.MgLink = text();
      break;
    case F::ExitLink:
      ads_.ExitLink = text();
      break;
  }
}

void ConfigApplier::UsesElement(std::string_view, bool isPackage) {
  if (isPackage) {
    engine::LogInfo("---------- found");
  } else {
    engine::LogInfo("not found");
  }
}

void ConfigApplier::Stopped(const ConfigStop& stop) {
  engine::LogError("XMLReader: reading stopped at {}", stop.Describe());
}

}  // namespace monetisation
