// Laying out the art gallery.
#include "platform/gallery.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

namespace platform::gallery {

namespace {

constexpr std::string_view kLabelPrefix = "label:";
constexpr float kCellW = 3.0f, kCellH = 3.2f;     // world units
constexpr float kBoxW = 2.8f, kBoxH = 2.6f;       // the room for the picture in a cell
constexpr float kLabelY = 0.25f;                  // the label's middle above the cell's bottom

std::string num(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.4f", std::fabs(v) < 5e-5 ? 0.0 : v);
    std::string s = buf;
    while (s.back() == '0') s.pop_back();
    if (s.back() == '.') s.pop_back();
    return s;
}

std::string vec3(double x, double y, double z) { return "[" + num(x) + ", " + num(y) + ", " + num(z) + "]"; }

}  // namespace

std::string label_of(const std::string& picture) { return std::string(kLabelPrefix) + picture; }

std::string scene_json(const Assets& assets) {
    std::vector<const Picture*> art;
    for (const Picture& p : assets.pictures)
        if (p.name.rfind(kLabelPrefix, 0) != 0) art.push_back(&p);
    std::sort(art.begin(), art.end(), [](const Picture* a, const Picture* b) { return a->name < b->name; });
    const int per_page = kColumns * kRows;
    const int pages = std::max(1, int((art.size() + per_page - 1) / per_page));

    std::string out = "{\n  \"note\": \"The art gallery: every picture with its name, " + std::to_string(per_page) +
                      " to a page, a new page every " + num(kSecondsPerPage) +
                      " s. Written by tools/gallery (slime_gallery) from the built art; do not edit by hand.\",\n";
    out += "  \"objects\": [\n";
    // The camera walks from page to page and carries a grey sheet behind them.
    out += "    {\"name\": \"gallery camera\", \"position\": [0, 0, -10], \"camera\": {\"size\": 8}";
    if (pages > 1) {
        out += ",\n     \"animation\": {\"clip\": {\"loop\": true, \"length\": " + num(pages * kSecondsPerPage) +
               ", \"position\": [";
        for (int k = 0; k < pages; ++k) {
            double x = k * kPageWidth;
            if (k > 0) out += ", ";
            out += "[" + num(k * kSecondsPerPage) + ", " + vec3(x, 0, -10) + "]";
            if (k + 1 < pages) out += ", [" + num((k + 1) * kSecondsPerPage - kPageTurn) + ", " + vec3(x, 0, -10) + "]";
        }
        out += "]}}";
    }
    if (assets.find_picture("white_overlay"))
        out += ",\n     \"children\": [{\"name\": \"gallery backdrop\", \"position\": [0, 0, 20], "
               "\"sprite\": {\"image\": \"white_overlay\", \"color\": [0.5, 0.5, 0.5, 1], \"order\": -1000}}]";
    out += "}";

    for (std::size_t i = 0; i < art.size(); ++i) {
        const Picture& p = *art[i];
        int page = int(i) / per_page, slot = int(i) % per_page;
        int col = slot % kColumns, row = slot / kColumns;
        double cx = page * kPageWidth - kPageWidth / 2 + kCellW * (col + 0.5);
        double bottom = 8 - kCellH * (row + 1);
        double w = p.width / assets.ppu, h = p.height / assets.ppu;
        double scale = std::min({1.0, kBoxW / w, kBoxH / h});
        double box_y = bottom + kLabelY * 2 + kBoxH / 2;
        // The sprite stands on its anchor; put the anchor where the picture's middle is centred.
        double x = cx + (p.pivot_x - 0.5) * w * scale, y = box_y + (p.pivot_y - 0.5) * h * scale;
        out += ",\n    {\"name\": \"" + p.name + "\", \"position\": " + vec3(x, y, 0);
        if (scale < 1) out += ", \"scale\": " + num(scale);
        out += ", \"sprite\": {\"image\": \"" + p.name + "\"}}";
        std::string label = label_of(p.name);
        if (assets.find_picture(label))
            out += ",\n    {\"name\": \"" + p.name + " label\", \"position\": " + vec3(cx, bottom + kLabelY, 0) +
                   ", \"sprite\": {\"image\": \"" + label + "\", \"order\": 1}}";
    }
    out += "\n  ]\n}\n";
    return out;
}

}  // namespace platform::gallery
