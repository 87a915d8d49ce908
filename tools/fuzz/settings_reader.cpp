// Fuzzing the settings file reader. The input is read as a settings file, and also taken as a key.
#include <map>
#include <string>

#include "engine/settings.hpp"
#include "tools/fuzz/targets.hpp"

namespace fuzz {

int settings_reader(const std::uint8_t* data, std::size_t size) {
    using Values = std::map<std::string, int, std::less<>>;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    Values values, again;
    if (engine::Settings::parse(text, values)) {
        if (!engine::Settings::parse(engine::Settings::serialize(values), again) || again != values)
            broken("a file that reads writes back the same values");
        if (values.count("")) broken("no key is empty");
    }
    // Any key of any bytes goes through the file and back.
    if (!text.empty()) {
        const Values one{{std::string(text), -1}};
        if (!engine::Settings::parse(engine::Settings::serialize(one), again) || again != one)
            broken("a key of any bytes is written and read back");
    }
    return 0;
}

}  // namespace fuzz
