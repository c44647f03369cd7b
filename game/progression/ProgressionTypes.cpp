/*
 * Asks one class after another for its static type, which makes these types known by name to
 * content files. The results are dropped: the calls matter for their effect alone. Calling a
 * static member needs the full class definition, hence the long list of includes. The function has
 * to run before content that names one of these types is loaded.
 */
#include "game/progression/ProgressionTypes.h"

#include "game/progression/CanvasOnMainCamera.h"
#include "game/progression/ClosablePanel.h"
#include "game/progression/ControlsPage.h"
#include "game/progression/GameSettings.h"
#include "game/progression/LevelSelectionScroll.h"
#include "game/progression/LockBadge.h"
#include "game/progression/SavingNotice.h"
#include "game/progression/StoreHud.h"
#include "game/progression/Weapon_selection.h"
#include "game/progression/characer_selection_env.h"
#include "game/progression/character_selection.h"
#include "game/progression/characters_lock_unlock.h"
#include "game/progression/fake_loading.h"
#include "game/progression/game_data.h"
#include "game/progression/guns.h"
#include "game/progression/header_panel.h"
#include "game/progression/inventory.h"
#include "game/progression/lang_button_on_off.h"
#include "game/progression/level_next_controller.h"
#include "game/progression/level_selection_locking.h"
#include "game/progression/links.h"
#include "game/progression/loading_text.h"
#include "game/progression/main_menu_1.h"
#include "game/progression/main_menu_canvas.h"
#include "game/progression/preloadingscene.h"
#include "game/progression/purchase_meta.h"
#include "game/progression/read_date.h"
#include "game/progression/show_values.h"
#include "game/progression/store.h"
#include "game/progression/store_item_controller.h"
#include "game/progression/store_selection.h"
#include "game/progression/weapon_equip.h"
#include "game/progression/GameShare.h"
#include "game/progression/rate_us_check.h"
#include "game/progression/sprite_switch.h"

// A new type of this folder needs its header included above and its own call in this list.
// Forgetting the call does not stop the build, so the gap would show only when content asks for
// the type by name.
void RegisterProgressionTypes() {
    CanvasOnMainCamera::StaticType();
    GameSettings::StaticType();
    game_data::StaticType();
    lang_button_on_off::StaticType();
    show_values::StaticType();
    purchase_meta::StaticType();
    store_selection::StaticType();
    store_item_controller::StaticType();
    store::StaticType();
    loading_text::StaticType();
    main_menu_1::StaticType();
    preloadingscene::StaticType();
    read_date::StaticType();
    links::StaticType();
    SavingNotice::StaticType();
    StoreHud::StaticType();
    character_selection::StaticType();
    // LockBadge has pure virtual methods, so no object can be of exactly this type; what is
    // registered here is the base that declares the locked_obj and unlocked_obj fields.
    LockBadge::StaticType();
    characters_lock_unlock::StaticType();
    Weapon_selection::StaticType();
    guns::StaticType();
    inventory::StaticType();
    characer_selection_env::StaticType();
    weapon_equip::StaticType();
    ClosablePanel::StaticType();
    ControlsPage::StaticType();
    fake_loading::StaticType();
    header_panel::StaticType();
    main_menu_canvas::StaticType();
    level_selection_locking::StaticType();
    LevelSelectionScroll::StaticType();
    level_next_controller::StaticType();
    GameShare::StaticType();
    rate_us_check::StaticType();
    sprite_switch::StaticType();
}
