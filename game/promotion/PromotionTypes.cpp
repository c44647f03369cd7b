/*
 * Calls StaticType once on the component types of the promotion folder, so that content files can
 * refer to them by name. It holds no state of its own.
 */
#include "game/promotion/PromotionTypes.h"

#include "game/promotion/BannerHandlerScript.h"
#include "game/promotion/Custom_Interstitial.h"
#include "game/promotion/Get_Data_From_Server.h"
#include "game/promotion/Top_new_games.h"
#include "game/promotion/custom_ad_panel.h"
#include "game/promotion/custom_ad_static.h"
#include "game/promotion/custom_banner_timer.h"
#include "game/promotion/level_Start_analytics.h"
#include "game/promotion/level_complete_analytics.h"
#include "game/promotion/more_games.h"
#include "game/promotion/native_icon_ad.h"
#include "game/promotion/open_adv_games.h"
#include "game/promotion/remote_more_games.h"
#include "game/promotion/remote_more_games_global.h"
#include "game/promotion/timer_counter.h"

// A new component in this folder needs its header included above and a line here, or content
// naming it depends on something else having registered the type. This should run before content
// that uses these names is loaded.
void RegisterPromotionTypes() {
    Get_Data_From_Server::StaticType();
    Custom_Interstitial::StaticType();
    custom_banner_timer::StaticType();
    BannerHandlerScript::StaticType();
    native_icon_ad::StaticType();
    custom_ad_static::StaticType();
    Top_new_games::StaticType();
    open_adv_games::StaticType();
    more_games::StaticType();
    custom_ad_panel::StaticType();
    timer_counter::StaticType();
    remote_more_games_global::StaticType();
    remote_more_games::StaticType();
    level_Start_analytics::StaticType();
    level_complete_analytics::StaticType();
}
