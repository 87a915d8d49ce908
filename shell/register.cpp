/*
 * Ties the class names that scenes write to the script types of the shell, by filling the registry
 * it is handed. Most scripts need only their type and their name. The loading bars are built from
 * a row of kLoadingBars instead, so each of their names comes with a factory of its own. The
 * strings are what the scene data refers to, so a name changed here must change in the scenes as
 * well.
 */
#include "shell/register.hpp"

#include "shell/animated_buttons.hpp"
#include "shell/back_key.hpp"
#include "shell/background_music.hpp"
#include "shell/blinking_indicator.hpp"
#include "shell/loading.hpp"
#include "shell/loading_bars.hpp"
#include "shell/menu_controls.hpp"
#include "shell/rate_us.hpp"
#include "shell/rate_us_stars.hpp"
#include "shell/recipe_selection.hpp"
#include "shell/settings_panel.hpp"
#include "shell/stored_sound.hpp"

namespace shell {

void register_scripts(engine::ScriptRegistry& r) {
    r.add<loading>("loading");
    r.add<load_selection>("load_selection");
    r.add<loading_after_selection>("loading_after_selection");
    // The five loading screens are one script, each name with its row of kLoadingBars.
    constexpr bool bar_hears_triggers = engine::ScriptRegistry::overrides_trigger_enter<loading_bar>;
    // The index appears twice, once for the name and once for the factory, and the two must agree,
    // or a name would get another bar's destination and times. The row is a template argument
    // because the factory is passed as a plain function that takes no arguments. A row added to
    // the table needs a line of its own here.
    r.add(kLoadingBars[0].class_name, &loading_bar::make<0>, bar_hears_triggers);
    r.add(kLoadingBars[1].class_name, &loading_bar::make<1>, bar_hears_triggers);
    r.add(kLoadingBars[2].class_name, &loading_bar::make<2>, bar_hears_triggers);
    r.add(kLoadingBars[3].class_name, &loading_bar::make<3>, bar_hears_triggers);
    r.add(kLoadingBars[4].class_name, &loading_bar::make<4>, bar_hears_triggers);
    r.add<setting_button>("setting_button");
    r.add<sound_off>("sound_off");
    r.add<more_game>("more_game");
    r.add<RateUs>("RateUs");
    r.add<RateUsScript>("RateUsScript");
    r.add<rate_us_stars>("rate_us_stars");
    r.add<Rectangle_rotate>("Rectangle_rotate");
    r.add<popup_opened_close_coll>("popup_opened_close_coll");
    r.add<animation_1_button>("animation_1_button");
    r.add<animation_2_button>("animation_2_button");
    r.add<animation_3_button>("animation_3_button");
    r.add<animation_4_button>("animation_4_button");
    // The three recipe pictures are one script: each switches on its own loading bar.
    r.add<selection_loadscene>("selection_1_loadscene");
    r.add<selection_loadscene>("selection_2_loadscene");
    r.add<selection_loadscene>("selection_3_loadscene");
    r.add<selection_indicate_blinking>("selection_indicate_blinking");
    r.add<back_key>("back_key");
    r.add<background_music>("background_music");
    r.add<stored_sound>("stored_sound");
}

}  // namespace shell
