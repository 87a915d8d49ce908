// The trace as JSON Lines, to a file or to standard output.
#pragma once

#include <cstdio>
#include <string>

#include "engine/trace.hpp"

namespace app {

class TraceWriter final : public engine::EventSink {
public:
    // "-" writes to standard output. Check ok() after construction.
    explicit TraceWriter(const std::string& target);
    ~TraceWriter() override;
    TraceWriter(const TraceWriter&) = delete;
    TraceWriter& operator=(const TraceWriter&) = delete;
    bool ok() const { return out_ != nullptr; }
    void event(double t, std::int64_t frame, std::string_view kind, std::initializer_list<engine::TraceField> fields) override;

private:
    std::FILE* out_ = nullptr;
    bool owned_ = false;
};

}  // namespace app
