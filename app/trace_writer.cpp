/*
 * Formats each event as one line of text and writes it to a stream chosen once at construction;
 * the destructor closes a file opened here but only flushes standard output.
 */
#include "app/trace_writer.hpp"

namespace app {

TraceWriter::TraceWriter(const std::string& target) {
    if (target == "-") {
        out_ = stdout;
    } else {
        out_ = std::fopen(target.c_str(), "w");
        owned_ = out_ != nullptr;
    }
}

TraceWriter::~TraceWriter() {
    if (owned_) std::fclose(out_);
    else if (out_) std::fflush(out_);
}

// Needs ok() to hold, as out_ is used unchecked.
void TraceWriter::event(double t, std::int64_t frame, std::string_view kind, std::initializer_list<engine::TraceField> fields) {
    std::string line = engine::format_trace_line(t, frame, kind, fields);
    line += '\n';
    std::fwrite(line.data(), 1, line.size(), out_);
}

}  // namespace app
