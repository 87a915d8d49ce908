// The eight scene numbers of a tool carried to the bowl.
#include "steps/sugar_soap/drop_places.hpp"

namespace sugar_soap {

void DropPlaces::bind(engine::Binder& b) {
    b.field("max_Left_x", max_Left_x);
    b.field("max_right_x", max_right_x);
    b.field("max_up_y", max_up_y);
    b.field("max_down_y", max_down_y);
    b.field("fix_pos_x", fix_pos_x);
    b.field("fix_pos_y", fix_pos_y);
    b.field("mouseup_x", mouseup_x);
    b.field("mouseup_y", mouseup_y);
}

}  // namespace sugar_soap
