/*
 * Calls engine::TypeOf for the framework's behaviours and for the notification controller,
 * discarding the results because only the effect of the calls is wanted. A behaviour added to the
 * framework needs its header and a line in this list to be registered here.
 */
#include "monetisation/monetisation_types.h"

#include "monetisation/ad_manager.h"
#include "monetisation/callbacks_controller.h"
#include "monetisation/coins_added_pop_up.h"
#include "monetisation/lc_more_games.h"
#include "monetisation/menu_ad_page.h"
#include "monetisation/rewarded_video_presenter.h"
#include "monetisation/session_n_page_nav_count_display.h"
#include "monetisation/welcome_gift_page.h"
#include "monetisation/xml_reader.h"
#include "services/notifications/notification_controller.h"

void RegisterMonetisationTypes() {
  (void)engine::TypeOf<monetisation::AdManager>();
  (void)engine::TypeOf<monetisation::CallbacksController>();
  (void)engine::TypeOf<monetisation::CoinsAddedPopUp>();
  (void)engine::TypeOf<monetisation::RewardedVideoPresenter>();
  (void)engine::TypeOf<monetisation::Session_N_PageNav_CountDisplay>();
  (void)engine::TypeOf<monetisation::WelcomeGiftPage>();
  (void)engine::TypeOf<monetisation::XMLReader>();
  (void)engine::TypeOf<monetisation::MenuAdPage>();
  (void)engine::TypeOf<monetisation::LCMoreGames>();
  (void)engine::TypeOf<services::NotificationController>();
}
