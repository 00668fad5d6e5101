/*
 * Shows at most one entry of MGList at each opening and keeps its position in the preference
 * store. Open hides the entries and leaves the choice to SetMGList, which counts up within
 * MgListCount and wraps. CreateMGList sets that count and puts the ad manager's pictures on the
 * entries; the links MGBtnClick opens stay in AdManager and are found by index.
 */
#include "monetisation/lc_more_games.h"

#include "engine/core/description.h"
#include "engine/core/log.h"
#include "engine/ui/image.h"
#include "monetisation/ad_manager.h"
#include "platform/android/url_opening.h"
#include "platform/prefs/preference_store.h"

namespace monetisation {

namespace {

constexpr std::string_view kLastShownKey = "LastShownMGIndex";

bool Alive(engine::GameObject* o) {
  return o != nullptr;
}

}  // namespace

void LCMoreGames::Describe(engine::Description<LCMoreGames>& d) {
  using T = LCMoreGames;
  d.Static("instance", &T::instance);
  d.Field("IsCreatedMGList", &T::IsCreatedMGList);
  d.Field("MgListCount", &T::MgListCount);
  d.Op("CreateMGList", &T::CreateMGList);
  d.Op("Open", &T::Open);
  d.Op("SetMGList", &T::SetMGList);
  d.Op("Close", &T::Close);
  d.Op("MGBtnClick", &T::MGBtnClick);
}

void LCMoreGames::Awake() {
  instance = this;
  IsCreatedMGList = false;
  gameObject()->SetActive(false);
}

void LCMoreGames::OnDestroy() {
  if (instance == this) instance = nullptr;
}

// count may be larger than MGList: copying stops at the shorter list, while the rotation still
// runs over count positions.
void LCMoreGames::CreateMGList(int count) {
  IsCreatedMGList = true;
  MgListCount = count;
  const AdManager* ads = AdManager::instance;
  if (!ads) return;
  for (std::size_t i = 0; i < ads->MgImgList.size() && i < MGList.size(); ++i) {
    if (!Alive(MGList[i])) continue;
    if (auto* image = MGList[i]->GetComponent<engine::Image>()) image->sprite = ads->MgImgList[i];
  }
}

void LCMoreGames::Open() {
  const AdManager* ads = AdManager::instance;
  if (!ads || ads->MgImgList.empty()) return;
  gameObject()->SetActive(true);
  // An earlier opening leaves its entry active, so without this pass two could show at once.
  for (engine::GameObject* entry : MGList)
    if (Alive(entry)) entry->SetActive(false);
  SetMGList();
}

void LCMoreGames::SetMGList() {
  if (MGList.empty()) return;
  platform::PreferenceStore& store = platform::PreferenceStore::Current();
  const int last = store.GetInt(kLastShownKey, -1);
  // With a count of 3, a stored 1 gives 2 and a stored 2 wraps to 0. A missing key reads as -1 and
  // gives 0, and so does a count still at 0.
  const int shown = last + 1 < MgListCount ? last + 1 : 0;
  // A rotation position with no entry of its own shows nothing.
  if (shown < static_cast<int>(MGList.size()) && Alive(MGList[static_cast<std::size_t>(shown)]))
    MGList[static_cast<std::size_t>(shown)]->SetActive(true);
  // Stored even when nothing was shown, so the next opening moves past a position with no entry.
  store.SetInt(kLastShownKey, shown);
}

void LCMoreGames::Close() {
  gameObject()->SetActive(false);
}

void LCMoreGames::MGBtnClick(int index) {
  const AdManager* ads = AdManager::instance;
  if (!ads || index < 0 || index >= static_cast<int>(ads->MgLinkToList.size())) return;
  platform::android::OpenURL(ads->MgLinkToList[static_cast<std::size_t>(index)]);
}

}  // namespace monetisation
