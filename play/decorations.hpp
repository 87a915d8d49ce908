// What sits on the slime: the toppings the child puts on (glitter, beads, stars, foam balls) and
// the air bubbles that come up in it. Each is pinned to a place in the soft body, so it rides the
// surface as the slime stretches, squashes and rolls. A topping in the child's fingers follows
// the finger; let go over the slime it sticks there, let go elsewhere it drops back to its jar.
// All of them are drawn as one mesh of small pictures from one sheet.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/components.hpp"
#include "play/soft_body.hpp"

namespace play {

enum class Topping { glitter, bead, star, foam };

class Decorations {
public:
    // The sheet's columns: the four toppings, then the bubble; its rows: variants (colours).
    static constexpr int kSheetColumns = 5, kSheetRows = 4;
    // More than this on the slime at once and the oldest topping fades to make room.
    static constexpr int kMostStuck = 140;
    static constexpr int kMostBubbles = 3;

    Decorations();

    // ---- toppings in the finger
    // Takes a topping of this kind from its jar at `jar` into the finger at `at`.
    void pick(Topping kind, Vec2 jar, Vec2 at, std::uint32_t variant);
    void carry_to(Vec2 at);
    bool carrying() const { return carried_ >= 0; }
    // Lets go: over the slime the topping sticks (glitter sprinkles a little heap) and the answer
    // is true; elsewhere it drops back into its jar.
    bool drop(const SoftBody& body, std::uint32_t seed);
    // Glitter shaken over the slime while carried: one fleck more.
    bool sprinkle(const SoftBody& body, std::uint32_t seed);

    // ---- bubbles
    void add_bubble(const SoftBody& body, std::uint32_t seed);
    // Pops the bubble under the finger, if there is one: answers whether one popped and where.
    bool pop_bubble_at(const SoftBody& body, Vec2 at, Vec2* where);
    int bubbles() const;

    int stuck() const;
    // Places every piece for this moment and writes the mesh (world units around `origin`).
    void update(const SoftBody& body, float dt, Vec2 origin, engine::Mesh& mesh);

private:
    enum class State : std::uint8_t { free, carried, stuck, falling, popping, growing };
    struct Piece {
        State state = State::free;
        std::uint8_t column = 0, row = 0;
        float size = 0.4f;         // world units across
        float angle = 0;           // radians, its own turn on the slime
        BodyAnchor anchor{};
        Vec2 at{}, home{};         // where it is (free moving) and its jar
        float age = 0;             // seconds in its state
        std::uint32_t order = 0;   // when it was stuck: the oldest gives way first
    };
    int free_slot();
    void stick(Piece& p, const SoftBody& body, Vec2 at, std::uint32_t seed);

    std::vector<Piece> pieces_;
    int carried_ = -1;
    Topping carried_kind_ = Topping::bead;
    std::uint32_t next_order_ = 0;
};

}  // namespace play
