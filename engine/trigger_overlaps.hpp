// 2D trigger overlaps: once a frame, finds the pairs of colliders that began to overlap since the
// last frame and tells the scripts of both objects, as a rub counts each entry of a spoon into a bowl.
//
// Each collider has a stable identity while it lives (a slot and the slot's generation), and the
// pairs overlapping at the last look are kept by identity, so whatever happens to other objects
// (one destroyed, one created, a component added) an overlap that goes on is never told again, and a
// collider that takes a freed slot is never mistaken for the one before it.
//
// Only colliders whose object has a script that handles triggers listen; a pair takes part when at
// least one side listens. Candidates come from a grid over the boxes of enabled colliders of active
// objects (cells about as large as the boxes), so the work grows with the colliders and the pairs
// that share a cell with a listener, not with the square of the colliders; a box is worked out again
// only when its object moved or its size changed.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/geometry.hpp"

namespace engine {

struct BoxCollider;

class TriggerOverlaps {
public:
    // The live colliders in scene order: overlaps that begin in the same frame are told in that
    // order (by the earlier collider of each pair, then the later), to the earlier one's scripts
    // first. Called whenever the runtime's indexes change; a collider not given here again keeps its
    // identity only until forget().
    void reindex(const std::vector<BoxCollider*>& colliders);
    // The collider's object goes: its pairs end with it.
    void forget(const BoxCollider& collider);
    // Finds the overlaps that began since the last call and tells both objects' scripts.
    void deliver();

    std::size_t overlapping() const { return pairs_.size(); }
    std::size_t listening() const;

private:
    static constexpr std::uint32_t kSlotBits = 20;
    static constexpr std::uint32_t kNoSlot = ~0u;
    static constexpr float kMaxCellsPerBox = 64;
    struct Slot {
        BoxCollider* collider = nullptr;
        std::uint32_t generation = 0;
        std::uint32_t rank = 0;  // position in scene order
        bool listens = false;
        bool indexed = false;  // in the runtime's last index (a destroyed object leaves it first)
        // The box as last worked out, and what it was worked out from.
        bool box_known = false;
        std::uint32_t moves = 0;
        Vec2 size{}, offset{};
        Box2 box;
        float min_x = 0, max_x = 0, min_y = 0, max_y = 0;
    };
    struct Entry {  // an enabled collider of an active object in this frame's look
        std::uint32_t slot;
        bool listens;
        bool oversized = false;
    };
    struct InCell {  // one entry in one cell of the grid
        std::uint64_t cell;
        std::uint32_t entry;
        bool listens;
    };
    struct Began {
        std::uint32_t first, second;        // slots, first earlier in scene order
        std::uint32_t first_id, second_id;  // to see that neither went while others were told
    };

    std::uint32_t id_of(std::uint32_t slot) const { return (slots_[slot].generation << kSlotBits) | slot; }
    static std::uint64_t pair_key(std::uint32_t id_a, std::uint32_t id_b);
    void refresh_box(Slot& s);
    void find_pairs();
    // `cell`: the cell the two share, where only one cell may report the pair; nullptr when one of
    // them is in no cell (oversized).
    void test(std::uint32_t entry_a, std::uint32_t entry_b, const std::uint64_t* cell);
    std::int32_t cell_index(float v) const;
    static std::uint64_t cell_key(std::int32_t x, std::int32_t y) {
        return (std::uint64_t(std::uint32_t(x)) << 32) | std::uint32_t(y);
    }
    bool alive(std::uint32_t slot, std::uint32_t id) const { return slots_[slot].collider && id_of(slot) == id; }
    void tell(const Began& b, bool first_side);

    std::vector<Slot> slots_;
    std::vector<std::uint32_t> free_;
    std::unordered_map<const BoxCollider*, std::uint32_t> slot_of_;
    std::vector<Entry> entries_;
    std::vector<InCell> in_cells_;         // in the order made
    std::vector<InCell> grid_;             // the same by bucket of cells, listeners first in each
    std::vector<std::uint32_t> bucket_starts_;
    std::vector<std::uint32_t> oversized_;  // entries too large for the grid, tested against all
    float cell_size_ = 1;
    std::vector<std::uint64_t> pairs_, pairs_before_;          // sorted pair keys
    std::vector<Began> began_;
};

}  // namespace engine
