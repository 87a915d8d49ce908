// Trigger overlaps by stable collider identity, found through a grid of cells.
#include "engine/trigger_overlaps.hpp"

#include <algorithm>
#include <cmath>

#include "engine/components.hpp"
#include "engine/game_object.hpp"

namespace engine {

std::uint64_t TriggerOverlaps::pair_key(std::uint32_t id_a, std::uint32_t id_b) {
    return id_a < id_b ? (std::uint64_t(id_a) << 32) | id_b : (std::uint64_t(id_b) << 32) | id_a;
}

void TriggerOverlaps::reindex(const std::vector<BoxCollider*>& colliders) {
    for (Slot& s : slots_) s.indexed = false;
    for (std::uint32_t rank = 0; rank < colliders.size(); ++rank) {
        BoxCollider* c = colliders[rank];
        auto [it, fresh] = slot_of_.try_emplace(c, kNoSlot);
        if (fresh) {
            if (!free_.empty()) {
                it->second = free_.back();
                free_.pop_back();
            } else {
                it->second = std::uint32_t(slots_.size());
                slots_.emplace_back();
            }
            Slot& s = slots_[it->second];
            s.collider = c;
            s.box_known = false;
        }
        Slot& s = slots_[it->second];
        s.rank = rank;
        s.indexed = true;
        s.listens = false;
        for (auto& script : c->game_object().scripts()) s.listens = s.listens || script->hears_triggers();
    }
}

void TriggerOverlaps::forget(const BoxCollider& collider) {
    auto it = slot_of_.find(&collider);
    if (it == slot_of_.end()) return;
    Slot& s = slots_[it->second];
    // A new generation: pairs kept under the old identity match nothing from now on.
    std::uint32_t next_generation = s.generation + 1;
    s = Slot{};
    s.generation = next_generation;
    free_.push_back(it->second);
    slot_of_.erase(it);
}

std::size_t TriggerOverlaps::listening() const {
    return std::size_t(std::count_if(slots_.begin(), slots_.end(), [](const Slot& s) { return s.indexed && s.listens; }));
}

void TriggerOverlaps::refresh_box(Slot& s) {
    const BoxCollider& c = *s.collider;
    std::uint32_t moves = c.game_object().transform().moves();
    if (s.box_known && s.moves == moves && s.size == c.size && s.offset == c.offset) return;
    s.box = world_box(c);
    s.box_known = true;
    s.moves = moves;
    s.size = c.size;
    s.offset = c.offset;
    float ex = projected_radius(s.box, {1, 0}), ey = projected_radius(s.box, {0, 1});
    s.min_x = s.box.c.x - ex;
    s.max_x = s.box.c.x + ex;
    s.min_y = s.box.c.y - ey;
    s.max_y = s.box.c.y + ey;
}

std::int32_t TriggerOverlaps::cell_index(float v) const {
    return std::int32_t(std::clamp(std::floor(v / cell_size_), -1e9f, 1e9f));
}

void TriggerOverlaps::test(std::uint32_t entry_a, std::uint32_t entry_b, const std::uint64_t* cell) {
    const Slot& a = slots_[entries_[entry_a].slot];
    const Slot& b = slots_[entries_[entry_b].slot];
    if (a.max_x < b.min_x || b.max_x < a.min_x || a.max_y < b.min_y || b.max_y < a.min_y) return;
    if (&a.collider->game_object() == &b.collider->game_object()) return;
    // Boxes that share several cells are a pair in one of them only: the one holding the corner
    // where their bounds begin to overlap.
    if (cell && cell_key(cell_index(std::max(a.min_x, b.min_x)), cell_index(std::max(a.min_y, b.min_y))) != *cell)
        return;
    if (overlap(a.box, b.box)) pairs_.push_back(pair_key(id_of(entries_[entry_a].slot), id_of(entries_[entry_b].slot)));
}

void TriggerOverlaps::find_pairs() {
    entries_.clear();
    float extent = 0;
    for (std::uint32_t i = 0; i < slots_.size(); ++i) {
        Slot& s = slots_[i];
        if (!s.collider || !s.indexed || !s.collider->enabled || !s.collider->game_object().active()) continue;
        refresh_box(s);
        // A box placed at no real number overlaps nothing.
        if (!std::isfinite(s.min_x) || !std::isfinite(s.max_x) || !std::isfinite(s.min_y) || !std::isfinite(s.max_y)) continue;
        entries_.push_back({i, s.listens, false});
        extent += std::max(s.max_x - s.min_x, s.max_y - s.min_y);
    }
    pairs_.clear();
    in_cells_.clear();
    oversized_.clear();
    if (entries_.empty()) return;
    // Cells twice as large as the boxes are on average: most boxes lie in one to four of them.
    cell_size_ = std::max(2 * extent / float(entries_.size()), 1e-3f);
    for (std::uint32_t e = 0; e < entries_.size(); ++e) {
        const Slot& s = slots_[entries_[e].slot];
        std::int32_t x0 = cell_index(s.min_x), x1 = cell_index(s.max_x);
        std::int32_t y0 = cell_index(s.min_y), y1 = cell_index(s.max_y);
        if ((double(x1) - x0 + 1) * (double(y1) - y0 + 1) > kMaxCellsPerBox) {
            entries_[e].oversized = true;
            oversized_.push_back(e);
            continue;
        }
        for (std::int32_t x = x0; x <= x1; ++x)
            for (std::int32_t y = y0; y <= y1; ++y) in_cells_.push_back({cell_key(x, y), e, entries_[e].listens});
    }
    // A counting sort into buckets of cells, listeners before quiet boxes within each bucket.
    std::size_t buckets = 1;
    while (buckets < in_cells_.size()) buckets <<= 1;
    auto bucket_of = [buckets](std::uint64_t cell) {
        return std::size_t((cell * 0x9E3779B97F4A7C15ull) >> 32) & (buckets - 1);
    };
    bucket_starts_.assign(buckets + 1, 0);
    for (const InCell& c : in_cells_) ++bucket_starts_[bucket_of(c.cell) + 1];
    for (std::size_t b = 0; b < buckets; ++b) bucket_starts_[b + 1] += bucket_starts_[b];
    grid_.resize(in_cells_.size());
    for (int listeners = 1; listeners >= 0; --listeners)
        for (const InCell& c : in_cells_)
            if (c.listens == bool(listeners)) grid_[bucket_starts_[bucket_of(c.cell)]++] = c;
    // bucket_starts_[b] is now the end of bucket b, and the start of bucket b + 1.
    for (std::size_t b = 0, start = 0; b < buckets; start = bucket_starts_[b++]) {
        std::size_t end = bucket_starts_[b];
        // Each listener against everything after it in its cell; two quiet boxes are never a pair.
        for (std::size_t i = start; i < end && grid_[i].listens; ++i)
            for (std::size_t j = i + 1; j < end; ++j)
                if (grid_[j].cell == grid_[i].cell) test(grid_[i].entry, grid_[j].entry, &grid_[i].cell);
    }
    for (std::size_t i = 0; i < oversized_.size(); ++i) {
        std::uint32_t big = oversized_[i];
        for (std::uint32_t e = 0; e < entries_.size(); ++e) {
            if (e == big || (!entries_[big].listens && !entries_[e].listens)) continue;
            // Two oversized boxes are tested once, by the earlier of them.
            if (entries_[e].oversized && e < big) continue;
            test(big, e, nullptr);
        }
    }
    std::sort(pairs_.begin(), pairs_.end());
}

void TriggerOverlaps::deliver() {
    pairs_before_.swap(pairs_);
    find_pairs();
    began_.clear();
    auto before = pairs_before_.begin();
    for (std::uint64_t key : pairs_) {
        while (before != pairs_before_.end() && *before < key) ++before;
        if (before != pairs_before_.end() && *before == key) continue;
        std::uint32_t ida = std::uint32_t(key >> 32), idb = std::uint32_t(key);
        std::uint32_t a = ida & ((1u << kSlotBits) - 1), b = idb & ((1u << kSlotBits) - 1);
        if (slots_[b].rank < slots_[a].rank) std::swap(a, b), std::swap(ida, idb);
        began_.push_back({a, b, ida, idb});
    }
    std::sort(began_.begin(), began_.end(), [this](const Began& x, const Began& y) {
        const Slot &x1 = slots_[x.first], &y1 = slots_[y.first];
        return x1.rank < y1.rank || (x1.rank == y1.rank && slots_[x.second].rank < slots_[y.second].rank);
    });
    // Scripts run from here on: slots are looked at again by identity after each call.
    for (const Began& b : began_) {
        tell(b, true);
        tell(b, false);
    }
}

void TriggerOverlaps::tell(const Began& b, bool first_side) {
    std::uint32_t self = first_side ? b.first : b.second, other = first_side ? b.second : b.first;
    auto both_alive = [&] { return alive(b.first, b.first_id) && alive(b.second, b.second_id); };
    if (!both_alive()) return;
    GameObject& o = slots_[self].collider->game_object();
    BoxCollider& with = *slots_[other].collider;
    if (!o.active()) return;
    for (std::size_t k = 0; k < o.scripts().size(); ++k) {
        Behaviour& s = *o.scripts()[k];
        if (s.enabled() && o.active()) s.on_trigger_enter(with);
        if (!both_alive()) return;
    }
}

}  // namespace engine
