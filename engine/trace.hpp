// The trace: what happened in a run, one event at a time (a scene loaded, a sound played, a log
// line, an object switched, a setting stored, an address opened, and whatever later parts add).
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

struct TraceField {
    std::string_view key;
    std::variant<std::string_view, double, std::int64_t, bool> value;
};

class EventSink {
public:
    virtual ~EventSink() = default;
    virtual void event(double t, std::int64_t frame, std::string_view kind, std::initializer_list<TraceField> fields) = 0;
};

// One event as JSON Lines text: {"t":1.200,"f":72,"ev":"sound","src":"glue drag/move","op":"play"}
std::string format_trace_line(double t, std::int64_t frame, std::string_view kind, std::initializer_list<TraceField> fields);

// Keeps every event in memory, for tests.
class TraceRecorder final : public EventSink {
public:
    struct Record {
        double t;
        std::int64_t frame;
        std::string kind;
        std::vector<std::pair<std::string, std::string>> fields;  // values as text
        std::string get(std::string_view key) const;
    };
    void event(double t, std::int64_t frame, std::string_view kind, std::initializer_list<TraceField> fields) override;
    const std::vector<Record>& records() const { return records_; }
    // The first record of this kind whose field `key` equals `value`, or nullptr.
    const Record* find(std::string_view kind, std::string_view key, std::string_view value) const;
    std::vector<const Record*> all(std::string_view kind, std::string_view key, std::string_view value) const;
    void clear() { records_.clear(); }

private:
    std::vector<Record> records_;
};

}  // namespace engine
