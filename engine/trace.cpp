// Trace events as JSON Lines.
#include "engine/trace.hpp"

#include <cmath>
#include <cstdio>

namespace engine {

namespace {

// Bytes from 0x20 up, other than the quote and the backslash, pass through unchanged, so UTF-8
// text stays as it came. Reading them as unsigned keeps bytes above 0x7f from counting as negative
// and landing in the control-character branch.
void append_json_string(std::string& out, std::string_view s) {
    out += '"';
    for (unsigned char c : s) {
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            if (c < 0x20) {
                char buf[8];
                std::snprintf(buf, sizeof buf, "\\u%04x", c);
                out += buf;
            } else {
                out += char(c);
            }
        }
    }
    out += '"';
}

// The recorder's text for a value. Doubles keep six significant digits, so 0.1234567 is stored as
// 0.123457, and a search has to give that text to match.
std::string value_text(const TraceField& f) {
    if (auto* s = std::get_if<std::string_view>(&f.value)) return std::string(*s);
    if (auto* d = std::get_if<double>(&f.value)) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%g", *d);
        return buf;
    }
    if (auto* i = std::get_if<std::int64_t>(&f.value)) return std::to_string(*i);
    return std::get<bool>(f.value) ? "true" : "false";
}

}  // namespace

// Fields are written in the order given, after the time in seconds rounded to milliseconds. The
// line comes back without a newline.
std::string format_trace_line(double t, std::int64_t frame, std::string_view kind, std::initializer_list<TraceField> fields) {
    std::string out;
    char buf[64];
    std::snprintf(buf, sizeof buf, "{\"t\":%.3f,\"f\":%lld,\"ev\":", t, static_cast<long long>(frame));
    out += buf;
    append_json_string(out, kind);
    for (const TraceField& f : fields) {
        out += ',';
        append_json_string(out, f.key);
        out += ':';
        if (auto* s = std::get_if<std::string_view>(&f.value)) {
            append_json_string(out, *s);
        } else if (auto* d = std::get_if<double>(&f.value)) {
            // JSON has no form for NaN or infinity, so these become null to keep the line
            // parseable.
            if (std::isfinite(*d)) {
                std::snprintf(buf, sizeof buf, "%.6g", *d);
                out += buf;
            } else {
                out += "null";
            }
        } else if (auto* i = std::get_if<std::int64_t>(&f.value)) {
            out += std::to_string(*i);
        } else {
            out += std::get<bool>(f.value) ? "true" : "false";
        }
    }
    out += '}';
    return out;
}

// Keys and values are copied into strings because the caller's views need not outlive the call.
void TraceRecorder::event(double t, std::int64_t frame, std::string_view kind, std::initializer_list<TraceField> fields) {
    Record r{t, frame, std::string(kind), {}};
    for (const TraceField& f : fields) r.fields.emplace_back(std::string(f.key), value_text(f));
    records_.push_back(std::move(r));
}

// A missing key gives an empty string, so searching for an empty value also matches records that
// lack the field.
std::string TraceRecorder::Record::get(std::string_view key) const {
    for (auto& [k, v] : fields)
        if (k == key) return v;
    return {};
}

// The pointer leads into records_, so a later event, which may move the vector's storage, or a
// clear makes it invalid.
const TraceRecorder::Record* TraceRecorder::find(std::string_view kind, std::string_view key, std::string_view value) const {
    for (auto& r : records_)
        if (r.kind == kind && r.get(key) == value) return &r;
    return nullptr;
}

// Matches come in the order they were recorded, and the pointers last no longer than those from
// find.
std::vector<const TraceRecorder::Record*> TraceRecorder::all(std::string_view kind, std::string_view key,
                                                             std::string_view value) const {
    std::vector<const Record*> out;
    for (auto& r : records_)
        if (r.kind == kind && r.get(key) == value) out.push_back(&r);
    return out;
}

}  // namespace engine
