#include "shell/register.hpp"

#include "shell/loading.hpp"
#include "shell/loading_bars.hpp"

namespace shell {

void register_scripts(engine::ScriptRegistry& r) {
    r.add<loading>("loading");
    r.add<load_selection>("load_selection");
    r.add<loading_after_selection>("loading_after_selection");
    r.add<loadingbar_for_main>("loadingbar_for_main");
    r.add<loadingbar_for_mainPage>("loadingbar_for_mainPage");
    r.add<loadingbar_for_scene_1>("loadingbar_for_scene_1");
    r.add<loadingbar_for_scene_2>("loadingbar_for_scene_2");
    r.add<loadingbar_for_scene_3>("loadingbar_for_scene_3");
}

}  // namespace shell
